#pragma once
// GameData: the player's progress over the whole level list, and where it is
// kept. It holds one EpisodeProfile per released episode, the current level,
// and writes everything to the preferences store as it changes:
//   - four range lists of catalogue positions ("GameData.Completed",
//     "GameData.Favorites", "GameData.Collapsed", "GameData.MarkedNew");
//   - the level-by-level progress of at most 30 partially played episodes,
//     one key each ("GameData.Episode_" + path);
//   - a small record with the current level and the bookkeeping
//     ("Profile.GameData"), written on every DataChanged.
// A completed episode needs nothing but its flag. When a 31st episode becomes
// partially played the oldest is settled: completed when more than half of
// it is done, reset otherwise, and the score corrected by the difference.
//
// One store per process, made at start-up by Load(); main thread only.
// Every FillData makes new profiles: holders of old ones keep them alive, and
// look their level up again by path and index (FindLevel) when they need the
// live one. A record that is damaged or of a newer format is never written
// over.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/range_list.h"
#include "engine/core/event.h"
#include "levels/info.h"

namespace engine {
class JsonNode;
class Preferences;
}  // namespace engine
class EpisodeProfile;
class LevelProfile;

enum class DataReadResult { Success = 0, ReadError = 1, VersionOutdated = 2 };

class GameData {
  public:
    static constexpr const char* RECORD_KEY = "Profile.GameData";
    static constexpr const char* COMPLETED_LIST_KEY = "GameData.Completed";
    static constexpr const char* FAVORITES_LIST_KEY = "GameData.Favorites";
    static constexpr const char* COLLAPSED_LIST_KEY = "GameData.Collapsed";
    static constexpr const char* MARKEDNEW_LIST_KEY = "GameData.MarkedNew";
    static constexpr const char* PARTIALLY_COMPLETED_EPISODE_PREFIX = "GameData.Episode_";
    static constexpr int PARTIALLY_COMPLETED_EPISODES_MAX_COUNT = 30;
    static constexpr int CURRENT_FORMAT_VERSION = 2;
    static constexpr int kMaxLogEntries = 300;

    enum class EpisodeListOperation { Add = 0, Update = 1, Remove = 2 };
    struct EpisodeListLogEntry {
        std::string path;
        EpisodeListOperation operation = EpisodeListOperation::Add;
        int count = 0;  // partially played episodes after the operation
        bool Same(const EpisodeListLogEntry& other) const {
            return path == other.path && operation == other.operation && count == other.count;
        }
    };
    using Episodes = std::vector<std::shared_ptr<EpisodeProfile>>;

    // The empty store, its range lists read from their keys.
    explicit GameData(engine::Preferences& prefs);
    // A new player's store over `infos`.
    GameData(engine::Preferences& prefs, const Info::EpisodeList& infos);
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    struct LoadResult {
        DataReadResult result = DataReadResult::Success;
        std::shared_ptr<GameData> data;  // null unless Success
    };
    // Reads the stored progress (or starts a new one), converts an old record,
    // and attaches the saving of the record to DataChanged.
    static LoadResult Load(engine::Preferences& prefs, const Info::EpisodeList& infos);
    // The process's store: the one Load() made last, while its owner keeps it.
    static std::shared_ptr<GameData> current();
    // After a new release: rebuilds the profiles, keeps the current level by path and index.
    void Refresh(const Info::EpisodeList& infos);
    // Writes the record now.
    void Save();

    std::string ToJSONString() const;
    // Overwrites the fields whose members the stored record has.
    void ReadRecord(const engine::JsonNode& record);
    // True when the record was converted and must be saved.
    bool CheckFormatVersion(const Info::EpisodeList& infos, std::string_view json, DataReadResult& result);
    // True when the record changed and must be saved.
    bool FillData(const Info::EpisodeList& infos);
    void SubscribeOnEpisodeEvents();
    void UnsubscribeFromEpisodeEvents();

    const std::shared_ptr<LevelProfile>& currentLevel() const { return currentLevel_; }
    void SetCurrentLevel(std::shared_ptr<LevelProfile> level);
    // Logs and changes nothing when there is no such level.
    void SetCurrentLevel(int episodeIndex, int levelIndex);
    std::shared_ptr<EpisodeProfile> currentEpisode() const;
    int CurrentLevelIndex() const { return levelIndex; }
    int CurrentEpisodeIndex() const { return episodeIndex; }
    const std::string& CurrentEpisodePath() const { return episodePath; }
    const Episodes& episodes() const { return episodes_; }
    bool SetCurrentEpisodeByPath(std::string_view path);
    void GetNextLevelIndex(int& nextEpisodeIndex, int& nextLevelIndex) const;
    bool SetNextCurrentLevel();
    std::shared_ptr<LevelProfile> GetLevel(int episodeIndex, int levelIndex) const;
    bool IsLevelCompleted(int episodeIndex, int levelIndex) const;
    std::shared_ptr<EpisodeProfile> FindEpisodeByPath(std::string_view path) const;
    std::shared_ptr<EpisodeProfile> GetEpisodeByPathOrNull(std::string_view path) const { return FindEpisodeByPath(path); }
    // The live level of this store at `path` and `levelIndex`, for holders of an older one.
    std::shared_ptr<LevelProfile> FindLevel(std::string_view path, int levelIndex) const;
    std::optional<std::string> GetPathOfCurrentEpisode() const;
    // A stand-alone level for play-testing designed cakes; nothing about it is saved.
    const std::shared_ptr<LevelProfile>& testLevel();

    std::vector<std::string> GetPartialEpisodesList() const { return patriallyCompletedEpisodesPaths; }
    std::vector<EpisodeListLogEntry> GetPartialEpisodesLog() const { return episodeListLogs_; }
    void MoveCurrentEpisodeToBottomOfPartiallyCompletedList();
    void ResavePartialEpisodes();
    void RefillMarkedNewList();
    void RefillFavoritesList();
    void RefillCompletedList();
    void RefillCollapsedList();
    void MarkDirty() { DataChanged(); }
    void DebugReset();

    const Base::RangeList& episodeCompletedList() const { return completed_; }
    const Base::RangeList& episodeFavoritesList() const { return favorites_; }
    const Base::RangeList& episodeCollapsedList() const { return collapsed_; }
    const Base::RangeList& episodeMarkedNewList() const { return markedNew_; }

    // The stored record.
    int savedFormatVersion = 0;
    int levelIndex = 0;
    int episodeIndex = 0;
    std::string episodePath;
    int lastSeenEpisodeListIndex = -1;
    std::vector<std::string> patriallyCompletedEpisodesPaths;  // oldest first

    engine::Event<> DataChanged;

  private:
    using EpisodePropertyGetter = bool (*)(const EpisodeProfile&);

    static std::string EpisodeKey(std::string_view path);
    void ConvertDataFromJSON(const engine::JsonNode& data, const Info::EpisodeList& infos);
    void OnLevelChanged(LevelProfile& level);
    void OnEpisodeChanged(EpisodeProfile& episode);
    void ProcessPartialEpisodeSaving(EpisodeProfile* episode, float& score);
    void DropOldestPartialEpisode(float& score);
    void AddLog(EpisodeListLogEntry entry);
    void UpdateFlag(Base::RangeList& list, const char* key, const EpisodeProfile& episode, bool value);
    void RefillList(Base::RangeList& list, const char* key, EpisodePropertyGetter getter);
    void SaveList(const Base::RangeList& list, const char* key);
    void LoadList(Base::RangeList& list, const char* key);

    engine::Preferences& prefs_;
    Episodes episodes_;
    Base::RangeList completed_, favorites_, collapsed_, markedNew_;
    std::shared_ptr<LevelProfile> currentLevel_;
    std::shared_ptr<LevelProfile> testLevel_;
    std::vector<EpisodeListLogEntry> episodeListLogs_;
    std::vector<engine::Subscription> flagSubscriptions_;
    engine::Subscription saveSubscription_;
    // Handlers given to profiles check this, since profiles can outlive the store.
    std::shared_ptr<GameData*> self_;
};
