#include "platform/desktop/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace platform {

namespace fs = std::filesystem;

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteTextFileAtomically(const std::string& path, const std::string& text) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path temp = target.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            engine::Log::Error("Platform: could not write {}", temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        engine::Log::Error("Platform: could not replace {}: {}", path, ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace platform
