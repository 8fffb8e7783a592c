#pragma once
// The palette widgets: small components that color one image, label or
// button from a palette key and color it again whenever the player switches
// schemes. They hold no color of their own; UIPalette is the source.

#include <string>

#include "engine/core/component.h"

class UIPaletteImage : public engine::Cloneable<UIPaletteImage> {
public:
    std::string colorKey;
    bool isActive = true;
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};

class UIPaletteText : public engine::Cloneable<UIPaletteText> {
public:
    std::string colorKey;
    bool isActive = true;
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};

// The five state colors of a button (or any selectable control) from colorKey + "_Normal", "_Highlighted", "_Pressed", "_Selected", "_Disabled".
class UIPaletteButton : public engine::Cloneable<UIPaletteButton> {
public:
    std::string colorKey;
    void Refresh();
    void Awake() override;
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
