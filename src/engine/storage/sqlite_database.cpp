#include "engine/storage/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include <fmt/format.h>

namespace engine {

struct SqliteDatabase::Impl {
    sqlite3* db = nullptr;
    // Prepared once and reused: the preferences run the same few statements every frame.
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
    // The private folder of a copy being read in place of the file; removed once it is closed.
    std::filesystem::path privateCopy;
    ~Impl() {
        for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
        if (db) sqlite3_close_v2(db);
        if (privateCopy.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(privateCopy, ec);
    }
    int Prepare(std::string_view sql, sqlite3_stmt*& out) {
        if (const auto it = statements.find(sql); it != statements.end()) {
            out = it->second;
            return SQLITE_OK;
        }
        const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &out, nullptr);
        if (rc == SQLITE_OK && out) statements.emplace(std::string(sql), out);
        return rc;
    }
};

struct SqliteAccess {
    static bool Fail(SqliteDatabase& d, int code) {
        d.lastError_ = sqlite3_errstr(code);
        if (d.impl_ && d.impl_->db) {
            const char* message = sqlite3_errmsg(d.impl_->db);
            if (message && std::strcmp(message, d.lastError_.c_str()) != 0) d.lastError_ += std::string(": ") + message;
        }
        const int primary = code & 0xFF;
        d.lastDamage_ = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
        d.lastBusy_ = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        d.lastSystemError_ = d.impl_ && d.impl_->db ? sqlite3_system_errno(d.impl_->db) : 0;
        if (d.lastSystemError_ != 0) d.lastError_ += std::string(" (") + std::strerror(d.lastSystemError_) + ")";
        d.lastFull_ = primary == SQLITE_FULL || d.lastSystemError_ == ENOSPC ||
                      d.lastSystemError_ == EDQUOT || d.lastSystemError_ == EFBIG;
        d.lastReadOnly_ = primary == SQLITE_READONLY || d.lastSystemError_ == EROFS ||
                          d.lastSystemError_ == EACCES || d.lastSystemError_ == EPERM;
        return false;
    }
    static void Ok(SqliteDatabase& d) {
        d.lastError_.clear();
        d.lastDamage_ = false;
        d.lastBusy_ = false;
        d.lastFull_ = false;
        d.lastReadOnly_ = false;
        d.lastSystemError_ = 0;
    }
};

namespace {

// A cached statement in use; reset and unbound when the use ends.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() {
        if (!stmt) return;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int BindAll(sqlite3_stmt* stmt, std::initializer_list<SqlValue> params) {
    int index = 1;
    for (const SqlValue& v : params) {
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(v)) rc = sqlite3_bind_null(stmt, index);
        else if (const auto* i = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *i);
        else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt, index, *d);
        else if (const auto* s = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (rc != SQLITE_OK) return rc;
        ++index;
    }
    return SQLITE_OK;
}

// Says why an open failed, to whichever of `error` and `kind` the caller asked for.
std::nullptr_t ReportOpenError(std::string* error, SqliteDatabase::OpenError* kind, SqliteDatabase::OpenError k,
                               std::string reason) {
    if (kind) *kind = k;
    if (error) *error = std::move(reason);
    return nullptr;
}

// Copies `file` and its write-ahead log into a new owner-only folder under the temporary
// folder: the folder, or empty when the copy could not be made (nothing is left behind then).
std::filesystem::path CopyWithItsLog(const std::filesystem::path& file) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "frostory-read-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return {};
    const std::filesystem::path folder = pattern;
    for (const char* suffix : {"", "-wal"}) {
        std::filesystem::path from = file;
        from += suffix;
        std::filesystem::path to = folder / file.filename();
        to += suffix;
        std::filesystem::copy_file(from, to, ec);
        if (!ec) std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
        if (ec) {
            std::filesystem::remove_all(folder, ec);
            return {};
        }
    }
    return folder;
}

// `file` as a URI: the path escapes '%', '?' and '#'; the rest passes as it is.
std::string UriPath(const std::filesystem::path& file) {
    std::error_code ec;
    std::string path;
    for (const char c : std::filesystem::absolute(file, ec).string()) {
        if (c == '%' || c == '?' || c == '#') path += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else path += c;
    }
    return "file:" + path;
}

SqlValue ColumnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
        case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
        case SQLITE_NULL: return nullptr;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            const int size = sqlite3_column_bytes(stmt, i);
            return std::string(text ? text : "", static_cast<std::size_t>(size));
        }
    }
}

}  // namespace

std::int64_t SqlRow::Int(std::size_t i, std::int64_t fallback) const {
    if (i >= columns.size()) return fallback;
    if (const auto* v = std::get_if<std::int64_t>(&columns[i])) return *v;
    if (const auto* d = std::get_if<double>(&columns[i])) return static_cast<std::int64_t>(*d);
    return fallback;
}

double SqlRow::Real(std::size_t i, double fallback) const {
    if (i >= columns.size()) return fallback;
    if (const auto* d = std::get_if<double>(&columns[i])) return *d;
    if (const auto* v = std::get_if<std::int64_t>(&columns[i])) return static_cast<double>(*v);
    return fallback;
}

std::string SqlRow::Text(std::size_t i, std::string fallback) const {
    if (i >= columns.size()) return fallback;
    if (const auto* s = std::get_if<std::string>(&columns[i])) return *s;
    return fallback;
}

bool SqlRow::IsNull(std::size_t i) const { return i >= columns.size() || std::holds_alternative<std::nullptr_t>(columns[i]); }

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, std::string* error,
                                                     OpenError* kind) {
    if (kind) *kind = OpenError::None;
    const auto report = [&](OpenError k, std::string reason) { return ReportOpenError(error, kind, k, std::move(reason)); };
    // Made here first so that SQLite, which gives its journal files the
    // database's own permissions, never creates a world-readable file.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return report(OpenError::CannotOpen, "cannot open " + file.string() + ": " + std::strerror(errno));
    ::fchmod(fd, 0600);
    ::close(fd);

    std::unique_ptr<SqliteDatabase> d(new SqliteDatabase());
    d->impl_ = std::make_unique<Impl>();
    const int rc = sqlite3_open_v2(file.c_str(), &d->impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        SqliteAccess::Fail(*d, rc);
        return report(OpenError::CannotOpen, d->lastError_);
    }
    sqlite3_extended_result_codes(d->impl_->db, 1);
    sqlite3_busy_timeout(d->impl_->db, 200);
    // Reading the schema is what finds a damaged or foreign file.
    if (!d->Query("SELECT count(*) FROM sqlite_master")) {
        const auto k = d->lastDamage_ ? OpenError::NotADatabase : (d->lastBusy_ ? OpenError::Busy : OpenError::Other);
        return report(k, d->lastError_);
    }
    return d;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenReadOnly(const std::filesystem::path& file, std::string* error,
                                                             OpenError* kind) {
    if (kind) *kind = OpenError::None;
    const auto report = [&](OpenError k, std::string reason) { return ReportOpenError(error, kind, k, std::move(reason)); };
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return report(OpenError::CannotOpen, "no file " + file.string());
    const auto tryOpen = [&](const std::string& uri, std::unique_ptr<SqliteDatabase>& d) {
        d.reset(new SqliteDatabase());
        d->impl_ = std::make_unique<Impl>();
        const int rc = sqlite3_open_v2(uri.c_str(), &d->impl_->db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK) return SqliteAccess::Fail(*d, rc);
        sqlite3_extended_result_codes(d->impl_->db, 1);
        sqlite3_busy_timeout(d->impl_->db, 200);
        return d->Query("SELECT count(*) FROM sqlite_master").has_value();
    };
    const std::string uri = UriPath(file);
    std::unique_ptr<SqliteDatabase> d;
    if (tryOpen(uri + "?mode=ro", d)) return d;
    if (d->lastDamage_) return report(OpenError::NotADatabase, d->lastError_);
    // A write-ahead log whose shared-memory file is there but cannot be
    // written or grown (a full disk, a read-only file) is read through a
    // private copy of that index in memory, rebuilt from the log itself, so
    // the commits of a writer that was killed are all seen.
    if (tryOpen(uri + "?mode=ro&readonly_shm=1", d)) return d;
    if (d->lastDamage_) return report(OpenError::NotADatabase, d->lastError_);
    // A database in write-ahead-log mode needs its shared-memory file, which a
    // folder that cannot be written cannot hold. A log that a killed writer
    // left there holds its last commits: the file and its log are read
    // through a copy in a private folder, where the index can be rebuilt,
    // and the originals stay untouched for the next writer.
    std::filesystem::path log = file;
    log += "-wal";
    if (const auto size = std::filesystem::file_size(log, ec); !ec && size > 0) {
        const std::filesystem::path folder = CopyWithItsLog(file);
        if (!folder.empty()) {
            std::unique_ptr<SqliteDatabase> copy;
            const bool read = tryOpen(UriPath(folder / file.filename()) + "?mode=ro", copy);
            copy->impl_->privateCopy = folder;
            if (read) return copy;
            if (copy->lastDamage_) return report(OpenError::NotADatabase, copy->lastError_);
        }
    }
    // No log, or none that could be copied: the main file, read as
    // unchanging, holds every commit but those of a log that could not be
    // read, and those stay in the log for the next writer.
    if (tryOpen(uri + "?immutable=1", d)) return d;
    return report(d->lastDamage_ ? OpenError::NotADatabase : OpenError::Other, d->lastError_);
}

SqliteDatabase::~SqliteDatabase() = default;

bool SqliteDatabase::Run(std::string_view sql, std::initializer_list<SqlValue> params) {
    Statement s;
    int rc = impl_->Prepare(sql, s.stmt);
    if (rc != SQLITE_OK) return SqliteAccess::Fail(*this, rc);
    if ((rc = BindAll(s.stmt, params)) != SQLITE_OK) return SqliteAccess::Fail(*this, rc);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return SqliteAccess::Fail(*this, rc);
    SqliteAccess::Ok(*this);
    return true;
}

std::optional<std::vector<SqlRow>> SqliteDatabase::Query(std::string_view sql, std::initializer_list<SqlValue> params) {
    bool complete = false;
    auto rows = QueryReadable(sql, params, complete);
    if (!complete) return std::nullopt;
    return rows;
}

std::vector<SqlRow> SqliteDatabase::QueryReadable(std::string_view sql,
                                                  std::initializer_list<SqlValue> params,
                                                  bool& complete) {
    complete = false;
    Statement s;
    int rc = impl_->Prepare(sql, s.stmt);
    if (rc != SQLITE_OK) {
        SqliteAccess::Fail(*this, rc);
        return {};
    }
    if ((rc = BindAll(s.stmt, params)) != SQLITE_OK) {
        SqliteAccess::Fail(*this, rc);
        return {};
    }
    std::vector<SqlRow> rows;
    const int count = sqlite3_column_count(s.stmt);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        SqlRow row;
        row.columns.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) row.columns.push_back(ColumnValue(s.stmt, i));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        SqliteAccess::Fail(*this, rc);
        return rows;
    }
    SqliteAccess::Ok(*this);
    complete = true;
    return rows;
}

bool SqliteDatabase::Execute(std::string_view script) {
    const std::string text(script);
    const int rc = sqlite3_exec(impl_->db, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return SqliteAccess::Fail(*this, rc);
    SqliteAccess::Ok(*this);
    return true;
}

bool SqliteDatabase::Begin() { return Execute("BEGIN IMMEDIATE"); }
bool SqliteDatabase::Commit() { return Execute("COMMIT"); }
void SqliteDatabase::Rollback() {
    if (!sqlite3_get_autocommit(impl_->db)) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::int64_t SqliteDatabase::changes() const { return sqlite3_changes64(impl_->db); }

}  // namespace engine
