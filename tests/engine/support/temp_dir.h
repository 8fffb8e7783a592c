/*
 * Creates a uniquely named directory on construction and deletes it on destruction, ignoring
 * cleanup errors.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostory-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern then holds the real name.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may leave the folder at 0555, where an unprivileged owner cannot delete entries.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
