/*
 * Keeps saved cakes on disk as one folder per entry, named by the entry's GUID, plus a manifest
 * that lists the entries and an optional auto-save. The manifest is read once, when the single
 * instance is made, and the lists in memory are the working copy from then on. A save writes the
 * cake files first and the manifest second, while a delete rewrites the manifest first and removes
 * the folder second, so the manifest does not list a cake before its files are there. When the
 * manifest cannot be written, the change to the lists in memory is undone.
 */
#include "designer/tools/serialization_manager.h"

#include <engine/core/log.h>
#include <engine/render/image.h>
#include <engine/render/texture.h>
#include <engine/storage/atomic_file.h>
#include <engine/storage/json_node.h>
#include <engine/storage/paths.h>
#include <engine/text/guid.h>

#include <optional>
#include <set>
#include <system_error>

#include "cake/cake_info.h"

namespace fs = std::filesystem;

namespace {
// Holding the store in a unique_ptr, not as a plain static object, lets Reset destroy it. The next
// instance() call then builds a new one, which reads the manifest again.
std::unique_ptr<SerializationManager>& Slot() {
    static std::unique_ptr<SerializationManager> store;
    return store;
}

// The kept pixels of a texture, as a picture to store.
engine::Image PictureOf(const std::shared_ptr<engine::Texture>& texture) {
    engine::Image image;
    // An empty image stands for "no picture". WriteCakeFiles takes it as a request to remove the
    // stored preview.
    if (!texture || texture->pixels().empty()) return image;
    image.width = texture->width();
    image.height = texture->height();
    image.pixels = texture->pixels();
    return image;
}

// A manifest that cannot be read keeps its bytes under a name no later start reuses.
void MoveAside(const fs::path& manifest) {
    const std::string stamp = CakeEntry::Now().ToString("yyyyMMdd-HHmmss");
    fs::path target = manifest;
    target += ".unreadable-" + stamp;
    // The stamp is only exact to the second, so a second file moved within that second gets "-1"
    // after it, the next one "-2", and so on.
    for (int n = 1; fs::exists(target); ++n) {
        target = manifest;
        target += ".unreadable-" + stamp + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(manifest, target, ec);
    if (ec)
        engine::Log::Error("Saved cakes: cannot move the unreadable manifest aside: {}", ec.message());
    else
        engine::Log::Warning("Saved cakes: the manifest could not be read and was moved to {}", target.string());
}
}  // namespace

SerializationManager& SerializationManager::instance() {
    auto& store = Slot();
    if (!store) store.reset(new SerializationManager());
    return *store;
}

// Calling this early makes the manifest load at a chosen moment instead of at the first save or
// lookup.
void SerializationManager::Init() { instance(); }

void SerializationManager::Reset() { Slot().reset(); }

fs::path SerializationManager::saveFolder() { return engine::DataDir() / kFolderName; }

SerializationManager::SerializationManager() { ReadManifest(); }

// Fills the lists from the manifest. A missing file is the normal first start and leaves them
// empty; one that exists but cannot be read or parsed is logged and moved aside, and the lists
// stay empty too.
void SerializationManager::ReadManifest() {
    const fs::path path = saveFolder() / kManifestFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::string error;
    std::optional<std::string> text;
    // Something other than a regular file, such as a folder of that name, is reported like a
    // failed read and moved aside as well.
    if (fs::is_regular_file(path, ec)) {
        try {
            text = engine::ReadFileText(path, &error);
        } catch (const std::exception& e) {
            error = e.what();
        }
    } else {
        error = "not a file";
    }
    if (!text) {
        engine::Log::Error("Saved cakes: cannot read the manifest: {}", error);
        MoveAside(path);
        return;
    }
    const auto root = engine::JsonNode::Parse(*text, &error);
    if (!root || !root->isObject()) {
        engine::Log::Error("Saved cakes: the manifest is not readable ({})", root ? "not an object" : error);
        MoveAside(path);
        return;
    }
    // The GUID names the folder that saves write and deletes remove: anything else is skipped.
    auto read = [](const engine::JsonNode& node) -> std::shared_ptr<CakeEntry> {
        auto entry = std::make_shared<CakeEntry>(node);
        if (engine::IsGuid(entry->guid)) return entry;
        engine::Log::Error(
            "Saved cakes: skipped the entry \"{}\" whose folder \"{}\" is not a GUID",
            engine::LogText(entry->name), engine::LogText(entry->guid));
        return nullptr;
    };
    for (const auto& node : (*root)["entries"].items())
        if (auto entry = read(node)) savedEntries.push_back(std::move(entry));
    const auto& autoSave = (*root)["autoSave"];
    if (autoSave.isObject()) autoSaveEntry = read(autoSave);
    // Comes after both the saved entries and the auto-save are loaded, since a folder may be
    // shared between the two. The file is rewritten only if an entry was changed.
    if (SeparateSharedFolders()) WriteManifest();
}

bool SerializationManager::SeparateSharedFolders() {
    // Two entries naming one folder share its files, so deleting either would take the other's
    // cake. The later one gets a folder of its own with a copy of the files, and the manifest is
    // written again so that the list and the file agree.
    std::set<std::string> seen;
    bool changed = false;
    const auto separate = [&](const std::shared_ptr<CakeEntry>& entry) {
        // insert() reports false when the GUID is already in the set. For entries with GUIDs A, B,
        // A, the first two pass and the third goes on to get a new one.
        if (seen.insert(entry->guid).second) return true;
        const fs::path shared = EntryFolder(*entry);
        const std::string before = entry->guid;
        entry->guid = engine::NewGuid();
        // Set before the copy is tried, because a dropped entry also has to disappear from the
        // manifest.
        changed = true;
        std::error_code ec;
        if (fs::is_directory(shared, ec))
            fs::copy(shared, EntryFolder(*entry), fs::copy_options::recursive, ec);
        if (!ec) {
            seen.insert(entry->guid);
            engine::Log::Warning(
                "Saved cakes: \"{}\" shared the folder {} with an earlier entry; it now has its "
                "own, {}",
                engine::LogText(entry->name), before, entry->guid);
            return true;
        }
        engine::Log::Error(
            "Saved cakes: \"{}\" shares the folder {} with an earlier entry and cannot have a copy "
            "of "
            "its own ({}); it is dropped from the list",
            engine::LogText(entry->name), before, ec.message());
        // By now the entry carries its new GUID, so this clears the partial copy and not the
        // folder it shared.
        fs::remove_all(EntryFolder(*entry), ec);
        return false;
    };
    std::erase_if(savedEntries,
                  [&](const std::shared_ptr<CakeEntry>& entry) { return !separate(entry); });
    // Checked after the saved entries, so when the auto-save shares a folder with one of them, the
    // auto-save is the one that moves.
    if (autoSaveEntry && !separate(autoSaveEntry)) autoSaveEntry.reset();
    return changed;
}

std::string SerializationManager::ManifestText() const {
    std::string text = "{\n\"entries\":[\n";
    for (std::size_t i = 0; i < savedEntries.size(); ++i) {
        text += savedEntries[i]->GetJSON();
        // JSON allows no comma after the last element: with three entries, i = 0 and 1 add one and
        // i = 2 does not.
        text += i + 1 < savedEntries.size() ? ",\n" : "\n";
    }
    if (autoSaveEntry) {
        text += "],\n\"autoSave\":";
        text += autoSaveEntry->GetJSON();
        text += "\n}";
    } else {
        text += "]\n}";
    }
    return text;
}

bool SerializationManager::WriteManifest() {
    std::string error;
    // The folder must exist before the file can be written, and || skips the write when it cannot
    // be made. Either step leaves its reason in `error`.
    if (!engine::EnsureDirectory(saveFolder(), &error) ||
        !engine::WriteFileAtomically(saveFolder() / kManifestFile, ManifestText(), &error)) {
        engine::Log::Error("Saved cakes: cannot write the manifest: {}", error);
        return false;
    }
    return true;
}

// The GUID is used as a path component as it stands. An empty one would give the save folder
// itself, which is why the entry's GUID is tested before cakes are written, loaded or deleted.
fs::path SerializationManager::EntryFolder(const CakeEntry& entry) const { return saveFolder() / entry.guid; }

// Compares GUIDs, not names or addresses, so a copy of an entry finds the listed one and two cakes
// may bear the same name. The auto-save is not searched.
std::shared_ptr<CakeEntry> SerializationManager::FindSaved(const CakeEntry& entry) const {
    for (const auto& saved : savedEntries)
        if (saved->guid == entry.guid) return saved;
    return nullptr;
}

// Writes the cake and its preview into the entry's folder and returns true once the cake itself is
// stored. It leaves the manifest alone; callers write that afterwards.
bool SerializationManager::WriteCakeFiles(const CakeEntry& entry, const CakeInfo& cakeInfo,
                                          const engine::Image& preview, bool createFolder) {
    if (!engine::IsGuid(entry.guid)) {
        engine::Log::Error("Saved cakes: refused to write to the folder \"{}\", which is not a GUID", entry.guid);
        return false;
    }
    const fs::path folder = EntryFolder(entry);
    std::string error;
    std::error_code ec;
    if (createFolder) {
        if (!engine::EnsureDirectory(folder, &error)) {
            engine::Log::Error("Saved cakes: cannot make the folder of \"{}\": {}", entry.name, error);
            return false;
        }
    } else if (!fs::is_directory(folder, ec)) {
        // An overwrite expects the folder of an existing cake, so a missing one counts as a
        // failure and is not made anew.
        engine::Log::Error("Saved cakes: the folder of \"{}\" is gone", entry.name);
        return false;
    }
    // The new picture waits beside the old one until the cake itself is written, so a failed
    // write leaves the earlier cake with its own picture.
    fs::path staged = folder / kPreviewFile;
    staged += ".next";
    if (!preview.empty()) {
        const auto png = engine::EncodePng(preview);
        if (png.empty() || !engine::WriteFileAtomically(staged, png, &error)) {
            engine::Log::Error("Saved cakes: cannot write the preview of \"{}\": {}", entry.name,
                               png.empty() ? "the picture cannot be encoded" : error);
            fs::remove(staged, ec);
            return false;
        }
    }
    if (!engine::WriteFileAtomically(folder / kCakeFile, cakeInfo.GetJSON(), &error)) {
        engine::Log::Error("Saved cakes: cannot write the cake \"{}\": {}", entry.name, error);
        fs::remove(staged, ec);
        return false;
    }
    if (preview.empty()) {
        // No picture: an older one would show another cake.
        fs::remove(folder / kPreviewFile, ec);
        return true;
    }
    // The cake is already in place here, so a preview that cannot follow is logged but does not
    // fail the save. Both pictures are then removed, since the old one would show the previous
    // cake.
    fs::rename(staged, folder / kPreviewFile, ec);
    if (ec) {
        engine::Log::Error("Saved cakes: cannot put the preview of \"{}\" in place: {}", entry.name, ec.message());
        fs::remove(staged, ec);
        fs::remove(folder / kPreviewFile, ec);
    }
    return true;
}

std::shared_ptr<CakeEntry> SerializationManager::SaveCake(const CakeInfo& cakeInfo, const engine::Image& preview,
                                                          const std::string& name) {
    auto entry = std::make_shared<CakeEntry>(name);
    if (WriteCakeFiles(*entry, cakeInfo, preview, true)) {
        // The entry must be in the list before WriteManifest, which builds its text from
        // savedEntries. If that write fails, pop_back takes out exactly this entry and the new
        // folder is removed below.
        savedEntries.push_back(entry);
        if (WriteManifest()) return entry;
        savedEntries.pop_back();
    }
    RemoveUnlistedFolder(*entry);
    return nullptr;
}

bool SerializationManager::OverwriteEntry(const CakeEntry& entry, const CakeInfo& cakeInfo,
                                          const engine::Image& preview) {
    auto saved = FindSaved(entry);
    // Only entries in savedEntries can be overwritten; the auto-save has its own method.
    if (!saved) return false;
    const engine::DateTime before = saved->creationTime;
    // Changed before the writes, because the manifest text is built from the entry. The earlier
    // time is put back if either write fails.
    saved->creationTime = CakeEntry::Now();
    if (WriteCakeFiles(*saved, cakeInfo, preview, false) && WriteManifest()) return true;
    saved->creationTime = before;
    return false;
}

bool SerializationManager::SaveCakeAsAuto(const CakeInfo& cakeInfo, const engine::Image& preview) {
    // Tells a first auto-save from a later one, as the two are undone differently: a first one
    // loses its folder and entry, while a later one keeps both and gets its earlier time back.
    const bool made = !autoSaveEntry;
    if (made) autoSaveEntry = std::make_shared<CakeEntry>(kAutoSaveName);
    const engine::DateTime before = autoSaveEntry->creationTime;
    autoSaveEntry->creationTime = CakeEntry::Now();
    // Passing true for createFolder lets a later auto-save make its folder again if it has gone
    // missing.
    if (WriteCakeFiles(*autoSaveEntry, cakeInfo, preview, true) && WriteManifest()) return true;
    if (made) {
        RemoveUnlistedFolder(*autoSaveEntry);
        autoSaveEntry.reset();
    } else {
        autoSaveEntry->creationTime = before;
    }
    return false;
}

void SerializationManager::RemoveUnlistedFolder(const CakeEntry& entry) {
    // A save that failed leaves no folder that no entry names.
    std::error_code ec;
    fs::remove_all(EntryFolder(entry), ec);
}

std::shared_ptr<CakeEntry> SerializationManager::SaveCake(const CakeInfo& cakeInfo,
                                                          const std::shared_ptr<engine::Texture>& preview,
                                                          const std::string& name) {
    return SaveCake(cakeInfo, PictureOf(preview), name);
}

bool SerializationManager::OverwriteEntry(const CakeEntry& entry, const CakeInfo& cakeInfo,
                                          const std::shared_ptr<engine::Texture>& preview) {
    return OverwriteEntry(entry, cakeInfo, PictureOf(preview));
}

bool SerializationManager::SaveCakeAsAuto(const CakeInfo& cakeInfo, const std::shared_ptr<engine::Texture>& preview) {
    return SaveCakeAsAuto(cakeInfo, PictureOf(preview));
}

// Returns true when the entry was listed and its folder is gone, whether removed here or absent
// before. A folder that no entry lists is removed too, but the result is then false.
bool SerializationManager::DeleteEntry(const CakeEntry& entry) {
    bool listed = false;
    for (std::size_t i = 0; i < savedEntries.size(); ++i) {
        if (savedEntries[i]->guid != entry.guid) continue;
        auto removed = savedEntries[i];
        savedEntries.erase(savedEntries.begin() + static_cast<std::ptrdiff_t>(i));
        if (!WriteManifest()) {
            // Put back at the same index, so a failed delete leaves the order of the list as it
            // was.
            savedEntries.insert(savedEntries.begin() + static_cast<std::ptrdiff_t>(i), removed);
            return false;
        }
        listed = true;
        break;
    }
    if (!listed && autoSaveEntry && autoSaveEntry->guid == entry.guid) {
        auto removed = autoSaveEntry;
        autoSaveEntry.reset();
        if (!WriteManifest()) {
            autoSaveEntry = removed;
            return false;
        }
        listed = true;
    }
    // An empty GUID would make the path below the save folder itself, and remove_all would take
    // every cake with it.
    if (!engine::IsGuid(entry.guid)) return listed;
    const fs::path folder = EntryFolder(entry);
    std::error_code ec;
    if (!fs::exists(folder, ec)) return listed;
    fs::remove_all(folder, ec);
    // The entry has already left the manifest at this point, so false here means that files were
    // left behind, not that the cake is still listed.
    if (ec) {
        engine::Log::Error("Saved cakes: cannot remove the folder of \"{}\": {}", entry.name, ec.message());
        return false;
    }
    return listed;
}

bool SerializationManager::RenameEntry(const CakeEntry& entry, const std::string& newName) {
    std::shared_ptr<CakeEntry> target = FindSaved(entry);
    // Unlike an overwrite, a rename also accepts the auto-save.
    if (!target && autoSaveEntry && autoSaveEntry->guid == entry.guid) target = autoSaveEntry;
    if (!target) return false;
    const std::string before = target->name;
    // Only the manifest changes, because the folder is named by the GUID and not by the cake's
    // name.
    target->name = newName;
    if (WriteManifest()) return true;
    target->name = before;
    return false;
}

bool SerializationManager::LoadPreview(const CakeEntry& entry, engine::Image& out) const {
    if (!engine::IsGuid(entry.guid)) return false;
    const fs::path path = EntryFolder(entry) / kPreviewFile;
    std::error_code ec;
    // A cake saved without a picture has no such file, so this case returns false without a log
    // line. A file that exists but cannot be read or decoded is logged.
    if (!fs::is_regular_file(path, ec)) return false;
    const auto bytes = engine::ReadFileBytes(path);
    std::string error;
    if (!bytes || !engine::DecodePng(*bytes, out, &error)) {
        engine::Log::Warning("Saved cakes: the preview of \"{}\" cannot be read {}", entry.name, error);
        return false;
    }
    return true;
}

// Returns null for every failure. A missing file is silent, while one that cannot be read or
// parsed is logged with its reason.
std::shared_ptr<CakeInfo> SerializationManager::LoadCake(const CakeEntry& entry) const {
    if (!engine::IsGuid(entry.guid)) return nullptr;
    const fs::path path = EntryFolder(entry) / kCakeFile;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;
    std::string error;
    const auto text = engine::ReadFileText(path, &error);
    if (!text) {
        engine::Log::Error("Saved cakes: cannot read the cake \"{}\": {}", entry.name, error);
        return nullptr;
    }
    auto cake = CakeInfo::FromJSON(*text, &error);
    if (!cake) {
        engine::Log::Error("Saved cakes: the cake \"{}\" is not readable: {}", entry.name, error);
        return nullptr;
    }
    // A file can parse correctly and still hold no tiers; it is refused here, so callers that get
    // a cake can count on at least one layer.
    if (cake->layerInfos.empty()) {
        engine::Log::Error("Saved cakes: the cake \"{}\" has no tiers", entry.name);
        return nullptr;
    }
    return cake;
}
