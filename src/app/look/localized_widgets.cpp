/*
 * Components that fit a label or rectangle on their own node to the current language. Each applies
 * its state in Start, then subscribes Refresh to the language change event and unsubscribes in
 * OnDestroy, so that the event never calls a destroyed component.
 */
#include "app/look/localized_widgets.h"

#include "app/look/strings.h"
#include "base/rect_transform_utils.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// Replaces "{n}" with values[n]: "{0} of {1}" with "3" and "10" gives "3 of 10". A placeholder
// whose index has no value stays in the text.
std::string FormatText(std::string text, const std::vector<std::string>& values) {
    // One pass over the text, so a value that itself holds "{1}" is shown as it stands.
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t close = text[at] == '{' ? text.find('}', at + 1) : std::string::npos;
        // Accepts one to three characters between the braces, so "{}" stays literal and the number
        // passed to stoul cannot overflow.
        if (close != std::string::npos && close > at + 1 && close - at <= 4) {
            const std::string digits = text.substr(at + 1, close - at - 1);
            if (digits.find_first_not_of("0123456789") == std::string::npos) {
                const std::size_t index = std::stoul(digits);
                if (index < values.size()) {
                    out += values[index];
                    at = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied before the scan tries again, so in "{{0}" the first brace
        // is kept and the "{0}" after it is still filled in.
        out += text[at++];
    }
    return out;
}

void LocalizedText::Refresh() {
    auto* label = GetComponent<engine::Text>();
    // With an empty key the label keeps the text it already has.
    if (label && !key.empty()) label->SetText(Tr(key));
}
void LocalizedText::Start() {
    Refresh();
    Localizing::OnLanguageChange().Add(this, &LocalizedText::Refresh);
}
void LocalizedText::OnDestroy() {
    Localizing::OnLanguageChange().Remove(this, &LocalizedText::Refresh);
}

// Formats from the values held at that moment, so a change to `values` shows only after the next
// Refresh.
void LocalizedTextFormatted::Refresh() {
    auto* label = GetComponent<engine::Text>();
    if (label && !key.empty()) label->SetText(FormatText(Tr(key), values));
}
void LocalizedTextFormatted::Start() {
    Refresh();
    Localizing::OnLanguageChange().Add(this, &LocalizedTextFormatted::Refresh);
}
void LocalizedTextFormatted::OnDestroy() {
    Localizing::OnLanguageChange().Remove(this, &LocalizedTextFormatted::Refresh);
}

void LanguageIndicator::Refresh() {
    if (auto* label = GetComponent<engine::Text>()) label->SetText(Tr("LanguageName"));
}
void LanguageIndicator::Start() {
    Refresh();
    Localizing::OnLanguageChange().Add(this, &LanguageIndicator::Refresh);
}
void LanguageIndicator::OnDestroy() {
    Localizing::OnLanguageChange().Remove(this, &LanguageIndicator::Refresh);
}

void LocalizedFontSize::Refresh() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    // Starting from the default on every call restores it when the new language has no entry of
    // its own. If a language is listed twice, the first entry wins.
    int size = defaultFontSize;
    for (const auto& p : fontParams)
        if (p.languageKey == Localizing::currentLanguage()) {
            size = p.fontSize;
            break;
        }
    label->SetFontSize(static_cast<float>(size));
}
void LocalizedFontSize::Start() {
    Refresh();
    Localizing::OnLanguageChange().Add(this, &LocalizedFontSize::Refresh);
}
void LocalizedFontSize::OnDestroy() {
    Localizing::OnLanguageChange().Remove(this, &LocalizedFontSize::Refresh);
}

// Chooses as LocalizedFontSize does, the first matching entry or else the default, and applies the
// result to the node's rectangle.
void LocalizedRectSize::Refresh() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    glm::vec2 size = defaultRectSize;
    for (const auto& p : rectParams)
        if (p.languageKey == Localizing::currentLanguage()) {
            size = p.size;
            break;
        }
    RectTransformUtils::SetSize(*rect, size);
}
void LocalizedRectSize::Start() {
    Refresh();
    Localizing::OnLanguageChange().Add(this, &LocalizedRectSize::Refresh);
}
void LocalizedRectSize::OnDestroy() {
    Localizing::OnLanguageChange().Remove(this, &LocalizedRectSize::Refresh);
}
