/*
 * Works out the data and cache folders afresh on each call, and makes or restricts folders on
 * disk. A folder set through SetDataDir or SetCacheDir wins and is returned as given, without
 * kAppFolder added; otherwise the environment decides, then the home folder. The overrides are
 * static paths without a lock, so they must not be set while another thread reads them.
 */
#include "engine/storage/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kAppFolder = "frostory";

std::filesystem::path Home() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

std::filesystem::path XdgDir(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return std::filesystem::path(value) / kAppFolder;
    return Home() / fallbackUnderHome / kAppFolder;
}

std::filesystem::path& DataOverride() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path& CacheOverride() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

std::filesystem::path DataDir() {
    return DataOverride().empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : DataOverride();
}

std::filesystem::path CacheDir() {
    return CacheOverride().empty() ? XdgDir("XDG_CACHE_HOME", ".cache") : CacheOverride();
}

void SetDataDir(std::filesystem::path dir) { DataOverride() = std::move(dir); }

void SetCacheDir(std::filesystem::path dir) { CacheOverride() = std::move(dir); }

bool EnsureDirectory(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    // Parents come first, since mkdir makes one level only; the recursion ends at an existing
    // folder or at the root, which is its own parent.
    if (dir.has_parent_path() && dir.parent_path() != dir && !EnsureDirectory(dir.parent_path(), error)) return false;
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) {
        // EEXIST may also mean a plain file has that name, so it is checked again.
        if (std::filesystem::is_directory(dir, ec)) return true;
    }
    if (error) *error = "cannot make folder " + dir.string() + ": " + std::strerror(errno);
    return false;
}

bool MakeOwnerOnly(const std::filesystem::path& dir) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) return errno == ENOENT;
    // lstat does not follow a link, so a symbolic link fails here.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    if ((st.st_mode & 077) == 0) return true;
    // 0755 becomes 0700; the owner gains no rights.
    return ::chmod(dir.c_str(), st.st_mode & 0700) == 0;
}

}  // namespace engine
