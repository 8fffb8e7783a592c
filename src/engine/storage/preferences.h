#pragma once
// Preferences: the game's key-value store ("Profile.Data", "GameData.*",
// "Language", ...), kept in prefs.db (SQLite, WAL, owner-only) in the data
// folder, table prefs(key, value). Reads come from memory. Writes are
// collected and committed as one transaction by Commit(), which the engine
// calls at the end of every frame, so everything a frame wrote reaches the
// disk together and survives the process being killed; Save() commits at
// once and also flushes to the disk. Nothing is saved at quit: there is
// nothing left to save.
//
// A prefs.db that SQLite cannot read is moved aside under a time-stamped
// name (never overwritten), every row that can still be read from it is
// copied into a new file, and the game goes on from those. What the damaged
// file lost is taken from prefs.db.backup, a whole copy written at every
// start and every Save(); an empty prefs.db (as a crash can leave a file)
// counts as damaged, so it never starts the player afresh. When
// the file cannot be opened for writing (a read-only folder, a locked file)
// its values are read without writing anything, every change is kept in
// memory, and each later commit tries again to open it for writing; once that
// works the kept changes are written, so nothing played meanwhile is lost.
// Reading without writing sees every commit, also those a killed writer left
// in the write-ahead log; should the file still turn out to hold newer values
// than were read, those are kept over the changes made meanwhile.
//
// Owned by the Engine; main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class SqliteDatabase;
struct SqlRow;

class Preferences {
public:
    static constexpr const char* kFileName = "prefs.db";
    static constexpr const char* kBackupFileName = "prefs.db.backup";

    // Opens `dataDir`/prefs.db, making the folder when needed.
    explicit Preferences(const std::filesystem::path& dataDir);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A value stored under another type reads as the fallback.
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    bool HasKey(std::string_view key) const;

    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes this frame's changes as one transaction. A failed commit keeps
    // them for the next try.
    void Commit();
    // Commits now and flushes to the disk.
    void Save();

    bool hasPendingChanges() const { return !pending_.empty(); }
    // False while the file cannot be written: changes then wait in memory.
    bool isPersistent() const { return db_ != nullptr; }
    // Where a damaged prefs.db was moved; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }
    // How many values were read back from the damaged file and the backup.
    std::size_t recoveredCount() const { return recoveredCount_; }
    // Whether the backup gave values back after a damaged file: the player then has the
    // progress of the last backup at least, and only what was saved after it may be missing.
    bool restoredFromBackup() const { return restoredFromBackup_; }
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int, float>;
    struct Change {
        std::string key;            // empty with deleteAll
        std::optional<Value> value; // none: delete
        bool deleteAll = false;
    };

    using Values = std::map<std::string, Value, std::less<>>;
    enum class OpenResult { Ok, Damaged, Failed };
    // Opens the file for writing, moving a damaged one aside; its values go to `stored`.
    bool OpenForWriting(Values& stored);
    OpenResult Open(Values& stored);
    static void LoadRows(const std::vector<SqlRow>& rows, Values& into);
    // What the file holds, read without writing anything; none when it cannot be read.
    Values ReadStored();
    // Tries to open the file for writing again, now and then while it fails.
    bool Reopen(bool now);
    // After a start that read without writing: keys the file now holds
    // otherwise than `read` keep their stored values, over the kept changes.
    void KeepNewerStored(const Values& read, const Values& stored);
    void ReportOpenFailure();
    // Keeps only the last change of each key, so changes waiting for a
    // writable file take the room of the keys they touch.
    void CompactPending();
    void MoveAside();
    // Copies what the moved-aside file still holds into the new one.
    void RecoverMovedAside();
    static Values ReadWhatSurvives(SqliteDatabase& db);
    // Replaces the backup with a copy of the file as it stands.
    void WriteBackup();
    const Value* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    std::filesystem::path backup_;
    std::filesystem::path movedAsideTo_;
    std::size_t recoveredCount_ = 0;
    bool restoredFromBackup_ = false;
    std::string openError_;
    std::unique_ptr<SqliteDatabase> db_;
    Values values_;
    // What a start that could not write read from the file, until it can be written.
    std::optional<Values> readWithoutWriting_;
    std::vector<Change> pending_;
    std::size_t compactAt_ = kCompactAtLeast;
    int commitsSinceReopen_ = 0;
    bool commitFailing_ = false;

    static constexpr std::size_t kCompactAtLeast = 256;
    // While the file cannot be written, one commit in this many tries to open it (about twice a second).
    static constexpr int kReopenEveryCommits = 30;
    // Restarts of the table scan past damaged pages; the doubling step covers any rowid.
    static constexpr int kRecoveryScans = 128;
};

}  // namespace engine
