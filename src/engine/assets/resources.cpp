/*
 * Turns extension-less resource paths into files under a short list of canonical root folders, and
 * reads them as text, JSON, textures or models. The constructor fills that list and the lookups
 * only read it. Loaders go through Find to Resolve, which checks the spelling of the path and then
 * tries the roots in order. Textures alone are remembered, as weak pointers; text and models are
 * read from disk on every call.
 */
#include "engine/assets/resources.h"

#include <algorithm>

#include <unistd.h>

#include <set>
#include <system_error>

#include "engine/assets/model_data.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

// A relative path of plain names: no root, no "." or "..", no empty parts.
bool IsPlainRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The test is <= so that a trailing slash still yields one last, empty part and is refused.
    // For "a/" the first part is "a" and start becomes 2, equal to the size; the next part is
    // empty. For "a/b" start ends at 4 and the loop stops.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Compares whole path components, not characters, so "/data/resources2" does not count as inside
// "/data/resources". Both paths must already be canonical, since links and ".." are not resolved
// here.
bool IsInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path Resources::DefaultRoot() {
    std::error_code ec;
    // The link names the running program itself, so the result does not depend on the working
    // directory.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = self.parent_path() / "resources";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return SourceTree() / "resources";
}

std::filesystem::path Resources::SourceTree() {
    return FROSTORY_SOURCE_DIR;
}

std::filesystem::path Resources::DefaultBuiltRoot() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // For a program at /a/bin/game this tries /a/bin/content/Resources, then /a/content/Resources.
    for (const auto& dir : {self.parent_path(), self.parent_path().parent_path()}) {
        const auto built = dir / "content" / "Resources";
        if (std::filesystem::is_directory(built, ec)) return built;
    }
    return {};
}

Resources::Resources(std::filesystem::path root, std::filesystem::path built) : root_(std::move(root)) {
    std::error_code ec;
    if (!built.empty()) {
        auto canonicalBuilt = std::filesystem::canonical(built, ec);
        // A built folder that cannot be resolved is left out without a message, and lookups then
        // go to the shipped folder alone.
        if (!ec) canonicalRoots_.push_back(std::move(canonicalBuilt));
    }
    auto canonicalRoot = std::filesystem::canonical(root_, ec);
    if (ec) {
        Log::Warning("Resources: no resources folder at {}", root_.string());
        return;
    }
    // When both arguments lead to the same folder it is searched once.
    if (std::find(canonicalRoots_.begin(), canonicalRoots_.end(), canonicalRoot) == canonicalRoots_.end())
        canonicalRoots_.push_back(std::move(canonicalRoot));
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relative, bool wantDirectory) const {
    if (!IsPlainRelative(relative)) return std::nullopt;
    for (const auto& root : canonicalRoots_) {
        std::error_code ec;
        // canonical() follows every link, so a link that leads out is seen as outside.
        const auto real = std::filesystem::canonical(root / std::filesystem::path(relative), ec);
        // A miss moves on to the next root instead of ending the search, so a file absent from the
        // built folder is still found in the shipped one.
        if (ec || !IsInside(real, root)) continue;
        if (wantDirectory ? std::filesystem::is_directory(real, ec) : std::filesystem::is_regular_file(real, ec))
            return real;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path, std::string_view extension) const {
    return Resolve(std::string(path) + std::string(extension));
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    for (const char* extension : {".json", ".txt", ".bytes"}) {
        // The first extension with a file decides. If that file cannot be read the result is null,
        // and the later extensions are not tried.
        if (const auto file = Find(path, extension)) {
            std::string error;
            auto text = ReadFileText(*file, &error);
            if (!text) Log::Error("Resources: {}", error);
            return text;
        }
    }
    return std::nullopt;
}

std::optional<JsonNode> Resources::LoadJson(std::string_view path) const {
    const auto text = LoadText(path);
    if (!text) return std::nullopt;
    std::string error;
    auto node = JsonNode::Parse(*text, &error);
    if (!node) Log::Error("Resources: {} is not JSON: {}", std::string(path), error);
    return node;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) const {
    if (const auto it = textures_.find(path); it != textures_.end()) {
        // An expired entry falls through to a fresh load, which overwrites it below.
        if (auto alive = it->second.lock()) return alive;
    }
    const auto file = Find(path, ".png");
    if (!file) return nullptr;
    std::string error;
    auto texture = Texture::FromFile(file->string(), &error);
    if (!texture) {
        Log::Error("Resources: picture {}: {}", std::string(path), error);
        return nullptr;
    }
    texture->SetName(std::filesystem::path(path).filename().string());
    textures_[std::string(path)] = texture;
    return texture;
}

std::shared_ptr<const ModelData> Resources::LoadModel(std::string_view path) const {
    const auto file = Find(path, ".glb");
    if (!file) return nullptr;
    std::string error;
    const auto bytes = ReadFileBytes(*file, &error);
    // One error string serves both steps: it holds the read failure when there are no bytes, else
    // the parse failure.
    std::shared_ptr<ModelData> model = bytes ? ModelData::FromGlb(*bytes, &error) : nullptr;
    if (!model) {
        Log::Error("Resources: model {}: {}", std::string(path), error);
        return nullptr;
    }
    model->name = std::filesystem::path(path).filename().string();
    return model;
}

void Resources::ReleaseUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.expired(); });
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    if (!folder.empty() && !IsPlainRelative(folder)) return {};
    // The set sorts the names and merges duplicates across roots and extensions: Round.png and
    // Round.glb give one "Round".
    std::set<std::string> names;
    for (const auto& root : canonicalRoots_) {
        std::error_code ec;
        const auto dir = folder.empty() ? root : std::filesystem::canonical(root / std::filesystem::path(folder), ec);
        if (ec || !IsInside(dir, root) || !std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const auto& p = entry.path();
            // A folder keeps its full name, because a dot in it does not start an extension.
            const std::string name = entry.is_directory(ec) ? p.filename().string() : p.stem().string();
            if (!name.empty() && name.front() != '.') names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace engine
