/*
 * Edits the stack of tiers held in Profile::currentTemplate and keeps the 3D model, the widgets
 * and the camera in step with it. Index 0 is the top tier, and tiers are added and removed at the
 * bottom, which is the end of the list. The handlers change the template before the model and
 * redraw the widgets from the result, so the template is what counts when they differ. Model and
 * widgets are optional. Next raises a static flag that outlives the scene, and
 * TakeHandedOverTemplate lowers it again.
 */
#include "designer/tools/cake_constructor.h"

#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>
#include <engine/ui/canvas.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <algorithm>
#include <cmath>

#include "app/dialogs/progress_dialog.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"
#include "cake/datas.h"
#include "cake/template_data.h"
#include "camera/preview_cameras.h"
#include "designer/tools/constructor_model.h"
#include "designer/tools/shapes_list_item.h"

namespace {
// Half the field of view in radians, for degrees.
constexpr float kHalfDegreeToRadians = 0.008726646f;
// Space the camera leaves around the stack, in metres: above and below it, and beside it.
constexpr float kFramingMargin = 0.25f;
constexpr float kSideMargin = 0.05f;
// The height the camera looks at, as a share of the way from the stack's foot to its top: a little
// below the middle.
constexpr float kFocusShare = 0.45f;
// About how wide a tier of scale 1 looks from any side, in metres.
constexpr float kTierWidth = 0.22f;
// The share of the screen's height that the buttons and the shape row leave to the stack.
constexpr float kVisibleShare = 0.8f;

// Each tier is 1.25 times the scale of the one above: index 0 gives 1, index 1 gives 1.25 and
// index 2 gives 1.5625. The height grows by the same factor, and a shape missing from the
// catalogue takes the default height.
LayerDescription Describe(const std::string& shapeName, int index) {
    LayerDescription description;
    description.shape = shapeName;
    description.scale = std::pow(CakeConstructor::kScaleStep, static_cast<float>(index));
    const auto shape = Datas::GetShapeById(shapeName);
    description.height = description.scale * (shape ? shape->height : LayerDescription::defaultHeight);
    return description;
}
}  // namespace

// Covers all the Ref members, including those inside the two vectors. A Ref added to the class has
// to be added here too.
void ConstructorUIManager::RemapRefs(const engine::RefRemap& remap) {
    layerSelector.Remap(remap);
    layerButtonSource.Remap(remap);
    for (auto& b : layerButtons) b.Remap(remap);
    shapeStrip.Remap(remap);
    shapeCellSource.Remap(remap);
    for (auto& c : shapeCells) c.Remap(remap);
    addLayerButton.Remap(remap);
    removeLayerButton.Remap(remap);
    nextButton.Remap(remap);
}

// Taking the stack lowers the flag, so a second call gives null, although the template itself
// stays in the profile.
std::shared_ptr<TemplateInfo> CakeConstructor::TakeHandedOverTemplate() {
    if (!handedOver_) return nullptr;
    handedOver_ = false;
    return Profile::currentTemplate;
}

void CakeConstructor::Awake() { instance_ = this; }

void CakeConstructor::OnDestroy() {
    // Only the registered instance clears the pointer, so one destroyed late does not unregister
    // its successor.
    if (instance_ == this) instance_ = nullptr;
}

// Looks the template up on every call and creates it if missing; Start replaces the object, so a
// stored reference would go stale.
TemplateInfo& CakeConstructor::Template() {
    if (!Profile::currentTemplate) Profile::currentTemplate = std::make_shared<TemplateInfo>();
    return *Profile::currentTemplate;
}

void CakeConstructor::Start() {
    // A hand-over nobody took is dropped first. Otherwise the fresh one-tier template below would
    // pass for a stack confirmed with Next.
    handedOver_ = false;
    auto templateInfo = std::make_shared<TemplateInfo>();
    templateInfo->layers = {LayerDescription{}};
    Profile::currentTemplate = templateInfo;
    if (model) {
        model->Setup(*templateInfo);
        model->SetRenderLayer(0, "Outline");
    }
    currentLayerIndex = 0;
    shapeNames.clear();
    for (const auto& shape : Datas::shapes) shapeNames.push_back(shape->name);
    currentShape = templateInfo->layers.front().shape;

    if (uiManager) {
        ConstructorUIManager& ui = *uiManager;
        if (ui.addLayerButton) ui.addLayerButton->OnClick.Add([this] { OnAddLayerClick(); }, this);
        if (ui.removeLayerButton) ui.removeLayerButton->OnClick.Add([this] { OnRemoveLayerClick(); }, this);
        if (ui.nextButton) ui.nextButton->OnClick.Add([this] { OnNextClick(); }, this);
        if (ui.shapeCellSource) {
            // The source is hidden before it is copied, and each copy is shown only once its shape
            // and handler are in place.
            ui.shapeCellSource->node().SetActive(false);
            for (const auto& shape : Datas::shapes) {
                engine::Node& copy =
                    engine::Instantiate(ui.shapeCellSource->node(), ui.shapeCellSource->node().parent());
                copy.SetName(shape->name);
                auto* cell = copy.GetComponent<ShapesListItem>();
                cell->shapeData = shape;
                cell->OnSelect.Add([this](ShapesListItem& c) { OnShapeSelect(c.shapeData->name); }, this);
                copy.SetActive(true);
                ui.shapeCells.emplace_back(cell);
            }
        }
        if (ui.layerButtonSource) ui.layerButtonSource->node().SetActive(false);
    }
    RefreshButtons();
    RefreshLayerList();
    RefreshShapeStrip();
    StartRoutine(AdjustCameraAtFrameEnd());
}

// Waits until the rest of the frame's start-up work is done before reading the camera instance and
// the screen size.
engine::Routine CakeConstructor::AdjustCameraAtFrameEnd() {
    co_await engine::EndOfFrame();
    AdjustCamera();
}

void CakeConstructor::RefreshButtons() {
    const int count = static_cast<int>(Template().layers.size());
    if (!uiManager) return;
    // The same limits are checked again in the click handlers, so these two lines only affect how
    // the buttons look and respond.
    if (uiManager->addLayerButton) uiManager->addLayerButton->SetInteractable(count < kMaxLayers);
    if (uiManager->removeLayerButton) uiManager->removeLayerButton->SetInteractable(count > 1);
}

// Brings the number of buttons in line with the number of tiers, then marks the selected one. It
// needs currentLayerIndex to be up to date, as the mark is set from it.
void CakeConstructor::RefreshLayerList() {
    if (!uiManager) return;
    ConstructorUIManager& ui = *uiManager;
    const int count = static_cast<int>(Template().layers.size());
    if (ui.layerSelector) ui.layerSelector->SetActive(count > 1);
    if (!ui.layerButtonSource) return;
    // Buttons are kept while the tiers stay, so a tap never destroys the button it came from.
    while (static_cast<int>(ui.layerButtons.size()) > count) {
        if (ui.layerButtons.back()) engine::Destroy(ui.layerButtons.back()->node());
        ui.layerButtons.pop_back();
    }
    while (static_cast<int>(ui.layerButtons.size()) < count) {
        const int i = static_cast<int>(ui.layerButtons.size());
        engine::Node& copy = engine::Instantiate(ui.layerButtonSource->node(), ui.layerButtonSource->node().parent());
        copy.SetName("Layer" + std::to_string(i));
        auto* button = copy.GetComponent<engine::Button>();
        if (auto* label = copy.GetComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(i + 1));
        // The index is captured by value and stays right because buttons come and go only at the
        // end of the list: button i stands for tier i as long as it exists.
        button->OnClick.Add([this, i] { OnLayerSelect(i); }, this);
        copy.SetActive(true);
        ui.layerButtons.emplace_back(button);
    }
    for (int i = 0; i < count; ++i) {
        auto& button = ui.layerButtons[static_cast<std::size_t>(i)];
        if (!button) continue;
        if (auto* mark = button->node().Find("Selected")) mark->SetActive(i == currentLayerIndex);
    }
}

void CakeConstructor::RefreshShapeStrip() {
    if (!uiManager) return;
    for (auto& cell : uiManager->shapeCells)
        if (cell && cell->shapeData) cell->SetSelected(cell->shapeData->name == currentShape);
}

// Height 0 is the foot of the top tier; the other tiers hang below it. With heights 0.1 and 0.125,
// top is 0.1, bottom is -0.125 and the camera looks at -0.125 + 0.45 * 0.225, about -0.024.
void CakeConstructor::AdjustCamera() {
    ConstructorCamera* camera = ConstructorCamera::instance();
    const auto& layers = Template().layers;
    if (!camera || layers.empty()) return;
    const float top = layers.front().height;
    float total = 0.f;
    float below = 0.f;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        total += layers[i].height;
        if (i >= 1) below += layers[i].height;
    }
    const float bottom = -below;
    const float fov = camera->camera ? camera->camera->fieldOfView : 30.f;
    const float tanHalf = std::tan(fov * kHalfDegreeToRadians);
    // A tall stack must fit the screen's height, a wide one its (narrower) width.
    float widest = 0.f;
    for (const auto& layer : layers) widest = std::max(widest, layer.scale * kTierWidth);
    const glm::ivec2 screen = engine::Screen::size();
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.f;
    // Distance at which the padded height fills the visible share of the view. For that stack at
    // 30 degrees it is 0.475 * 0.5 / (0.268 * 0.8), about 1.11. On a 9:16 screen the width needs
    // 0.325 * 0.5 / (0.268 * 0.5625), about 1.08, so the height decides.
    const float byHeight = (total + kFramingMargin) * 0.5f / (tanHalf * kVisibleShare);
    const float byWidth = (widest + kSideMargin) * 0.5f / (tanHalf * aspect);
    camera->Focus(bottom + kFocusShare * (top - bottom), std::max(byHeight, byWidth));
}

void CakeConstructor::OnAddLayerClick() {
    auto& layers = Template().layers;
    if (static_cast<int>(layers.size()) >= kMaxLayers) return;
    // The new bottom tier takes the shape of the selected one, and its index, the old count, sets
    // its scale. The selection stays where it is.
    const LayerDescription description = Describe(currentShape, static_cast<int>(layers.size()));
    layers.push_back(description);
    if (model) model->AddLayer(description);
    RefreshButtons();
    AdjustCamera();
    if (currentLayerIndex >= static_cast<int>(layers.size())) OnLayerSelect(static_cast<int>(layers.size()) - 1);
    RefreshLayerList();
}

void CakeConstructor::OnRemoveLayerClick() {
    auto& layers = Template().layers;
    if (layers.size() <= 1) return;
    layers.pop_back();
    if (model) model->RemoveLayer();
    RefreshButtons();
    AdjustCamera();
    const int count = static_cast<int>(layers.size());
    if (currentLayerIndex >= count) {
        // The selected tier is gone: the new bottom one takes the mark.
        currentLayerIndex = count - 1;
        currentShape = layers[static_cast<std::size_t>(currentLayerIndex)].shape;
        // Nothing is set back to "Default" here, unlike in OnLayerSelect, because the tier that
        // had the outline was just removed.
        if (model) model->SetRenderLayer(currentLayerIndex, "Outline");
        RefreshShapeStrip();
    }
    // Runs after the index has been corrected, so the mark lands on a button that still exists.
    RefreshLayerList();
}

// Moves the outline and the mark to another tier. The current shape follows the selection, so the
// shape strip shows this tier's shape and the next added tier copies it.
void CakeConstructor::OnLayerSelect(int index) {
    const auto& layers = Template().layers;
    if (index == currentLayerIndex || index < 0 || index >= static_cast<int>(layers.size())) return;
    if (model) {
        model->SetRenderLayer(currentLayerIndex, "Default");
        model->SetRenderLayer(index, "Outline");
    }
    currentLayerIndex = index;
    currentShape = layers[static_cast<std::size_t>(index)].shape;
    RefreshLayerList();
    RefreshShapeStrip();
}

void CakeConstructor::OnShapeSelect(const std::string& shape) {
    if (shape == currentShape) return;
    auto& layers = Template().layers;
    if (currentLayerIndex < 0 || currentLayerIndex >= static_cast<int>(layers.size())) return;
    currentShape = shape;
    const LayerDescription description = Describe(shape, currentLayerIndex);
    // Replaces the whole description, so scale and height are worked out anew for this index and
    // anything Describe leaves alone returns to its default.
    layers[static_cast<std::size_t>(currentLayerIndex)] = description;
    if (model) {
        model->SetLayer(currentLayerIndex, description);
        // Set again after SetLayer so that the changed tier still shows as the selected one.
        model->SetRenderLayer(currentLayerIndex, "Outline");
    }
    RefreshShapeStrip();
    AdjustCamera();
}

void CakeConstructor::OnNextClick() {
    // Raised before either way of loading, so the designer scene finds the flag set when it asks
    // for the stack.
    handedOver_ = true;
    if (Datas::IsInited()) {
        ScenesManager::LoadScene(kDesignerScene);
        return;
    }
    // Held as a Ref and tested in the callback, since the window may already be gone when the data
    // arrives.
    engine::Ref<Window> waiting(WindowsManager::ShowWindow(WaitingWindow::kName, WindowsManager::WindowLayer::Window, false));
    Datas::Init(this, [waiting] {
        ScenesManager::LoadScene(kDesignerScene);
        if (waiting) waiting->Close();
    });
}

void CakeConstructor::RemapRefs(const engine::RefRemap& remap) {
    uiManager.Remap(remap);
    model.Remap(remap);
}
