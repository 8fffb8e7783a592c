#pragma once
// SqliteDatabase: a small handle on one SQLite file for the engine's and the
// game's own tables (preferences, bundle usage). Every value reaches SQL as a
// bound parameter, never as text pasted into a statement, so a bundle or
// key name cannot change what a statement does. Errors come back as false or
// nullopt with a reason; nothing throws.
//
// Owned by whoever opened it (std::unique_ptr); main thread only.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// One result row; columns in the order of the SELECT.
struct SqlRow {
    std::vector<SqlValue> columns;
    std::int64_t Int(std::size_t i, std::int64_t fallback = 0) const;
    double Real(std::size_t i, double fallback = 0.0) const;
    std::string Text(std::size_t i, std::string fallback = {}) const;
    bool IsNull(std::size_t i) const;
};

class SqliteDatabase {
public:
    enum class OpenError { None, CannotOpen, NotADatabase, Busy, Other };

    // Opens or creates `file` with owner-only permissions. Null on failure,
    // with `error` and `kind` telling why.
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, std::string* error = nullptr,
                                                OpenError* kind = nullptr);
    // Opens an existing `file` for reading only: nothing is created or
    // written beside it, not even the journal files, so a file in a folder
    // that cannot be written is left untouched. Its write-ahead log is read
    // too; where that needs an index the folder cannot hold, the file and its
    // log are read through a copy in a private temporary folder, removed when
    // the handle closes.
    static std::unique_ptr<SqliteDatabase> OpenReadOnly(const std::filesystem::path& file, std::string* error = nullptr,
                                                        OpenError* kind = nullptr);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // One statement with `?` parameters bound from `params`, in order.
    bool Run(std::string_view sql, std::initializer_list<SqlValue> params = {});
    // The rows of a query; nullopt on error.
    std::optional<std::vector<SqlRow>> Query(std::string_view sql, std::initializer_list<SqlValue> params = {});
    // The rows a query gives until it ends or fails, for reading what a damaged file still
    // holds; `complete` says whether it ended.
    std::vector<SqlRow> QueryReadable(std::string_view sql, std::initializer_list<SqlValue> params,
                                      bool& complete);
    // Statements without parameters, separated by ';' (schema set-up, pragmas).
    bool Execute(std::string_view script);

    bool Begin();
    bool Commit();
    void Rollback();

    // The reason of the last failure, empty after a success.
    const std::string& lastError() const { return lastError_; }
    // The last failure was damage to the file (corrupt or not a database).
    bool lastErrorIsDamage() const { return lastDamage_; }
    // The last failure was a full disk, or a file or folder that cannot be written.
    bool lastErrorIsDiskFull() const { return lastFull_; }
    bool lastErrorIsReadOnly() const { return lastReadOnly_; }
    // The operating system's error number behind the last failure (0 when none was reported).
    int lastSystemError() const { return lastSystemError_; }
    std::int64_t changes() const;

private:
    SqliteDatabase() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string lastError_;
    bool lastDamage_ = false;
    bool lastBusy_ = false;
    bool lastFull_ = false;
    bool lastReadOnly_ = false;
    int lastSystemError_ = 0;
    friend struct SqliteAccess;
};

// Runs a write transaction that commits at the end of its scope unless
// Fail() was called or an error occurred, and rolls back otherwise.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db) : db_(db), active_(db.Begin()) {}
    ~SqliteTransaction() {
        if (active_) db_.Rollback();
    }
    SqliteTransaction(const SqliteTransaction&) = delete;
    bool active() const { return active_; }
    // Commits now; false when the commit failed (then everything is rolled back).
    bool Commit() {
        if (!active_) return false;
        active_ = false;
        if (db_.Commit()) return true;
        db_.Rollback();
        return false;
    }

private:
    SqliteDatabase& db_;
    bool active_;
};

}  // namespace engine
