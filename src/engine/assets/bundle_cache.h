#pragma once
// BundleCache: downloaded bundles kept on the device, one subfolder of the
// cache folder per bundle and one version folder inside it per cached
// version. A version is 128 bits; the game's are (0, 0, 0, checksum).
// A bundle is stored only if it opens and reads through, and is written
// under a temporary name and renamed, so a cut or damaged download is
// never kept and never hides a good copy.
//
// Callers name a bundle by its address ("Prefabs/Bases/x/android/x.bundle"),
// its file name ("x.bundle") or its bare name ("x"); all mean the folder
// "x". A name that is empty, "." or "..", or that holds a separator after
// that reduction, is refused, and nothing outside the cache folder is ever
// touched.
//
// Owned by whoever runs the bundle manager; main thread only.

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Bundle;

struct CacheVersion {
    std::uint32_t words[4] = {0, 0, 0, 0};

    static CacheVersion FromChecksum(std::uint32_t checksum) { return CacheVersion{{0, 0, 0, checksum}}; }
    // 32 lower-case hexadecimal digits, the version folder's name.
    std::string ToHex() const;
    static std::optional<CacheVersion> FromHex(std::string_view hex);
    auto operator<=>(const CacheVersion&) const = default;
};

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder);

    // The canonical name for an address, file name or name; nullopt when refused.
    static std::optional<std::string> CanonicalName(std::string_view nameOrAddress);

    const std::filesystem::path& folder() const { return folder_; }
    // The folder exists or could be made.
    bool isReady() const;

    bool IsCached(std::string_view name, CacheVersion version) const;
    // Oldest first by version order.
    std::vector<CacheVersion> CachedVersions(std::string_view name) const;

    // Opens a cached version; null when it is not cached or no longer opens
    // (then that copy is dropped, so the next request downloads it again).
    std::shared_ptr<Bundle> Open(std::string_view name, CacheVersion version, std::string* error = nullptr);
    // Opens `bytes` as the bundle `fileName` and, when it opens and reads
    // through, stores it as `version` of `name`. Null when it does not open;
    // then nothing is stored. A bundle that opens but cannot be written is
    // still returned (and `error` says why it was not kept).
    std::shared_ptr<Bundle> Store(std::string_view name, CacheVersion version, std::vector<std::uint8_t> bytes,
                                  std::string_view fileName, std::string* error = nullptr);

    // Removes one version, also of a bundle that is open; false when it was not cached.
    bool RemoveVersion(std::string_view name, CacheVersion version);
    // Removes every version and the bundle's folder. False while the bundle
    // is open or when something could not be removed; true when nothing was cached.
    bool ClearAllVersions(std::string_view name);
    // Removes every bundle folder that is not open; false when any is left.
    bool ClearAll();

    // A bundle opened through this cache and not yet unloaded.
    bool IsOpen(std::string_view name) const;
    // Bytes of every cached file.
    std::int64_t TotalBytes() const;

private:
    std::optional<std::filesystem::path> BundleFolder(std::string_view name) const;
    void Track(const std::string& name, const std::shared_ptr<Bundle>& bundle);

    std::filesystem::path folder_;
    std::map<std::string, std::vector<std::weak_ptr<Bundle>>, std::less<>> open_;
};

}  // namespace engine
