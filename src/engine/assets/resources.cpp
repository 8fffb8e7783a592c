#include "engine/assets/resources.h"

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
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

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
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = self.parent_path() / "resources";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return std::filesystem::path(FROSTORY_SOURCE_DIR) / "resources";
}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    canonicalRoot_ = std::filesystem::canonical(root_, ec);
    if (ec) Log::Warning("Resources: no resources folder at {}", root_.string());
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relative) const {
    if (canonicalRoot_.empty() || !IsPlainRelative(relative)) return std::nullopt;
    std::error_code ec;
    // canonical() follows every link, so a link that leads out is seen as outside.
    const auto real = std::filesystem::canonical(canonicalRoot_ / std::filesystem::path(relative), ec);
    if (ec || !IsInside(real, canonicalRoot_)) return std::nullopt;
    return real;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path, std::string_view extension) const {
    auto file = Resolve(std::string(path) + std::string(extension));
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    for (const char* extension : {".json", ".txt", ".bytes"}) {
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
    std::shared_ptr<ModelData> model = bytes ? ModelData::FromGlb(*bytes, &error) : nullptr;
    if (!model) {
        Log::Error("Resources: model {}: {}", std::string(path), error);
        return nullptr;
    }
    model->name = std::filesystem::path(path).filename().string();
    return model;
}

std::vector<std::string> Resources::List(std::string_view folder) const {
    std::optional<std::filesystem::path> dir = folder.empty() ? std::optional(canonicalRoot_) : Resolve(folder);
    std::error_code ec;
    if (!dir || dir->empty() || !std::filesystem::is_directory(*dir, ec)) return {};
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        const auto& p = entry.path();
        const std::string name = entry.is_directory(ec) ? p.filename().string() : p.stem().string();
        if (!name.empty() && name.front() != '.') names.insert(name);
    }
    return {names.begin(), names.end()};
}

}  // namespace engine
