#include "engine/storage/preferences.h"

#include <fmt/format.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "engine/storage/sqlite_database.h"
#include "engine/storage/storage_health.h"

namespace engine {

namespace {

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* kWriter = "preferences";

// Why a data folder cannot hold the preferences: read-only when it exists and cannot be written.
StorageFault FolderFault(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && ::access(dir.c_str(), W_OK) != 0)
        return StorageFaultFromErrno(errno);
    return StorageFault::Other;
}

}  // namespace

void Preferences::LoadRows(const std::vector<SqlRow>& rows, Values& into) {
    for (const SqlRow& row : rows) {
        const std::string key = row.Text(0);
        const SqlValue& v = row.columns[1];
        if (const auto* i = std::get_if<std::int64_t>(&v)) into[key] = static_cast<int>(*i);
        else if (const auto* d = std::get_if<double>(&v)) into[key] = static_cast<float>(*d);
        else if (const auto* t = std::get_if<std::string>(&v)) into[key] = *t;
    }
}

Preferences::Preferences(const std::filesystem::path& dataDir)
    : dataDir_(dataDir), file_(dataDir / kFileName), backup_(dataDir / kBackupFileName) {
    // SQLite would take an empty file for a new store, and the player would start afresh.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file_, ec) && std::filesystem::file_size(file_, ec) == 0 && !ec)
        MoveAside();
    if (OpenForWriting(values_)) {
        if (!movedAsideTo_.empty()) RecoverMovedAside();
        WriteBackup();
        return;
    }
    db_.reset();
    // Play goes on with what is stored; changes wait until the file can be written.
    values_ = ReadStored();
    readWithoutWriting_ = values_;
    Log::Error("Preferences: cannot write {}: {}; changes are kept until it can be written", file_.string(),
               openError_);
    ReportOpenFailure();
}

Preferences::~Preferences() {
    if (!pending_.empty()) Save();
}

void Preferences::ReportOpenFailure() {
    // Told once: the health keeps a writer's fault until one of its writes works.
    StorageHealth::ReportFailure(kWriter, FolderFault(dataDir_), openError_);
}

bool Preferences::OpenForWriting(Values& stored) {
    if (!EnsureDirectory(dataDir_, &openError_)) return false;
    OpenResult result = Open(stored);
    if (result == OpenResult::Damaged) {
        // Keep the damaged file for whoever wants to look at it, start afresh;
        // if it cannot be moved it is never written over.
        MoveAside();
        result = movedAsideTo_.empty() ? OpenResult::Failed : Open(stored);
    }
    if (result == OpenResult::Ok) return true;
    db_.reset();
    stored.clear();
    return false;
}

Preferences::OpenResult Preferences::Open(Values& stored) {
    db_.reset();
    stored.clear();
    SqliteDatabase::OpenError kind = SqliteDatabase::OpenError::None;
    db_ = SqliteDatabase::Open(file_, &openError_, &kind);
    if (!db_) return kind == SqliteDatabase::OpenError::NotADatabase ? OpenResult::Damaged : OpenResult::Failed;
    const auto failed = [&] {
        openError_ = db_->lastError();
        const bool damaged = db_->lastErrorIsDamage();
        db_.reset();
        return damaged ? OpenResult::Damaged : OpenResult::Failed;
    };
    // NORMAL sync in WAL mode: a commit survives the process dying at once;
    // Save() adds the flush that also survives the machine losing power.
    if (!db_->Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)"))
        return failed();
    const auto check = db_->Query("PRAGMA quick_check");
    if (!check) return failed();
    if (check->empty() || check->front().Text(0) != "ok") {
        openError_ = "integrity check: " + (check->empty() ? std::string() : check->front().Text(0));
        db_.reset();
        return OpenResult::Damaged;
    }
    const auto rows = db_->Query("SELECT key, value FROM prefs");
    if (!rows) return failed();
    LoadRows(*rows, stored);
    return OpenResult::Ok;
}

Preferences::Values Preferences::ReadStored() {
    Values stored;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return stored;
    std::string error;
    const auto db = SqliteDatabase::OpenReadOnly(file_, &error);
    const auto check = db ? db->Query("PRAGMA quick_check") : std::nullopt;
    const auto rows = check && !check->empty() && check->front().Text(0) == "ok"
                          ? db->Query("SELECT key, value FROM prefs")
                          : std::nullopt;
    if (!rows) {
        if (db)
            error = check && !check->empty() && check->front().Text(0) != "ok" ? "integrity check: " + check->front().Text(0)
                                                                               : db->lastError();
        Log::Warning("Preferences: cannot read {}: {}; starting with empty preferences", file_.string(), error);
        return stored;
    }
    LoadRows(*rows, stored);
    Log::Info("Preferences: read {} values from {} without writing it", stored.size(), file_.string());
    return stored;
}

bool Preferences::Reopen(bool now) {
    if (!now && ++commitsSinceReopen_ < kReopenEveryCommits) return false;
    commitsSinceReopen_ = 0;
    // The values in memory are what was read then and changed since, so only
    // the kept changes need writing, unless the file now holds more than was read.
    Values stored;
    if (!OpenForWriting(stored)) {
        ReportOpenFailure();
        return false;
    }
    Log::Info("Preferences: {} can be written again; writing the kept changes", file_.string());
    if (readWithoutWriting_ && movedAsideTo_.empty()) KeepNewerStored(*readWithoutWriting_, stored);
    readWithoutWriting_.reset();
    return true;
}

void Preferences::KeepNewerStored(const Values& read, const Values& stored) {
    // A clear-all made since is the player's own wish and wins over anything stored.
    if (std::any_of(pending_.begin(), pending_.end(), [](const Change& c) { return c.deleteAll; })) return;
    // Keys whose stored value is not the one play went on from were written
    // after that read (a journal it could not see, another writer): they keep
    // the stored value, and the changes built on the older one are dropped.
    std::vector<std::string> newer;
    for (const auto& [key, value] : stored)
        if (const auto it = read.find(key); it == read.end() || it->second != value) newer.push_back(key);
    for (const auto& [key, value] : read)
        if (!stored.contains(key)) newer.push_back(key);
    if (newer.empty()) return;
    for (const std::string& key : newer) {
        std::erase_if(pending_, [&](const Change& c) { return c.key == key; });
        if (const auto it = stored.find(key); it != stored.end()) values_.insert_or_assign(key, it->second);
        else values_.erase(key);
    }
    Log::Warning("Preferences: {} holds newer values for {} keys than were read at start; they are kept",
                 file_.string(), newer.size());
}

void Preferences::CompactPending() {
    if (pending_.size() < compactAt_) return;
    // A delete-all only ever stands first: DeleteAll() drops what came before it.
    std::vector<bool> keep(pending_.size(), false);
    {
        std::map<std::string_view, std::size_t, std::less<>> last;
        for (std::size_t i = 0; i < pending_.size(); ++i)
            if (!pending_[i].deleteAll) last[pending_[i].key] = i;
        for (const auto& [key, index] : last) keep[index] = true;
    }
    std::vector<Change> kept;
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (keep[i] || pending_[i].deleteAll) kept.push_back(std::move(pending_[i]));
    pending_ = std::move(kept);
    compactAt_ = std::max(kCompactAtLeast, pending_.size() * 2);
}

void Preferences::MoveAside() {
    const std::string stamp = TimeStamp();
    std::filesystem::path target;
    std::error_code ec;
    for (int n = 0; n < 100; ++n) {
        target = file_;
        target += ".damaged-" + stamp + (n ? fmt::format("-{}", n) : "");
        if (!std::filesystem::exists(target, ec)) break;
    }
    if (std::filesystem::exists(target, ec)) {
        Log::Error("Preferences: {} is damaged and cannot be moved aside; preferences last for this run only", file_.string());
        return;
    }
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log::Error("Preferences: {} is damaged and cannot be moved aside ({}); preferences last for this run only",
                   file_.string(), ec.message());
        return;
    }
    // The journal files belong to the damaged database, not to the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::path sideTarget = target;
        sideTarget += suffix;
        std::filesystem::rename(side, sideTarget, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    movedAsideTo_ = target;
    Log::Warning("Preferences: {} was damaged; moved to {} and starting with empty preferences", file_.string(),
                 target.string());
}

Preferences::Values Preferences::ReadWhatSurvives(SqliteDatabase& db) {
    Values found;
    // The table in rowid order; where a damaged page stops the scan, it starts again further on,
    // a step that doubles while the scan keeps failing.
    std::int64_t after = std::numeric_limits<std::int64_t>::min();
    std::int64_t step = 1;
    for (int scans = 0; scans < kRecoveryScans; ++scans) {
        bool complete = false;
        const auto rows =
            db.QueryReadable("SELECT key, value, rowid FROM prefs WHERE rowid > ? ORDER BY rowid",
                             {after}, complete);
        LoadRows(rows, found);
        if (complete) break;
        if (!rows.empty()) {
            after = rows.back().Int(2);
            step = 1;
        }
        if (after > std::numeric_limits<std::int64_t>::max() - step) break;
        after = after == std::numeric_limits<std::int64_t>::min() ? 0 : after + step;
        step *= 2;
    }
    // Then every key the index still names, one row at a time: rows past a damaged table page
    // that the scan stepped over.
    bool complete = false;
    for (const SqlRow& keyRow :
         db.QueryReadable("SELECT key FROM prefs ORDER BY key", {}, complete)) {
        const std::string key = keyRow.Text(0);
        if (found.contains(key)) continue;
        bool one = false;
        LoadRows(db.QueryReadable("SELECT key, value FROM prefs WHERE key = ?", {key}, one), found);
    }
    return found;
}

void Preferences::RecoverMovedAside() {
    std::string error;
    const auto damaged = SqliteDatabase::OpenReadOnly(movedAsideTo_, &error);
    Values found = damaged ? ReadWhatSurvives(*damaged) : Values();
    const std::size_t survived = found.size();
    // What the damaged file lost, the last backup may still hold; what it kept is newer.
    if (const auto backup = SqliteDatabase::OpenReadOnly(backup_, &error)) {
        const Values backed = ReadWhatSurvives(*backup);
        restoredFromBackup_ = !backed.empty();
        for (const auto& [key, value] : backed) found.emplace(key, value);
    }
    recoveredCount_ = found.size();
    if (found.empty()) {
        Log::Warning("Preferences: nothing could be read back from {} or {}", movedAsideTo_.string(),
                     backup_.string());
        return;
    }
    for (const auto& [key, value] : found) Put(key, value);
    Commit();
    Log::Warning("Preferences: read back {} values from {} and {} more from {}", survived,
                 movedAsideTo_.string(), found.size() - survived, backup_.string());
}

void Preferences::WriteBackup() {
    // An empty store has nothing worth keeping, and must not replace a backup that has.
    if (!db_ || values_.empty()) return;
    std::filesystem::path temp = backup_;
    temp += ".tmp";
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    const auto fail = [&](const std::string& why) {
        Log::Warning("Preferences: cannot write the backup {}: {}", backup_.string(), why);
        std::filesystem::remove(temp, ec);
    };
    if (!db_->Run("VACUUM INTO ?", {temp.string()})) return fail(db_->lastError());
    std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ec);
    // On the disk before it replaces the last good copy.
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) return fail(std::error_code(errno, std::generic_category()).message());
    std::filesystem::rename(temp, backup_, ec);
    if (ec) return fail(ec.message());
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    const Value* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Value* v = Find(key);
    const auto* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Value* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::Put(std::string_view key, Value value) {
    // Writing what a key already holds changes nothing in the file: no frame commits for it.
    if (const auto it = values_.find(key); it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), value);
    pending_.push_back(Change{std::string(key), std::move(value), false});
}

void Preferences::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }
void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.push_back(Change{std::string(key), std::nullopt, false});
}

void Preferences::DeleteAll() {
    values_.clear();
    pending_.clear();  // earlier changes of this frame are void anyway
    pending_.push_back(Change{{}, std::nullopt, true});
}

void Preferences::Commit() {
    if (pending_.empty()) return;
    if (!db_ && !Reopen(false)) {
        CompactPending();
        return;
    }
    bool ok = false;
    {
        SqliteTransaction transaction(*db_);
        ok = transaction.active();
        for (const Change& c : pending_) {
            if (!ok) break;
            if (c.deleteAll) {
                ok = db_->Run("DELETE FROM prefs");
            } else if (!c.value) {
                ok = db_->Run("DELETE FROM prefs WHERE key = ?", {c.key});
            } else {
                SqlValue bound = std::visit(
                    [](const auto& v) -> SqlValue {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, std::string>) return v;
                        else if constexpr (std::is_same_v<T, int>) return static_cast<std::int64_t>(v);
                        else return static_cast<double>(v);
                    },
                    *c.value);
                ok = db_->Run("INSERT OR REPLACE INTO prefs(key, value) VALUES (?, ?)", {c.key, std::move(bound)});
            }
        }
        if (ok) ok = transaction.Commit();
    }
    if (ok) {
        pending_.clear();
        compactAt_ = kCompactAtLeast;
        if (commitFailing_) Log::Info("Preferences: writing works again");
        commitFailing_ = false;
        StorageHealth::ReportSuccess(kWriter);
        return;
    }
    // Keep the changes: the next frame tries again (a full disk may clear up).
    const StorageFault fault = db_->lastErrorIsDiskFull()   ? StorageFault::DiskFull
                               : db_->lastErrorIsReadOnly() ? StorageFault::ReadOnly
                                                            : StorageFault::Other;
    const std::string reason = db_->lastError();
    if (!commitFailing_) Log::Warning("Preferences: cannot write {}: {}; kept to try again", file_.string(), reason);
    commitFailing_ = true;
    CompactPending();
    StorageHealth::ReportFailure(kWriter, fault, file_.string() + ": " + reason);
}

void Preferences::Save() {
    if (!db_ && (pending_.empty() || !Reopen(true))) return;
    db_->Execute("PRAGMA synchronous=FULL");
    if (pending_.empty()) {
        // Earlier frames' commits may sit unflushed in the write-ahead log.
        db_->Execute("PRAGMA wal_checkpoint(PASSIVE)");
    } else {
        Commit();
    }
    db_->Execute("PRAGMA synchronous=NORMAL");
    WriteBackup();
}

}  // namespace engine
