/*
 * Reports a file system's space through statvfs, unless a provider is set: then its answer is
 * returned and the disk is not asked.
 */
#include "engine/storage/disk_space.h"

#include <sys/statvfs.h>

namespace engine {

namespace {

std::function<std::optional<DiskSpace>()>& Override() {
    static std::function<std::optional<DiskSpace>()> provider;
    return provider;
}

}  // namespace

std::optional<DiskSpace> QueryDiskSpace(const std::filesystem::path& path) {
    if (Override()) return Override()();
    // The nearest folder that exists, so a data folder not made yet still answers.
    std::filesystem::path probe = path;
    std::error_code ec;
    // Ends at the root, which is its own parent, or at a relative name without one.
    while (!probe.empty() && !std::filesystem::exists(probe, ec) && probe.has_parent_path() && probe.parent_path() != probe)
        probe = probe.parent_path();
    struct statvfs info {};
    if (::statvfs(probe.c_str(), &info) != 0) return std::nullopt;
    constexpr unsigned long long kMegabyte = 1024ull * 1024ull;
    // Block counts are in f_frsize units; f_bsize stands in when that is zero.
    const unsigned long long unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    DiskSpace space;
    // f_bavail leaves out blocks reserved for privileged users, so free and used may not add up to
    // the whole disk.
    space.freeMegabytes = static_cast<long long>(info.f_bavail * unit / kMegabyte);
    space.usedMegabytes = static_cast<long long>((info.f_blocks - info.f_bfree) * unit / kMegabyte);
    return space;
}

void SetDiskSpaceOverride(std::function<std::optional<DiskSpace>()> provider) { Override() = std::move(provider); }

void ClearDiskSpaceOverride() { Override() = nullptr; }

}  // namespace engine
