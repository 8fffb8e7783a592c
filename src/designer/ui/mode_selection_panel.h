#pragma once
// ModeSelectionPanel: the designer's horizontal strip of edit-mode tabs, one
// ModeSelectionPanelItem per mode, each with the mode's icon, a fading
// selection highlight and an optional badge. A tab press reports its mode;
// the strip never moves its own selection: the owner answers with
// UpdateSelection. Tabs are copies of a hidden template that the scene puts
// inside the strip; the strip's node owns them.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>
#include <engine/core/tween.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "designer/edit_mode_type.h"

class MatchedLabelSizes;

namespace engine {
class CanvasGroup;
class Node;
class ScrollRect;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

class ModeSelectionPanelItem : public engine::Cloneable<ModeSelectionPanelItem> {
  public:
    static constexpr float kSelectionSeconds = 0.3f;

    engine::Event<ModeSelectionPanelItem&> OnSelect;
    engine::Ref<engine::CanvasGroup> selection;
    engine::Ref<engine::UiImage> image;
    // Optional: the mode's name under the icon, and a glyph shown while the icon has no picture.
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> glyph;
    engine::Ref<engine::Node> indicatorObj;
    engine::Ref<engine::UiImage> indicatorImg;
    glm::vec4 normalColor{1.f};
    glm::vec4 selectedColor{1.f};
    // Optional palette keys for the two tints, so that they follow a change of colour scheme.
    std::string normalColorKey, selectedColorKey;
    EditModeType editMode = EditModeType::None;
    engine::Tween selectionTween;

    std::shared_ptr<engine::Sprite> IndicatorImage() const;
    void SetIndicatorImage(std::shared_ptr<engine::Sprite> sprite);
    bool EnableIndicator() const;
    void SetEnableIndicator(bool enable);

    // Bound to the tab's button.
    void Select() { OnSelect.Invoke(*this); }
    void SetSelected(bool selected);
    // The opacity of what the tab shows (its highlight, icon, name and badge); the tab still takes
    // taps.
    void SetFade(float alpha);

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    // Copies carry no handlers: each tab binds its own button on its first frame.
    void BindButton();
    void Tint(const glm::vec4& color);
    void OnColorSchemeChanged();
    bool selected_ = false;
    std::vector<engine::Ref<engine::CanvasGroup>> fades_;
};

class ModeSelectionPanel : public engine::Cloneable<ModeSelectionPanel> {
  public:
    // One tab's width and the gap between two, in canvas units.
    static constexpr float kItemWidth = 194.f;
    static constexpr float kItemSpacing = 5.f;
    static constexpr float kRevealSeconds = 0.3f;

    engine::Event<EditModeType> OnModeSelect;
    // Raised before OnModeSelect by any strip: the decoration menu closes on it.
    static inline engine::Event<> OnTabPress;
    engine::Ref<engine::Node> itemSource;
    std::vector<engine::Ref<ModeSelectionPanelItem>> items;
    engine::Ref<engine::ScrollRect> scrollRect;
    // Optional: keeps the tabs' names one size, and the tabs as wide as their names need, so that a
    // strip narrower than the tabs' full width still shows every tab.
    engine::Ref<MatchedLabelSizes> labelSizes;
    // Room at each end of a scrolling strip, in canvas units, that the ends' markers cover: the
    // selected tab is scrolled clear of it.
    float revealInset = 0.f;
    // Optional: the markers at the strip's ends. A tab that reaches under a shown one fades out
    // before its name meets the marker, so that no name shows cut.
    engine::Ref<engine::Node> leftEnd, rightEnd;

    void Setup(const std::vector<EditModeType>& modes);
    void UpdateSelection(EditModeType selectedMode);
    ModeSelectionPanelItem* GetItem(EditModeType modeType) const;

    void Awake() override;
    void LateUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void FadeAtEnds();
    void OnItemSelect(ModeSelectionPanelItem& item);
    engine::Routine RevealSelection(EditModeType selectedMode);
    void ScrollIntoView(const ModeSelectionPanelItem& tab);
    bool Scrolls() const;
    // A tab's edges from the content's left edge, and where the shown part of the strip starts.
    std::pair<float, float> EdgesOf(const ModeSelectionPanelItem& tab) const;
    float ShownFrom() const;
    // Scrolls the least that shows the span from `left` to `right` clear of the ends' markers.
    void Reveal(float left, float right);
    engine::RoutineHandle revealRoutine_;
    engine::Tween revealTween_;
};

// The lower-case name of a mode, as its icon's file is named ("layers" for Layers).
std::string EditModeTypeName(EditModeType type);
