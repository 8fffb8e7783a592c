#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/storage/sqlite_database.h"
#include "engine/support/temp_dir.h"

namespace engine {
namespace {

using engine::testing::TempDir;

unsigned ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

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
    prefs.SetInt("fresh", 1);
    prefs.Commit();
    Preferences again(dir.path());
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_TRUE(again.movedAsideTo().empty());
}

TEST(Preferences, CorruptPagesInARealDatabaseAreMovedAside) {
    TempDir dir;
    {
        Preferences prefs(dir.path());
        for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
        prefs.Save();
    }
    {
        // Checkpointed into the main file by the close above; now scribble on its later pages.
        std::fstream f(dir / Preferences::kFileName, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 * 3);
        const std::string junk(4096 * 4, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    Preferences prefs(dir.path());
    EXPECT_FALSE(prefs.movedAsideTo().empty());
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_FALSE(prefs.HasKey("key1"));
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
