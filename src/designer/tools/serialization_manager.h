#pragma once
// SerializationManager: the device's store of saved cakes. Each saved cake is
// a folder named by its GUID under the data folder's "SavedCakes", holding
// cake.json and preview.png; manifest.json lists the named cakes in the order
// they were added, plus the level designer's autosave slot.
//
// Every write goes to a temporary file that is renamed over the old one, so a
// failed save keeps the earlier copy; every operation that writes says whether
// it succeeded, and the callers tell the user. Only entries whose folder name
// is a GUID are read from the manifest, so nothing outside a cake's own
// folder is ever written or removed. A manifest that cannot be read is moved
// aside under a new name and the store starts empty.
//
// One per process, made on first use; main thread only; every call finishes
// its file work before it returns.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/tools/cake_auto_save_settings.h"
#include "designer/tools/cake_entry.h"

class CakeInfo;
namespace engine {
struct Image;
class Texture;
}

class SerializationManager {
  public:
    static constexpr const char* kFolderName = "SavedCakes";
    static constexpr const char* kManifestFile = "manifest.json";
    static constexpr const char* kCakeFile = "cake.json";
    static constexpr const char* kPreviewFile = "preview.png";
    static constexpr const char* kAutoSaveName = CakeEntry::kAutoSaveName;

    // The store, made (and its manifest read) on first use.
    static SerializationManager& instance();
    static void Init();
    // Forgets the store, so the next use reads the manifest again (a changed data folder).
    static void Reset();
    static void ResetForTests() { Reset(); }
    // The data folder + "/SavedCakes".
    static std::filesystem::path saveFolder();

    // The named cakes, oldest added first.
    std::vector<std::shared_ptr<CakeEntry>> GetSavedEntries() const { return savedEntries; }
    std::shared_ptr<CakeEntry> GetAutoSave() const { return autoSaveEntry; }

    // Adds a new entry; the entry, or null when the cake could not be stored (nothing is listed then).
    std::shared_ptr<CakeEntry> SaveCake(const CakeInfo& cakeInfo, const engine::Image& preview, const std::string& name);
    // Rewrites the picture and the cake of a named entry; false for the autosave slot, an unknown
    // entry or a failed write (the earlier files stay whole).
    bool OverwriteEntry(const CakeEntry& entry, const CakeInfo& cakeInfo, const engine::Image& preview);
    // Writes the autosave slot, making it when there is none.
    bool SaveCakeAsAuto(const CakeInfo& cakeInfo, const engine::Image& preview);
    // The same with a picture the GPU side holds (its pixels kept); a null picture stores none.
    std::shared_ptr<CakeEntry> SaveCake(const CakeInfo& cakeInfo, const std::shared_ptr<engine::Texture>& preview,
                                        const std::string& name);
    bool OverwriteEntry(const CakeEntry& entry, const CakeInfo& cakeInfo,
                        const std::shared_ptr<engine::Texture>& preview);
    bool SaveCakeAsAuto(const CakeInfo& cakeInfo, const std::shared_ptr<engine::Texture>& preview);
    // Removes a named entry or the autosave slot, and its folder.
    bool DeleteEntry(const CakeEntry& entry);
    // Stores the new name as it stands.
    bool RenameEntry(const CakeEntry& entry, const std::string& newName);

    // False when the picture is missing or not a PNG.
    bool LoadPreview(const CakeEntry& entry, engine::Image& out) const;
    // Null when cake.json is missing or cannot be read as a cake.
    std::shared_ptr<CakeInfo> LoadCake(const CakeEntry& entry) const;

    // The manifest text for the current entries.
    std::string ManifestText() const;

  private:
    SerializationManager();
    void ReadManifest();
    // Gives every entry a folder of its own; true when an entry changed.
    bool SeparateSharedFolders();
    void RemoveUnlistedFolder(const CakeEntry& entry);
    bool WriteManifest();
    bool WriteCakeFiles(const CakeEntry& entry, const CakeInfo& cakeInfo, const engine::Image& preview,
                        bool createFolder);
    std::filesystem::path EntryFolder(const CakeEntry& entry) const;
    std::shared_ptr<CakeEntry> FindSaved(const CakeEntry& entry) const;

    std::vector<std::shared_ptr<CakeEntry>> savedEntries;
    std::shared_ptr<CakeEntry> autoSaveEntry;
};
