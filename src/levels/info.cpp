/*
 * Sorts the episodes of the levels resource into a released and an unreleased list, both held in
 * one process-wide state. The accessors build the lists on first use; Init can be called again to
 * rebuild them, and ends by scheduling notifications from the new unreleased list. Clock,
 * first-run date, resources, texts and notifier are replaceable functions or objects in the same
 * state, so they must be set before the first access to affect the first build. Player settings
 * are read inside Init, so a changed setting shows only after another Init.
 */
#include "levels/info.h"

#include <algorithm>
#include <deque>

#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/text/format.h"
#include "engine/text/unicode.h"
#include "levels/lobby_texts.h"
#include "levels/player_record.h"

namespace {

struct State {
    bool built = false;
    Info::EpisodeList episodes;
    Info::EpisodeList unreleased;
    std::vector<std::string> shippedPaths;  // every episode of the levels file
    // Unset means not read yet; an empty vector means the read gave nothing and is not tried
    // again.
    std::optional<std::vector<LevelListVariant>> variants;
    Info::ResourceReader reader;
    Info::DateSource now;
    Info::DateSource firstRun;
    Info::TextLookup text;
    std::shared_ptr<ChapterNotifier> notifier;
};

State& S() {
    static State state;
    return state;
}

std::optional<engine::JsonNode> ReadResource(std::string_view path) {
    // An installed reader replaces the engine's resources entirely: when it returns nothing, there
    // is no second try.
    if (S().reader) return S().reader(path);
    return engine::Resources().LoadJson(path);
}

std::string Text(std::string_view key) { return S().text ? S().text(key) : LobbyTexts::Get(key); }

void EnsureBuilt() {
    if (!S().built) Info::Init();
}

}  // namespace

// The reference stays good across a rebuild, but Init and Reset replace the contents, so don't
// keep iterators or run either one while looping over it.
const Info::EpisodeList& Info::episodes() {
    EnsureBuilt();
    return S().episodes;
}

const Info::EpisodeList& Info::unreleased() {
    EnsureBuilt();
    return S().unreleased;
}

bool Info::Ships(std::string_view path) {
    EnsureBuilt();
    const auto& paths = S().shippedPaths;
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

const std::vector<LevelListVariant>& Info::listVariants() {
    auto& variants = S().variants;
    if (!variants) {
        // Filled before the read, so a missing resource is remembered as an empty list and the
        // warning isn't repeated on each call.
        variants.emplace();
        if (auto root = ReadResource(kListVariantsResource)) {
            for (const auto& item : (*root)["lists"].items()) variants->emplace_back(item);
        } else {
            engine::Log::Warning("Info: no level list variants in {}", kListVariantsResource);
        }
    }
    return *variants;
}

int Info::episodeSort() {
    const auto& player = PlayerRecord::Current();
    return player.overrideEpisodeSort() ? player.customEpisodeSortCount() : player.episodeSortCount();
}

std::string Info::levelListVariant() {
    const auto& player = PlayerRecord::Current();
    return player.overrideLevelListVariant() ? player.customLevelListVariant() : player.levelListVariant();
}

// The pointer leads into the cached variants and dangles after Reset. Null makes Init fall back to
// the episodeSort() count.
const LevelListVariant* Info::currentVariant() {
    const std::string name = levelListVariant();
    for (const auto& variant : listVariants())
        if (variant.name == name) return &variant;
    return nullptr;
}

void Info::Init() {
    auto& state = S();
    // Set first because ScheduleNotifications below calls unreleased(), which would otherwise
    // start Init again without end.
    state.built = true;
    const auto root = ReadResource(kLevelsResource);
    if (!root) engine::Log::Error("Info: the level catalogue {} is missing or unreadable", kLevelsResource);
    const engine::DateTime now = Now();
    const engine::DateTime firstRun = FirstRun();
    const LevelListVariant* variant = currentVariant();
    const int headCount = episodeSort();
    const bool showHidden = PlayerRecord::Current().showHiddenEpisodes();

    // The two front-inserted lists come out newest first.
    std::deque<std::shared_ptr<EpisodeInfo>> releasedAfterFirstRun, releasedBeforeFirstRun;
    EpisodeList variantList, head, undated, unreleasedList;
    const engine::JsonNode empty;
    const auto& items = root ? (*root)["episodes"].items() : empty.items();
    state.shippedPaths.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto episode = std::make_shared<EpisodeInfo>(items[i]);
        // The file position is taken before hidden episodes are skipped, so hiding one leaves a
        // gap instead of shifting the positions that saved progress refers to.
        episode->listIndex = static_cast<std::int32_t>(i);
        state.shippedPaths.push_back(episode->path);
        if (episode->hidden && !showHidden) continue;
        if (variant) {
            // An episode chosen by the variant, or by the head count below, is listed whatever its
            // date, so it never reaches the unreleased list or its notifications.
            if (variant->Contains(*episode)) {
                variantList.push_back(std::move(episode));
                continue;
            }
        } else if (static_cast<int>(i) < headCount) {
            head.push_back(std::move(episode));
            continue;
        }
        // With a first run on 10 May and now on 20 May, episodes dated 1, 5, 12, 15 and 25 May in
        // file order are listed as 15, 12, 5, 1, and the 25th is unreleased.
        if (!episode->isDated()) {
            undated.push_back(std::move(episode));
        } else if (episode->date < firstRun) {
            releasedBeforeFirstRun.push_front(std::move(episode));
        } else if (episode->date < now) {
            releasedAfterFirstRun.push_front(std::move(episode));
        } else {
            unreleasedList.push_back(std::move(episode));
        }
    }
    // By the full date, ties in file order: whole days would be no ordering at all.
    std::stable_sort(unreleasedList.begin(), unreleasedList.end(),
                     [](const auto& a, const auto& b) { return a->date < b->date; });
    if (variant) {
        std::stable_sort(variantList.begin(), variantList.end(),
                         [variant](const auto& a, const auto& b) { return variant->Compare(*a, *b) < 0; });
    }
    // Either variantList or head is empty here, since the loop fills one or the other depending on
    // whether there is a variant.
    EpisodeList list;
    list.insert(list.end(), releasedAfterFirstRun.begin(), releasedAfterFirstRun.end());
    list.insert(list.end(), variantList.begin(), variantList.end());
    list.insert(list.end(), head.begin(), head.end());
    list.insert(list.end(), releasedBeforeFirstRun.begin(), releasedBeforeFirstRun.end());
    list.insert(list.end(), undated.begin(), undated.end());
    state.episodes = std::move(list);
    state.unreleased = std::move(unreleasedList);
    // Must follow the assignments above, because it reads the new list back through unreleased().
    ScheduleNotifications();
}

std::shared_ptr<EpisodeInfo> Info::GetUnreleasedEpisodeOrNull() {
    const auto now = Now();
    // Entries can have come due since the last build, so those are passed over.
    for (const auto& episode : unreleased())
        if (episode->date > now) return episode;
    return nullptr;
}

// Looking at the front is enough because the list is sorted by date. It stays true until Init
// moves the episode out.
bool Info::HasNewRelease() {
    const auto& list = unreleased();
    return !list.empty() && list.front()->date <= Now();
}

void Info::ScheduleNotifications() {
    // Clears the earlier ones first, so an episode that is no longer among the next releases
    // doesn't keep its notification.
    if (S().notifier) S().notifier->RemoveNotificationsByPrefix(notificationPrefix);
    SetNotifications(false);
}

void Info::SetNotifications(bool fireImmediately) {
    const auto now = Now();
    const auto& list = unreleased();
    const std::size_t count = std::min<std::size_t>(list.size(), kScheduledReleaseCount);
    for (std::size_t i = 0; i < count; ++i) SendNotification(*list[i], fireImmediately, now);
}

void Info::SetAllNotificationsImmediately() {
    const auto now = Now();
    for (const auto& episode : unreleased()) SendNotification(*episode, true, now);
}

// For a release on 10 May scheduled on 3 May at 18:30, the fire time is midnight of 11 May plus
// 66600 seconds, so 11 May at 18:30.
void Info::SendNotification(const EpisodeInfo& episode, bool fireImmediately, engine::DateTime now) {
    if (!S().notifier) return;
    ChapterNotification n;
    n.id = std::string(notificationPrefix) + episode.path;
    const std::string title = episode.title.ToString();
    try {
        // The emoji field is itself a pattern around the upper-case title: "* {0} *" with "Tea"
        // gives "* TEA *". The message below uses the plain title. A pattern that throws loses
        // only this notification, and the caller's loop goes on.
        const std::string decorated =
            engine::Format(episode.emoji.empty() ? std::string("{0}") : episode.emoji, engine::ToUpper(title));
        n.title = engine::Format(Text("Notification_Title"), decorated);
        n.text = engine::Format(Text("Notification_DefaultMessage"), title);
    } catch (const std::exception& e) {
        engine::Log::Error("Info: the notification of episode {} has a broken text: {}", episode.path, e.what());
        return;
    }
    n.largeIcon = "large_heart2";
    n.smallIcon = "small_candles2";
    n.bigTextStyle = true;
    n.data = "{\"episode\":\"" + engine::JsonEscape(episode.path) + "\"}";
    // The day after the release, at the current time of day.
    n.fireTime = fireImmediately ? now
                                 : episode.date.AddDays(1).date().AddSeconds(now.SecondsSince(now.date()));
    S().notifier->Send(n);
}

// Setters don't rebuild anything. Passing an empty function brings the default back, and a new
// reader affects cached variants only after Reset.
void Info::SetResourceReader(ResourceReader reader) { S().reader = std::move(reader); }
void Info::SetNow(DateSource now) { S().now = std::move(now); }
void Info::SetFirstRun(DateSource firstRun) { S().firstRun = std::move(firstRun); }
void Info::SetTextLookup(TextLookup lookup) { S().text = std::move(lookup); }
void Info::SetNotifier(std::shared_ptr<ChapterNotifier> notifier) { S().notifier = std::move(notifier); }

engine::DateTime Info::Now() { return S().now ? S().now() : engine::DateTime::Now(engine::Time()); }
engine::DateTime Info::FirstRun() { return S().firstRun ? S().firstRun() : engine::DateTime::Min(); }

// The installed functions and the notifier are kept, and notifications already handed over are not
// withdrawn.
void Info::Reset() {
    auto& state = S();
    state.built = false;
    state.episodes.clear();
    state.unreleased.clear();
    state.shippedPaths.clear();
    state.variants.reset();
}
