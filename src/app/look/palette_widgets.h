#pragma once
// The palette widgets: small components that color one image, label or
// button from a palette key and color it again whenever the player switches
// schemes. They hold no color of their own; UIPalette is the source.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

class UIPaletteImage : public engine::Cloneable<UIPaletteImage> {
public:
    std::string colorKey;
    bool isActive = true;
    void Refresh();
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

class UIPaletteText : public engine::Cloneable<UIPaletteText> {
public:
    std::string colorKey;
    bool isActive = true;
    void Refresh();
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

// Colors the 3D text beside it when it starts and again on every scheme change: the theme can be
// switched from the settings while a level is open.
class UIPaletteTextMesh : public engine::Cloneable<UIPaletteTextMesh> {
public:
    std::string colorKey;
    void Refresh();
    void Awake() override;
    // A template sets the key after adding the widget, so the first frame applies it again.
    void Start() override { Refresh(); }
    void OnDestroy() override;
};

// The five state colors of a button (or any selectable control) from colorKey + "_Normal", "_Highlighted", "_Pressed", "_Selected", "_Disabled".
class UIPaletteButton : public engine::Cloneable<UIPaletteButton> {
public:
    std::string colorKey;
    void Refresh();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

// A label showing the current scheme's localized name ("PaletteName_" + name).
class LocalizedColorSchemeIndicator : public engine::Cloneable<LocalizedColorSchemeIndicator> {
public:
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};

namespace engine {
class Sprite;
class UiMaterial;
}  // namespace engine

// A label color blended between two palette keys by `value` (0..1).
class UIPaletteTextLerp : public engine::Cloneable<UIPaletteTextLerp> {
public:
    std::string colorKeyA, colorKeyB;
    float defaultValue = 0.f;
    float value() const { return value_; }
    void SetValue(float v);
    void SetValue(bool on) { SetValue(on ? 1.f : 0.f); }
    // A template sets the fields after adding the widget, so it settles on its first frame.
    void Start() override { Init(); }
    void OnDestroy() override;

private:
    void Init();
    void ReadColors();
    void Apply();
    bool inited_ = false;
    float value_ = 0.f;
    engine::Color a_{1.f}, b_{1.f};
};

// Swaps an image's sprite, or its material, for the dark scheme.
class UIPaletteImageSprite : public engine::Cloneable<UIPaletteImageSprite> {
public:
    std::shared_ptr<engine::Sprite> spriteLight, spriteDark;
    void Apply();
    void Start() override;
    void OnDestroy() override;
};

class UIPaletteImageMaterial : public engine::Cloneable<UIPaletteImageMaterial> {
public:
    std::shared_ptr<engine::UiMaterial> DarkMaterial, LightMaterial;
    void Apply();
    void Start() override;
    void OnDestroy() override;
};

// A label showing the current scheme's name as the resource writes it.
class ColorSchemeIndicator : public engine::Cloneable<ColorSchemeIndicator> {
public:
    void Apply();
    void Start() override;
    void OnDestroy() override;
};

// True when the scheme is the dark one, by its lower-cased name.
bool IsDarkScheme();
