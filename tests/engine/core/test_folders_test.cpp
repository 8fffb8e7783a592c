#include "engine/core/test_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"

namespace engine {
namespace {

EngineOptions Logic() {
    EngineOptions options;
    options.video = false;
    options.audio = false;
    return options;
}

// The two run in this order when the whole program runs in one process: the
// second finds neither the preferences nor the files that the first left in
// the folders every engine of the process shares.
TEST(TestFolders, AnEngineLeavesPreferencesAndFilesBehind) {
    Engine engine(Logic());
    engine.prefs().SetInt("Left.Behind", 1);
    engine.prefs().Save();
    std::filesystem::create_directories(DataDir() / "saves");
    std::filesystem::create_directories(CacheDir() / "bundles");
}

TEST(TestFolders, TheNextTestStartsAsOnAFreshInstall) {
    Engine engine(Logic());
    EXPECT_FALSE(engine.prefs().HasKey("Left.Behind"));
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "saves"));
    EXPECT_FALSE(std::filesystem::exists(CacheDir() / "bundles"));
}

// An engine that lives keeps its folders: emptying them under it would lose what it wrote.
TEST(TestFolders, AreNotEmptiedUnderALiveEngine) {
    Engine engine(Logic());
    std::filesystem::create_directories(DataDir() / "saves");
    EmptyTestFolders();
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "saves"));
}

}  // namespace
}  // namespace engine
