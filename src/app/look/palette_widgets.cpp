#include "app/look/palette_widgets.h"

#include <algorithm>
#include <cctype>

#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "engine/core/node.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

void UIPaletteImage::Refresh() {
    auto* image = GetComponent<engine::UiImage>();
    if (isActive && image) image->SetColor(UIPalette::GetColor(colorKey));
}
// A node shown in the middle of a frame (the ad banner, when it arrives) is drawn before its
// first frame comes: it takes the scheme's colors as it is shown, not a frame later. A template
// sets the key after adding the widget, when there is nothing to apply yet.
void UIPaletteImage::OnEnable() {
    if (!colorKey.empty()) Refresh();
}
void UIPaletteImage::Start() {
    Refresh();
    UIPalette::OnColorSchemeChanged().Add(this, &UIPaletteImage::Refresh);
}
void UIPaletteImage::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &UIPaletteImage::Refresh);
}

void UIPaletteText::Refresh() {
    auto* text = GetComponent<engine::Text>();
    if (isActive && text) text->SetColor(UIPalette::GetColor(colorKey));
}
void UIPaletteText::OnEnable() {
    if (!colorKey.empty()) Refresh();
}
void UIPaletteText::Start() {
    Refresh();
    UIPalette::OnColorSchemeChanged().Add(this, &UIPaletteText::Refresh);
}
void UIPaletteText::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &UIPaletteText::Refresh);
}

void UIPaletteTextMesh::Refresh() {
    if (auto* mesh = GetComponent<engine::TextMesh>())
        mesh->SetColor(UIPalette::GetColor(colorKey));
}
void UIPaletteTextMesh::Awake() {
    Refresh();
    UIPalette::OnColorSchemeChanged().Add(this, &UIPaletteTextMesh::Refresh);
}
void UIPaletteTextMesh::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &UIPaletteTextMesh::Refresh);
}

void UIPaletteButton::Refresh() {
    auto* button = GetComponent<engine::Selectable>();
    if (!button) return;
    button->colors.normalColor = UIPalette::GetColor(colorKey + "_Normal");
    button->colors.highlightedColor = UIPalette::GetColor(colorKey + "_Highlighted");
    button->colors.pressedColor = UIPalette::GetColor(colorKey + "_Pressed");
    button->colors.selectedColor = UIPalette::GetColor(colorKey + "_Selected");
    button->colors.disabledColor = UIPalette::GetColor(colorKey + "_Disabled");
    button->colors.colorMultiplier = 1.f;
    button->colors.fadeDuration = 0.1f;
    // Shows the new tint at once rather than at the next state change.
    button->SetTargetGraphic(button->targetGraphic());
}
void UIPaletteButton::Awake() {
    // A template sets the key after adding the widget: without one there is nothing to apply yet.
    if (!colorKey.empty()) Refresh();
    UIPalette::OnColorSchemeChanged().Add(this, &UIPaletteButton::Refresh);
}
// A button hidden before its first frame (a panel that its list folds away at once) is first seen
// on a later activation: each one applies the key, so it never shows the colours of a missing key.
void UIPaletteButton::OnEnable() {
    if (!colorKey.empty()) Refresh();
}
void UIPaletteButton::Start() {
    Refresh();
}
void UIPaletteButton::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &UIPaletteButton::Refresh);
}

void LocalizedColorSchemeIndicator::Refresh() {
    if (auto* text = GetComponent<engine::Text>())
        text->SetText(Tr("PaletteName_" + UIPalette::colorScheme().name));
}
void LocalizedColorSchemeIndicator::Start() {
    Refresh();
    UIPalette::OnColorSchemeChanged().Add(this, &LocalizedColorSchemeIndicator::Refresh);
    Localizing::OnLanguageChange().Add(this, &LocalizedColorSchemeIndicator::Refresh);
}
void LocalizedColorSchemeIndicator::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &LocalizedColorSchemeIndicator::Refresh);
    Localizing::OnLanguageChange().Remove(this, &LocalizedColorSchemeIndicator::Refresh);
}

bool IsDarkScheme() {
    std::string name = UIPalette::colorScheme().name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "dark";
}

void UIPaletteTextLerp::Init() {
    if (inited_) return;
    inited_ = true;
    UIPalette::OnColorSchemeChanged().Add(this, &UIPaletteTextLerp::ReadColors);
    value_ = std::clamp(defaultValue, 0.f, 1.f);
    ReadColors();
}

void UIPaletteTextLerp::ReadColors() {
    a_ = UIPalette::GetColor(colorKeyA);
    b_ = UIPalette::GetColor(colorKeyB);
    Apply();
}

void UIPaletteTextLerp::Apply() {
    if (auto* text = GetComponent<engine::Text>())
        text->SetColor(a_ * (1.f - value_) + b_ * value_);
}

void UIPaletteTextLerp::SetValue(float v) {
    Init();
    value_ = std::clamp(v, 0.f, 1.f);
    Apply();
}

void UIPaletteTextLerp::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &UIPaletteTextLerp::ReadColors);
}

void UIPaletteImageSprite::Apply() {
    if (auto* image = GetComponent<engine::UiImage>())
        image->SetSprite(IsDarkScheme() ? spriteDark : spriteLight);
}
void UIPaletteImageSprite::Start() {
    Apply();
    UIPalette::OnColorSchemeChanged().Add(this, &UIPaletteImageSprite::Apply);
}
void UIPaletteImageSprite::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &UIPaletteImageSprite::Apply);
}

void UIPaletteImageMaterial::Apply() {
    if (auto* image = GetComponent<engine::UiImage>())
        image->SetMaterial(IsDarkScheme() ? DarkMaterial : LightMaterial);
}
void UIPaletteImageMaterial::Start() {
    Apply();
    UIPalette::OnColorSchemeChanged().Add(this, &UIPaletteImageMaterial::Apply);
}
void UIPaletteImageMaterial::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &UIPaletteImageMaterial::Apply);
}

void ColorSchemeIndicator::Apply() {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(UIPalette::colorScheme().name);
}
void ColorSchemeIndicator::Start() {
    Apply();
    UIPalette::OnColorSchemeChanged().Add(this, &ColorSchemeIndicator::Apply);
}
void ColorSchemeIndicator::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &ColorSchemeIndicator::Apply);
}
