#pragma once
// EventLogFile: appends one JSON object a line to a file in the data folder
// and keeps the files bounded: when the current file would pass `maxBytes`
// it becomes "<name>.1" (the older ones shift up) and at most `keepFiles`
// old files remain. This is where a desktop build's analytics go, so that
// what would have been reported can be read and checked.

#include <cstdint>
#include <deque>
#include <string>

namespace platform {

class EventLogFile {
  public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr int kDefaultKeepFiles = 3;

    explicit EventLogFile(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes,
                          int keepFiles = kDefaultKeepFiles);

    // `line` is one JSON document without a newline. False (and logged, once while the fault
    // lasts) when it cannot be written; the line then waits in memory, with the others that
    // could not be written, and goes with the next append that works.
    bool Append(const std::string& line);
    const std::string& path() const { return path_; }

  private:
    void Rotate();

    std::string path_;
    std::uintmax_t maxBytes_;
    int keepFiles_;
    std::deque<std::string> waiting_;
    std::uintmax_t waitingBytes_ = 0;
    bool failing_ = false;
};

}  // namespace platform
