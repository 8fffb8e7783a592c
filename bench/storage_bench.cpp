// The cost of what the game does to storage every frame: one frame's
// preference writes committed as one transaction, with and without the flush
// of an explicit save, and reading a stored record with the lenient reader.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"

namespace {

struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostory-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void FrameOfWrites(engine::Preferences& prefs, int frame) {
    prefs.SetString("GameData.Episode.winter", "{\"l\":[1,2,3],\"c\":" + std::to_string(frame) + "}");
    prefs.SetInt("Profile.Hints", frame % 7);
    prefs.SetFloat("SoundManager.Volume", 0.5f);
}

// Argument 0: the end-of-frame commit; 1: an explicit save with its flush.
void BM_PreferencesFrame(benchmark::State& state) {
    ScratchFolder folder;
    engine::Preferences prefs(folder.path);
    const bool save = state.range(0) == 1;
    int frame = 0;
    for (auto _ : state) {
        FrameOfWrites(prefs, ++frame);
        if (save) prefs.Save();
        else prefs.Commit();
    }
}
BENCHMARK(BM_PreferencesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_JsonReadProgressRecord(benchmark::State& state) {
    std::string text = "{\n\t\"episodes\":[\n";
    for (int i = 0; i < 30; ++i)
        text += "\t{\n\t\t\"p\":\"episode" + std::to_string(i) + "\",\n\t\t\"l\":[1, 2, 3, 4, 5],\n\t\t\"sc\":\"0.35\",\n\t\t\"f\":True,\n\t},\n";
    text += "\t],\n}";
    for (auto _ : state) {
        auto node = engine::JsonNode::Parse(text);
        benchmark::DoNotOptimize(node);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReadProgressRecord);

}  // namespace
