/*
 * Simulates a device's notification service with three lists, channels, scheduled and displayed,
 * mirrored in one JSON file. The constructor loads them, and methods that change a list save the
 * whole state again. Time passes only in Update, which must be called regularly: it first settles
 * a pending permission request, then moves due entries from scheduled to displayed or drops them.
 * Open takes an entry from the displayed list and leaves its data for TakeOpeningIntentData to
 * hand out.
 */
#include "platform/desktop/desktop_notifications.h"

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "platform/desktop/files.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Whole milliseconds since the epoch; anything finer is cut off, so a time read back by FromMillis
// can be up to a millisecond off.
std::int64_t ToMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
std::chrono::system_clock::time_point FromMillis(std::int64_t ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

// The keys here must match those in EntryFromJson, since a field it cannot find silently takes its
// fallback. Note that intentData is stored under "data".
Json ToJson(const DesktopNotifications::Entry& e) {
    const auto& n = e.notification;
    return {{"id", e.id},
            {"channel", e.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", ToMillis(n.fireTime)},
            {"style", n.style},
            {"group", n.group},
            {"groupSummary", n.groupSummary},
            {"groupAlertBehaviour", n.groupAlertBehaviour},
            {"autoCancel", n.autoCancel},
            {"usesStopwatch", n.usesStopwatch},
            {"showTimestamp", n.showTimestamp},
            {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
            {"data", n.intentData}};
}

DesktopNotifications::Entry EntryFromJson(const Json& j) {
    DesktopNotifications::Entry e;
    e.id = JsonField(j, "id", 0);
    e.channelId = JsonField(j, "channel", std::string());
    auto& n = e.notification;
    n.title = JsonField(j, "title", std::string());
    n.text = JsonField(j, "text", std::string());
    n.smallIcon = JsonField(j, "smallIcon", std::string());
    n.largeIcon = JsonField(j, "largeIcon", std::string());
    // An entry without a fire time gets the epoch, so it counts as due on the first Update.
    n.fireTime = FromMillis(JsonField(j, "fireTime", std::int64_t{0}));
    n.style = JsonField(j, "style", 0);
    n.group = JsonField(j, "group", std::string());
    n.groupSummary = JsonField(j, "groupSummary", false);
    n.groupAlertBehaviour = JsonField(j, "groupAlertBehaviour", 0);
    n.autoCancel = JsonField(j, "autoCancel", true);
    n.usesStopwatch = JsonField(j, "usesStopwatch", false);
    n.showTimestamp = JsonField(j, "showTimestamp", false);
    // The colour is taken only as an array of exactly four numbers, because get<float> throws on
    // text. Otherwise the default of Notification stays.
    if (const auto c = JsonField(j, "color", Json());
        c.is_array() && c.size() == 4 &&
        std::all_of(c.begin(), c.end(), [](const Json& v) { return v.is_number(); }))
        n.color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
    n.intentData = JsonField(j, "data", std::string());
    return e;
}

// The enums are stored as their integers, so renumbering them would change the meaning of files
// already written.
Json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int>(c.importance)},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"lockScreenVisibility", static_cast<int>(c.lockScreenVisibility)}};
}

NotificationChannel ChannelFromJson(const Json& j) {
    NotificationChannel c;
    c.id = JsonField(j, "id", std::string());
    c.name = JsonField(j, "name", std::string());
    c.description = JsonField(j, "description", std::string());
    // Clamped before the cast so that a damaged file cannot yield a value outside the enum's range
    // here: 7 becomes 3, -1 becomes 0, and a missing field gives 2.
    c.importance =
        static_cast<NotificationImportance>(std::clamp(JsonField(j, "importance", 2), 0, 3));
    c.canBypassDnd = JsonField(j, "canBypassDnd", false);
    c.canShowBadge = JsonField(j, "canShowBadge", true);
    c.enableLights = JsonField(j, "enableLights", false);
    c.enableVibration = JsonField(j, "enableVibration", true);
    c.lockScreenVisibility = static_cast<LockScreenVisibility>(
        std::clamp(JsonField(j, "lockScreenVisibility", 1), 0, 2));
    return c;
}

// Reads an array of objects with `read`. A missing key or a value that is no array gives an empty
// list, and items that are not objects are skipped, so one bad item does not cost the rest.
template <class T, class F>
std::vector<T> ReadList(const Json& json, const char* key, F read) {
    std::vector<T> list;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return list;
    for (const auto& item : *it)
        if (item.is_object()) list.push_back(read(item));
    return list;
}

}  // namespace

// The API level sets only the starting permission: 32 gives Allowed, 33 gives NotRequested. Load
// runs last, in the body, so a permission stored earlier replaces it.
DesktopNotifications::DesktopNotifications(const engine::Clock& clock, std::string dataDir,
                                           int apiLevel)
    : clock_(clock),
      path_(std::move(dataDir) + "/notifications.json"),
      permission_(apiLevel >= kPermissionApiLevel ? NotificationPermission::NotRequested
                                                  : NotificationPermission::Allowed) {
    Load();
}

void DesktopNotifications::Load() {
    const auto json = ReadJsonRecord(path_, "DesktopNotifications");
    if (!json) return;
    channels_ = ReadList<NotificationChannel>(*json, "channels", ChannelFromJson);
    scheduled_ = ReadList<Entry>(*json, "scheduled", EntryFromJson);
    displayed_ = ReadList<Entry>(*json, "displayed", EntryFromJson);
    // A pending request did not survive the last launch: the question is asked again.
    const int p = JsonField(*json, "permission", -1);
    // The range is checked on the integer before the cast. The -1 of a missing field fails it, and
    // the constructor's choice stands.
    if (p >= 0 && p <= static_cast<int>(NotificationPermission::DeniedDontAskAgain) &&
        p != static_cast<int>(NotificationPermission::RequestPending))
        permission_ = static_cast<NotificationPermission>(p);
}

void DesktopNotifications::Save() const {
    // A pending request is written as NotRequested, because permissionPending_ is not stored and
    // nothing would settle it after a restart.
    Json json = {
        {"channels", Json::array()},
        {"scheduled", Json::array()},
        {"displayed", Json::array()},
        {"permission", static_cast<int>(permission_ == NotificationPermission::RequestPending
                                            ? NotificationPermission::NotRequested
                                            : permission_)}};
    for (const auto& c : channels_) json["channels"].push_back(ToJson(c));
    for (const auto& e : scheduled_) json["scheduled"].push_back(ToJson(e));
    for (const auto& e : displayed_) json["displayed"].push_back(ToJson(e));
    // The replace handler matters: by default dump throws on invalid UTF-8, which a title or text
    // could contain.
    WriteTextFileAtomically(path_, json.dump(1, '\t', false, Json::error_handler_t::replace));
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering a known id replaces the channel and moves it to the end of the list.
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
    Save();
}

void DesktopNotifications::Schedule(int id, const Notification& notification,
                                    const std::string& channelId) {
    // Replaces a scheduled entry of the same id. One already displayed under that id stays until
    // the new one fires.
    std::erase_if(scheduled_, [&](const Entry& e) { return e.id == id; });
    scheduled_.push_back({id, channelId, notification});
    Save();
}

void DesktopNotifications::Cancel(int id) {
    // Erasing can only shrink the lists, so an equal total means that nothing matched and the file
    // need not be written.
    const auto before = scheduled_.size() + displayed_.size();
    std::erase_if(scheduled_, [&](const Entry& e) { return e.id == id; });
    std::erase_if(displayed_, [&](const Entry& e) { return e.id == id; });
    if (scheduled_.size() + displayed_.size() != before) Save();
}

void DesktopNotifications::ClearDisplayed() {
    if (displayed_.empty()) return;
    displayed_.clear();
    Save();
}

void DesktopNotifications::RequestPermission() {
    if (permission_ == NotificationPermission::Allowed ||
        permission_ == NotificationPermission::DeniedDontAskAgain)
        return;  // the system asks no more
    // The new state is visible at once through permission(), while the answer waits for Update.
    // Asking again after a plain Denied is allowed.
    permission_ = NotificationPermission::RequestPending;
    permissionPending_ = true;
}

void DesktopNotifications::Update() {
    bool changed = false;
    // Settled before the loop below, so entries due in this same update are already judged by the
    // new answer.
    if (permissionPending_) {
        permissionPending_ = false;
        // RequestPending is no answer; it is turned into Denied so that a request always ends.
        permission_ = permissionAnswer == NotificationPermission::RequestPending
                          ? NotificationPermission::Denied
                          : permissionAnswer;
        changed = true;
    }
    const auto now = clock_.Now();
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        // An entry whose time equals now is due.
        if (it->notification.fireTime > now) {
            ++it;
            continue;
        }
        // Without the permission the device drops a due notification rather than show it.
        if (permission_ == NotificationPermission::Allowed) {
            engine::Log::Info("DesktopNotifications: shown \"{}\"", it->notification.title);
            // Keeps ids unique in the displayed list: the new entry takes the place of an older
            // one with its id.
            std::erase_if(displayed_, [&](const Entry& e) { return e.id == it->id; });
            displayed_.push_back(std::move(*it));
        }
        // Erases the moved-from or dropped entry; erase returns the next one, so the iterator must
        // not be advanced as well.
        it = scheduled_.erase(it);
        changed = true;
    }
    // One write covers the whole pass, and an update in which nothing happened writes nothing.
    if (changed) Save();
}

bool DesktopNotifications::Open(int id) {
    const auto it = std::find_if(displayed_.begin(), displayed_.end(),
                                 [&](const Entry& e) { return e.id == id; });
    if (it == displayed_.end()) return false;
    // Copied before the erase below, which would invalidate the iterator. A second Open before the
    // data is taken overwrites it, and it is not saved to disk.
    openingIntent_ = it->notification.intentData;
    // Without autoCancel the entry stays displayed and can be opened again.
    if (it->notification.autoCancel) {
        displayed_.erase(it);
        Save();
    }
    return true;
}

std::optional<std::string> DesktopNotifications::TakeOpeningIntentData() {
    // Hands the data over and clears it in one step, so a second call returns nothing.
    return std::exchange(openingIntent_, std::nullopt);
}

}  // namespace platform
