#include "platform/desktop/event_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "platform/desktop/files.h"

namespace platform {

namespace fs = std::filesystem;

EventLogFile::EventLogFile(std::string path, std::uintmax_t maxBytes, int keepFiles)
    : path_(std::move(path)), maxBytes_(maxBytes), keepFiles_(keepFiles < 0 ? 0 : keepFiles) {}

bool EventLogFile::Append(const std::string& line) {
    waiting_.push_back(line);
    waitingBytes_ += line.size() + 1;
    // A long spell of failed writes keeps the newest lines, no more than a file holds.
    while (waitingBytes_ > maxBytes_ && waiting_.size() > 1) {
        waitingBytes_ -= waiting_.front().size() + 1;
        waiting_.pop_front();
    }
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) MakePrivateDirectories(file.parent_path().string());
    auto size = fs::file_size(file, ec);
    // A line longer than the bound still gets a file of its own rather than being lost.
    if (!ec && size > 0 && size + waitingBytes_ > maxBytes_) {
        Rotate();
        size = fs::file_size(file, ec);
    }
    const std::uintmax_t before = ec ? 0 : size;
    std::string block;
    block.reserve(waitingBytes_);
    for (const auto& l : waiting_) (block += l) += '\n';
    // The events name the player's play: owner-only, whatever the umask.
    if (const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << block;
    out.flush();
    if (!out) {
        // Whatever part of the lines got in goes again, so that the next try neither doubles
        // nor tears a line.
        out.close();
        if (fs::exists(file, ec)) fs::resize_file(file, before, ec);
        if (!failing_)
            engine::Log::Error("EventLogFile: could not append to {}; the lines wait to be written", path_);
        failing_ = true;
        return false;
    }
    if (failing_) engine::Log::Info("EventLogFile: {} can be written again", path_);
    failing_ = false;
    waiting_.clear();
    waitingBytes_ = 0;
    return true;
}

void EventLogFile::Rotate() {
    std::error_code ec;
    const auto numbered = [&](int i) { return path_ + "." + std::to_string(i); };
    if (keepFiles_ == 0) {
        fs::remove(path_, ec);
        return;
    }
    fs::remove(numbered(keepFiles_), ec);
    for (int i = keepFiles_ - 1; i >= 1; --i) fs::rename(numbered(i), numbered(i + 1), ec);
    fs::rename(path_, numbered(1), ec);
    if (ec) engine::Log::Error("EventLogFile: could not rotate {}: {}", path_, ec.message());
}

}  // namespace platform
