# make run: install what is missing, build everything, open the game.
# make test: the same, then every test headless.
# make soak: the long runs, which CI keeps short (see below).
JOBS ?= $(shell nproc)
# ccache can keep objects built with the precompiled headers only when told to trust them.
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime
.PHONY: deps build run test sanitize soak bench format clean

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/frostory

# The test programs hold the software rasteriser to their share of the cores among the
# CTEST_PARALLEL_LEVEL jobs; the ten slowest tests are listed at the end.
test: build
	CTEST_PARALLEL_LEVEL=$(JOBS) ctest --preset release -j $(JOBS) --output-log build/release/ctest.log; \
	  status=$$?; tools/slowest-tests.sh build/release/ctest.log; exit $$status

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The long runs. SOAK_INPUTS seeded random inputs shared between every scene under the
# sanitizers, a scene a process, JOBS at a time; then the game killed at SOAK_KILLS moments of
# play, winning and the designer's saving, in the release build.
SOAK_INPUTS ?= 20000
SOAK_KILLS ?= 200
SOAK_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy FROSTORY_TEST=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp
soak: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS) --target test_play frostory_content
	cd build/sanitize/tests && ./test_play --gtest_list_tests --gtest_filter='EveryScene/RandomInputPlay.*' \
	  | awk '/^ /{print $$1}' \
	  | xargs -P $(JOBS) -I{} env $(SOAK_ENV) FROSTORY_RANDOM_INPUTS=$(SOAK_INPUTS) \
	      ./test_play --gtest_brief=1 --gtest_filter='EveryScene/RandomInputPlay.{}'
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target frostory-dev test_play frostory_content
	cd build/release/tests && env $(SOAK_ENV) FROSTORY_KILL_ROUNDS=$(SOAK_KILLS) \
	  ./test_play --gtest_brief=1 --gtest_filter='KillRestart.*'

bench: build
	./build/release/frostory-bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
