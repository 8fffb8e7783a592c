#pragma once
// CakeConstructor: the controller of the layer constructor (scene
// "LevelConstructor"). The user stacks one to six tiers, picks a shape for
// each, watches the stack turn under the constructor camera, and goes on to
// the level designer with Next, which starts its new cake from this stack.
// The template being built lives in Profile::currentTemplate; nothing is
// saved. ConstructorUIManager holds the scene's widgets.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
}  // namespace engine
class ConstructorModel;
class ShapesListItem;
struct TemplateInfo;

class ConstructorUIManager : public engine::Cloneable<ConstructorUIManager> {
  public:
    // The tier list: one button per tier, shown only with more than one tier.
    engine::Ref<engine::Node> layerSelector;
    engine::Ref<engine::Button> layerButtonSource;
    std::vector<engine::Ref<engine::Button>> layerButtons;
    // The shape strip: one cell per catalogue shape.
    engine::Ref<engine::Node> shapeStrip;
    engine::Ref<ShapesListItem> shapeCellSource;
    std::vector<engine::Ref<ShapesListItem>> shapeCells;
    engine::Ref<engine::Button> addLayerButton;
    engine::Ref<engine::Button> removeLayerButton;
    engine::Ref<engine::Button> nextButton;

    void RemapRefs(const engine::RefRemap& remap) override;
};

class CakeConstructor : public engine::Cloneable<CakeConstructor> {
  public:
    static constexpr int kMaxLayers = 6;
    static constexpr float kScaleStep = 1.25f;
    static constexpr const char* kDesignerScene = "LevelDesign";

    static CakeConstructor* instance() { return instance_; }
    // The stack Next handed over, once: the level designer starts from it. Null otherwise.
    static std::shared_ptr<TemplateInfo> TakeHandedOverTemplate();

    engine::Ref<ConstructorUIManager> uiManager;
    engine::Ref<ConstructorModel> model;
    int currentLayerIndex = 0;
    std::string currentShape;
    std::vector<std::string> shapeNames;

    void OnAddLayerClick();
    void OnRemoveLayerClick();
    void OnLayerSelect(int index);
    void OnShapeSelect(const std::string& shape);
    void OnNextClick();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    TemplateInfo& Template();
    void RefreshButtons();
    void RefreshLayerList();
    void RefreshShapeStrip();
    void AdjustCamera();
    engine::Routine AdjustCameraAtFrameEnd();

    static inline CakeConstructor* instance_ = nullptr;
    static inline bool handedOver_ = false;
};

inline constexpr const char* kLevelConstructorScene = "LevelConstructor";
void RegisterLevelConstructorScene();
