#pragma once
// ThemesWindow: where the player picks the light or the dark scheme. Tapping
// an item switches the scheme at once; OK only closes. Opened from settings
// with "OK", and once by the lobby as a first-time proposal ("Continue",
// `first`), which cannot be dismissed by a tap outside and shrinks away
// towards `minimizeTarget`.

#include <string>
#include <vector>

#include "app/windows/center_window.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// One scheme of the themes window: its preview and a border that is lit while it is the current scheme.
class ThemesWindowItem : public engine::Cloneable<ThemesWindowItem> {
public:
    static inline const engine::Color kSelectedBorder{0.9372f, 0.6275f, 0.f, 1.f};
    std::string colorSchemeName;
    engine::Ref<engine::UiImage> border;
    void SetColorScheme();
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};

class ThemesWindow : public engine::Cloneable<ThemesWindow, CenterWindow> {
public:
    static constexpr const char* kName = "ThemesWindow";

    engine::Event<> OnOk;
    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::Text> OkButtonLabel;
    engine::Ref<engine::RectTransform> minimizeTarget;
    bool first = false;

    void SetOkButtonLabelValue(const std::string& text);
    void OnOKButtonClick();
    void OnOutsideClick() override;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void HideWindow(bool immediate) override;

private:
    void ApplyScheme();
};

void RegisterThemesWindowTemplate();
