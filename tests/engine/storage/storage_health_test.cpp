// Writes that fail on a full disk or a folder that cannot be written: what
// the writers keep, what they tell, and how they come back. A full disk is a
// small memory file system filled up with a file, a read-only folder is
// played with an unprivileged user, since root writes anywhere.

#include "engine/storage/storage_health.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/pending_files.h"
#include "engine/storage/preferences.h"
#include "engine/support/temp_dir.h"

namespace engine {
namespace {

using engine::testing::TempDir;

constexpr uid_t kNobody = 65534;

// A file system of `bytes` mounted on a fresh folder, which a filler file fills up.
class SmallDisk {
  public:
    explicit SmallDisk(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        mounted = ::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount2(dir.path().c_str(), MNT_DETACH);
    }
    const std::filesystem::path& path() const { return dir.path(); }
    // Writes a filler until the disk refuses more.
    void Fill() {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {}
    }
    void Free() { std::filesystem::remove(dir / "filler"); }
    bool mounted = false;

  private:
    TempDir dir;
};

// Runs the rest of a scope as an unprivileged user, for whom permissions count.
class AsNobody {
  public:
    AsNobody() { ok = ::seteuid(kNobody) == 0; }
    ~AsNobody() { (void)::seteuid(0); }
    bool ok = false;
};

struct Heard {
    std::vector<StorageFault> faults;
    int recovered = 0;
    std::vector<std::string> errors;
    Subscription f, r, l;
    Heard() {
        StorageHealth::Reset();
        f = StorageHealth::OnFault().Add([this](StorageFault fault) { faults.push_back(fault); });
        r = StorageHealth::OnRecovered().Add([this] { ++recovered; });
        l = Log::OnMessage().Add([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) errors.push_back(e.message);
        });
    }
    ~Heard() {
        StorageHealth::OnFault().Remove(f);
        StorageHealth::OnRecovered().Remove(r);
        Log::OnMessage().Remove(l);
    }
};

TEST(StorageHealth, AFullDiskKeepsThePreferencesChangesAndWritesThemWhenSpaceReturns) {
    SmallDisk disk(2 << 20);
    if (!disk.mounted) GTEST_SKIP() << "no file system can be mounted here";
    Heard heard;
    {
        Preferences prefs(disk.path());
        prefs.SetString("GameData.Episode_a", "before");
        prefs.Commit();

        disk.Fill();
        prefs.SetString("GameData.Episode_a", std::string(64 * 1024, 'x'));
        prefs.Commit();
        prefs.SetInt("Profile.Hints", 4);
        prefs.Commit();  // still failing: told once
        EXPECT_TRUE(prefs.hasPendingChanges());
        EXPECT_EQ(prefs.GetInt("Profile.Hints"), 4) << "reads still see every change";
        EXPECT_EQ(StorageHealth::current(), StorageFault::DiskFull);
        ASSERT_EQ(heard.faults, std::vector<StorageFault>{StorageFault::DiskFull});
        ASSERT_EQ(heard.errors.size(), 1u);
        EXPECT_NE(heard.errors[0].find(StorageHealth::kDiskFullText), std::string::npos) << heard.errors[0];

        disk.Free();
        prefs.Commit();
        EXPECT_FALSE(prefs.hasPendingChanges());
        EXPECT_EQ(StorageHealth::current(), StorageFault::None);
        EXPECT_EQ(heard.recovered, 1);
    }
    Preferences reopened(disk.path());
    EXPECT_EQ(reopened.GetString("GameData.Episode_a"), std::string(64 * 1024, 'x'));
    EXPECT_EQ(reopened.GetInt("Profile.Hints"), 4);
}

TEST(StorageHealth, AFileWriteIntoAFolderThatCannotBeWrittenFailsTellsAndRecovers) {
    TempDir dir;
    const auto folder = dir / "LevelPreviews";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    AsNobody nobody;
    ASSERT_TRUE(nobody.ok);
    Heard heard;
    const auto file = folder / "preview_pt.png";
    EXPECT_TRUE(WriteFileAtomically(file, std::string_view("old")));

    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::string_view("new"), &error));
    EXPECT_FALSE(WriteFileAtomically(file, std::string_view("newer")));
    EXPECT_EQ(heard.faults, std::vector<StorageFault>{StorageFault::ReadOnly}) << "told once";
    EXPECT_TRUE(StorageHealth::failing(folder.string()));
    EXPECT_EQ(ReadFileText(file), "old") << "the old file stays whole";

    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_TRUE(WriteFileAtomically(file, std::string_view("new")));
    EXPECT_EQ(StorageHealth::current(), StorageFault::None);
    EXPECT_EQ(heard.recovered, 1);
    EXPECT_EQ(ReadFileText(file), "new");
}

// A picture that cannot be written while the folder is read-only waits in memory, is tried again
// once a second, and lands (its fault ending with it) once the folder can be written; a folder
// that cannot even be made counts as a failed write too.
TEST(PendingFiles, AFileThatCannotBeWrittenIsWrittenOnceTheFolderWorksAgain) {
    TempDir dir;
    ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
    AsNobody nobody;
    ASSERT_TRUE(nobody.ok);
    Heard heard;
    PendingFiles::Reset();
    const auto folder = dir / "LevelPreviews/spring_3";
    const auto light = folder / "preview_pt_light.png", dark = folder / "preview_pt_dark.png";
    int written = 0;
    const auto bytes = [](const char* text) { return std::vector<std::uint8_t>(text, text + std::strlen(text)); };

    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(PendingFiles::Write(light, bytes("old"), {}, [&] { ++written; }));
    EXPECT_FALSE(PendingFiles::Write(light, bytes("light"), {}, [&] { ++written; }));
    EXPECT_FALSE(PendingFiles::Write(dark, bytes("dark"), {}, [&] { ++written; }));
    EXPECT_EQ(PendingFiles::count(), 2u) << "the newer picture replaces the older one";
    EXPECT_EQ(heard.faults, std::vector<StorageFault>{StorageFault::ReadOnly});

    PendingFiles::Retry(10.0);
    EXPECT_EQ(PendingFiles::count(), 2u) << "still read-only";
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    PendingFiles::Retry(10.5);
    EXPECT_EQ(PendingFiles::count(), 2u) << "tried at most once a second";
    PendingFiles::Retry(11.0);
    EXPECT_EQ(PendingFiles::count(), 0u);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(ReadFileText(light), "light");
    EXPECT_EQ(ReadFileText(dark), "dark");
    EXPECT_EQ(StorageHealth::current(), StorageFault::None);
    EXPECT_EQ(heard.recovered, 1);

    // Forgetting a folder drops what waits in it, and only that.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(PendingFiles::Write(light, bytes("again"), {}, [&] { ++written; }));
    PendingFiles::Keep(dir / "LevelPreviews/spring_30/preview_pt_light.png", bytes("other"));
    PendingFiles::Forget(folder);
    EXPECT_FALSE(PendingFiles::pending(light));
    EXPECT_EQ(PendingFiles::count(), 1u);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(PendingFiles::WriteNow(), 0u);
    EXPECT_EQ(ReadFileText(light), "light") << "a forgotten picture is not written";
    EXPECT_EQ(written, 2);
    PendingFiles::Reset();
}

TEST(StorageHealth, OneWriterRecoveringLeavesTheOthersFaultStanding) {
    Heard heard;
    StorageHealth::ReportFailure("preferences", StorageFault::DiskFull, "full");
    StorageHealth::ReportFailure("/data/LevelPreviews", StorageFault::ReadOnly, "read-only");
    StorageHealth::ReportSuccess("/data/LevelPreviews");
    EXPECT_EQ(StorageHealth::current(), StorageFault::DiskFull);
    EXPECT_EQ(heard.recovered, 0);
    StorageHealth::ReportSuccess("somebody else");  // was never failing
    StorageHealth::ReportSuccess("preferences");
    EXPECT_EQ(heard.recovered, 1);

    const std::pair<int, StorageFault> causes[] = {{ENOSPC, StorageFault::DiskFull},
                                                   {EDQUOT, StorageFault::DiskFull},
                                                   {EFBIG, StorageFault::DiskFull},
                                                   {EROFS, StorageFault::ReadOnly},
                                                   {EACCES, StorageFault::ReadOnly},
                                                   {EIO, StorageFault::Other}};
    for (const auto& [error, fault] : causes) EXPECT_EQ(StorageFaultFromErrno(error), fault) << error;
}

// A fault and a file waiting to be written are the folders of the engine that met them: they last
// while it runs and end with it, so that the next engine of the process (a relaunch, the next test)
// neither tells the player of a fault its own folders never had nor writes a stale file.
TEST(StorageHealth, WhatAnEnginesWritesLeftFailingOrWaitingEndsWithIt) {
    Heard heard;
    PendingFiles::Reset();
    TempDir dir;
    EngineOptions options;
    options.video = false;
    options.audio = false;
    options.fixedStep = 1.f / 60.f;
    options.dataDir = (dir / "data").string();
    options.cacheDir = (dir / "cache").string();
    // A folder nobody can make, even the superuser.
    const std::filesystem::path unwritable = "/proc/frostory-none/preview_pt_light.png";
    int written = 0;
    {
        Engine engine(options);
        EXPECT_FALSE(PendingFiles::Write(unwritable, {1, 2, 3}, {}, [&] { ++written; }));
        StorageHealth::ReportFailure("preferences", StorageFault::ReadOnly, "read-only");
        for (int i = 0; i < 90; ++i) engine.RunFrame();
        EXPECT_EQ(StorageHealth::current(), StorageFault::Other) << "the first fault stands while the engine runs";
        EXPECT_EQ(PendingFiles::count(), 1u);
    }
    EXPECT_EQ(StorageHealth::current(), StorageFault::None);
    EXPECT_FALSE(StorageHealth::failing("preferences"));
    EXPECT_EQ(PendingFiles::count(), 0u);
    Engine later(options);
    later.RunFrame();
    EXPECT_EQ(StorageHealth::current(), StorageFault::None);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(heard.recovered, 0) << "nothing recovered: the faults were forgotten";
}

}  // namespace
}  // namespace engine
