/*
 * Runs one suggestion line: scheme colors are read at Start and on each change, presses fade the
 * background between them, and a click emits the title. suggestedString must be set before Setup,
 * which builds the label from it.
 */
#include "levels/search_suggestion.h"

#include "app/look/ui_palette.h"
#include "engine/core/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "levels/episode_suggestions.h"

void SearchSuggestion::RemapRefs(const engine::RefRemap& remap) {
    back.Remap(remap);
    label.Remap(remap);
}

void SearchSuggestion::Start() {
    UIPalette::OnColorSchemeChanged().Add(this, &SearchSuggestion::OnColorSchemeChanged);
    subscribed_ = true;
    OnColorSchemeChanged();
}

void SearchSuggestion::OnDestroy() {
    if (subscribed_) UIPalette::OnColorSchemeChanged().Remove(this, &SearchSuggestion::OnColorSchemeChanged);
    pressTween.Kill();
}

void SearchSuggestion::OnColorSchemeChanged() {
    normalColor = UIPalette::GetColor("LevelList_SuggestionNormal");
    pressedColor = UIPalette::GetColor("LevelList_SuggestionPressed");
    // A running fade would overwrite the new scheme's color, so it stops first.
    pressTween.Kill();
    if (back) back->SetColor(normalColor);
}

void SearchSuggestion::Setup(const std::string& corePart) {
    if (label) label->SetText(EpisodeSuggestions::Label(suggestedString, corePart));
}

void SearchSuggestion::FadeTo(engine::Color color) {
    // Only one fade may drive the color. The new one starts from the current color, so an early
    // release fades back from wherever the press had got to.
    pressTween.Kill();
    if (!back) return;
    // The tween holds this raw pointer, which is why OnDestroy kills it.
    engine::UiImage* image = back.get();
    pressTween = Tweens()
                     .To([image] { return glm::vec4(image->color()); }, [image](glm::vec4 c) { image->SetColor(c); },
                         glm::vec4(color), kPressSeconds)
                     .Ease(engine::Ease::OutCubic);
}

void SearchSuggestion::OnPointerDown(engine::PointerEventData&) { FadeTo(pressedColor); }
void SearchSuggestion::OnPointerUp(engine::PointerEventData&) { FadeTo(normalColor); }
void SearchSuggestion::OnPointerClick(engine::PointerEventData&) { onSelect(suggestedString); }
