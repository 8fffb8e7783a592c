#pragma once
// Bundle: a content package as the game downloads it - a ZIP of named
// assets, `.glb` models and `.png` pictures - opened from bytes or a file.
// It has its own file name ("cake_round.bundle"), lists its assets by name
// (the entry name without extension) and loads one as a model or a texture.
// Bundles are untrusted data: the archive's directory and every entry are
// checked before use, and a damaged bundle fails to open or to load.
//
// Assets it hands out are the caller's and outlive the bundle; Unload()
// only lets go of the archive. Shared as std::shared_ptr; main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ModelData;
class Texture;

enum class BundleAssetKind { Model, Picture };

class Bundle {
public:
    // Entries larger than this when unpacked are refused (no cake part comes near).
    static constexpr std::uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;

    static std::shared_ptr<Bundle> FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                             std::string* error = nullptr);
    static std::shared_ptr<Bundle> FromFile(const std::filesystem::path& path, std::string* error = nullptr);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return archive_ != nullptr; }

    // Every asset's name, sorted; a name may stand for a model and a picture at once.
    std::vector<std::string> assetNames() const;
    std::vector<std::string> assetNames(BundleAssetKind kind) const;
    bool Contains(std::string_view asset, BundleAssetKind kind) const;

    std::shared_ptr<const ModelData> LoadModel(std::string_view asset, std::string* error = nullptr) const;
    std::shared_ptr<Texture> LoadTexture(std::string_view asset, std::string* error = nullptr) const;

    // Reads every entry through, so a damaged one is found now rather than at its first use.
    bool Verify(std::string* error = nullptr) const;

    // Closes the archive. What was taken from it stays alive with its users,
    // unless `withAssets`: then every model and picture it handed out that
    // still lives is emptied (its data and GPU storage freed), and users
    // holding one are left with nothing to show.
    void Unload(bool withAssets = false);

private:
    Bundle() = default;
    struct Archive;
    struct Entry {
        std::uint64_t index = 0;
        std::uint64_t size = 0;
    };
    bool Read(std::string_view asset, BundleAssetKind kind, std::vector<std::uint8_t>& out, std::string* error) const;

    std::string name_;
    std::unique_ptr<Archive> archive_;
    std::map<std::pair<std::string, BundleAssetKind>, Entry, std::less<>> entries_;
    // What this bundle handed out, for the unload that destroys it.
    mutable std::vector<std::weak_ptr<ModelData>> handedModels_;
    mutable std::vector<std::weak_ptr<Texture>> handedTextures_;
    // The models read while the archive is open, handed again to the next load of each.
    mutable std::vector<std::shared_ptr<const ModelData>> openModels_;
};

}  // namespace engine
