#pragma once
// Helpers for drop-down rows and two developer aids: UIDropdownIcon shows a
// caption's icon holder only for options that carry a picture;
// CrossAndrGridToggle flips the alignment grid and cross overlays from the
// keyboard, hiding the scene's interface while one shows; ScreenParamsPanel
// prints the screen size and safe area.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UIDropdownIcon : public engine::Cloneable<UIDropdownIcon> {
public:
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Node> iconObject;
    void Start() override;
    void UpdateIcon();
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        iconImage.Remap(remap);
        iconObject.Remap(remap);
    }

private:
    void OnGeometry(engine::Graphic&) { UpdateIcon(); }
};

class CrossAndrGridToggle : public engine::Cloneable<CrossAndrGridToggle> {
public:
    engine::Ref<engine::Node> gridObj, crossObj, sceneUI;
    engine::Key gridToggleKey = engine::Key::G;
    engine::Key crossToggleKey = engine::Key::C;
    void Start() override;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        gridObj.Remap(remap);
        crossObj.Remap(remap);
        sceneUI.Remap(remap);
    }

private:
    void Flip(engine::Node* shown, engine::Node* other);
};

class ScreenParamsPanel : public engine::Cloneable<ScreenParamsPanel> {
public:
    engine::Ref<engine::Text> labelScreenSize, labelSafeArea;
    void OnEnable() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        labelScreenSize.Remap(remap);
        labelSafeArea.Remap(remap);
    }
};
