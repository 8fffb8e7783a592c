#pragma once
// Resources: the data shipped with the game (strings, palettes, catalogues,
// cakes, pictures, models), addressed by a path without extension such as
// "HCLevels/levels" or "Constructor/Shape/Round", and by what the caller
// wants from it: a path can be a model and a picture at once. Everything is
// read from the resources folder and nothing outside it: absolute paths,
// "..", and symbolic links that lead out are refused. A missing or
// unreadable resource reads as null; a damaged one also logs why.
//
// Owned by the Engine; main thread only. Textures are shared while in use,
// so asking twice for a picture gives the same texture.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json_node.h"

namespace engine {

class ModelData;
class Texture;

class Resources {
public:
    // The shipped folder: `resources` beside the program when installed,
    // else the source tree's.
    static std::filesystem::path DefaultRoot();
    // The source tree this program was built from: the shipped folder's last resort, and
    // where tests and tools find the files that stay in the tree.
    static std::filesystem::path SourceTree();
    // What the content build makes from the shipped folder (catalogues with
    // exact sizes and checksums, pictures, models): `content/Resources`
    // beside the program or one folder up; empty when there is none.
    static std::filesystem::path DefaultBuiltRoot();

    // `built`, when given, is read first: its files stand in for the shipped ones.
    explicit Resources(std::filesystem::path root = DefaultRoot(), std::filesystem::path built = {});

    const std::filesystem::path& root() const { return root_; }

    // ".json", ".txt" or ".bytes", in that order.
    std::optional<std::string> LoadText(std::string_view path) const;
    // The lenient reader over LoadText; null when missing or not JSON.
    std::optional<JsonNode> LoadJson(std::string_view path) const;
    // ".png".
    std::shared_ptr<Texture> LoadTexture(std::string_view path) const;
    // ".glb".
    std::shared_ptr<const ModelData> LoadModel(std::string_view path) const;
    // The file for `path` + `extension`, when it exists inside the root.
    std::optional<std::filesystem::path> Find(std::string_view path, std::string_view extension) const;

    // Names (without extension, sorted, each once) of the files and folders
    // directly in `folder`; empty when it is missing.
    std::vector<std::string> List(std::string_view folder) const;

    // Forgets the pictures nothing holds any more; how many are still held.
    void ReleaseUnused();
    std::size_t cachedTextureCount() const { return textures_.size(); }

private:
    std::optional<std::filesystem::path> Resolve(std::string_view relative, bool wantDirectory = false) const;

    std::filesystem::path root_;
    // Searched in order: the built folder (when there is one), then the shipped one.
    std::vector<std::filesystem::path> canonicalRoots_;
    mutable std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
