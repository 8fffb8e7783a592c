// A small seeded mutation loop for compilers without libFuzzer: reads every
// file under the folders given as seeds, then feeds the driver random edits
// of them (byte flips, inserted and removed runs, splices of two seeds) until
// -runs=N inputs or -max_total_time=S seconds have gone by. A crash leaves the
// input that caused it in crash-input.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Defined by the fuzz driver this loop is linked with; the name and signature are those libFuzzer
// expects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes a single file or a whole folder tree. Errors go to ec instead of being thrown, so a path
// that does not exist adds no seeds.
void AddSeeds(const std::filesystem::path& root, std::vector<Bytes>& seeds) {
    std::error_code ec;
    auto read = [&](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    if (std::filesystem::is_regular_file(root, ec)) return read(root);
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) read(it->path());
}

// Takes the input by value, so the seed it came from stays unchanged. The seeds list must not be
// empty, as its size is used as a divisor.
Bytes Mutate(Bytes input, const std::vector<Bytes>& seeds, std::mt19937_64& random) {
    const char tokens[] = "{}[],:\"\\0-1e9.\n\xff";
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits; ++e) {
        // May equal the size, which is a valid place to insert at the end; the cases that touch an
        // existing byte check for it and do nothing.
        const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 5) {
        case 0:
            if (at < input.size()) input[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            break;
        case 1:
            // The subtraction keeps the literal's closing null out of the choice.
            if (at < input.size()) input[at] = static_cast<std::uint8_t>(tokens[random() % (sizeof tokens - 1)]);
            break;
        case 2:
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), 1 + random() % 8,
                         static_cast<std::uint8_t>(random()));
            break;
        case 3:
            // Removes 1 to 16 bytes, clipped to the end: at 95 of 100, a run of 10 removes only 5.
            if (at < input.size())
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(std::min(input.size(), at + 1 + random() % 16)));
            break;
        default: {
            const Bytes& other = seeds[random() % seeds.size()];
            // Leaves the switch only, and avoids a remainder by zero on the next line.
            if (other.empty()) break;
            const std::size_t from = random() % other.size();
            const std::size_t count = std::min<std::size_t>(other.size() - from, 1 + random() % 64);
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + count));
        }
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    // Negative means no limit on the count, leaving the time limit to end the loop.
    long long runs = -1;
    double seconds = 60;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0) runs = std::stoll(arg.substr(6));
        else if (arg.rfind("-max_total_time=", 0) == 0) seconds = std::stod(arg.substr(16));
        else if (arg.rfind("-", 0) != 0) AddSeeds(arg, seeds);
    }
    // With no seeds, one empty input keeps the remainders by seeds.size() valid; inserts can grow
    // it.
    if (seeds.empty()) seeds.emplace_back();
    // A fixed seed repeats the same edits for the same seeds in the same order.
    std::mt19937_64 random(20261229);
    const auto start = std::chrono::steady_clock::now();
    long long done = 0;
    // Every seed runs unedited first and counts towards the total.
    for (const Bytes& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size()), ++done;
    while (runs < 0 || done < runs) {
        // Reads the clock only once in 256 inputs, so the time limit can be overrun by up to that
        // many.
        if (done % 256 == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        const Bytes input = Mutate(seeds[random() % seeds.size()], seeds, random);
        // The temporary stream closes at the end of this statement, so the input is written out
        // before the driver runs and remains if it crashes.
        std::ofstream("crash-input", std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                                            static_cast<std::streamsize>(input.size()));
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++done;
    }
    // Reached only when no input brought the process down, so the last one written is of no
    // interest.
    std::filesystem::remove("crash-input");
    std::printf("Done %lld runs\n", done);
    return 0;
}
