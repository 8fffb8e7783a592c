/*
 * Checks the storage helpers against a real file system: whole-file replacement, the owner-only
 * data folder, the XDG locations and the disk space query. All but the XDG test work in a TempDir.
 * That test and the disk space one change state shared by the whole process, so they put it back
 * before the next test runs. The file size limit is set only in a forked child, whose exit code
 * carries the verdict back to the parent.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "engine/core/engine.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/disk_space.h"
#include "engine/storage/paths.h"
#include "engine/storage/storage_health.h"
#include "engine/support/temp_dir.h"

namespace engine {
namespace {

using engine::testing::TempDir;

// Counts direct entries only, and a folder counts as one whatever it holds.
std::size_t FileCount(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const auto file = dir / "manifest.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("first, longer content"), &error)) << error;
    // Shorter than the first text on purpose: written over it in place without truncating, the
    // file would read "second longer content".
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("second"), &error, {.mode = 0600})) << error;
    EXPECT_EQ(ReadFileText(file), "second");
    EXPECT_EQ(FileCount(dir.path()), 1u);
    struct stat st {};
    ::stat(file.c_str(), &st);
    // st_mode also carries the file type, so the mask keeps just the permission bits: 0100600
    // becomes 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    const auto file = dir / "cake.json";
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("old")));
    // The target is now a folder that holds something: rename must fail.
    std::filesystem::remove(file);
    // This makes cake.json itself a folder as well, which works only because the file of that name
    // was removed first.
    std::filesystem::create_directories(file / "inside");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::string_view("new"), &error));
    EXPECT_FALSE(error.empty());
    // The one entry is the cake.json folder, so a leftover temporary beside it would make two.
    EXPECT_EQ(FileCount(dir.path()), 1u);  // no temporary left behind
    EXPECT_FALSE(WriteFileAtomically(dir / "no/such/folder/x", std::string_view("x"), &error));
    EXPECT_FALSE(ReadFileBytes(dir / "missing", &error));
}

// Under a file size limit a write past it fails like a full disk, rather than the signal the
// system sends for it ending the game.
TEST(AtomicFile, AWritePastTheFileSizeLimitFailsAsAFullDisk) {
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Nothing in the test itself handles SIGXFSZ, whose default action ends the process, so
        // the engine's code has to. It is built before the limit is set, which keeps its own
        // start-up outside the limit.
        EngineOptions options;
        options.video = false;
        options.audio = false;
        options.dataDir = (dir / "data").string();
        Engine engine(options);
        // Clears whatever start-up may have reported, so a fault seen below comes from this write.
        StorageHealth::Reset();
        // Soft and hard limit are both 64 KiB; the 256 KiB written below is four times that and
        // must cross it.
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written =
            WriteFileAtomically(dir / "data/big", std::string(256 * 1024, 'x'), &error);
        // Exit codes: 3 if the write succeeded, 0 if it failed as a full disk, 2 if it failed with
        // another state. _exit skips destructors, so the child does not delete the TempDir its
        // parent still uses.
        const bool full = StorageHealth::current() == StorageFault::DiskFull;
        ::_exit(written ? 3 : full ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checked first because WEXITSTATUS means something only after a normal exit.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write failed as a full disk";
}

// A data folder that an older build or a loose umask left open to others is closed when the
// game starts; one it makes is owner-only from the start.
TEST(Paths, TheEngineMakesALooseDataFolderOwnerOnly) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // Set explicitly, since a strict umask could have created the folder as 0700 already and the
    // check would prove nothing.
    std::filesystem::permissions(dir / "data", std::filesystem::perms(0755));
    for (const char* folder : {"data", "fresh"}) {
        EngineOptions options;
        options.video = false;
        options.audio = false;
        options.dataDir = (dir / folder).string();
        Engine engine(options);
        struct stat st {};
        ASSERT_EQ(::stat((dir / folder).c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

TEST(Paths, FollowTheXdgVariables) {
    // The variables as they were, and no engine's folders: both come back however the test ends.
    struct Restore {
        // Read before the test changes a variable; an empty optional means it was unset, which
        // differs from set but empty.
        std::optional<std::string> data = Get("XDG_DATA_HOME"), cache = Get("XDG_CACHE_HOME"), home = Get("HOME");
        Restore() { Forget(); }
        ~Restore() {
            Put("XDG_DATA_HOME", data);
            Put("XDG_CACHE_HOME", cache);
            Put("HOME", home);
            Forget();
        }
        static void Forget() {
            // With no folder set, DataDir and CacheDir are worked out from the environment again.
            SetDataDir({});
            SetCacheDir({});
        }
        static std::optional<std::string> Get(const char* name) {
            // Copied at once, as a later setenv or unsetenv may invalidate the pointer.
            const char* v = std::getenv(name);
            return v ? std::optional<std::string>(v) : std::nullopt;
        }
        static void Put(const char* name, const std::optional<std::string>& value) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    } restore;
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    ::setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    EXPECT_EQ(DataDir(), std::filesystem::path("/tmp/xdg-data/frostory"));
    EXPECT_EQ(CacheDir(), std::filesystem::path("/tmp/xdg-cache/frostory"));
    ::setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    ::unsetenv("XDG_CACHE_HOME");
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME is ignored as if unset, so both paths now fall back to HOME.
    EXPECT_EQ(DataDir(), std::filesystem::path("/home/player/.local/share/frostory"));
    EXPECT_EQ(CacheDir(), std::filesystem::path("/home/player/.cache/frostory"));
}

TEST(DiskSpace, ReadsTheFileSystemOrTheOverride) {
    TempDir dir;
    const auto real = QueryDiskSpace(dir / "not/made/yet");
    ASSERT_TRUE(real.has_value());
    // The sum is tested because a full disk may rightly have no free megabytes.
    EXPECT_GT(real->freeMegabytes + real->usedMegabytes, 0);
    SetDiskSpaceOverride([] { return DiskSpace{42, 7}; });
    EXPECT_EQ(QueryDiskSpace(dir.path())->freeMegabytes, 42);
    // An override may also answer with nothing, which stands in for a query that failed.
    SetDiskSpaceOverride([] { return std::optional<DiskSpace>(); });
    EXPECT_FALSE(QueryDiskSpace(dir.path()).has_value());
    ClearDiskSpaceOverride();
    EXPECT_TRUE(QueryDiskSpace(dir.path()).has_value());
}

}  // namespace
}  // namespace engine
