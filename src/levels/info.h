#pragma once
// Info: the shipped level catalogue. It reads "HCLevels/levels" and
// "HCLevels/listVariants", splits the episodes into the released ones, in
// the order the level list shows them, and the unreleased ones, in release
// order, and schedules the new-chapter notifications that announce the next
// releases.
//
// Static, main thread only. Every Init makes new records; whoever still
// holds records of an earlier build keeps them (shared pointers), and they
// are not updated. Progress refers to episodes by their position in the
// levels file (`listIndex`), so shipped episodes keep their place and new
// ones are appended.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json_node.h"
#include "engine/text/date_time.h"
#include "levels/episode_info.h"

// One new-chapter notification as the catalogue asks for it; the notification store sends it.
struct ChapterNotification {
    std::string id;  // "new_chapter_" + path
    std::string title;
    std::string text;
    std::string largeIcon;
    std::string smallIcon;
    bool bigTextStyle = true;
    std::string data;  // {"episode":"<path>"}
    engine::DateTime fireTime;
};

// Where the catalogue's notifications go: the game's notification store.
class ChapterNotifier {
  public:
    virtual ~ChapterNotifier() = default;
    virtual void RemoveNotificationsByPrefix(std::string_view prefix) = 0;
    virtual void Send(const ChapterNotification& notification) = 0;
};

class Info {
  public:
    using EpisodeList = std::vector<std::shared_ptr<EpisodeInfo>>;
    static constexpr const char* kLevelsResource = "HCLevels/levels";
    static constexpr const char* kListVariantsResource = "HCLevels/listVariants";
    static constexpr const char* notificationPrefix = "new_chapter_";
    static constexpr int kScheduledReleaseCount = 3;

    // Released episodes in list order; built on first use.
    static const EpisodeList& episodes();
    // Episodes whose release has not come, earliest first; built on first use.
    static const EpisodeList& unreleased();
    // Read on first use and kept for the process.
    static const std::vector<LevelListVariant>& listVariants();
    // Whether the levels file lists an episode with this path, released or not, hidden or not.
    static bool Ships(std::string_view path);

    static int episodeSort();
    static std::string levelListVariant();
    // The variant named `levelListVariant()` (exact match), or null.
    static const LevelListVariant* currentVariant();

    // Builds both lists again from the levels file, then schedules the notifications.
    static void Init();
    static std::shared_ptr<EpisodeInfo> GetUnreleasedEpisodeOrNull();
    static bool HasNewRelease();

    static void ScheduleNotifications();
    static void SetNotifications(bool fireImmediately);
    static void SetAllNotificationsImmediately();

    // Seams to the rest of the game. Each has a working default: the shipped
    // resources, the engine's clock, no install date (every release counts as
    // after it), the lobby's texts, and no notifier.
    using ResourceReader = std::function<std::optional<engine::JsonNode>(std::string_view path)>;
    using DateSource = std::function<engine::DateTime()>;
    using TextLookup = std::function<std::string(std::string_view key)>;
    static void SetResourceReader(ResourceReader reader);
    static void SetNow(DateSource now);
    static void SetFirstRun(DateSource firstRun);
    static void SetTextLookup(TextLookup lookup);
    static void SetNotifier(std::shared_ptr<ChapterNotifier> notifier);
    static engine::DateTime Now();
    static engine::DateTime FirstRun();
    // Forgets both lists and the variants, so the next use reads the resources again.
    static void Reset();

  private:
    static void SendNotification(const EpisodeInfo& episode, bool fireImmediately, engine::DateTime now);
};
