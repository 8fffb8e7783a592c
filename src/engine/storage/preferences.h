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
// name (never overwritten) and the game starts with empty preferences. When
// no database can be had at all the store keeps working in memory.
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

class Preferences {
public:
    static constexpr const char* kFileName = "prefs.db";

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
    // False when no database could be opened: values then last for this run only.
    bool isPersistent() const { return db_ != nullptr; }
    // Where a damaged prefs.db was moved; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int, float>;
    struct Change {
        std::string key;            // empty with deleteAll
        std::optional<Value> value; // none: delete
        bool deleteAll = false;
    };

    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult Open();
    void MoveAside();
    const Value* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::filesystem::path file_;
    std::filesystem::path movedAsideTo_;
    std::string openError_;
    std::unique_ptr<SqliteDatabase> db_;
    std::map<std::string, Value, std::less<>> values_;
    std::vector<Change> pending_;
    bool commitFailing_ = false;
};

}  // namespace engine
