#pragma once
// SearchSuggestion: one line under the lobby's search field, offering an
// episode title that contains what the player typed, with the typed part
// highlighted. A press darkens the line, a release lightens it again, and a
// click hands the title to the filter panel (no sound: the panel's field
// takes over). Made by the filter panel from its template, reused by
// position while the text changes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

class SearchSuggestion : public engine::Cloneable<SearchSuggestion>,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler {
  public:
    static constexpr float kPressSeconds = 0.25f;

    engine::Ref<engine::UiImage> back;
    engine::Ref<engine::Text> label;
    // The lower-cased title.
    std::string suggestedString;
    engine::Event<const std::string&> onSelect;
    engine::Color normalColor{1.f}, pressedColor{1.f};

    // Shows the title with `corePart` (lower-cased, as typed) highlighted.
    void Setup(const std::string& corePart);

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnColorSchemeChanged();
    void FadeTo(engine::Color color);
    bool subscribed_ = false;
    engine::Tween pressTween;
};
