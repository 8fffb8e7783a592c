/*
 * Turns evenly spaced copies of the selected decorations or garnishes around an axis. The button
 * reads the selection from the touch controller on the cake's node, asks for a count and perhaps
 * an arc, and passes both to CopyDecors or CopyGarnitures. The window works on its own list of
 * decorations and ends in CopyDecors too, with the axis of the chosen tier in place of the cake's.
 * StepAngle gives the turn for copies and previews alike, so a preview shows where its copy will
 * land. The count includes the original item throughout, which is why the copying loops start at
 * 1.
 */
#include "designer/tools/circular_pattern.h"

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/physics/collider.h>
#include <engine/render/line_renderer.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>
#include <engine/text/number_text.h>
#include <engine/ui/dropdown.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/image.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <fmt/format.h>

#include "app/windows/windows_manager.h"
#include "base/my_utils.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "designer/cake_editor_base.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/history/history_extensions.h"
#include "designer/tools/tool_dialogs.h"
#include "designer/tools/tool_look.h"

namespace {

constexpr const char* kCountMessage = "Input number of copies (including selected item)";
constexpr const char* kArcMessage = "Input arc angle (in degrees)";
constexpr float kMaxArc = 360.f;

CakeTouchController* TouchOf(CakeModel* cake) {
    return cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
}

CakeModel* CurrentCake() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor ? editor->cakeModel.get() : nullptr;
}

// Takes a snapshot of the references that still point to something. The copying functions add to
// the selection while they loop, so they must walk a list of their own and not the controller's.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
    std::vector<T*> out;
    for (auto& r : refs)
        if (r) out.push_back(r.get());
    return out;
}

}  // namespace

namespace CircularPattern {

// The arc is divided by the count, not by the gaps between items, so a full circle closes evenly:
// 360 degrees and 5 items give 72, 144, 216 and 288. A partial arc therefore ends one step short:
// 90 degrees and 3 items give 30 and 60. A negative arc turns the other way.
float StepAngle(float arc, int count, int i) { return arc / static_cast<float>(count) * static_cast<float>(i); }

std::vector<std::shared_ptr<DecorInfo>> CopyDecors(CakeModel& cake, const std::vector<CakeDecor*>& decors, int count,
                                                   float arc, glm::vec3 axisPoint, glm::vec3 axisUp) {
    std::vector<std::shared_ptr<DecorInfo>> copies;
    std::vector<std::shared_ptr<DecorInfo>> sources;
    // A count of 1 is the original alone, so there is nothing to copy, and the selection, its menu
    // and the history stay untouched.
    if (!cake.cakeInfo || decors.empty() || count < 2) return copies;
    for (CakeDecor* d : decors) sources.push_back(d->decorInfo);
    CakeTouchController* touch = TouchOf(&cake);
    // The outer loop goes by step and the inner one by source. With sources A and B and a count of
    // 3, the copies come out as A1, B1, A2, B2.
    for (int i = 1; i < count; ++i) {
        for (CakeDecor* source : decors) {
            if (!source->decorInfo) continue;
            auto copy = source->decorInfo->Replicate(*cake.cakeInfo);
            cake.AddDecor(copy, nullptr);
            // The turn needs a live transform, so the object is looked up again by the id of its
            // description. A copy without one is left out of the result and of the history step.
            CakeDecor* made = cake.GetDecor(copy->instanceId);
            if (!made) continue;
            made->node().SetName(source->node().name());
            engine::Transform& t = made->node().transform();
            t.RotateAround(axisPoint, axisUp, StepAngle(arc, count, i));
            // RotateAround moves only the live object. The description must take over the
            // resulting local position and angles, or it would still hold the place it had before
            // the turn.
            copy->pos = t.localPosition();
            copy->rot = t.localEulerAngles();
            if (touch) touch->AddDecorToSelection(*made);
            copies.push_back(copy);
        }
    }
    // Registered once, after all copies have their final placement, so that a single step covers
    // the whole pattern. An empty pattern leaves no step.
    if (CakeEditorBase* editor = CakeEditorBase::instanse(); editor && editor->history && !copies.empty())
        HistoryExtensions::RegisterDecorDuplicating(*editor->history, copies, sources, true);
    if (touch) touch->ShowContextMenuForSelectedDecors();
    return copies;
}

// Needs no axis argument, because a garnish is placed by an angle on its tier: a copy gets the
// source's angle plus its step. A garnish at 30 degrees with a count of 4 over 360 gives copies at
// 120, 210 and 300.
void CopyGarnitures(CakeModel& cake, const std::vector<CakeGarniture*>& garnitures, int count, float arc) {
    CakeTouchController* touch = TouchOf(&cake);
    std::vector<std::shared_ptr<GarnitureInfo>> copies;
    std::vector<std::shared_ptr<GarnitureInfo>> sources;
    for (CakeGarniture* g : garnitures) sources.push_back(g->garnitureInfo);
    for (int i = 1; i < count; ++i) {
        for (CakeGarniture* source : garnitures) {
            if (!source->garnitureInfo) continue;
            // Looked up for each garnish, since the selection may span several tiers and each tier
            // numbers its garnishes with its own counter.
            CakeLayer* tier = cake.GetLayer(source->garnitureInfo->relatedLayer);
            if (!tier || !tier->layerInfo) continue;
            LayerInfo& tierInfo = *tier->layerInfo;
            auto copy = source->garnitureInfo->Clone();
            // The id is read here and the counter is moved on below, before the next copy asks for
            // one; otherwise two copies on a tier would share an id.
            copy->instanceId = tierInfo.GetNextGarnitureInstanceId();
            copy->orderPriority = 0;
            // A copy belongs to no group: a group lists only the garnishes given to it.
            copy->groupId = 0;
            copy->angle = StepAngle(arc, count, i) + source->garnitureInfo->angle;
            tierInfo.IncrementGarnitureInstanceId();
            tier->AddGarniture(copy, nullptr);
            // Recorded before the live object is looked up, because the description already
            // belongs to the tier. A copy without a live object thus stays in the history step,
            // unlike a decoration in CopyDecors.
            copies.push_back(copy);
            CakeGarniture* live = tier->GetGarniture(copy->instanceId);
            if (!live) continue;
            live->node().SetName(source->node().name());
            // Sets the turn about the vertical axis outright from the stored angle, so the pivot
            // shows what the description holds.
            if (live->pivot) live->pivot->transform().SetLocalEulerAngles({0.f, copy->angle, 0.f});
            if (touch) touch->AddGarnitureToSelection(*live);
        }
    }
    if (CakeEditorBase* editor = CakeEditorBase::instanse(); editor && editor->history && !copies.empty())
        HistoryExtensions::RegisterGarnitureDuplicating(*editor->history, copies, sources);
    if (touch) touch->ShowContextMenuForSelectedGarnitures();
}

}  // namespace CircularPattern

// --- the button ---

void CircularPatternButton::Update() { UpdateView(); }

// Runs on every update, so the button follows the selection and the held keys without any events.
// The glyph changes with the arc key even when nothing is selected; the cyan highlight needs a
// selection.
void CircularPatternButton::UpdateView() {
    CakeTouchController* touch = TouchOf(cake.get());
    const bool any = touch && (!touch->selectedDecors.empty() || !touch->selectedGarnitures.empty());
    const auto& input = engine::Engine::Get().input();
    const engine::Color iconColor =
        !any ? ToolLook::kInactiveLabel
             : input.GetKey(showWindowKey) ? engine::Color(0.f, 1.f, 1.f, 1.f) : engine::Color(1.f);
    ToolLook::Paint(background.get(), icon.get(), any ? ToolLook::kIdleBack : ToolLook::kInactiveBack, iconColor);
    if (icon) icon->SetText(input.GetKey(altModeKey) ? alternativeSprite : regularSprite);
}

void CircularPatternButton::OnClick() {
    CakeTouchController* touch = TouchOf(cake.get());
    if (!touch || (touch->selectedDecors.empty() && touch->selectedGarnitures.empty())) return;
    const auto& input = engine::Engine::Get().input();
    // Tested before the window key, so the arc question wins when both keys are held.
    if (input.GetKey(altModeKey)) {
        ToolDialogs::Ask("Circular Pattern (Arc)", kArcMessage, "360", [this](const std::string& text) {
            const std::optional<float> arc = engine::ParseFloat(text);
            if (!arc || !std::isfinite(*arc)) return;
            // The answer arrives while the arc dialog is still open, so the count question is left
            // to a routine that waits for it to close.
            StartRoutine(AskForCountLater(*arc));
        });
        return;
    }
    // The window handles decorations only. With nothing but garnishes selected the key has no
    // effect here, and the click goes on to the count question with a full circle.
    if (input.GetKey(showWindowKey) && !touch->selectedDecors.empty()) {
        auto* window = dynamic_cast<CircularPatternWindow*>(WindowsManager::ShowWindow(
            CircularPatternWindow::kName, WindowsManager::WindowLayer::Window, false));
        // Start reads this list to pick the first tier and to build the previews, so it must be
        // filled before Start runs. It is a copy, and later changes to the selection don't reach
        // the window.
        if (window) window->decors = touch->selectedDecors;
        return;
    }
    AskForCount(kMaxArc);
}

engine::Routine CircularPatternButton::AskForCountLater(float arc) {
    co_await ToolDialogs::AfterInputDialogCloses();
    AskForCount(arc);
}

void CircularPatternButton::AskForCount(float arc) {
    ToolDialogs::Ask("Circular Pattern", kCountMessage, "", [this, arc](const std::string& text) {
        const std::optional<int> count = ToolDialogs::ParseCount(text);
        if (count) MakePattern(*count, arc);
    });
}

// Reads the selection afresh, because it may have changed while the dialog was open. Decorations
// come first: if both kinds are selected, the garnishes are neither counted nor copied.
void CircularPatternButton::MakePattern(int count, float arc) {
    CakeModel* model = cake.get();
    CakeTouchController* touch = TouchOf(model);
    if (!model || !touch) return;
    const auto decors = Live(touch->selectedDecors);
    const auto garnitures = Live(touch->selectedGarnitures);
    const int selected = static_cast<int>(!decors.empty() ? decors.size() : garnitures.size());
    if (!ToolDialogs::AcceptCount(count, selected)) return;
    if (!decors.empty())
        MakePatternDecors(count, arc);
    else if (!garnitures.empty())
        MakePatternGarnitures(count, arc);
}

// About the cake's own axis.
void CircularPatternButton::MakePatternDecors(int numOfCopies, float arc) {
    CakeModel* model = cake.get();
    CakeTouchController* touch = TouchOf(model);
    if (!model || !touch) return;
    const engine::Transform& t = model->node().transform();
    CircularPattern::CopyDecors(*model, Live(touch->selectedDecors), numOfCopies, arc, t.position(), t.up());
}

void CircularPatternButton::MakePatternGarnitures(int numOfCopies, float arc) {
    CakeModel* model = cake.get();
    CakeTouchController* touch = TouchOf(model);
    if (!model || !touch) return;
    CircularPattern::CopyGarnitures(*model, Live(touch->selectedGarnitures), numOfCopies, arc);
}

// --- the window ---

void CircularPatternWindow::Start() {
    // Touch control of the cake is off for as long as the window lives; OnDestroy turns it on
    // again.
    CakeModel* model = CurrentCake();
    if (CakeTouchController* touch = TouchOf(model)) touch->SetActive(false);
    UpdateLabels();
    if (model) {
        engine::Node& axis = model->node().AddChild("CircularPatternWindow_Axis");
        axis_ = axis;
        auto& line = axis.AddComponent<engine::LineRenderer>();
        if (axisMaterial) line.SetSharedMaterial(axisMaterial);
        // The points are in the axis node's own space, so OnLayerSelect can move and tilt the line
        // by moving the node alone.
        line.useWorldSpace = false;
        line.SetWidth(kAxisWidth);
        line.SetPositions({{0.f, 1.f, 0.f}, {0.f, -1.f, 0.f}});
        axisLineRenderer = line;
    }
    // The dropdown must be filled first, because ChosenTier reads its value. Filling it raises no
    // change event, so OnLayerSelect is called by hand to place the axis and draw the first
    // previews.
    FillLayersDropdown();
    OnLayerSelect(ChosenTier());
    if (confirmButton) confirmButton->OnClick.Add([this] { OnConfirm(); }, this);
}

// The axis hangs under the cake's node and the previews beside their decorations, so they would
// not go away with the window and are destroyed here.
void CircularPatternWindow::OnDestroy() {
    ClearPreviewObjects();
    if (axis_) engine::Destroy(*axis_);
    if (CakeTouchController* touch = TouchOf(CurrentCake()); touch && CakeEditorBase::instanse()) touch->SetActive(true);
}

// The position of the chosen option serves directly as the tier index. Without a dropdown the
// cake's current tier is used.
int CircularPatternWindow::ChosenTier() const {
    if (layersDropdown) return layersDropdown->value();
    CakeModel* model = CurrentCake();
    return model ? model->LayerIndex() : 0;
}

void CircularPatternWindow::FillLayersDropdown() {
    CakeModel* model = CurrentCake();
    if (!layersDropdown || !model) return;
    layersDropdown->ClearOptions();
    std::vector<std::string> names;
    for (int i = 0; i < model->LayersCount(); ++i)
        if (CakeLayer* layer = model->GetLayer(i)) names.push_back(layer->node().name());
    layersDropdown->AddOptions(names);
    const CakeDecor* first = decors.empty() ? nullptr : decors.front().get();
    // Starts at the tier of the first decoration; a negative tier number or a missing description
    // falls back to the cake's current tier.
    const int initial = first && first->decorInfo && first->decorInfo->relatedLayer >= 0 ? first->decorInfo->relatedLayer
                                                                                        : model->LayerIndex();
    layersDropdown->SetValueWithoutNotify(initial);
    layersDropdown->RefreshShownValue();
    layersDropdown->OnValueChanged.Add([this](int index) { OnLayerSelect(index); }, this);
}

// The index places the axis, while the previews ask ChosenTier again, so the dropdown must already
// hold the new value when this is called.
void CircularPatternWindow::OnLayerSelect(int index) {
    CakeModel* model = CurrentCake();
    CakeLayer* tier = model ? model->GetLayer(index) : nullptr;
    if (axis_ && tier) {
        axis_->transform().SetPosition(tier->node().transform().position());
        axis_->transform().SetUp(tier->node().transform().up());
    }
    ClearPreviewObjects();
    GeneratePreviewObjects();
}

void CircularPatternWindow::UpdateLabels() {
    if (countLabel) countLabel->SetText(std::to_string(numOfItems));
    if (arcAngleLabel) arcAngleLabel->SetText(fmt::format("{}\u00BA", engine::FloatToString(MyUtils::RoundTo(arcAngle, 2))));
}

// The turn of each preview depends on the arc, so all of them are rebuilt. A typed 400 is stored
// as 360, and the label shows the stored value rather than the typed one.
void CircularPatternWindow::SetArc(float arc) {
    arcAngle = MyUtils::RoundTo(std::clamp(arc, -kMaxArc, kMaxArc), 2);
    UpdateLabels();
    ClearPreviewObjects();
    GeneratePreviewObjects();
}

void CircularPatternWindow::OnCountButtonClick() {
    ToolDialogs::Ask("Circular Pattern", kCountMessage, std::to_string(numOfItems), [this](const std::string& text) {
        const std::optional<int> count = ToolDialogs::ParseCount(text);
        // An unreadable or refused count leaves the old number, its label and the previews as they
        // were.
        if (!count || !ToolDialogs::AcceptCount(*count, static_cast<int>(decors.size()))) return;
        numOfItems = *count;
        UpdateLabels();
        ClearPreviewObjects();
        GeneratePreviewObjects();
    });
}

void CircularPatternWindow::OnArcButtonClick() {
    ToolDialogs::Ask("Circular Pattern", kArcMessage, engine::FloatToString(arcAngle), [this](const std::string& text) {
        const std::optional<float> arc = engine::ParseFloat(text);
        if (arc && std::isfinite(*arc)) SetArc(*arc);
    });
}

void CircularPatternWindow::ClearPreviewObjects() {
    for (auto& p : previewObjs)
        if (p) engine::Destroy(*p);
    previewObjs.clear();
}

// Only adds previews, so callers clear the old ones first. Two live decorations and 5 items give 8
// previews, named Preview_0 to Preview_7.
void CircularPatternWindow::GeneratePreviewObjects() {
    CakeModel* model = CurrentCake();
    CakeLayer* tier = model ? model->GetLayer(ChosenTier()) : nullptr;
    if (!tier) return;
    const glm::vec3 point = tier->node().transform().position();
    const glm::vec3 up = tier->node().transform().up();
    int number = 0;
    for (auto& ref : decors) {
        CakeDecor* decor = ref.get();
        if (!decor) continue;
        for (int k = 1; k < numOfItems; ++k) {
            engine::Node& clone = engine::Instantiate(decor->node(), decor->node().parent(), true);
            // A preview is a picture only: nothing to colour, outline or touch.
            for (auto* outline : clone.GetComponentsInChildren<OutlineObject>(true)) engine::DestroyImmediate(*outline);
            for (auto* collider : clone.GetComponentsInChildren<engine::Collider>(true))
                engine::DestroyImmediate(*collider);
            for (auto* renderer : clone.GetComponentsInChildren<engine::MeshRenderer>(true)) {
                // One entry for each material the renderer has, so every part of the mesh turns
                // translucent. The clone gets a new list and the decoration's own materials are
                // not edited; without a preview material the clone keeps its look.
                std::vector<std::shared_ptr<engine::Material>> slots(renderer->sharedMaterials().size(), previewMaterial);
                if (previewMaterial) renderer->SetSharedMaterials(slots);
                renderer->SetEnabled(true);
            }
            // The clone starts where its decoration stands, so one turn from there is enough.
            clone.transform().RotateAround(point, up, CircularPattern::StepAngle(arcAngle, numOfItems, k));
            clone.SetName(fmt::format("Preview_{}", number));
            previewObjs.emplace_back(clone);
            ++number;
        }
    }
}

// The pattern is made before closing, since it still needs the window's tier, list, count and arc.
void CircularPatternWindow::OnConfirm() {
    CreateDecorsPattern(ChosenTier());
    Close();
}

void CircularPatternWindow::CreateDecorsPattern(int axisLayer) {
    CakeModel* model = CurrentCake();
    CakeLayer* tier = model ? model->GetLayer(axisLayer) : nullptr;
    if (!model || !tier) return;
    CircularPattern::CopyDecors(*model, Live(decors), numOfItems, arcAngle, tier->node().transform().position(),
                                tier->node().transform().up());
}
