#pragma once
// PlayerRecord: what the level catalogue and the progress store read and
// change in the player's preferences record — the score, and the settings
// that choose the order of the level list. The record itself (and its
// storage) belongs to the application; it hands itself over with Set(), and
// until it does a plain in-memory record with the shipped defaults serves,
// which is also what the tests use.
#include <memory>
#include <string>

class PlayerRecord {
  public:
    virtual ~PlayerRecord() = default;

    // The player's score; a new player starts at 1.
    virtual float score() const = 0;
    virtual void SetScore(float score) = 0;

    // How many episodes at the head of the levels file keep file order, from remote configuration.
    virtual int episodeSortCount() const = 0;
    virtual bool overrideEpisodeSort() const = 0;
    virtual void SetOverrideEpisodeSort(bool value) = 0;
    virtual int customEpisodeSortCount() const = 0;
    virtual void SetCustomEpisodeSortCount(int value) = 0;

    // The named episode order, from remote configuration.
    virtual std::string levelListVariant() const = 0;
    virtual bool overrideLevelListVariant() const = 0;
    virtual void SetOverrideLevelListVariant(bool value) = 0;
    virtual std::string customLevelListVariant() const = 0;
    virtual void SetCustomLevelListVariant(std::string value) = 0;

    // A developer switch that lists hidden episodes too.
    virtual bool showHiddenEpisodes() const = 0;

    // The record in use; never null.
    static PlayerRecord& Current();
    // Installs `record` (null brings back the in-memory one).
    static void Set(std::shared_ptr<PlayerRecord> record);
};

// The in-memory record: shipped defaults, nothing stored.
class MemoryPlayerRecord : public PlayerRecord {
  public:
    static constexpr float kStartScore = 1.f;
    static constexpr int kDefaultEpisodeSortCount = 2;

    float scoreValue = kStartScore;
    int episodeSort = kDefaultEpisodeSortCount;
    bool episodeSortOverridden = false;
    int customEpisodeSort = kDefaultEpisodeSortCount;
    std::string variant = "Default";
    bool variantOverridden = false;
    std::string customVariant = "Default";
    bool hiddenShown = false;

    float score() const override { return scoreValue; }
    void SetScore(float score) override { scoreValue = score; }
    int episodeSortCount() const override { return episodeSort; }
    bool overrideEpisodeSort() const override { return episodeSortOverridden; }
    void SetOverrideEpisodeSort(bool value) override { episodeSortOverridden = value; }
    int customEpisodeSortCount() const override { return customEpisodeSort; }
    void SetCustomEpisodeSortCount(int value) override { customEpisodeSort = value; }
    std::string levelListVariant() const override { return variant; }
    bool overrideLevelListVariant() const override { return variantOverridden; }
    void SetOverrideLevelListVariant(bool value) override { variantOverridden = value; }
    std::string customLevelListVariant() const override { return customVariant; }
    void SetCustomLevelListVariant(std::string value) override { customVariant = std::move(value); }
    bool showHiddenEpisodes() const override { return hiddenShown; }
};
