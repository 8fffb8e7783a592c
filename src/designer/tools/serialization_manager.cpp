#include "designer/tools/serialization_manager.h"

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/render/texture.h>
#include <engine/storage/atomic_file.h>
#include <engine/storage/json_node.h>
#include <engine/storage/paths.h>
#include <engine/storage/preferences.h>
#include <engine/text/guid.h>
#include <engine/text/number_text.h>

#include <fmt/format.h>

#include "cake/cake_info.h"

namespace {
constexpr const char* kManifest = "manifest.json";
constexpr const char* kUnreadableManifest = "manifest.json.bad";
constexpr const char* kCakeFile = "cake.json";
constexpr const char* kPreviewFile = "preview.png";

std::unique_ptr<SerializationManager>& Store() {
    static std::unique_ptr<SerializationManager> store;
    return store;
}

engine::DateTime Now() { return engine::DateTime::Now(engine::Engine::Get().clock()); }

// A folder name that cannot lead anywhere but into the save folder.
std::filesystem::path EntryFolder(const CakeEntry& entry) {
    if (!engine::IsGuid(entry.guid)) throw std::runtime_error(fmt::format("not a saved-cake id: '{}'", entry.guid));
    return SerializationManager::saveFolder() / entry.guid;
}
}  // namespace

// ---- entries

CakeEntry::CakeEntry(std::string entryName) : creationTime(Now()), name(std::move(entryName)), guid(engine::NewGuid()) {}

CakeEntry::CakeEntry(const engine::JsonNode& node) {
    name = node["n"].AsString();
    guid = node["g"].AsString();
    creationTime = engine::DateTime::FromOleDate(node["d"].AsDouble()).value_or(engine::DateTime::FromOleDate(0.0).value());
}

std::string CakeEntry::GetJSON() const {
    return fmt::format("{{\"n\":{},\"g\":{},\"d\":{}}}", engine::JsonNode::MakeString(name).ToJson(),
                       engine::JsonNode::MakeString(guid).ToJson(), engine::DoubleToString(creationTime.ToOleDate()));
}

// ---- the store

SerializationManager& SerializationManager::instance() {
    auto& store = Store();
    if (!store) store.reset(new SerializationManager());
    return *store;
}

void SerializationManager::Init() { instance(); }

void SerializationManager::ResetForTests() { Store().reset(); }

std::filesystem::path SerializationManager::saveFolder() { return engine::DataDir() / "SavedCakes"; }

// An unreadable manifest starts an empty store and is set aside, so start-up goes on.
SerializationManager::SerializationManager() {
    const auto path = saveFolder() / kManifest;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const auto text = engine::ReadFileText(path);
    const auto root = text ? engine::JsonNode::Parse(*text) : std::nullopt;
    if (!root || !root->isObject()) {
        engine::Log::Error("The saved-cakes manifest cannot be read; it is kept as {}", kUnreadableManifest);
        std::filesystem::rename(path, saveFolder() / kUnreadableManifest, ec);
        return;
    }
    const engine::JsonNode& entries = (*root)["entries"];
    for (std::size_t i = 0; i < entries.size(); ++i) savedEntries_.emplace_back(entries[i]);
    const engine::JsonNode& autoSave = (*root)["autoSave"];
    if (autoSave.isObject()) autoSaveEntry_.emplace(autoSave);
}

bool SerializationManager::WriteEntry(const CakeEntry& entry, const CakeInfo& cakeInfo,
                                      const std::shared_ptr<engine::Texture>& preview) const {
    try {
        const auto folder = EntryFolder(entry);
        std::string error;
        if (!engine::EnsureDirectory(folder, &error)) throw std::runtime_error(error);
        if (preview) {
            const auto png = preview->EncodePng();
            if (png.empty()) throw std::runtime_error("the preview could not be encoded");
            if (!engine::WriteFileAtomically(folder / kPreviewFile, png, &error)) throw std::runtime_error(error);
        }
        if (!engine::WriteFileAtomically(folder / kCakeFile, cakeInfo.GetJSON(), &error))
            throw std::runtime_error(error);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return false;
    }
}

bool SerializationManager::SaveCake(const CakeInfo& cakeInfo, const std::shared_ptr<engine::Texture>& preview,
                                    const std::string& name) {
    CakeEntry entry(name);
    if (!WriteEntry(entry, cakeInfo, preview)) return false;
    savedEntries_.push_back(entry);
    try {
        RewriteManifest();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return false;
    }
    return true;
}

bool SerializationManager::SaveCakeAsAuto(const CakeInfo& cakeInfo, const std::shared_ptr<engine::Texture>& preview) {
    if (!autoSaveEntry_) autoSaveEntry_.emplace(CakeEntry::kAutoSaveName);
    autoSaveEntry_->creationTime = Now();
    if (!WriteEntry(*autoSaveEntry_, cakeInfo, preview)) return false;
    try {
        RewriteManifest();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return false;
    }
    return true;
}

std::shared_ptr<CakeInfo> SerializationManager::LoadCake(const CakeEntry& entry) const {
    try {
        const auto text = engine::ReadFileText(EntryFolder(entry) / kCakeFile);
        if (!text) return nullptr;
        const auto node = engine::JsonNode::Parse(*text);
        if (!node) return nullptr;
        return std::make_shared<CakeInfo>(*node);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return nullptr;
    }
}

std::string SerializationManager::ManifestText() const {
    std::string text = "{\n\"entries\":[\n";
    for (std::size_t i = 0; i < savedEntries_.size(); ++i) {
        text += savedEntries_[i].GetJSON();
        if (i + 1 < savedEntries_.size()) text += ',';
        text += '\n';
    }
    if (autoSaveEntry_) text += "],\n\"autoSave\":" + autoSaveEntry_->GetJSON() + "\n";
    else text += "]\n";
    text += "}";
    return text;
}

void SerializationManager::RewriteManifest() const {
    std::string error;
    if (!engine::EnsureDirectory(saveFolder(), &error) ||
        !engine::WriteFileAtomically(saveFolder() / kManifest, ManifestText(), &error))
        throw std::runtime_error("the saved-cakes manifest could not be written: " + error);
}

// ---- autosave interval

int CakeAutoSaveSettings::SaveInterval() {
    if (saveInterval < 0) saveInterval = engine::Engine::Get().prefs().GetInt(SAVE_INTERVAL_KEY, DEFAULT_INTERVAL);
    return saveInterval;
}

void CakeAutoSaveSettings::SetSaveInterval(int minutes) {
    if (minutes <= 0 || minutes == SaveInterval()) return;
    saveInterval = minutes;
    engine::Engine::Get().prefs().SetInt(SAVE_INTERVAL_KEY, minutes);
}
