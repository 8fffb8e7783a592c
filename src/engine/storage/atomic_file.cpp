/*
 * Replaces whole files through a hidden sibling that is renamed over the target, and reads whole
 * files into memory. The text versions convert and hand over to the byte versions. A write runs
 * create, write, flush, close and rename in that order, and the first step to fail decides the
 * error. Its outcome is reported to StorageHealth under the target's folder; reads report nothing
 * there.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/storage/storage_health.h"

namespace engine {

namespace {

// Uses the current errno, so it has to run before another call can overwrite it.
std::string Reason(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped: if 4096 of
// 10000 are taken, 5904 remain. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own flush. Failure is
// ignored, as the new file is already in place. An empty folder means a bare file name, hence ".".
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error,
                         AtomicWriteOptions options) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = path.parent_path();
    // Hidden and unique per process and call, so two writers never share one.
    const std::filesystem::path temp =
        folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));

    // O_EXCL refuses a name that already exists, so a leftover is not written into.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, options.mode);
    if (fd < 0) {
        const std::string reason = Reason("cannot create", temp);
        StorageHealth::ReportFailure(folder.string(), StorageFaultFromErrno(errno), reason);
        if (error) *error = reason;
        return false;
    }
    ::fchmod(fd, options.mode);  // the umask must not widen or narrow what the caller asked for
    std::string reason;
    int cause = 0;
    // Saves errno at once, since the later close and unlink may change it.
    const auto fail = [&](const char* what, const std::filesystem::path& where) {
        cause = errno;
        reason = Reason(what, where);
        return false;
    };
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) || fail("cannot write", temp);
    if (ok && options.sync && ::fsync(fd) != 0) ok = fail("cannot flush", temp);
    // Closes even after a failed step, but keeps that step's error.
    if (::close(fd) != 0 && ok) ok = fail("cannot close", temp);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = fail("cannot rename onto", path);
    if (!ok) {
        ::unlink(temp.c_str());
        StorageHealth::ReportFailure(folder.string(), StorageFaultFromErrno(cause), reason);
        if (error) *error = reason;
        return false;
    }
    if (options.sync) SyncFolder(folder);
    StorageHealth::ReportSuccess(folder.string());
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error,
                         AtomicWriteOptions options) {
    return WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error,
                               options);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = Reason("cannot open", path);
        return std::nullopt;
    }
    // In blocks: reading a byte at a time through the stream buffer costs the start-up tens of
    // milliseconds on the fonts alone.
    constexpr std::size_t kBlock = 64 * 1024;
    std::vector<std::uint8_t> bytes;
    // Each round grows by a block and trims to what arrived: 100000 bytes come as 65536 and then
    // 34464, where the short read ends the loop. An empty file gives an empty vector, not nullopt.
    for (;;) {
        const std::size_t at = bytes.size();
        bytes.resize(at + kBlock);
        in.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<std::streamsize>(kBlock));
        bytes.resize(at + static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    // Reaching the end also sets the fail bit, so only the bad bit counts as a read error.
    if (in.bad()) {
        if (error) *error = Reason("cannot read", path);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::string* error) {
    auto bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
