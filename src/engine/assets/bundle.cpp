/*
 * Opens a ZIP held in memory, indexes its models and pictures by name and kind, and decodes them
 * on request. Opening checks the directory and builds entries_; all later access goes through
 * Read, which finds an entry there and unpacks it whole. Models are shared while the archive is
 * open, whereas every texture load decodes a new one. Weak references to what was handed out let
 * Unload empty those assets in place. Failures come back as false or null, with the reason in the
 * optional error string.
 */
#include "engine/assets/bundle.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <set>

#include "engine/assets/model_data.h"
#include "engine/render/texture.h"
#include "engine/storage/atomic_file.h"

namespace engine {

// Ties the buffer to the zip handle that reads from it. The destructor's body runs before the
// members are destroyed, so the handle closes while the bytes still exist. zip_discard closes
// without writing anything.
struct Bundle::Archive {
    std::vector<std::uint8_t> bytes;  // the archive reads from these until it closes
    zip_t* zip = nullptr;
    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

namespace {

// Returns false so that a failing function can report and return in one statement. A null error
// drops the message.
bool Report(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string ZipErrorText(zip_error_t* e) { return zip_error_strerror(e); }

// Only the letters of s are folded, and only ASCII ones, so the suffix must be given in lower
// case: "Round.GLB" ends with ".glb".
bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::FromBytes(std::vector<std::uint8_t> bytes, std::string name, std::string* error) {
    std::shared_ptr<Bundle> bundle(new Bundle());
    bundle->name_ = std::move(name);
    auto archive = std::make_unique<Archive>();
    archive->bytes = std::move(bytes);
    if (archive->bytes.empty()) {
        Report(error, bundle->name_ + ": empty bundle");
        return nullptr;
    }
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The 0 tells libzip not to free the buffer, which it reads in place. The vector must
    // therefore not be resized or replaced while the archive is open; moving the unique_ptr that
    // holds it is harmless, as the bytes stay where they are.
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &zerror);
    if (!source) {
        Report(error, bundle->name_ + ": " + ZipErrorText(&zerror));
        zip_error_fini(&zerror);
        return nullptr;
    }
    // ZIP_CHECKCONS compares the central directory with the local headers.
    archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerror);
    // A successful open takes over the source; after a failed one it is still ours to free.
    if (!archive->zip) {
        zip_source_free(source);
        Report(error, bundle->name_ + ": not a bundle: " + ZipErrorText(&zerror));
        zip_error_fini(&zerror);
        return nullptr;
    }
    zip_error_fini(&zerror);

    const zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive->zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            Report(error, fmt::format("{}: entry {} is unreadable", bundle->name_, i));
            return nullptr;
        }
        const std::string entryName = st.name;
        if (entryName.empty() || entryName.back() == '/') continue;  // folders
        BundleAssetKind kind;
        std::string asset;
        if (EndsWith(entryName, ".glb")) {
            kind = BundleAssetKind::Model;
            // Drops the four characters of the extension but keeps folders: "cakes/round.glb"
            // becomes "cakes/round".
            asset = entryName.substr(0, entryName.size() - 4);
        } else if (EndsWith(entryName, ".png")) {
            kind = BundleAssetKind::Picture;
            asset = entryName.substr(0, entryName.size() - 4);
        } else {
            continue;  // anything else in the archive is not an asset
        }
        // An entry called just ".glb" would leave an empty name. One bad asset entry rejects the
        // whole bundle.
        if (asset.empty() || asset.find('\0') != std::string::npos) {
            Report(error, fmt::format("{}: entry '{}' has no usable name", bundle->name_, entryName));
            return nullptr;
        }
        // Checked here because Read allocates the stated size before it unpacks a single byte.
        if (st.size > kMaxEntryBytes) {
            Report(error, fmt::format("{}: entry '{}' is too large ({} bytes)", bundle->name_, entryName, st.size));
            return nullptr;
        }
        // The key is name and kind together, so "round.glb" and "round.png" live side by side,
        // while "round.glb" and "round.GLB" both give (round, Model) and the bundle is refused.
        if (!bundle->entries_.emplace(std::make_pair(asset, kind), Entry{st.index, st.size}).second) {
            Report(error, fmt::format("{}: entry '{}' appears twice", bundle->name_, entryName));
            return nullptr;
        }
    }
    // Attached last, so a bundle that reaches the caller has a complete index.
    bundle->archive_ = std::move(archive);
    return bundle;
}

std::shared_ptr<Bundle> Bundle::FromFile(const std::filesystem::path& path, std::string* error) {
    auto bytes = ReadFileBytes(path, error);
    if (!bytes) return nullptr;
    return FromBytes(std::move(*bytes), path.filename().string(), error);
}

// Defined here because the header only declares Archive, and unique_ptr needs the full type to
// delete it.
Bundle::~Bundle() = default;

void Bundle::Unload(bool withAssets) {
    // entries_ stays, so names can still be listed after an unload; only reading stops, through
    // the archive_ check in Read.
    archive_.reset();
    openModels_.clear();
    if (withAssets) {
        for (const auto& weak : handedModels_)
            if (const auto model = weak.lock()) {
                // The model is emptied in place because its users hold the same object. The name
                // is put back so that it can still be identified.
                const std::string keptName = model->name;
                *model = ModelData{};
                model->name = keptName;
            }
        for (const auto& weak : handedTextures_)
            if (const auto texture = weak.lock()) texture->Destroy();
    }
    handedModels_.clear();
    handedTextures_.clear();
}

std::vector<std::string> Bundle::assetNames() const {
    std::set<std::string> names;
    // The set merges a name that stands for both a model and a picture, and sorts the result.
    for (const auto& [key, entry] : entries_) names.insert(key.first);
    return {names.begin(), names.end()};
}

std::vector<std::string> Bundle::assetNames(BundleAssetKind kind) const {
    std::vector<std::string> names;
    // The map is ordered by name first, so the names of one kind come out sorted and without
    // repeats.
    for (const auto& [key, entry] : entries_)
        if (key.second == kind) names.push_back(key.first);
    return names;
}

bool Bundle::Contains(std::string_view asset, BundleAssetKind kind) const {
    return entries_.count(std::make_pair(std::string(asset), kind)) != 0;
}

// Unpacks one entry into out, replacing its content but reusing its storage. After a failed read
// out may hold partial data, so callers use it only on true.
bool Bundle::Read(std::string_view asset, BundleAssetKind kind, std::vector<std::uint8_t>& out, std::string* error) const {
    if (!archive_) return Report(error, name_ + ": unloaded");
    const auto it = entries_.find(std::make_pair(std::string(asset), kind));
    if (it == entries_.end()) return Report(error, fmt::format("{}: no asset '{}'", name_, asset));
    zip_file_t* file = zip_fopen_index(archive_->zip, it->second.index, 0);
    if (!file) return Report(error, fmt::format("{}: '{}': {}", name_, asset, zip_strerror(archive_->zip)));
    out.resize(static_cast<std::size_t>(it->second.size));
    std::size_t filled = 0;
    bool ok = true;
    // zip_fread may deliver less than asked for, hence the loop. A 0 before the buffer is full
    // means the entry is shorter than stated, a negative value means a read error.
    while (filled < out.size()) {
        const zip_int64_t n = zip_fread(file, out.data() + filled, out.size() - filled);
        if (n <= 0) {
            ok = false;
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    // The entry must end where its directory says: one byte more is damage too.
    std::uint8_t extra = 0;
    if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
    // The text belongs to the open file, so it is copied before the file closes.
    const std::string reason = ok ? std::string() : zip_file_strerror(file);
    zip_fclose(file);
    if (!ok) return Report(error, fmt::format("{}: '{}' is damaged: {}", name_, asset, reason));
    return true;
}

std::shared_ptr<const ModelData> Bundle::LoadModel(std::string_view asset, std::string* error) const {
    // A model is never changed once read: while the bundle is open, every load of one asset gets
    // the same model, and so its instances share their meshes, colliders and pictures. A cake
    // that wears one garnish twenty times reads and holds it once.
    if (archive_)
        for (const auto& model : openModels_)
            if (model->name == asset) return model;
    std::vector<std::uint8_t> bytes;
    if (!Read(asset, BundleAssetKind::Model, bytes, error)) return nullptr;
    std::string reason;
    auto model = ModelData::FromGlb(bytes, &reason);
    if (!model) {
        Report(error, fmt::format("{}: model '{}': {}", name_, asset, reason));
        return nullptr;
    }
    model->name = std::string(asset);
    // Dropping dead references first keeps the list to models still in use plus the new one.
    std::erase_if(handedModels_, [](const auto& w) { return w.expired(); });
    handedModels_.push_back(model);
    // This strong reference keeps the model alive until Unload, even if every user lets go of it.
    openModels_.push_back(model);
    return model;
}

std::shared_ptr<Texture> Bundle::LoadTexture(std::string_view asset, std::string* error) const {
    std::vector<std::uint8_t> bytes;
    if (!Read(asset, BundleAssetKind::Picture, bytes, error)) return nullptr;
    std::string reason;
    auto texture = Texture::FromPng(bytes, &reason);
    if (!texture) {
        Report(error, fmt::format("{}: picture '{}': {}", name_, asset, reason));
        return nullptr;
    }
    texture->SetName(std::string(asset));
    // A bundle's pictures are thumbnails and previews, drawn well below their own size on most
    // screens: without mipmaps their thin lines break up into dots.
    texture->SetFilter(TextureFilter::Trilinear);
    std::erase_if(handedTextures_, [](const auto& w) { return w.expired(); });
    handedTextures_.push_back(texture);
    return texture;
}

// One buffer serves all entries, and the first failure ends the check. It covers the unpacking of
// the bytes, not whether they decode as a model or picture.
bool Bundle::Verify(std::string* error) const {
    std::vector<std::uint8_t> bytes;
    for (const auto& [key, entry] : entries_)
        if (!Read(key.first, key.second, bytes, error)) return false;
    return true;
}

}  // namespace engine
