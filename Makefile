# make run: install what is missing, build everything, open the game.
# make test: the same, then every test headless.
JOBS ?= $(shell nproc)
.PHONY: deps build run test sanitize bench format clean

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/frostory

test: build
	ctest --preset release -j $(JOBS)

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	./build/release/frostory-bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
