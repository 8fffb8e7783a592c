#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/storage/sqlite_database.h"
#include "engine/storage/storage_health.h"
#include "engine/support/temp_dir.h"

namespace engine {
namespace {

using engine::testing::TempDir;

unsigned ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder that can be made read-only for real: its own small file system,
// remounted read-only and back (as root, where permissions stop nothing).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
        std::filesystem::create_directories(dir_);
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=4m,mode=0700") == 0;
    }
    ~ReadOnlyFolder() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool SetReadOnly(bool readOnly) {
        return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }

private:
    std::filesystem::path dir_;
    bool mounted_ = false;
};

TEST(Preferences, ValuesSurviveReopeningWithTheirTypes) {
    TempDir dir;
    {
        Preferences prefs(dir.path());
        ASSERT_TRUE(prefs.isPersistent());
        prefs.SetString("Profile.Data", R"({"sc":1.07,"td":true})");
        prefs.SetInt("Vibration", -3);
        prefs.SetFloat("SoundManager.Volume", 0.35f);
        prefs.SetString("Language", "ru");
        prefs.SetString("Empty", "");
        prefs.DeleteKey("Language");
        EXPECT_FALSE(prefs.HasKey("Language"));  // reads come from memory at once
        prefs.Commit();
    }
    Preferences prefs(dir.path());
    EXPECT_EQ(prefs.GetString("Profile.Data"), R"({"sc":1.07,"td":true})");
    EXPECT_EQ(prefs.GetInt("Vibration"), -3);
    EXPECT_EQ(prefs.GetFloat("SoundManager.Volume"), 0.35f);
    EXPECT_TRUE(prefs.HasKey("Empty"));
    EXPECT_FALSE(prefs.HasKey("Language"));
    // Another type, or a missing key, reads as the fallback.
    EXPECT_EQ(prefs.GetInt("Profile.Data", 9), 9);
    EXPECT_EQ(prefs.GetString("Vibration", "x"), "x");
    EXPECT_EQ(prefs.GetFloat("Vibration", 2.f), 2.f);
    EXPECT_EQ(prefs.GetString("Nope", "d"), "d");
}

TEST(Preferences, DeleteAllThenSetInOneFrame) {
    TempDir dir;
    {
        Preferences prefs(dir.path());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.Save();
        prefs.SetInt("c", 3);
        prefs.DeleteAll();
        prefs.SetInt("d", 4);
        EXPECT_FALSE(prefs.HasKey("a"));
        prefs.Commit();
        EXPECT_FALSE(prefs.hasPendingChanges());
    }
    Preferences prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_EQ(prefs.GetInt("d"), 4);
}


// A frame that only writes back what keys hold has nothing to commit; a value changed and
// changed back within a frame, or the same value under another type, still reaches the file.
TEST(Preferences, RewritingTheSameValueLeavesNothingToCommit) {
    TempDir dir;
    {
        Preferences prefs(dir.path());
        prefs.SetInt("level", 7);
        prefs.SetString("name", "cake");
        prefs.Commit();
        prefs.SetInt("level", 7);
        prefs.SetString("name", "cake");
        EXPECT_FALSE(prefs.hasPendingChanges());

        prefs.SetInt("level", 8);
        prefs.SetInt("level", 7);
        EXPECT_TRUE(prefs.hasPendingChanges());
        prefs.SetFloat("name", 1.f);
        prefs.Commit();
        prefs.DeleteKey("level");
        prefs.SetInt("level", 7);  // after a delete the key is written again
        prefs.Commit();
    }
    Preferences prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("level"), 7);
    EXPECT_EQ(prefs.GetFloat("name"), 1.f);
}
TEST(Preferences, FileIsOwnerOnlyAndInWalMode) {
    TempDir dir;
    ::umask(0022);
    Preferences prefs(dir / "nested/data");
    prefs.SetString("k", "v");
    prefs.Commit();
    EXPECT_EQ(ModeOf(prefs.file()), 0600u);
    std::filesystem::path wal = prefs.file();
    wal += "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    EXPECT_EQ(ModeOf(wal), 0600u);
    EXPECT_EQ(ModeOf(dir / "nested/data"), 0700u);
}

TEST(Preferences, CommittedFrameSurvivesSigkill) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        Preferences prefs(dir.path());
        prefs.SetString("GameData.Completed", "1-10");
        prefs.DeleteKey("GameData.Episode.x");
        prefs.SetInt("Profile.Hints", 5);
        prefs.Commit();
        prefs.SetInt("NeverCommitted", 1);
        const char byte = 'k';
        if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        ::pause();  // killed here, with its destructor never run
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Preferences prefs(dir.path());
    EXPECT_EQ(prefs.GetString("GameData.Completed"), "1-10");
    EXPECT_EQ(prefs.GetInt("Profile.Hints"), 5);
    EXPECT_FALSE(prefs.HasKey("NeverCommitted"));
}

TEST(Preferences, DamagedFileIsMovedAsideNotOverwritten) {
    TempDir dir;
    const std::string garbage = "this is not a database, but somebody's only copy of their progress";
    {
        std::ofstream out(dir / Preferences::kFileName, std::ios::binary);
        out << garbage << std::string(4096, '\x5A');
    }
    Preferences prefs(dir.path());
    EXPECT_TRUE(prefs.isPersistent());
    ASSERT_FALSE(prefs.movedAsideTo().empty());
    EXPECT_EQ(prefs.movedAsideTo().parent_path(), dir.path());
    EXPECT_NE(prefs.movedAsideTo().filename().string().find("prefs.db.damaged-"), std::string::npos);
    std::ifstream in(prefs.movedAsideTo(), std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept.substr(0, garbage.size()), garbage);
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_FALSE(prefs.restoredFromBackup()) << "there was no backup";
    prefs.SetInt("fresh", 1);
    prefs.Commit();
    Preferences again(dir.path());
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_TRUE(again.movedAsideTo().empty());
}

// Damaged pages in the middle of a real file: it is kept aside, and every row SQLite can still
// read comes back, with its own value, into a new file that the next start reads as healthy.
TEST(Preferences, CorruptPagesInARealDatabaseAreMovedAsideAndTheReadableRowsKept) {
    TempDir dir;
    constexpr int kKeys = 400;
    const auto valueOf = [](int i) {
        return std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i);
    };
    {
        Preferences prefs(dir.path());
        for (int i = 0; i < kKeys; ++i) prefs.SetString("key" + std::to_string(i), valueOf(i));
        prefs.Save();
    }
    {
        // Checkpointed into the main file by the close above; now scribble on some middle pages.
        // Without a backup (as a file from before backups were kept), only the file itself can
        // give its rows back.
        std::filesystem::remove(dir / Preferences::kBackupFileName);
        std::fstream f(dir / Preferences::kFileName, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 3);
        const std::string junk(4096 * 4, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    std::size_t kept = 0;
    {
        Preferences prefs(dir.path());
        EXPECT_FALSE(prefs.movedAsideTo().empty());
        EXPECT_TRUE(prefs.isPersistent());
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (!prefs.HasKey(key)) continue;
            EXPECT_EQ(prefs.GetString(key), valueOf(i)) << key;
            ++kept;
        }
        EXPECT_EQ(prefs.recoveredCount(), kept);
        EXPECT_FALSE(prefs.restoredFromBackup());
        EXPECT_GE(kept, kKeys * 3 / 4) << "the rows outside the damaged pages";
        EXPECT_LT(kept, static_cast<std::size_t>(kKeys)) << "the damaged pages held rows too";
    }
    Preferences again(dir.path());
    EXPECT_TRUE(again.movedAsideTo().empty()) << "the new file is healthy";
    EXPECT_EQ(again.recoveredCount(), 0u);
    std::size_t reread = 0;
    for (int i = 0; i < kKeys; ++i) reread += again.HasKey("key" + std::to_string(i));
    EXPECT_EQ(reread, kept) << "what was read back was written";
}

// A file that a crash or a failing disk left emptied, cut short or scribbled over: what it
// lost comes back from the backup that the last start and the last save wrote.
TEST(Preferences, AFileLeftEmptiedCutShortOrScribbledComesBackFromTheBackup) {
    constexpr int kKeys = 300;
    const auto valueOf = [](int i) { return std::string(100, static_cast<char>('a' + i % 26)) + std::to_string(i); };
    const struct {
        const char* name;
        std::uintmax_t keep;  // bytes of the file that stay
        bool scribble;        // the rest is overwritten rather than cut off
    } cases[] = {{"emptied", 0, false}, {"cut after its first page", 4096, false}, {"scribbled", 4096, true}};
    for (const auto& c : cases) {
        TempDir dir;
        {
            Preferences prefs(dir.path());
            for (int i = 0; i < kKeys; ++i) prefs.SetString("key" + std::to_string(i), valueOf(i));
            prefs.SetInt("hints", 4);
            prefs.Save();
        }
        const auto file = dir / Preferences::kFileName;
        EXPECT_EQ(ModeOf(dir / Preferences::kBackupFileName), 0600u) << c.name;
        const auto size = std::filesystem::file_size(file);
        ASSERT_GT(size, c.keep + 4096) << c.name << ": the close moved the journal into the file";
        if (c.scribble) {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(c.keep));
            const std::string junk(size - c.keep, '\xA5');
            f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        } else {
            std::filesystem::resize_file(file, c.keep);
        }
        {
            Preferences prefs(dir.path());
            EXPECT_FALSE(prefs.movedAsideTo().empty()) << c.name << ": the damaged file is kept aside";
            EXPECT_TRUE(prefs.restoredFromBackup()) << c.name;
            EXPECT_EQ(prefs.GetInt("hints"), 4) << c.name;
            int back = 0;
            for (int i = 0; i < kKeys; ++i) back += prefs.GetString("key" + std::to_string(i)) == valueOf(i);
            EXPECT_EQ(back, kKeys) << c.name;
        }
        Preferences again(dir.path());
        EXPECT_TRUE(again.movedAsideTo().empty()) << c.name << ": what came back was written to a healthy file";
        EXPECT_EQ(again.GetInt("hints"), 4) << c.name;
    }
}

TEST(Preferences, WithoutAUsableFolderItStillWorksInMemory) {
    TempDir dir;
    {
        std::ofstream blocker(dir / "file");  // a file where the folder should be
    }
    Preferences prefs(dir / "file/data");
    EXPECT_FALSE(prefs.isPersistent());
    prefs.SetInt("k", 7);
    prefs.Commit();
    prefs.Save();
    EXPECT_EQ(prefs.GetInt("k"), 7);
}

// A folder that cannot be written: what is stored is read and used, nothing
// touches the file, every change is kept, and all of it is written once the
// folder can be written again.
TEST(Preferences, AReadOnlyFolderKeepsTheStoredValuesAndWritesTheChangesLater) {
    TempDir dir;
    ReadOnlyFolder folder(dir / "data");
    if (!folder.mounted()) GTEST_SKIP() << "no file system can be mounted here";
    {
        Preferences prefs(dir / "data");
        prefs.SetString("Profile.Data", R"({"fr":false})");
        prefs.SetInt("GameData.Hints", 5);
        prefs.SetInt("Gone", 1);
        prefs.Commit();
    }
    const std::string before = Bytes(dir / "data" / Preferences::kFileName);
    ASSERT_TRUE(folder.SetReadOnly(true));
    {
        Preferences prefs(dir / "data");
        EXPECT_FALSE(prefs.isPersistent());
        EXPECT_EQ(prefs.GetString("Profile.Data"), R"({"fr":false})") << "not a first run";
        // Far more changes than keys, as a frame-by-frame writer makes them, beside keys set once.
        for (int k = 0; k < 20; ++k) prefs.SetInt("Once" + std::to_string(k), k);
        for (int i = 0; i < 5000; ++i) {
            prefs.SetInt("GameData.Hints", i);
            prefs.SetFloat("News.Info", static_cast<float>(i));
            prefs.SetInt("Level" + std::to_string(i % 40), i);
            prefs.Commit();
        }
        prefs.DeleteKey("Gone");
        prefs.SetString("Language", "de");
        prefs.Save();
        EXPECT_TRUE(prefs.hasPendingChanges());
        EXPECT_EQ(prefs.GetInt("GameData.Hints"), 4999);
        EXPECT_EQ(Bytes(dir / "data" / Preferences::kFileName), before) << "the stored file is left as it was";

        ASSERT_TRUE(folder.SetReadOnly(false));
        for (int frame = 0; frame < 60 && prefs.hasPendingChanges(); ++frame) prefs.Commit();
        EXPECT_FALSE(prefs.hasPendingChanges());
        EXPECT_TRUE(prefs.isPersistent());
        prefs.SetInt("AfterRecovery", 1);
        prefs.Commit();
        EXPECT_FALSE(prefs.hasPendingChanges()) << "written at once now";
    }
    Preferences prefs(dir / "data");
    EXPECT_EQ(prefs.GetString("Profile.Data"), R"({"fr":false})");
    EXPECT_EQ(prefs.GetInt("GameData.Hints"), 4999);
    EXPECT_EQ(prefs.GetFloat("News.Info"), 4999.f);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(prefs.GetInt("Once" + std::to_string(k), -1), k) << k;
    for (int e = 0; e < 40; ++e) EXPECT_EQ(prefs.GetInt("Level" + std::to_string(e)), 4960 + e) << e;
    EXPECT_EQ(prefs.GetString("Language"), "de");
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_EQ(prefs.GetInt("AfterRecovery"), 1);
}

// The journal of a writer that was killed holds its last frames; a read-only
// start reads them too. A folder without any file yet starts empty and gets
// its first file once it can be written; a clear-all made meanwhile wins over
// what is stored.
TEST(Preferences, AReadOnlyStartReadsAKilledWritersJournalAndAnEmptyFolderStartsFresh) {
    TempDir dir;
    ReadOnlyFolder folder(dir / "data");
    ReadOnlyFolder empty(dir / "empty");
    if (!folder.mounted() || !empty.mounted()) GTEST_SKIP() << "no file system can be mounted here";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences prefs(dir / "data");
        prefs.SetInt("Old", 1);
        prefs.SetInt("Journal", 7);
        prefs.Commit();
        ::_exit(0);  // no destructor: the journal stays unmerged
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::filesystem::path wal = dir / "data" / Preferences::kFileName;
    wal += "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    ASSERT_TRUE(folder.SetReadOnly(true));
    ASSERT_TRUE(empty.SetReadOnly(true));
    {
        Preferences prefs(dir / "data");
        EXPECT_EQ(prefs.GetInt("Journal"), 7);
        prefs.DeleteAll();
        prefs.SetInt("New", 2);
        Preferences fresh(dir / "empty");
        EXPECT_FALSE(fresh.HasKey("Profile.Data"));
        fresh.SetString("Profile.Data", "{}");
        fresh.Commit();
        EXPECT_FALSE(std::filesystem::exists(dir / "empty" / Preferences::kFileName));
        ASSERT_TRUE(folder.SetReadOnly(false));
        ASSERT_TRUE(empty.SetReadOnly(false));
        prefs.Save();
        fresh.Save();
    }
    Preferences prefs(dir / "data");
    EXPECT_FALSE(prefs.HasKey("Old"));
    EXPECT_FALSE(prefs.HasKey("Journal"));
    EXPECT_EQ(prefs.GetInt("New"), 2);
    EXPECT_EQ(Preferences(dir / "empty").GetString("Profile.Data"), "{}");
}

// A data folder on a file system of its own, and a writer that commits there
// and dies without closing, leaving its newest commits in the journal.
class PreferencesAfterAKill : public ::testing::Test {
protected:
    void SetUp() override {
        if (!folder.mounted()) GTEST_SKIP() << "no file system can be mounted here";
    }
    template <typename Frames>
    void RunKilledWriter(Frames frames) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences prefs(data);
            frames(prefs);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    TempDir dir;
    std::filesystem::path data = dir / "data";
    ReadOnlyFolder folder{data};
};

// Takes every free byte of the folder's file system; the file goes with the guard.
class DiskFiller {
public:
    explicit DiskFiller(std::filesystem::path file) : file_(std::move(file)) {
        std::FILE* out = std::fopen(file_.c_str(), "wb");
        if (!out) return;
        ::setvbuf(out, nullptr, _IONBF, 0);
        const std::string block(4096, '\0');
        while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
        }
        std::fclose(out);
    }
    ~DiskFiller() { Free(); }
    void Free() {
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }

private:
    std::filesystem::path file_;
};

std::filesystem::path Side(const std::filesystem::path& dataDir, const char* suffix) {
    std::filesystem::path side = dataDir / Preferences::kFileName;
    side += suffix;
    return side;
}

// Restarting after a kill on a full disk: the shared-memory file of the
// journal cannot be grown (here it is cut short, as an opener that failed to
// grow it leaves it), so nothing can open the file for writing. The killed
// writer's last commits, which live only in the journal, are read all the
// same, and once the disk has room the kept changes join them.
TEST_F(PreferencesAfterAKill, AFullDiskStartReadsAKilledWritersJournal) {
    RunKilledWriter([](Preferences& prefs) {
        prefs.SetInt("Level.Filled", 21);
        prefs.SetString("Profile.Data", "{}");
        prefs.Save();
        prefs.SetInt("Level.Filled", 37);
        prefs.Commit();
    });
    ASSERT_GT(std::filesystem::file_size(Side(data, "-wal")), 0u);
    std::filesystem::resize_file(Side(data, "-shm"), 3);
    DiskFiller full(data / "filler");
    {
        Preferences prefs(data);
        ASSERT_FALSE(prefs.isPersistent()) << "the disk must be too full to open the file for writing";
        EXPECT_EQ(prefs.GetInt("Level.Filled"), 37);
        EXPECT_EQ(prefs.GetString("Profile.Data"), "{}");
        prefs.SetInt("Level.Hints", 2);
        prefs.Commit();
        full.Free();
        for (int frame = 0; frame < 60 && prefs.hasPendingChanges(); ++frame) prefs.Commit();
        EXPECT_TRUE(prefs.isPersistent());
        EXPECT_FALSE(prefs.hasPendingChanges());
    }
    Preferences prefs(data);
    EXPECT_EQ(prefs.GetInt("Level.Filled"), 37);
    EXPECT_EQ(prefs.GetInt("Level.Hints"), 2);
}

// A killed writer's journal without its shared-memory file, in a folder that
// cannot be written: the start reads the journal's commits all the same,
// through a private copy that is gone again once read, says the file cannot
// be written, and the changes made meanwhile are written over the journal's
// values once the folder can be written.
TEST_F(PreferencesAfterAKill, AReadOnlyStartReadsAJournalLeftWithoutItsIndex) {
    RunKilledWriter([](Preferences& prefs) {
        prefs.SetInt("Level.Filled", 21);
        prefs.SetInt("Gone", 1);
        prefs.Save();
        {
            // The first state goes into the main file; what follows stays in the journal.
            auto checkpoint = SqliteDatabase::Open(prefs.file());
            if (!checkpoint || !checkpoint->Execute("PRAGMA wal_checkpoint(TRUNCATE)")) ::_exit(3);
        }
        prefs.SetInt("Level.Filled", 37);
        prefs.DeleteKey("Gone");
        prefs.SetInt("Added", 4);
        prefs.Commit();
    });
    std::filesystem::remove(Side(data, "-shm"));
    ASSERT_GT(std::filesystem::file_size(Side(data, "-wal")), 0u);
    const std::string journal = Bytes(Side(data, "-wal"));
    ASSERT_TRUE(folder.SetReadOnly(true));
    const std::filesystem::path temp = dir / "temp";
    std::filesystem::create_directories(temp);
    const char* oldTemp = std::getenv("TMPDIR");
    const std::string savedTemp = oldTemp ? oldTemp : "";
    ::setenv("TMPDIR", temp.c_str(), 1);
    StorageHealth::Reset();
    {
        Preferences prefs(data);
        if (oldTemp) ::setenv("TMPDIR", savedTemp.c_str(), 1);
        else ::unsetenv("TMPDIR");
        ASSERT_FALSE(prefs.isPersistent());
        EXPECT_EQ(StorageHealth::current(), StorageFault::ReadOnly) << "the player is told";
        EXPECT_EQ(prefs.GetInt("Level.Filled"), 37);
        EXPECT_FALSE(prefs.HasKey("Gone"));
        EXPECT_EQ(prefs.GetInt("Added"), 4);
        EXPECT_TRUE(std::filesystem::is_empty(temp)) << "the copy is removed once read";
        EXPECT_FALSE(std::filesystem::exists(Side(data, "-shm")));
        EXPECT_EQ(Bytes(Side(data, "-wal")), journal);
        prefs.SetInt("Level.Filled", 38);
        prefs.SetInt("Level.Hints", 9);
        prefs.Commit();
        ASSERT_TRUE(folder.SetReadOnly(false));
        prefs.Save();
        EXPECT_FALSE(prefs.hasPendingChanges());
    }
    StorageHealth::Reset();
    Preferences prefs(data);
    EXPECT_EQ(prefs.GetInt("Level.Filled"), 38);
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_EQ(prefs.GetInt("Added"), 4);
    EXPECT_EQ(prefs.GetInt("Level.Hints"), 9);
}

// When the file changed after a start that could not write it (another
// writer got to it first), changes made to keys whose stored values are now
// newer do not overwrite them once the file can be written; changes to the
// other keys are written.
TEST_F(PreferencesAfterAKill, KeptChangesNeverOverwriteNewerStoredValues) {
    RunKilledWriter([](Preferences& prefs) {
        prefs.SetInt("Level.Filled", 21);
        prefs.SetInt("Gone", 1);
        prefs.Commit();
    });
    ASSERT_TRUE(folder.SetReadOnly(true));
    {
        Preferences prefs(data);
        ASSERT_FALSE(prefs.isPersistent());
        ASSERT_EQ(prefs.GetInt("Level.Filled"), 21);
        prefs.SetInt("Level.Filled", 22);
        prefs.SetInt("Gone", 2);
        prefs.SetInt("Added", 5);
        prefs.SetInt("Level.Hints", 9);
        prefs.Commit();
        ASSERT_TRUE(folder.SetReadOnly(false));
        RunKilledWriter([](Preferences& other) {
            other.SetInt("Level.Filled", 37);
            other.DeleteKey("Gone");
            other.SetInt("Added", 4);
            other.Commit();
        });
        prefs.Save();
        EXPECT_FALSE(prefs.hasPendingChanges());
        // Memory follows the file for the keys it kept.
        EXPECT_EQ(prefs.GetInt("Level.Filled"), 37);
        EXPECT_FALSE(prefs.HasKey("Gone"));
        EXPECT_EQ(prefs.GetInt("Added"), 4);
    }
    Preferences prefs(data);
    EXPECT_EQ(prefs.GetInt("Level.Filled"), 37);
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_EQ(prefs.GetInt("Added"), 4);
    EXPECT_EQ(prefs.GetInt("Level.Hints"), 9);
}

TEST(SqliteDatabase, ParametersAreBoundNeverPasted) {
    TempDir dir;
    auto db = SqliteDatabase::Open(dir / "usage.db");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute("CREATE TABLE usage(name TEXT PRIMARY KEY, size INTEGER, used REAL)"));
    const std::string hostile = "x'); DROP TABLE usage; --";
    {
        SqliteTransaction t(*db);
        ASSERT_TRUE(db->Run("INSERT OR REPLACE INTO usage VALUES (?, ?, ?)", {hostile, std::int64_t{5000000000}, 46088.5}));
        ASSERT_TRUE(db->Run("INSERT INTO usage VALUES (?, ?, ?)", {std::string("b"), std::int64_t{1}, nullptr}));
        ASSERT_TRUE(t.Commit());
    }
    {
        SqliteTransaction t(*db);
        ASSERT_TRUE(db->Run("DELETE FROM usage"));
        // Rolled back at the end of the scope.
    }
    const auto rows = db->Query("SELECT name, size, used FROM usage WHERE name = ? OR size = ? ORDER BY name",
                                {hostile, std::int64_t{1}});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].Text(0), "b");
    EXPECT_TRUE((*rows)[0].IsNull(2));
    EXPECT_EQ((*rows)[1].Text(0), hostile);
    EXPECT_EQ((*rows)[1].Int(1), 5000000000);
    EXPECT_EQ((*rows)[1].Real(2), 46088.5);

    EXPECT_FALSE(db->Run("INSERT INTO usage VALUES (?, ?, ?)", {std::string("b"), std::int64_t{2}, nullptr}));
    EXPECT_FALSE(db->lastError().empty());
    EXPECT_FALSE(db->Query("SELECT nothing FROM nowhere"));
}

TEST(SqliteDatabase, OpeningAFileThatIsNoDatabaseSaysSo) {
    TempDir dir;
    {
        std::ofstream out(dir / "bad.db");
        out << std::string(8192, 'q');
    }
    std::string error;
    SqliteDatabase::OpenError kind{};
    EXPECT_FALSE(SqliteDatabase::Open(dir / "bad.db", &error, &kind));
    EXPECT_EQ(kind, SqliteDatabase::OpenError::NotADatabase);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SqliteDatabase::Open(dir / "missing/folder/x.db", &error, &kind));
    EXPECT_EQ(kind, SqliteDatabase::OpenError::CannotOpen);
}

}  // namespace
}  // namespace engine
