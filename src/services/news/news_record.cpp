#include "services/news/news_record.h"

#include <optional>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "engine/text/number_text.h"

namespace NewsRecord {

namespace {
std::optional<PrefsJSON>& Loaded() {
    static std::optional<PrefsJSON> record;
    return record;
}
engine::Preferences& Store() {
    return engine::Engine::Get().prefs();
}
}  // namespace

std::string PrefsJSON::ToJson() const {
    auto o = engine::JsonNode::MakeObject();
    o.Set("fr", engine::JsonNode::MakeNumber(engine::DoubleToString(fr)));
    o.Set("pt", engine::JsonNode::MakeNumber(engine::DoubleToString(pt)));
    o.Set("rs", engine::JsonNode::MakeString(rs));
    auto list = engine::JsonNode::MakeArray();
    for (const auto& c : cookies) {
        auto item = engine::JsonNode::MakeObject();
        item.Set("c", engine::JsonNode::MakeString(c.c));
        list.Push(std::move(item));
    }
    o.Set("cookies", std::move(list));
    return o.ToJson();
}

PrefsJSON PrefsJSON::FromJson(const std::string& text) {
    PrefsJSON p;
    const auto json = engine::JsonNode::Parse(text);
    if (!json) return p;
    p.fr = (*json)["fr"].AsDouble();
    p.pt = (*json)["pt"].AsDouble();
    p.rs = (*json)["rs"].AsString();
    for (const auto& item : (*json)["cookies"].items()) p.cookies.push_back({item["c"].AsString()});
    return p;
}

PrefsJSON& Prefs() {
    if (!Loaded()) LoadPrefs();
    return *Loaded();
}

void LoadPrefs() {
    auto& record = Loaded();
    // Read from this engine's preferences: a later engine in the process reads its own.
    engine::Engine::Get().ForgetAtShutDown(&record, [] { Loaded().reset(); });
    if (Store().HasKey(PREFS_KEY)) {
        record = PrefsJSON::FromJson(Store().GetString(PREFS_KEY));
    } else {
        record = PrefsJSON{};
        record->fr = engine::DateTime::Now(engine::Time()).ToOleDate();
        SavePrefs();
    }
}

void SavePrefs() {
    Store().SetString(PREFS_KEY, Prefs().ToJson());
}

void Unload() {
    Loaded().reset();
}

engine::DateTime FirstRun() {
    return engine::DateTime::FromOleDate(Prefs().fr).value_or(engine::DateTime::Min());
}
void SetFirstRun(engine::DateTime when) {
    Prefs().fr = when.ToOleDate();
    SavePrefs();
}
double playTime() {
    return Prefs().pt;
}
void SetPlayTime(double seconds) {
    Prefs().pt = seconds;
    SavePrefs();
}
const std::vector<CookieJSON>& shownCookies() {
    return Prefs().cookies;
}
void SetShownCookies(std::vector<CookieJSON> cookies) {
    Prefs().cookies = std::move(cookies);
    SavePrefs();
}
const std::string& recommendedShown() {
    return Prefs().rs;
}
void SetRecommendedShown(const std::string& version) {
    Prefs().rs = version;
    SavePrefs();
}

}  // namespace NewsRecord
