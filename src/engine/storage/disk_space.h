#pragma once
// Free and used space of the disk that holds the game's data, in whole
// megabytes (MiB), for the low-space warning and the developer window.
// Tests and the developer driver can put in their own figures.

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

struct DiskSpace {
    long long freeMegabytes = 0;
    long long usedMegabytes = 0;
};

// The figures of the file system holding `path`; nullopt when it cannot be read.
std::optional<DiskSpace> QueryDiskSpace(const std::filesystem::path& path);

// While set, QueryDiskSpace returns what `provider` gives, for any path.
void SetDiskSpaceOverride(std::function<std::optional<DiskSpace>()> provider);
void ClearDiskSpaceOverride();

}  // namespace engine
