#pragma once
// ColorizeWindow: recolours the decorations or garnishes selected in the
// designer. While it is open the parts show the edited colour live; only
// what the author applies becomes colour overrides in their descriptions.
// Two channels are edited apart, the base colour and the emission colour.
// Closing puts back, part by part, the last applied colour or the colours the
// parts had when it opened. Nothing goes into the undo history. The window
// manager makes it ("ColorizeWindow"); the opener fills `coloredObjects`
// right after showing it.

#include <engine/core/math.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <vector>

#include "app/windows/center_window.h"
#include "cake/color_override_data.h"

namespace engine {
class UiImage;
}
class CakeDecor;
class CakeGarniture;
class ColorEditPanel;
class ExtendedColoredObject;

class ColorizeWindow : public engine::Cloneable<ColorizeWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "ColorizeWindow";
    enum class Mode { Base = 0, Emission = 1 };

    std::vector<engine::Ref<ExtendedColoredObject>> coloredObjects;
    engine::Ref<ColorEditPanel> colorEditPanel;
    engine::Ref<engine::UiImage> baseColorIcon;
    engine::Ref<engine::UiImage> emissionColorIcon;

    engine::Color baseColor{1.f};
    engine::Color emissionColor{0.f};
    engine::Color applyedBaseColor{1.f};
    engine::Color applyedEmissionColor{0.f};
    Mode mode = Mode::Base;
    std::vector<std::vector<ColorOverrideData>> originalBaseColors;
    std::vector<std::vector<ColorOverrideData>> originalEmissionColors;
    bool isBaseApplied = false;
    bool isEmmisionApplied = false;
    bool isBaseStarted = false;
    bool isEmmisionStarted = false;

    void OnBaseModeEnable(bool value);
    void OnEmmissionModeEnable(bool value);
    void OnColorizeClick();
    void OnClearClick();
    void OnColorPanelColorChanged(engine::Color c);
    void RemoveColoredObject(ExtendedColoredObject* coloredObject);
    void OnDecorDeleted(CakeDecor* decor);
    void OnGarnitureDeleted(CakeGarniture* garniture);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine StartEditing();
    void Restore();
    // A cleared channel shows each part's own colours until the author picks a colour again.
    bool isBaseCleared_ = false;
    bool isEmissionCleared_ = false;
    bool clearing_ = false;
    // The preview waits until the editor holds the parts' colour.
    bool editing_ = false;
};
