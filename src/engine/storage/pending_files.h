#pragma once
// PendingFiles: whole files that could not be written because the data folder
// was full or read-only, kept to be written once it works again - pictures the
// game made, which it would otherwise only make again at the next change. The
// latest bytes for a path are kept in memory (the oldest go beyond a bound)
// and tried again at most once a second, the engine calling Retry each frame,
// until a write works or the file is forgotten; `written` then runs. A write
// reports to StorageHealth like any other, so its fault ends with the write.
//
// Process-wide, main thread only. What waits is written into the running
// engine's folders: it is forgotten, unwritten, when that engine ends.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/atomic_file.h"

namespace engine {

class PendingFiles {
public:
    static constexpr double kRetrySeconds = 1.0;
    static constexpr std::size_t kMaxBytes = 32u * 1024u * 1024u;

    // Writes `path` (its folder made first); when that fails, keeps it, and `written` runs once
    // it has been written later. True when written now.
    static bool Write(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                      AtomicWriteOptions options = {}, std::function<void()> written = {},
                      std::string* error = nullptr);
    static void Keep(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                     AtomicWriteOptions options = {}, std::function<void()> written = {});
    // Drops what is kept for `path`, or for every file in it when it is a folder.
    static void Forget(const std::filesystem::path& path);
    static bool pending(const std::filesystem::path& path);
    static std::size_t count();

    // Tries every kept file when kRetrySeconds have passed since the last try (`now`, seconds).
    static void Retry(double now);
    // Tries every kept file at once; how many are left.
    static std::size_t WriteNow();

    // Forgets everything (tests).
    static void Reset();
};

}  // namespace engine
