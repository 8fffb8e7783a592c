/*
 * Holds the seasonal skins and the index of the current one in a static state filled on first use.
 * Init reads the resource and passes it to Load, which parses each skin's conditions and then
 * restores the stored index. A skin applies when at least one of its conditions matches a local
 * time and a language; nothing here picks a skin by date, callers do that with CanApply and
 * SetSkinIndex. Only SetSkinIndex raises the change event, and only for a valid index that differs
 * from the current one.
 */
#include "app/look/ui_skin.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/look/look_prefs.h"
#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"

namespace {

struct SkinState {
    std::vector<UISkin::Skin> skins;
    int index = 0;
    bool inited = false;
    engine::Event<> changed;
};

SkinState& State() {
    static SkinState state;
    return state;
}

// The skins and the choice read from an engine's files are that engine's; the listeners stay.
void ForgetWithTheEngine() {
    look_prefs::ForgetWithTheEngine(&State(), [] {
        auto& st = State();
        st.skins.clear();
        st.index = 0;
        st.inited = false;
    });
}

// Stands in when no skins are loaded; its name still gives AssetPath a folder, "UISkin/Default/".
const UISkin::Skin kNoSkin{"Default", {}};

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> Texts(const engine::JsonNode& array) {
    std::vector<std::string> out;
    for (const auto& item : array.items()) out.push_back(item.AsString());
    return out;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080;
    // 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Integer division rounds towards zero; taking 399 off a negative year makes it round down
    // instead, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

// Both ends of the period are included. langsExcept is tested first, so a language in both lists
// is refused; an empty langsOnly admits every language not excepted.
bool UISkin::Condition::Match(LocalTime date, const std::string& lang) const {
    if (date < startDate || date > endDate) return false;
    if (Contains(langsExcept, lang)) return false;
    return langsOnly.empty() || Contains(langsOnly, lang);
}

// A skin without conditions never applies, since any_of is false on an empty list. A single
// condition with no dates and no languages always matches.
bool UISkin::Skin::CanApply(LocalTime date, const std::string& lang) const {
    return std::any_of(conditions.begin(), conditions.end(), [&](const Condition& c) { return c.Match(date, lang); });
}

UISkin::LocalTime UISkin::ParseDate(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The count n tells the forms apart, as the separator is skipped uncounted: "2023-12-20" gives
    // 3, "2023-12-20 18:30" gives 5 and "2023-12-20 18:30:15" gives 6. A character after the
    // seconds fills tail, makes it 7 and is refused.
    const int n = std::sscanf(text.c_str(), "%d-%d-%d%*[ T]%d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    const bool dateOnly = n == 3, withTime = n == 5 || n == 6;
    if ((!dateOnly && !withTime) || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59)
        throw std::invalid_argument("skins: unreadable date " + text);
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
}

UISkin::LocalTime UISkin::Now() {
    const engine::Clock& clock = engine::Time();
    const auto utc = std::chrono::duration_cast<std::chrono::seconds>(clock.Now().time_since_epoch()).count();
    // The offset is added to UTC so that the result compares directly with parsed dates: 120
    // minutes ahead adds 7200 seconds.
    return utc + static_cast<LocalTime>(clock.LocalOffsetMinutes()) * 60;
}

void UISkin::Load(const engine::JsonNode& table) {
    auto& st = State();
    ForgetWithTheEngine();
    st.skins.clear();
    for (const auto& item : table["skins"].items()) {
        Skin skin;
        skin.name = item["name"].AsString();
        for (const auto& c : item["conditions"].items()) {
            Condition condition;
            const std::string start = c["startDate"].AsString(), end = c["endDate"].AsString();
            // An empty text leaves that side of the period open, at kEarliest or kLatest.
            if (!start.empty()) condition.startDate = ParseDate(start);
            if (!end.empty()) condition.endDate = ParseDate(end);
            condition.langsOnly = Texts(c["langsOnly"]);
            condition.langsExcept = Texts(c["langsExcept"]);
            skin.conditions.push_back(std::move(condition));
        }
        st.skins.push_back(std::move(skin));
    }
    st.index = 0;
    // The check for an empty list must come before the clamp, whose upper bound would otherwise be
    // -1, below its lower one. With three skins a stored 9 becomes 2.
    if (auto* prefs = look_prefs::Store(); prefs && prefs->HasKey(kPrefsKey) && !st.skins.empty())
        st.index = std::clamp(prefs->GetInt(kPrefsKey), 0, static_cast<int>(st.skins.size()) - 1);
    st.inited = true;
}

void UISkin::Init() {
    auto& st = State();
    if (st.inited) return;
    // Set before reading, so a missing resource is logged once and not tried again on each call.
    st.inited = true;
    ForgetWithTheEngine();
    auto node = engine::Engine::Exists() ? engine::Engine::Get().resources().LoadJson("skins") : std::nullopt;
    if (!node) {
        engine::Log::Error("skins: the shipped skins are missing or unreadable");
        return;
    }
    Load(*node);
}

const UISkin::Skin& UISkin::currentSkin() {
    Init();
    const auto& st = State();
    if (st.index < 0 || st.index >= static_cast<int>(st.skins.size())) return kNoSkin;
    return st.skins[static_cast<std::size_t>(st.index)];
}

int UISkin::skinIndex() {
    Init();
    return State().index;
}

void UISkin::SetSkinIndex(int index) {
    Init();
    auto& st = State();
    if (index < 0 || index >= static_cast<int>(st.skins.size()) || index == st.index) return;
    st.index = index;
    if (auto* prefs = look_prefs::Store()) prefs->SetInt(kPrefsKey, index);
    st.changed.Invoke();
}

int UISkin::skinsCount() {
    Init();
    return static_cast<int>(State().skins.size());
}

const std::vector<UISkin::Skin>& UISkin::skins() {
    Init();
    return State().skins;
}

engine::Event<>& UISkin::OnSkinChanged() { return State().changed; }

std::string UISkin::AssetPath(const std::string& asset) { return "UISkin/" + currentSkin().name + "/" + asset; }
