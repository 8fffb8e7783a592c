#pragma once
// The buttons of the designer's screen that act on the whole selection:
// select-all (or none), the colour button that opens the colour override
// window for the selection, the multiselection switch, duplicate, mirror
// and turned mirror, the exact scale of the selected decorations and the
// switch of the decoration shift's increased range. Their looks are
// recomputed every frame from the selection, the undo history and the keys.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace engine {
class Text;
class UiImage;
}  // namespace engine
class CakeModel;
class CakeTouchController;
class CakeEditHistory;

// The looks every button here takes: idle, inactive (greyed) and on.
enum class ButtonLook { Idle, Inactive, On };
void ApplyButtonLook(engine::UiImage* background, engine::Text* label, engine::UiImage* icon, ButtonLook look);
// A number as typed; nullopt for text that is not one finite number.
std::optional<float> ParseFiniteFloat(const std::string& text);

class SelectAllButton : public engine::Cloneable<SelectAllButton> {
  public:
    engine::Ref<CakeModel> cake;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> caption;

    void OnButtonClick();
    void OnColorClick();
    void Start() override;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

class SwitchMultiselectButton : public engine::Cloneable<SwitchMultiselectButton> {
  public:
    engine::Ref<CakeModel> cake;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::Text> label;

    bool isMultiselectionEnabled() const;
    void SetMultiselectionEnabled(bool value);
    bool isMultiselectionAllowed() const;
    void Switch();
    void Start() override { UpdateLook(); }
    void Update() override { UpdateLook(); }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void UpdateLook();
};

class DuplicateButton : public engine::Cloneable<DuplicateButton> {
  public:
    engine::Ref<CakeModel> cake;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::Text> label;

    CakeTouchController* controller() const;
    int selectedDecorsCount() const;
    int selectedGarnituresCount() const;
    CakeEditHistory* history() const;
    // Whether the newest undo step is a duplication (duplicating twice in a row is refused).
    bool lastIsDuplication() const;

    void Duplicate();
    void Start() override { UpdateLook(); }
    void Update() override { UpdateLook(); }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void UpdateLook();
};

class MirrorButton : public engine::Cloneable<MirrorButton> {
  public:
    engine::Ref<CakeModel> cake;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Text> iconText;
    // Set in the scene: copies turned half a turn about the cake instead of mirrored.
    bool rotateMirror = false;

    CakeTouchController* controller() const;
    int selectedDecorsCount() const;
    int selectedGarnituresCount() const;

    void Mirror();
    void Start() override { UpdateLook(); }
    void Update() override { UpdateLook(); }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void UpdateLook();
};

class DecorsScaleExactButton : public engine::Cloneable<DecorsScaleExactButton> {
  public:
    engine::Ref<CakeModel> cake;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Text> iconText;

    CakeTouchController* controller() const;
    int selectedDecorsCount() const;

    // With the left Control key the exact values, else a factor.
    void OnButtonClick();
    void ScaleDecors(float proportion);
    void ScaleDecorsExact(glm::vec3 scale);
    void Start() override { UpdateLook(); }
    void Update() override { UpdateLook(); }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void UpdateLook();
};

class SwitchIncreaseShiftButton : public engine::Cloneable<SwitchIncreaseShiftButton> {
  public:
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::Text> label;

    void Switch();
    void Start() override { UpdateLook(); }
    void Update() override { UpdateLook(); }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void UpdateLook();
};
