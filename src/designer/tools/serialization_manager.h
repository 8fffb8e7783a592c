#pragma once
// SerializationManager: the device's store of saved cakes. Each saved cake is
// a folder named by its GUID under the data folder's "SavedCakes", holding
// "cake.json" and "preview.png"; "manifest.json" lists the named cakes in the
// order they were added, and one extra slot holds the level designer's
// autosave. One store per process, made on first use; every operation does
// its file work before it returns. Main thread only.
//
// CakeAutoSaveSettings: how many minutes the level designer waits between
// two autosaves, kept in the preferences.

#include <engine/text/date_time.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class JsonNode;
class Texture;
}  // namespace engine
class CakeInfo;

struct CakeEntry {
    static constexpr const char* kAutoSaveName = "AUTOSAVE";

    engine::DateTime creationTime;
    std::string name;
    std::string guid;

    CakeEntry() = default;
    // A new entry: a fresh GUID, made now.
    explicit CakeEntry(std::string entryName);
    explicit CakeEntry(const engine::JsonNode& node);
    // One line: {"n":name,"g":guid,"d":OLE date}.
    std::string GetJSON() const;
};

class SerializationManager {
  public:
    static SerializationManager& instance();
    static void Init();
    // For tests: forgets the store, so the next use reads the manifest again.
    static void ResetForTests();
    static std::filesystem::path saveFolder();

    std::vector<CakeEntry> GetSavedEntries() const { return savedEntries_; }
    std::optional<CakeEntry> GetAutoSave() const { return autoSaveEntry_; }

    // Each reports whether both files were written; a failure is logged.
    bool SaveCake(const CakeInfo& cakeInfo, const std::shared_ptr<engine::Texture>& preview, const std::string& name);
    bool SaveCakeAsAuto(const CakeInfo& cakeInfo, const std::shared_ptr<engine::Texture>& preview);
    // Null when the entry has no readable cake.
    std::shared_ptr<CakeInfo> LoadCake(const CakeEntry& entry) const;

  private:
    SerializationManager();
    bool WriteEntry(const CakeEntry& entry, const CakeInfo& cakeInfo,
                    const std::shared_ptr<engine::Texture>& preview) const;
    void RewriteManifest() const;
    std::string ManifestText() const;

    std::vector<CakeEntry> savedEntries_;
    std::optional<CakeEntry> autoSaveEntry_;
};

class CakeAutoSaveSettings {
  public:
    static constexpr const char* SAVE_INTERVAL_KEY = "CakeAutoSaveSettings.Interval";
    static constexpr int DEFAULT_INTERVAL = 10;  // minutes

    static int SaveInterval();
    // Ignores values of 0 or less and the value already set.
    static void SetSaveInterval(int minutes);
    static void ResetForTests() { saveInterval = -1; }

  private:
    static inline int saveInterval = -1;
};
