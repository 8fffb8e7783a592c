#pragma once
// UISkinTimeChecker: picks the seasonal skin from the local date and the
// current language whenever its scene starts, the language changes, the
// game regains focus or the developer override changes. The override
// ("UISkinChecker.Params") lets a developer pin one skin by hand. A scene
// component; the override itself is process-wide.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class UISkinTimeChecker : public engine::Cloneable<UISkinTimeChecker> {
public:
    static constexpr const char* kPrefsKey = "UISkinChecker.Params";

    static bool overrideSkin();
    static void SetOverrideSkin(bool value);
    static int selectedSkin();
    static void SetSelectedSkin(int value);
    static engine::Event<>& paramsChanged();

    // Applies the override, else the first skin whose conditions hold now, else skin 0.
    static void CheckSkin();

    void Start() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

private:
    void OnCheck() { CheckSkin(); }
};
