// What the player sees when the game cannot save, in the real game: a clear
// message, nothing lost, and the game going on as before once the fault has
// passed.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/profile.h"
#include "cover_probe.h"
#include "dev/coloring_lines.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/levels_lines.h"
#include "dev/shell_lines.h"
#include "engine/storage/pending_files.h"
#include "engine/storage/storage_health.h"
#include "levels/game_data.h"
#include "levels/level_list_requests.h"
#include "play_script.h"

namespace {

constexpr const char* kLowSpaceText = "Your device is running out of space";

std::filesystem::path ContentDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
}

class StoragePlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("frostory-storage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::create_directories(dir_ / "cache");
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        ::setenv("FROSTORY_CONTENT_URL", ("file://" + ContentDir().string()).c_str(), 1);
        // The game's own folders, the ones set above, rather than the test run's.
        ::unsetenv("FROSTORY_TEST");
    }
    void TearDown() override {
        ::setenv("FROSTORY_TEST", "1", 1);
        (void)::seteuid(0);
        if (mounted_) ::umount2((dir_ / "data").c_str(), MNT_DETACH);
        Profile::Reset();
        engine::StorageHealth::Reset();
        std::filesystem::remove_all(dir_);
    }

    // One launch of the game; the player's record starts afresh, as in a new process.
    PlayAnswers Play(const std::string& lines) {
        Profile::Reset();
        engine::StorageHealth::Reset();
        engine::PendingFiles::Reset();
        LevelListRequests::first = true;
        const auto script = dir_ / "script";
        std::ofstream(script) << lines;
        DevOptions options;
        options.headless = true;
        options.script = script.string();
        std::ostringstream answers, log;
        {
            DevGame game(options);
            GameSetup::Install(game.engine());
            RegisterColoringDevLines();
            RegisterLevelsDevLines();
            RegisterShellDevLines();
            // The data folder's disk fills up with a filler file, and empties again.
            DevCommands::Register("disk", [this](DevDriver&, const DevLine& line) {
                const auto filler = dir_ / "data/filler";
                if (!line.args.empty() && line.args[0] == "full") {
                    std::ofstream out(filler, std::ios::binary);
                    const std::string block(4096, 'f');
                    while (out.write(block.data(), block.size()) && out.flush()) {}
                } else {
                    std::filesystem::remove(filler);
                }
                return DevAnswer::Ok({{"free", std::filesystem::space(dir_ / "data").available}});
            });
            // The data folder's file system turns read-only, and writable again.
            DevCommands::Register("folder", [this](DevDriver&, const DevLine& line) {
                const bool readOnly = !line.args.empty() && line.args[0] == "readonly";
                if (!SetReadOnly(readOnly)) return DevAnswer::Fail("folder: cannot remount");
                return DevAnswer::Ok({{"readonly", readOnly}});
            });
            RegisterSeenThroughTheCoverLine();
            game.SetProbe(std::make_unique<GameProbe>(game.engine()));
            exitCode_ = game.Run(answers, log);
        }
        log_ = log.str();
        std::vector<nlohmann::json> out;
        std::istringstream in(answers.str());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return PlayAnswers(lines, std::move(out));
    }

    // The level pictures the game saved in the data folder.
    std::vector<std::filesystem::path> PreviewFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / "data"))
            if (entry.path().filename().string().starts_with("preview_pt_")) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    static bool Shows(const nlohmann::json& ui, const std::string& text) {
        for (const auto& node : ui["nodes"])
            if (node["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
    static bool ShowsWindow(const nlohmann::json& state, const std::string& name) {
        for (const auto& w : state["windows"])
            if (w == name) return true;
        return false;
    }
    static bool Logged(const nlohmann::json& state, const std::string& text) {
        for (const auto& e : state["errors"])
            if (e.get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    // The data folder on a small file system of its own, which the "disk" line can fill.
    bool MountSmallDisk(const char* size = "16m") {
        mounted_ = ::mount("tmpfs", (dir_ / "data").c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
        return mounted_;
    }

    bool SetReadOnly(bool readOnly) {
        return ::mount(nullptr, (dir_ / "data").c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }

    std::filesystem::path dir_;
    bool mounted_ = false;
    int exitCode_ = 0;
    std::string log_;
};

// The disk fills up while coloring: the fills wait in memory and are written as soon as there is
// room again. The next launch warns of a nearly full disk as the lobby opens.
TEST_F(StoragePlay, AFullDiskKeepsTheFillsAndTheNextLaunchWarnsOfIt) {
    if (!MountSmallDisk()) GTEST_SKIP() << "no file system can be mounted here";
    auto lines =
        Play(kFirstLevel + "disk full\nsolve 2\nwait 1\nstate\ndisk free\nwait 1\nstate\n");
    EXPECT_EQ(exitCode_, 0) << lines.back();
    const int start = lines.To("level 0 0")["remaining"].get<int>();
    EXPECT_EQ(lines.To("disk full")["free"], 0) << lines.To("disk full");
    EXPECT_EQ(lines.To("solve 2")["filled"], 2);
    EXPECT_TRUE(Logged(lines.To("state"), engine::StorageHealth::kDiskFullText))
        << lines.To("state");
    EXPECT_EQ(engine::StorageHealth::current(), engine::StorageFault::None) << "writing works again";

    lines = Play("step 2\ndisk full\nuntil scene LevelList\nwait 2\nui\ndisk free\nwait 1\nlevel 0 0\n");
    EXPECT_TRUE(Shows(lines.To("ui"), kLowSpaceText)) << lines.To("ui");
    EXPECT_EQ(lines.To("level 0 0")["remaining"].get<int>(), start - 2)
        << "both fills made on the full disk";
}

// The disk fills up in the middle of a level: the player is told there and then, not only at the
// next lobby, the level goes on, and every fill is written once there is room again. (The focus
// loss saves the level, so the fault shows without a tap that could close its message.)
TEST_F(StoragePlay, AFullDiskInALevelIsToldThereAndLosesNoFill) {
    if (!MountSmallDisk()) GTEST_SKIP() << "no file system can be mounted here";
    auto lines = Play(kFirstLevel +
                      "solve 1\ndisk full\nfocus off\nwait 1\nstate\nui\nclick OkButton\n"
                      "focus on\nsolve 1\ndisk free\nsolve 1\nwait 1\nstate\n");
    EXPECT_EQ(exitCode_, 0) << lines.back();
    const int start = lines.To("level 0 0")["remaining"].get<int>();
    const auto& told = lines.To("state");
    EXPECT_EQ(told["scene"], "HCSilhouetteLevel");
    EXPECT_EQ(std::count(told["windows"].begin(), told["windows"].end(), "MessageDialog"), 1)
        << "told once, by one window: " << told;
    EXPECT_TRUE(Shows(lines.To("ui"), kLowSpaceText)) << lines.To("ui");
    EXPECT_EQ(lines.To("solve 1", 2)["filled"], 1) << "the level goes on while the disk is full";
    EXPECT_FALSE(ShowsWindow(lines.Last("state"), "MessageDialog")) << lines.Last("state");
    EXPECT_EQ(engine::StorageHealth::current(), engine::StorageFault::None) << "writing works again";

    lines = Play("step 2\n" + kFirstLevelAgain);
    EXPECT_EQ(lines.To("level 0 0")["remaining"].get<int>(), start - 3)
        << "the fills made around the full disk are kept";
}

// The data folder turns read-only between two launches: the game starts where the player left
// off rather than as a first run, says once that it cannot save, lets the player color on, and
// writes everything as soon as the folder can be written again, with the stored file unharmed.
TEST_F(StoragePlay, AReadOnlyFolderStartsWhereThePlayerLeftOffAndSavesOnceItIsWritable) {
    // Roomy, so that the free space is not what the game warns of.
    if (!MountSmallDisk("1g")) GTEST_SKIP() << "no file system can be mounted here";
    auto lines = Play("step 2\nonboard\nlevel 0 0\nsolve 2\nwait 1\n");
    const int start = lines.To("level 0 0")["remaining"].get<int>();

    const auto previews = PreviewFiles();
    ASSERT_FALSE(previews.empty()) << "leaving the level wrote its picture";
    const auto before = std::filesystem::last_write_time(previews.front());

    ASSERT_TRUE(SetReadOnly(true));
    lines = Play(
        "step 2\nuntil scene LevelList\nwait 2\nstate\nui\nclick OkButton\nlevel 0 0\nsolve "
        "1\nwait 1\n"
        "focus off\nwait 1\nfocus on\nstate\nfolder writable\nwait 2\nstate\n");
    EXPECT_EQ(exitCode_, 0) << lines.back();
    const auto& lobby = lines.To("state");
    EXPECT_FALSE(ShowsWindow(lobby, "TermsWindow")) << "not a first run: " << lobby;
    EXPECT_TRUE(ShowsWindow(lobby, "MessageDialog")) << lobby;
    EXPECT_TRUE(Shows(lines.To("ui"), "can't save right now")) << lines.To("ui");
    EXPECT_EQ(lines.To("level 0 0")["remaining"].get<int>(), start - 2)
        << "the stored progress is read";
    EXPECT_EQ(lines.To("solve 1")["filled"], 1);
    EXPECT_FALSE(ShowsWindow(lines.To("state", 2), "MessageDialog"))
        << "told once: " << lines.To("state", 2);
    EXPECT_FALSE(ShowsWindow(lines.Last("state"), "MessageDialog")) << lines.Last("state");
    EXPECT_FALSE(engine::StorageHealth::failing("preferences")) << "the preferences are written again";
    // The picture the pause could not write waited, and went once the folder could be written.
    EXPECT_EQ(engine::StorageHealth::current(), engine::StorageFault::None) << "every writer works again";
    EXPECT_GT(std::filesystem::last_write_time(previews.front()), before) << "the level's picture is new";

    lines = Play("step 2\nuntil scene LevelList\nstate\nui\nlevel 0 0\n");
    EXPECT_FALSE(ShowsWindow(lines.To("state"), "MessageDialog")) << lines.To("state");
    EXPECT_EQ(lines.To("level 0 0")["remaining"].get<int>(), start - 3)
        << "the fill made on the read-only folder is kept";
}

// The game starts on a disk that is already full: the player gets one message, the low-space one,
// rather than a message for each writer that finds it out.
TEST_F(StoragePlay, AFullDiskAtStartUpShowsOneMessage) {
    if (!MountSmallDisk()) GTEST_SKIP() << "no file system can be mounted here";
    Play("step 2\nonboard\n");
    {
        std::ofstream out(dir_ / "data/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    const auto lines =
        Play("step 2\nuntil scene LevelList\nwait 2\nstate\nui\nclick OkButton\nwait 1\nstate\n");
    const auto& told = lines.To("state");
    EXPECT_EQ(std::count(told["windows"].begin(), told["windows"].end(), "MessageDialog"), 1)
        << told;
    EXPECT_TRUE(Shows(lines.To("ui"), kLowSpaceText)) << lines.To("ui");
    EXPECT_FALSE(ShowsWindow(lines.Last("state"), "MessageDialog"))
        << "one tap closes it: " << lines.Last("state");
}

// A preferences file that cannot be read: the player is told once, as the game starts, what
// came of the saved progress, and one tap on OK closes the notice from the moment it can be seen
// (the lobby's cover fading out takes no tap meant for it). With the backup the last run left the
// progress was restored from that copy, and the player is back where they were (no first-run
// questions again); without one, and nothing readable in the file, the player starts afresh and
// is told so. The damaged file stays beside the new one.
TEST_F(StoragePlay, ADamagedPreferencesFileIsToldOnceAndKeptAside) {
    const struct {
        bool backup;
        const char* told;
    } cases[] = {{true, "restored from its last copy"}, {false, "the game starts afresh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        std::filesystem::remove_all(dir_ / "data/frostory");
        Play("step 2\nonboard\n");
        const auto prefs = dir_ / "data/frostory/prefs.db";
        ASSERT_TRUE(std::filesystem::exists(prefs));
        std::ofstream(prefs, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5A');
        if (!c.backup) std::filesystem::remove(dir_ / "data/frostory/prefs.db.backup");

        const auto lines =
            Play("step 2\nseen MessageDialog\nstate\nui\nclick OkButton\nwait 1\nstate\n");
        const auto &told = lines.To("state"), &closed = lines.Last("state");
        EXPECT_EQ(std::count(told["windows"].begin(), told["windows"].end(), "MessageDialog"), 1)
            << told;
        EXPECT_TRUE(Shows(lines.To("ui"), c.told)) << lines.To("ui");
        EXPECT_FALSE(ShowsWindow(closed, "MessageDialog")) << "one tap closes it: " << closed;
        if (c.backup) {
            EXPECT_FALSE(ShowsWindow(told, "TermsWindow")) << "the terms were answered";
            EXPECT_EQ(closed["scene"], "LevelList");
            EXPECT_TRUE(closed["windows"].empty()) << closed;
        }
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(prefs.parent_path()))
            aside += entry.path().filename().string().starts_with("prefs.db.damaged-");
        EXPECT_EQ(aside, 1);

        const auto again = Play("step 2\nwait 3\nstate\n");
        EXPECT_FALSE(ShowsWindow(again.To("state"), "MessageDialog"))
            << "told once: " << again.To("state");
    }
}

}  // namespace
