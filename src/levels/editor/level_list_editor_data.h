#pragma once
// The data of the level-list editor: every shipped level with where it was
// loaded and where the developer has put it, every episode's slots, and
// Apply, which moves each moved level's cake and previews into the folders
// of its new slot and rewrites the catalogue file.
//
// Apply is all or nothing: it runs only while every slot holds exactly one
// level, copies every source into a fresh private staging folder before it
// overwrites anything, and on any failure logs it, keeps the staging folder
// and leaves the catalogue unwritten. After a successful Apply the new places
// are the starting places.
//
// Plain data and files; the editor screen's rows and tiles change it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/episode_info.h"

namespace engine {
class JsonNode;
}

namespace LevelListEditor {

struct LevelListEditorLevelPosition {
    std::string episodePath;
    std::string levelId;  // 1-based slot number as text

    bool empty() const { return episodePath.empty() && levelId.empty(); }
    bool operator==(const LevelListEditorLevelPosition&) const = default;
    std::string ToString() const { return episodePath + "_" + levelId; }
};

struct LevelListEditorLevelData {
    std::string episodePath;  // where its files are
    std::shared_ptr<LevelInfo> levelInfo;
    LevelListEditorLevelPosition initialPosition;
    LevelListEditorLevelPosition targetPosition;
    bool moved() const { return !(targetPosition == initialPosition); }
};

struct LevelListEditorEpisodeData {
    std::shared_ptr<EpisodeInfo> episodeInfo;
    std::vector<std::shared_ptr<LevelListEditorLevelData>> levels;  // one per slot; null when empty
    int Length() const { return static_cast<int>(levels.size()); }
};

// Where Apply reads and writes: the cake folders, the preview pictures and the catalogue file.
struct LevelListEditorFolders {
    std::filesystem::path cakes;     // <cakes>/<episode path>/<level id>/cake.json
    std::filesystem::path previews;  // <previews>/<episode path>/<level id>/preview.png, preview_bw.png
    std::filesystem::path catalogue;
    // A data folder's "Resources" and "Predeploy" trees.
    static LevelListEditorFolders InDataFolder(const std::filesystem::path& dataDir);
    // The game's own source tree: it keeps no preview pictures (the content build renders
    // them from the cakes), so only the cakes and the catalogue move.
    static LevelListEditorFolders InSourceTree(const std::filesystem::path& resources);
};

class LevelListEditorData {
  public:
    // Reads the shipped levels file.
    void Load(const engine::JsonNode& levelsFile);

    std::vector<LevelListEditorEpisodeData>& episodeDatas() { return episodeDatas_; }
    const std::vector<std::shared_ptr<LevelListEditorLevelData>>& levelDatas() const { return levelDatas_; }
    LevelListEditorEpisodeData* FindEpisode(const std::string& path);

    // Puts `level` into a slot (1-based `slot`), or parks it when `path` is empty.
    void Place(const std::shared_ptr<LevelListEditorLevelData>& level, const std::string& path, int slot);
    // Two tiles exchange their slots.
    void Swap(const std::shared_ptr<LevelListEditorLevelData>& a, const std::shared_ptr<LevelListEditorLevelData>& b);

    // Some level is not where it was loaded.
    bool isDirty() const;
    // Every slot holds exactly one level and none is parked; `why` says what is wrong.
    bool CanApply(std::string* why = nullptr) const;
    // Moves the files under `dataDir` ("Resources/HCLevels" and "Predeploy/HCLevels") and writes the catalogue.
    bool Apply(const std::filesystem::path& dataDir, std::string* error = nullptr);
    // The same with the folders given; an empty preview folder moves no pictures.
    bool Apply(const LevelListEditorFolders& folders, std::string* error = nullptr);
    // The catalogue file's text.
    std::string SaveDataText() const;
    // Where the last Apply staged its files (kept when it failed).
    const std::filesystem::path& stagingFolder() const { return staging_; }

    static constexpr const char* kStagingName = "RelocateTempFolder";
    static const std::vector<std::string> kPreviewFiles;

  private:
    std::vector<LevelListEditorEpisodeData> episodeDatas_;
    std::vector<std::shared_ptr<LevelListEditorLevelData>> levelDatas_;
    std::filesystem::path staging_;
};

}  // namespace LevelListEditor
