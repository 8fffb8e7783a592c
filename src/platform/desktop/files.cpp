/*
 * Reads and writes small records, reporting trouble through return values. Writing makes the
 * parent folders, fills a temporary file and renames it over the target, so a failure before the
 * rename leaves the old record untouched.
 */
#include "platform/desktop/files.h"

#include <sys/stat.h>

#include <cerrno>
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

std::optional<nlohmann::json> ReadJsonRecord(const std::string& path, std::string_view owner) {
    const auto text = ReadTextFile(path);
    if (!text) return std::nullopt;
    // The `false` makes a parse error return a discarded value instead of throwing; that value is
    // no object, so it is refused below along with arrays and bare scalars.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("{}: ignoring unreadable {}", owner, path);
        return std::nullopt;
    }
    return json;
}

bool MakePrivateDirectories(const std::string& dir) {
    std::error_code ec;
    fs::path made;
    // For "a/b/c" this tries "a", "a/b" and "a/b/c" in turn. Folders that already exist keep their
    // permissions.
    for (const auto& part : fs::path(dir)) {
        made /= part;
        if (fs::exists(made, ec)) continue;
        // EEXIST means someone else made the folder after the check above, which is as good as
        // making it here.
        if (::mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST) return false;
    }
    // Catches a plain file standing at `dir`, which passes the exists check in the loop.
    return fs::is_directory(dir, ec);
}

void RestrictToOwner(const std::string& path) {
    std::error_code ec;
    fs::permissions(path, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove,
                    ec);
}

bool WriteTextFileAtomically(const std::string& path, const std::string& text, bool ownerOnly) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) MakePrivateDirectories(target.parent_path().string());
    // Kept beside the target, because a rename cannot move a file to another file system.
    const fs::path temp = target.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Before the text goes in, so no other user can read it at any point.
        if (ownerOnly && out)
            fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::replace, ec);
        out << text;
        // Buffered text may fail to reach the disk only now, so the stream is tested after the
        // flush and before the rename.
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
