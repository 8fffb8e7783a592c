// The game killed without warning (SIGKILL), again and again, in the middle of
// play, of winning and of the designer's saving: every restart comes up, no fill that the
// game reported done is lost, and every saved cake stays whole (the manifest reads, every cake it lists loads, and
// no save that was reported is missing). Each round runs the real
// frostory-dev in its own process on one data folder and kills it a random
// moment after a random amount of work. FROSTORY_KILL_ROUNDS sets how many
// moments the tests kill (a few each by default; 200 for a long soak, shared
// between play, winning and the designer as 80, 40 and 80).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cake/cake_info.h"
#include "designer/tools/serialization_manager.h"
#include "play_script.h"

namespace {

namespace fs = std::filesystem;

fs::path BuildDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }

// The end of the games' log in `dataDir`, for a failure's message.
std::string LogTail(const fs::path& dataDir) {
    std::ifstream in(dataDir / "game.log");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

// A frostory-dev process running `script` (empty: the lines sent to it), its answers read line
// by line as they come.
class DevProcess {
  public:
    DevProcess(const fs::path& dataDir, const fs::path& script, const std::string& scene = {}) {
        int fds[2];
        int in[2] = {-1, -1};
        if (::pipe(fds) != 0) return;
        if (script.empty() && ::pipe(in) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            if (in[0] >= 0) {
                ::dup2(in[0], STDIN_FILENO);
                ::close(in[0]);
                ::close(in[1]);
            }
            // Each run's log goes after the last one's, for a failure to show.
            std::freopen((dataDir / "game.log").c_str(), "a", stderr);
            // A test process gets a throw-away data folder of its own; the game here must keep one.
            ::unsetenv("FROSTORY_TEST");
            ::setenv("XDG_DATA_HOME", (dataDir / "data").c_str(), 1);
            ::setenv("XDG_CACHE_HOME", (dataDir / "cache").c_str(), 1);
            ::setenv("FROSTORY_CONTENT_URL", ("file://" + (BuildDir() / "content/Bundles").string()).c_str(), 1);
            const std::string dev = (BuildDir() / "frostory-dev").string();
            const std::string lines = script.empty() ? std::string("-") : script.string();
            if (scene.empty())
                ::execl(dev.c_str(), dev.c_str(), "--headless", "--script", lines.c_str(), nullptr);
            else
                ::execl(dev.c_str(), dev.c_str(), "--headless", "--scene", scene.c_str(), "--script", lines.c_str(),
                        nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
        if (in[0] >= 0) {
            ::close(in[0]);
            in_ = ::fdopen(in[1], "w");
        }
    }
    ~DevProcess() {
        Kill();
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
    }
    // Sends lines to a process that reads them as they come.
    void Send(const std::string& lines) {
        if (!in_) return;
        std::fputs(lines.c_str(), in_);
        std::fflush(in_);
    }
    // Sends one line and waits for its answer.
    std::optional<nlohmann::json> Ask(const std::string& line) {
        Send(line + "\n");
        return Next();
    }
    // The next answer, or nothing once the process has ended. A line that is no answer comes back
    // as a failed one that carries it, for the test to show.
    std::optional<nlohmann::json> Next() {
        if (!out_) return std::nullopt;
        std::string line;
        for (int c; (c = std::fgetc(out_)) != EOF;) {
            if (c != '\n') {
                line.push_back(static_cast<char>(c));
                continue;
            }
            auto answer = nlohmann::json::parse(line, nullptr, false);
            if (answer.is_object()) return answer;
            return nlohmann::json{{"ok", false}, {"notAnAnswer", line}};
        }
        return std::nullopt;
    }
    // Kills the process unless it has ended already. Empty when it ended cleanly, by this kill or
    // by exiting on its own; otherwise the signal that ended it.
    std::string Kill() {
        if (pid_ <= 0) return {};
        int status = 0;
        bool killed = false;
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            killed = true;
        }
        pid_ = -1;
        if (WIFEXITED(status) || (killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) return {};
        return "it died of signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0) +
               " before it was killed";
    }
    // Waits for a normal end; its exit status.
    int Wait() {
        int status = 0;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
};

// How many moments a test kills: its share of FROSTORY_KILL_ROUNDS, or `fallback`.
int Rounds(int share, int fallback) {
    const char* text = std::getenv("FROSTORY_KILL_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? std::max(1, n * share / 200) : fallback;
}

// A data folder of the test's own, removed at the end.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("frostory-kill-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path Script(const std::string& name, const std::string& lines) const {
        std::ofstream(path / name) << lines;
        return path / name;
    }
};

// Every released episode of the shipped catalogue has ten levels.
constexpr int kLevelsAnEpisode = 10;

std::string Repeat(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += line;
    return lines;
}

}  // namespace

// The rounds play the first episode's levels in turn, moving to the next one when a level is a piece
// short of its end, so that a long run kills as many moments as it is asked for.
TEST(KillRestart, AKilledGameRestartsWithEveryReportedFillKept) {
    const Folder dir("play");
    const fs::path first = dir.Script("level", kFirstLevel);
    const auto playScript = [&dir](int level) {
        return dir.Script("play", "until scene LevelList\nlevel 0 " + std::to_string(level) + "\n" +
                                      Repeat("solve 1\n", 40));
    };

    // The first launch answers the terms and the age question; its level line says what is left.
    int remaining = -1;
    {
        DevProcess game(dir.path, first);
        for (auto answer = game.Next(); answer; answer = game.Next())
            if (answer->contains("remaining")) remaining = (*answer)["remaining"].get<int>();
        EXPECT_EQ(game.Wait(), 0);
    }
    ASSERT_GT(remaining, 3);

    std::mt19937 random(20261229);
    const int rounds = Rounds(80, 3);
    int level = 0;
    fs::path play = playScript(level);
    for (int round = 0; round < rounds; ++round) {
        const std::string at = "round " + std::to_string(round) + ", level " + std::to_string(level);
        if (remaining >= 0 && remaining <= 1) {
            ASSERT_LT(level + 1, kLevelsAnEpisode) << at << ": the episode ran out of pieces to fill";
            play = playScript(++level);
            remaining = -1;  // not opened yet
        }
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random));
        DevProcess game(dir.path, play);
        auto opened = game.Next();  // lobby
        opened = game.Next();       // level
        ASSERT_TRUE(opened && (*opened)["ok"] == true) << at << ": the level did not open";
        if (remaining >= 0) {
            EXPECT_LE((*opened)["remaining"].get<int>(), remaining) << at << ": a fill reported before the kill was lost";
        }
        remaining = (*opened)["remaining"].get<int>();
        if (remaining <= 1) {
            // A fill made after the last reported one was saved before the kill, leaving this
            // level a piece short of its end: the next round moves on to the next level.
            const std::string end = game.Kill();
            ASSERT_TRUE(end.empty()) << at << ": " << end << "\n" << LogTail(dir.path);
            continue;
        }
        const int fills = std::uniform_int_distribution<int>(1, std::min(3, remaining - 1))(random);
        for (int done = 0; done < fills;) {
            auto answer = game.Next();
            ASSERT_TRUE(answer) << at << ": the game ended early";
            ASSERT_EQ((*answer)["ok"], true) << at << " after " << done << " fills, " << remaining
                                              << " left: " << *answer;
            done += (*answer)["filled"].get<int>();
            remaining = (*answer)["remaining"].get<int>();
        }
        // Somewhere in the frames after the last reported fill: mid-frame, mid-write or idle.
        std::this_thread::sleep_for(delay);
        const std::string end = game.Kill();
        ASSERT_TRUE(end.empty()) << at << ": " << end << "\n" << LogTail(dir.path);
    }

    DevProcess last(dir.path, play);
    last.Next();
    const auto opened = last.Next();
    last.Kill();
    ASSERT_TRUE(opened && (*opened)["ok"] == true) << "the last restart failed";
    EXPECT_LE((*opened)["remaining"].get<int>(), remaining) << "a fill reported before the kill was lost";
}

namespace {

// A first launch through the terms, the age question and the theme choice, then the first level;
// the level line's answer, or none when the lobby was not reached.
std::optional<nlohmann::json> OnboardAndOpenTheFirstLevel(DevProcess& game) {
    game.Ask("step 2");
    const auto onboarded = game.Ask("onboard");
    if (!onboarded || (*onboarded)["ok"] != true) return onboarded;
    return game.Ask("level 0 0");
}

}  // namespace

// The picture of a level's progress is made when the player pauses, quits or leaves. A game killed
// after some fills made none; the next visit to the level, even one without a fill, makes it, so
// the lobby's card shows the colored parts again.
TEST(KillRestart, APictureAKillLeftUnmadeIsMadeAtTheNextVisit) {
    const Folder dir("picture");
    const fs::path pictures = dir.path / "data/frostory/LevelPreviews/sweetstart_1";
    {
        DevProcess game(dir.path, {});
        const auto opened = OnboardAndOpenTheFirstLevel(game);
        ASSERT_TRUE(opened && (*opened)["ok"] == true);
        const auto solved = game.Ask("solve 3");
        ASSERT_TRUE(solved && (*solved)["filled"] == 3) << (solved ? solved->dump() : "no answer");
        game.Ask("wait 1");
        ASSERT_TRUE(game.Kill().empty()) << LogTail(dir.path);
    }
    ASSERT_FALSE(fs::exists(pictures)) << "the kill came before any picture";
    DevProcess game(dir.path, {});
    game.Ask("until scene LevelList");
    const auto opened = game.Ask("level 0 0");
    ASSERT_TRUE(opened && (*opened)["ok"] == true) << LogTail(dir.path);
    game.Ask("click BackButton");
    const auto lobby = game.Ask("until scene LevelList");
    ASSERT_TRUE(lobby && (*lobby)["ok"] == true) << LogTail(dir.path);
    game.Ask("wait 1");
    game.Kill();
    for (const char* scheme : {"light", "dark"})
        EXPECT_TRUE(fs::exists(pictures / (std::string("preview_pt_") + scheme + ".png"))) << scheme;
}

// Each round starts from one saved moment, the first level one piece short of its end, colors
// that piece and is killed somewhere in the win that follows: the win window's animation, the
// level's completion being stored, the picture being saved. Every restart reaches the lobby, and
// the level is either counted as completed or reopens with every piece still colored.
TEST(KillRestart, AGameKilledWhileItWinsKeepsTheWin) {
    const Folder dir("win");
    const fs::path snapshot = dir.path / "one-piece-left";
    {
        DevProcess game(dir.path, {});
        const auto opened = OnboardAndOpenTheFirstLevel(game);
        ASSERT_TRUE(opened && (*opened)["ok"] == true);
        const int remaining = (*opened)["remaining"].get<int>();
        const auto solved = game.Ask("solve " + std::to_string(remaining - 1));
        ASSERT_TRUE(solved && (*solved)["remaining"] == 1) << (solved ? solved->dump() : "no answer");
        game.Send("wait 1\n");
        game.Next();
        game.Kill();
    }
    fs::copy(dir.path / "data", snapshot, fs::copy_options::recursive);

    std::mt19937 random(20261230);
    const int rounds = Rounds(40, 3);
    for (int round = 0; round < rounds; ++round) {
        const std::string at = "round " + std::to_string(round);
        fs::remove_all(dir.path / "data");
        fs::copy(snapshot, dir.path / "data", fs::copy_options::recursive);
        {
            DevProcess game(dir.path, {});
            game.Ask("until scene LevelList");
            const auto opened = game.Ask("level 0 0");
            ASSERT_TRUE(opened && (*opened)["ok"] == true) << at << ": the saved level did not open";
            const auto solved = game.Ask("solve");
            ASSERT_TRUE(solved && (*solved)["remaining"] == 0) << at << ": " << (solved ? solved->dump() : "none");
            // The win plays out, its picture is saved, and the kill falls somewhere in it.
            game.Send("until window WinWindowWithAnimation\nwait 1\nclick SaveButton\nwait 2\nstate\n");
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500000)(random)));
            const std::string end = game.Kill();
            ASSERT_TRUE(end.empty()) << at << ": " << end << "\n" << LogTail(dir.path);
        }
        DevProcess restart(dir.path, {});
        const auto lobby = restart.Ask("until scene LevelList");
        ASSERT_TRUE(lobby && (*lobby)["ok"] == true) << at << ": the restart did not reach the lobby\n" << LogTail(dir.path);
        const auto levels = restart.Ask("levels");
        ASSERT_TRUE(levels && (*levels)["ok"] == true) << at;
        if ((*levels)["completed"][0].get<int>() >= 1) continue;
        const auto reopened = restart.Ask("level 0 0");
        ASSERT_TRUE(reopened && (*reopened)["ok"] == true) << at << ": the level did not reopen";
        EXPECT_EQ((*reopened)["remaining"].get<int>(), 0) << at << ": the last fill before the win was lost";
    }
}

namespace {
// The designer's store as the game reads it at start: the manifest reads, and every cake listed
// in it, the autosave too, loads.
int CheckStore(const fs::path& dataDir, const std::string& round) {
    ::setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
    SerializationManager::Reset();
    const fs::path folder = SerializationManager::saveFolder();
    if (fs::is_directory(folder)) {
        for (const auto& file : fs::directory_iterator(folder)) {
            EXPECT_EQ(file.path().filename().string().find("unreadable"), std::string::npos)
                << round << ": the manifest was damaged";
        }
    }
    auto& store = SerializationManager::instance();
    auto entries = store.GetSavedEntries();
    if (auto autoSave = store.GetAutoSave()) entries.push_back(autoSave);
    for (const auto& entry : entries)
        EXPECT_TRUE(store.LoadCake(*entry)) << round << ": the saved cake \"" << entry->name << "\" does not load";
    const int saved = static_cast<int>(store.GetSavedEntries().size());
    SerializationManager::Reset();
    return saved;
}
}  // namespace

// Each round edits the template cake, saves it under a new name through the save window, lets
// the autosave run (focus lost, then the interval passed) and overwrites the first cake, and is
// killed anywhere in that.
TEST(KillRestart, TheDesignerKilledWhileSavingKeepsEveryCakeWhole) {
    const Folder dir("designer");
    const std::string save =
        "click SaveButton\nuntil window SaveCakeWindow\nclick EmptyItem\nuntil window InputDialog\n"
        "click inputField\ntext Cake\nclick OkButton\nwait 0.5\nstate\n";
    const std::string rest =
        "click AddLayer\nstep 3\nfocus off\nstep 2\nfocus on\nclock +900\nstep 3\nclick AddLayer\nstep 3\n"
        "click SaveButton\nuntil window SaveCakeWindow\nclick Item\nuntil window ConfirmDialog\nclick YesButton\n"
        "wait 0.5\nstate\n";
    const fs::path script = dir.Script("design", "step 10\nclick AddLayer\nstep 3\n" + save + rest);

    // One round that runs to its end first: the script saves, or the rounds would prove nothing.
    int saves = 0;
    {
        DevProcess game(dir.path, script, "LevelDesign");
        std::vector<nlohmann::json> answers;
        for (auto answer = game.Next(); answer; answer = game.Next()) answers.push_back(*answer);
        EXPECT_EQ(game.Wait(), 0) << answers.back();
        for (const auto& a : answers) {
            EXPECT_FALSE(a.contains("notAnAnswer")) << a;
            if (a.contains("errors")) {
                EXPECT_TRUE(a["errors"].empty()) << a;
            }
        }
        saves = CheckStore(dir.path / "data", "the full round");
        ASSERT_EQ(saves, 1) << "the save window stored the cake";
    }

    std::mt19937 random(20261231);
    const int rounds = Rounds(80, 3);
    for (int round = 0; round < rounds; ++round) {
        DevProcess game(dir.path, script, "LevelDesign");
        const auto started = game.Next();
        ASSERT_TRUE(started && (*started)["ok"] == true) << "round " << round << ": the restart failed\n" << LogTail(dir.path);
        // The kill comes after a random number of answered lines and a random pause.
        const int lines = std::uniform_int_distribution<int>(0, 28)(random);
        bool counted = false;
        for (int i = 0; i < lines; ++i) {
            const auto answer = game.Next();
            if (!answer) break;  // it has ended: how is told below
            ASSERT_FALSE(answer->contains("notAnAnswer")) << "round " << round << ": " << *answer;
            // The first state line follows the new cake's OK: a save window that has closed by then
            // has stored it.
            if (answer->contains("windows") && !counted) {
                counted = true;
                const auto& open = (*answer)["windows"];
                if (std::find(open.begin(), open.end(), "SaveCakeWindow") == open.end()) ++saves;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        const std::string end = game.Kill();
        ASSERT_TRUE(end.empty()) << "round " << round << ": " << end << "\n" << LogTail(dir.path);
        const int listed = CheckStore(dir.path / "data", "round " + std::to_string(round));
        EXPECT_GE(listed, saves) << "round " << round << ": a reported save was lost";
        saves = std::max(saves, listed);
    }
}
