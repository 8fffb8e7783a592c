#include "platform/desktop/event_log_file.h"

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
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) MakePrivateDirectories(file.parent_path().string());
    const auto size = fs::file_size(file, ec);
    // A line longer than the bound still gets a file of its own rather than being lost.
    if (!ec && size > 0 && size + line.size() + 1 > maxBytes_) Rotate();
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) {
        engine::Log::Error("EventLogFile: could not append to {}", path_);
        return false;
    }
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
