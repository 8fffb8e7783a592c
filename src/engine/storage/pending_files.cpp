/*
 * Holds failed writes in one static list and tries them again until they succeed, are forgotten or
 * give way to newer ones. Write goes to the disk first and hands the bytes to Keep on failure;
 * Retry limits how often WriteNow walks the list. They share the State behind state(), whose byte
 * total must change together with the list.
 */
#include "engine/storage/pending_files.h"

#include <list>
#include <span>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/storage_health.h"

namespace engine {

namespace {

struct Pending {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
    AtomicWriteOptions options;
    std::function<void()> written;
};

struct State {
    std::list<Pending> files;  // oldest first
    std::size_t bytes = 0;
    // Far enough in the past that the first Retry with a file waiting is let through at any
    // ordinary clock value.
    double lastTry = -1.0e300;
};

State& state() {
    static State s;
    return s;
}

// Compares whole path components, so "a/bc" is not inside "a/b"; a path counts as inside itself,
// which lets Forget take a single file as well as a folder.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto it = folder.begin(); it != folder.end(); ++it, ++f) {
        if (it->empty() && std::next(it) == folder.end()) return true;  // a trailing separator
        if (f == file.end() || *f != *it) return false;
    }
    return true;
}

// Makes the folder of `path`; a failure is told like a failed write.
bool MakeFolder(const std::filesystem::path& path, std::string* error) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    if (std::filesystem::create_directories(folder, ec)) return true;
    std::error_code again;
    // create_directories also returns false, with no error, when there was nothing left to make.
    if (!ec || std::filesystem::is_directory(folder, again)) return true;
    const std::string reason = "cannot create " + folder.string() + ": " + ec.message();
    StorageHealth::ReportFailure(folder.string(), StorageFaultFromErrno(ec.value()), reason);
    if (error) *error = reason;
    return false;
}

bool WriteWithFolder(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     AtomicWriteOptions options, std::string* error) {
    return MakeFolder(path, error) && WriteFileAtomically(path, bytes, error, options);
}

void Erase(std::list<Pending>::iterator it) {
    auto& s = state();
    // Subtracts the size that Keep added, so the bytes of a kept file must not change while it
    // waits.
    s.bytes -= it->bytes.size();
    s.files.erase(it);
}

}  // namespace

bool PendingFiles::Write(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                         AtomicWriteOptions options, std::function<void()> written, std::string* error) {
    // What waits for this path is older than these bytes.
    Forget(path);
    // The bytes are only viewed here, so they are still whole for Keep. On success `written` is
    // not called; the true result tells the caller.
    if (WriteWithFolder(path, bytes, options, error)) return true;
    Keep(path, std::move(bytes), options, std::move(written));
    return false;
}

void PendingFiles::Keep(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                        AtomicWriteOptions options, std::function<void()> written) {
    auto& s = state();
    for (auto it = s.files.begin(); it != s.files.end(); ++it)
        if (it->path == path) {
            Erase(it);
            break;
        }
    s.bytes += bytes.size();
    s.files.push_back({path, std::move(bytes), options, std::move(written)});
    // With 20 MiB waiting, 15 MiB more makes 35 and the oldest file goes. The newest always stays,
    // even if it alone is over the bound.
    while (s.bytes > kMaxBytes && s.files.size() > 1) {
        Log::Warning("PendingFiles: {} is not kept to be written later: too much is waiting",
                     s.files.front().path.string());
        Erase(s.files.begin());
    }
}

void PendingFiles::Forget(const std::filesystem::path& path) {
    auto& s = state();
    for (auto it = s.files.begin(); it != s.files.end();) {
        const auto next = std::next(it);
        if (Inside(it->path, path)) Erase(it);
        it = next;
    }
}

bool PendingFiles::pending(const std::filesystem::path& path) {
    for (const auto& p : state().files)
        if (p.path == path) return true;
    return false;
}

std::size_t PendingFiles::count() { return state().files.size(); }

void PendingFiles::Retry(double now) {
    auto& s = state();
    if (s.files.empty() || now - s.lastTry < kRetrySeconds) return;
    s.lastTry = now;
    WriteNow();
}

std::size_t PendingFiles::WriteNow() {
    auto& s = state();
    std::vector<std::function<void()>> done;
    for (auto it = s.files.begin(); it != s.files.end();) {
        const auto next = std::next(it);
        if (WriteWithFolder(it->path, it->bytes, it->options, nullptr)) {
            // Moved out first, because Erase destroys the entry.
            if (it->written) done.push_back(std::move(it->written));
            Erase(it);
        }
        it = next;
    }
    // After the loop: a callback may keep or forget files.
    for (auto& fn : done) fn();
    // Counted after the callbacks, so files they kept or forgot are reflected.
    return s.files.size();
}

void PendingFiles::Reset() { state() = State{}; }

}  // namespace engine
