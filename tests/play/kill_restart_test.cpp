// The game killed without warning in the middle of play, again and again: every restart comes
// up, and no fill that the game reported done is lost. Each round runs the real frostory-dev
// in its own process on one data folder, kills it (SIGKILL) a random moment after a random
// number of fills, and opens the level again. FROSTORY_KILL_ROUNDS sets how many rounds run
// (a few by default; hundreds for a long soak).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

namespace fs = std::filesystem;

fs::path BuildDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }

// A frostory-dev process running `script`, its answers read line by line as they come.
class DevProcess {
  public:
    DevProcess(const fs::path& dataDir, const fs::path& script) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::freopen("/dev/null", "w", stderr);
            // A test process gets a throw-away data folder of its own; the game here must keep one.
            ::unsetenv("FROSTORY_TEST");
            ::setenv("XDG_DATA_HOME", (dataDir / "data").c_str(), 1);
            ::setenv("XDG_CACHE_HOME", (dataDir / "cache").c_str(), 1);
            ::setenv("FROSTORY_CONTENT_URL", ("file://" + (BuildDir() / "content/Bundles").string()).c_str(), 1);
            const std::string dev = (BuildDir() / "frostory-dev").string();
            ::execl(dev.c_str(), dev.c_str(), "--headless", "--script", script.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~DevProcess() {
        Kill();
        if (out_) std::fclose(out_);
    }
    // The next answer, or nothing once the process has ended.
    std::optional<nlohmann::json> Next() {
        if (!out_) return std::nullopt;
        std::string line;
        for (int c; (c = std::fgetc(out_)) != EOF;) {
            if (c == '\n') return nlohmann::json::parse(line, nullptr, false);
            line.push_back(static_cast<char>(c));
        }
        return std::nullopt;
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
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
};

int Rounds() {
    const char* text = std::getenv("FROSTORY_KILL_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 3;
}

}  // namespace

TEST(KillRestart, AKilledGameRestartsWithEveryReportedFillKept) {
    const fs::path dir = fs::temp_directory_path() / ("frostory-kill-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path first = dir / "first", play = dir / "play";
    std::ofstream(first) << "step 2\nonboard\nlevel 0 0\n";
    std::ofstream(play) << "until scene LevelList\nlevel 0 0\n"
                        << [] {
                               std::string lines;
                               for (int i = 0; i < 40; ++i) lines += "solve 1\n";
                               return lines;
                           }();

    // The first launch answers the terms and the age question; its level line says what is left.
    int remaining = -1;
    {
        DevProcess game(dir, first);
        for (auto answer = game.Next(); answer; answer = game.Next())
            if (answer->contains("remaining")) remaining = (*answer)["remaining"].get<int>();
        EXPECT_EQ(game.Wait(), 0);
    }
    ASSERT_GT(remaining, 3);

    std::mt19937 random(20261229);
    for (int round = 0; round < Rounds() && remaining > 1; ++round) {
        const int fills = std::uniform_int_distribution<int>(1, std::min(3, remaining - 1))(random);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random));
        DevProcess game(dir, play);
        auto opened = game.Next();  // lobby
        opened = game.Next();       // level
        ASSERT_TRUE(opened && (*opened)["ok"] == true) << "round " << round << ": the level did not open";
        EXPECT_LE((*opened)["remaining"].get<int>(), remaining)
            << "round " << round << ": a fill reported before the kill was lost";
        remaining = (*opened)["remaining"].get<int>();
        for (int done = 0; done < fills;) {
            auto answer = game.Next();
            ASSERT_TRUE(answer) << "round " << round << ": the game ended early";
            ASSERT_EQ((*answer)["ok"], true) << "round " << round << " after " << done << " fills, "
                                              << remaining << " left: " << *answer;
            done += (*answer)["filled"].get<int>();
            remaining = (*answer)["remaining"].get<int>();
        }
        // Somewhere in the frames after the last reported fill: mid-frame, mid-write or idle.
        std::this_thread::sleep_for(delay);
        game.Kill();
    }

    DevProcess last(dir, play);
    last.Next();
    const auto opened = last.Next();
    last.Kill();
    fs::remove_all(dir);
    ASSERT_TRUE(opened && (*opened)["ok"] == true) << "the last restart failed";
    EXPECT_LE((*opened)["remaining"].get<int>(), remaining) << "a fill reported before the kill was lost";
}
