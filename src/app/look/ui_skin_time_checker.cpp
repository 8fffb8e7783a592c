/*
 * Decides which skin is current and keeps the developer override that can replace that decision.
 * The override lives in a static record, read from the preferences on first access and written
 * back as JSON by the setters. Storing raises paramsChanged, which brings each started checker
 * back to CheckSkin; a language change and regained focus lead there too. The result is handed to
 * UISkin::SetSkinIndex, which ignores a skin that is already current.
 */
#include "app/look/ui_skin_time_checker.h"

#include "app/look/look_prefs.h"
#include "app/look/strings.h"
#include "app/look/ui_skin.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"

namespace {

struct Params {
    bool overrideSkin = false;
    int selectedSkin = 0;
    bool loaded = false;
    engine::Event<> changed;
};

Params& Record() {
    static Params p;
    if (!p.loaded) {
        p.loaded = true;
        // Read from the running engine's preferences, the override is that engine's; the listeners
        // stay.
        look_prefs::ForgetWithTheEngine(&p, [] {
            p.overrideSkin = false;
            p.selectedSkin = 0;
            // Makes the next Record call read the preferences again.
            p.loaded = false;
        });
        if (auto* prefs = look_prefs::Store(); prefs && prefs->HasKey(UISkinTimeChecker::kPrefsKey)) {
            if (auto node = engine::JsonNode::Parse(prefs->GetString(UISkinTimeChecker::kPrefsKey))) {
                p.overrideSkin = (*node)["overrideSkin"].AsBool();
                p.selectedSkin = (*node)["selectedSkin"].AsInt();
            }
        }
    }
    return p;
}

void Store() {
    auto& p = Record();
    auto node = engine::JsonNode::MakeObject();
    node.Set("overrideSkin", engine::JsonNode::MakeBool(p.overrideSkin));
    node.Set("selectedSkin", engine::JsonNode::MakeNumber(std::to_string(p.selectedSkin)));
    if (auto* prefs = look_prefs::Store()) prefs->SetString(UISkinTimeChecker::kPrefsKey, node.ToJson());
    // Raised after the values are set and saved, because listeners run CheckSkin, which reads them
    // back.
    p.changed.Invoke();
}

}  // namespace

bool UISkinTimeChecker::overrideSkin() { return Record().overrideSkin; }
int UISkinTimeChecker::selectedSkin() { return Record().selectedSkin; }
engine::Event<>& UISkinTimeChecker::paramsChanged() { return Record().changed; }

void UISkinTimeChecker::SetOverrideSkin(bool value) {
    if (Record().overrideSkin == value) return;
    Record().overrideSkin = value;
    Store();
}

void UISkinTimeChecker::SetSelectedSkin(int value) {
    if (Record().selectedSkin == value) return;
    Record().selectedSkin = value;
    Store();
}

void UISkinTimeChecker::CheckSkin() {
    if (overrideSkin()) {
        // An index outside the skins is ignored by SetSkinIndex, so the current skin then stays.
        UISkin::SetSkinIndex(selectedSkin());
        return;
    }
    const auto now = UISkin::Now();
    const auto& lang = Localizing::currentLanguage();
    const auto& skins = UISkin::skins();
    // The order of the skins is their priority: if skins 2 and 4 both apply, 2 is taken.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (skins[i].CanApply(now, lang)) {
            UISkin::SetSkinIndex(static_cast<int>(i));
            return;
        }
    }
    UISkin::SetSkinIndex(0);
}

void UISkinTimeChecker::Start() {
    paramsChanged().Add(this, &UISkinTimeChecker::OnCheck);
    Localizing::OnLanguageChange().Add(this, &UISkinTimeChecker::OnCheck);
    CheckSkin();
}

void UISkinTimeChecker::OnFocus(bool focused) {
    if (focused) CheckSkin();
}

void UISkinTimeChecker::OnDestroy() {
    // The events outlive this component, so both subscriptions made in Start have to be undone
    // here.
    paramsChanged().Remove(this, &UISkinTimeChecker::OnCheck);
    Localizing::OnLanguageChange().Remove(this, &UISkinTimeChecker::OnCheck);
}
