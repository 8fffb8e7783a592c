/*
 * Keeps bundles on disk as folder, canonical name, version in hex, then a single file. Storing
 * opens and verifies the bytes before anything is written, and opening reads a file back and
 * removes the copy if it fails. Both record the bundle in open_ through weak pointers, which the
 * clearing methods ask so that they spare bundles in use. File system calls take an error_code, so
 * a missing folder reads as an empty cache.
 */
#include "engine/assets/bundle_cache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/assets/bundle.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/paths.h"

namespace engine {

namespace {

// One version folder holds exactly one file: the bundle under its own name.
std::optional<std::filesystem::path> FileIn(const std::filesystem::path& versionFolder) {
    // If the folder is missing, the iterator starts at its end and the result is nullopt. Links
    // are not accepted as the file.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(versionFolder, ec)) {
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) return entry.path();
    }
    return std::nullopt;
}

// The name becomes one path component, so separators and the two dot names, which would lead to
// another folder, are refused.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

// Each word is padded to 8 digits, so the result always has 32: the words 1, 0, 0, 255 give
// 00000001 00000000 00000000 000000ff, without the spaces.
std::string CacheVersion::ToHex() const {
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

// Accepts just the form ToHex writes. Upper-case digits are refused, so each version has a single
// folder name.
std::optional<CacheVersion> CacheVersion::FromHex(std::string_view hex) {
    if (hex.size() != 32) return std::nullopt;
    CacheVersion v;
    for (std::size_t w = 0; w < 4; ++w) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            const char c = hex[w * 8 + i];
            // Each digit shifts the earlier ones up by four bits: "0000001f" gives 1, then 1 * 16
            // + 15 = 31.
            value <<= 4;
            if (c >= '0' && c <= '9') value |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') value |= static_cast<std::uint32_t>(c - 'a' + 10);
            else return std::nullopt;
        }
        v.words[w] = value;
    }
    return v;
}

BundleCache::BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Reduces a file name or address to the key used for folders and open_:
// "packs/cake_round.bundle?v=2" loses its query, then its path, then its extension, and gives
// "cake_round". The query has to go first, because it may contain slashes and dots of its own.
std::optional<std::string> BundleCache::CanonicalName(std::string_view nameOrAddress) {
    std::string_view name = nameOrAddress;
    // An address may carry a query or fragment; neither is part of the name.
    if (const auto cut = name.find_first_of("?#"); cut != std::string_view::npos) name = name.substr(0, cut);
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    // A name with a leading dot keeps it through the extension step and is refused here. front()
    // is reached only for a name that isn't empty.
    if (!IsPlainFileName(name) || name.front() == '.') return std::nullopt;
    return std::string(name);
}

bool BundleCache::isReady() const { return EnsureDirectory(folder_); }

std::optional<std::filesystem::path> BundleCache::BundleFolder(std::string_view name) const {
    const auto canonical = CanonicalName(name);
    if (!canonical) return std::nullopt;
    return folder_ / *canonical;
}

bool BundleCache::IsCached(std::string_view name, CacheVersion version) const {
    const auto dir = BundleFolder(name);
    return dir && FileIn(*dir / version.ToHex()).has_value();
}

std::vector<CacheVersion> BundleCache::CachedVersions(std::string_view name) const {
    std::vector<CacheVersion> versions;
    const auto dir = BundleFolder(name);
    std::error_code ec;
    if (!dir || std::filesystem::is_symlink(*dir, ec)) return versions;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        // Folders whose names aren't 32 hex digits are passed over, among them the temporary ones
        // Store creates.
        const auto version = CacheVersion::FromHex(entry.path().filename().string());
        if (version && FileIn(entry.path())) versions.push_back(*version);
    }
    std::sort(versions.begin(), versions.end());
    return versions;
}

// The name must already be canonical, since IsOpen looks it up in that form.
void BundleCache::Track(const std::string& name, const std::shared_ptr<Bundle>& bundle) {
    auto& list = open_[name];
    std::erase_if(list, [](const std::weak_ptr<Bundle>& w) { return w.expired(); });
    list.push_back(bundle);
}

bool BundleCache::IsOpen(std::string_view name) const {
    const auto canonical = CanonicalName(name);
    if (!canonical) return false;
    const auto it = open_.find(*canonical);
    if (it == open_.end()) return false;
    for (const auto& w : it->second) {
        // A bundle that was unloaded but is still held by someone doesn't count as open.
        if (const auto b = w.lock(); b && b->isLoaded()) return true;
    }
    return false;
}

std::shared_ptr<Bundle> BundleCache::Open(std::string_view name, CacheVersion version, std::string* error) {
    const auto canonical = CanonicalName(name);
    if (!canonical) {
        if (error) *error = fmt::format("'{}' is no bundle name", name);
        return nullptr;
    }
    const auto versionFolder = folder_ / *canonical / version.ToHex();
    const auto file = FileIn(versionFolder);
    if (!file) {
        if (error) *error = fmt::format("{} is not cached at {}", *canonical, version.ToHex());
        return nullptr;
    }
    auto bundle = Bundle::FromFile(*file, error);
    if (!bundle) {
        // A copy that no longer opens is worse than none.
        RemoveVersion(*canonical, version);
        return nullptr;
    }
    Track(*canonical, bundle);
    return bundle;
}

std::shared_ptr<Bundle> BundleCache::Store(std::string_view name, CacheVersion version, std::vector<std::uint8_t> bytes,
                                           std::string_view fileName, std::string* error) {
    const auto canonical = CanonicalName(name);
    if (!canonical || !IsPlainFileName(fileName)) {
        if (error) *error = fmt::format("'{}' / '{}' is no bundle name", name, fileName);
        return nullptr;
    }
    // Opening consumes the bytes, so a second copy is kept for the file.
    const std::vector<std::uint8_t> copy = bytes;
    auto bundle = Bundle::FromBytes(std::move(bytes), std::string(fileName), error);
    // Bytes that fail here never reach the disk, and a version already cached stays as it is.
    if (!bundle || !bundle->Verify(error)) return nullptr;
    Track(*canonical, bundle);

    // Written into a hidden folder, then renamed into place as a whole.
    static std::atomic<unsigned> counter{0};
    const auto bundleFolder = folder_ / *canonical;
    const auto finalFolder = bundleFolder / version.ToHex();
    // The process id and the counter keep two stores of the same version from sharing a folder,
    // whether they run in one process or in two.
    const auto tempFolder = bundleFolder / fmt::format(".store-{}-{}-{}", version.ToHex(), ::getpid(), counter++);
    std::error_code ec;
    std::string reason;
    bool ok = EnsureDirectory(tempFolder, &reason);
    if (ok) ok = WriteFileAtomically(tempFolder / std::string(fileName), copy, &reason);
    if (ok) {
        // A rename can't replace a folder that has content, so the old version goes first. If that
        // removal fails, the rename fails too and reports it in ec.
        std::filesystem::remove_all(finalFolder, ec);
        std::filesystem::rename(tempFolder, finalFolder, ec);
        if (ec) {
            ok = false;
            reason = ec.message();
        }
    }
    // The bundle itself is good and is returned even though caching failed. Callers must judge
    // success by the pointer, as error may be filled in beside a valid bundle.
    if (!ok) {
        std::filesystem::remove_all(tempFolder, ec);
        if (error) *error = fmt::format("{} opened but was not cached: {}", *canonical, reason);
        Log::Warning("BundleCache: {} opened but was not cached: {}", *canonical, reason);
    }
    return bundle;
}

// Open bundles aren't asked about here: a bundle reads from its own bytes in memory and doesn't
// need the file any more.
bool BundleCache::RemoveVersion(std::string_view name, CacheVersion version) {
    const auto dir = BundleFolder(name);
    if (!dir || !IsCached(name, version)) return false;
    std::error_code ec;
    std::filesystem::remove_all(*dir / version.ToHex(), ec);
    if (ec) return false;
    // The last version takes its bundle's folder with it.
    if (std::filesystem::is_empty(*dir, ec)) std::filesystem::remove(*dir, ec);
    return true;
}

bool BundleCache::ClearAllVersions(std::string_view name) {
    const auto dir = BundleFolder(name);
    if (!dir) return false;
    if (IsOpen(name)) return false;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link with a missing target still counts as
    // present and gets removed. Having nothing to clear is a success.
    if (!std::filesystem::exists(std::filesystem::symlink_status(*dir, ec))) return true;
    // remove_all never follows a link, so a planted link loses only itself.
    std::filesystem::remove_all(*dir, ec);
    return !ec;
}

bool BundleCache::ClearAll() {
    std::error_code ec;
    if (!std::filesystem::exists(folder_, ec)) return true;
    bool all = true;
    std::vector<std::filesystem::path> folders;
    // The paths are collected first, because deleting entries during the iteration could disturb
    // it.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) folders.push_back(entry.path());
    for (const auto& path : folders) {
        const std::string name = path.filename().string();
        // An entry is spared only if its name is in canonical form and that bundle is open; the
        // result is then false, though the rest is still cleared.
        if (CanonicalName(name) == name && IsOpen(name)) {
            all = false;
            continue;
        }
        std::filesystem::remove_all(path, ec);
        if (ec) all = false;
    }
    return all;
}

std::int64_t BundleCache::TotalBytes() const {
    std::int64_t total = 0;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) return 0;
    // The iterator doesn't descend into linked folders by default. An error ends the walk, and the
    // sum so far is returned.
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) total += static_cast<std::int64_t>(it->file_size(ec));
    }
    return total;
}

}  // namespace engine
