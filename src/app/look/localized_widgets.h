#pragma once
// Localized widgets: components that put a text of the current language on
// their label and put it there again when the player picks another language.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

class LocalizedText : public engine::Cloneable<LocalizedText> {
public:
    std::string key;  // empty: the label is left as it is
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};

class LocalizedTextFormatted : public engine::Cloneable<LocalizedTextFormatted> {
public:
    std::string key;
    std::vector<std::string> values;  // fill "{0}", "{1}", ... in order
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};

// The name of the current language, as that language writes it.
class LanguageIndicator : public engine::Cloneable<LanguageIndicator> {
public:
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};

// Replaces "{0}", "{1}", ... in `text` by `values` in order.
std::string FormatText(std::string text, const std::vector<std::string>& values);

// A label's font size for the current language: the first matching entry, else the default.
class LocalizedFontSize : public engine::Cloneable<LocalizedFontSize> {
public:
    struct FontParam {
        std::string languageKey;
        int fontSize = 0;
    };
    int defaultFontSize = 40;
    std::vector<FontParam> fontParams;
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};

// A rectangle's size for the current language, resized around its pivot.
class LocalizedRectSize : public engine::Cloneable<LocalizedRectSize> {
public:
    struct RectParam {
        std::string languageKey;
        glm::vec2 size{0.f};
    };
    glm::vec2 defaultRectSize{100.f};
    std::vector<RectParam> rectParams;
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};
