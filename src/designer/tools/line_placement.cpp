/*
 * Turns a tap on the cake into the end of a line and fills that line with copies of a decoration.
 * The button hands the single selected decoration to the window, whose Update tracks press and
 * release and passes the release point to ProcessClick. FindEnd casts rays to find the end point,
 * which is kept in the lineEnd node. Confirming passes that node's position to CopyAlong, which
 * creates, selects and records the copies. The cake's touch controller is switched off from the
 * window's Start until its OnDestroy.
 */
#include "designer/tools/line_placement.h"

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/input/input.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/line_renderer.h>
#include <engine/render/material.h>
#include <engine/ui/image.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <algorithm>

#include "app/windows/windows_manager.h"
#include "base/vector_extension.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "camera/touch/touch_manager.h"
#include "designer/cake_editor_base.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/history/history_extensions.h"
#include "designer/tools/tool_dialogs.h"
#include "designer/tools/tool_look.h"

namespace {

CakeTouchController* TouchOf(CakeModel* cake) {
    return cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
}

CakeModel* CurrentCake() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor ? editor->cakeModel.get() : nullptr;
}

bool IsCake(const engine::RaycastHit& hit) {
    return hit.collider && TransformExtension::CompareTags(*hit.collider, "CakePiece", "CakeTouch");
}

// Sorted here so that callers can take the first cake hit as the nearest, whatever order the
// physics query returns.
std::vector<engine::RaycastHit> HitsNearestFirst(const engine::Ray& ray) {
    auto hits = engine::Engine::Get().physics().RaycastAll(ray);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace

namespace LinePlacement {

// The tap gives a direction, not the result: a second ray from start towards the tapped point
// returns the first cake surface in its way, so a part of the cake standing between the two
// becomes the end. When that second ray meets no cake, the next tap hit is tried.
std::optional<glm::vec3> FindEnd(const engine::Ray& tap, glm::vec3 start) {
    for (const auto& hit : HitsNearestFirst(tap)) {
        if (!IsCake(hit)) continue;
        const glm::vec3 toward = hit.point - start;
        // A zero vector cannot be normalized, so a tap exactly on start returns that point
        // directly.
        if (glm::length(toward) <= 0.f) return hit.point;
        for (const auto& second : HitsNearestFirst({start, glm::normalize(toward)}))
            if (IsCake(second)) return second.point;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<DecorInfo>> CopyAlong(CakeModel& cake, CakeDecor& decor, glm::vec3 end, int count) {
    std::vector<std::shared_ptr<DecorInfo>> copies;
    // count includes the original, so below 2 there is nothing to add; this also keeps the
    // division by count - 1 further down from being by zero.
    if (!cake.cakeInfo || !decor.decorInfo || count < 2) return copies;
    const glm::vec3 start = decor.node().transform().position();
    CakeTouchController* touch = TouchOf(&cake);
    for (int k = 1; k < count; ++k) {
        auto copy = decor.decorInfo->Replicate(*cake.cakeInfo);
        cake.AddDecor(copy, nullptr);
        CakeDecor* made = cake.GetDecor(copy->instanceId);
        if (!made) continue;
        made->node().SetName(decor.node().name());
        // With count 5, k runs from 1 to 4 and t is 0.25, 0.5, 0.75 and 1: the original stands at
        // t = 0 and the last copy lands on end.
        const float t = std::clamp(static_cast<float>(k) / static_cast<float>(count - 1), 0.f, 1.f);
        engine::Transform& tr = made->node().transform();
        tr.SetPosition(start + (end - start) * t);
        // The node is placed in world space but the description takes local values, so they are
        // read back after the move; otherwise description and node would disagree.
        copy->pos = tr.localPosition();
        copy->rot = tr.localEulerAngles();
        if (touch) touch->AddDecorToSelection(*made);
        copies.push_back(copy);
    }
    if (touch) touch->AddDecorToSelection(decor);
    // Nothing is recorded when no copy was made, so the history gets no empty step.
    if (CakeEditorBase* editor = CakeEditorBase::instanse(); editor && editor->history && !copies.empty())
        HistoryExtensions::RegisterDecorDuplicating(*editor->history, copies, {decor.decorInfo}, true);
    if (touch) touch->ShowContextMenuForSelectedDecors();
    return copies;
}

}  // namespace LinePlacement

void LinePlacementButton::Update() {
    CakeTouchController* touch = TouchOf(cake.get());
    const bool one = touch && touch->selectedDecors.size() == 1;
    ToolLook::Paint(background.get(), icon.get(), one ? ToolLook::kIdleBack : ToolLook::kInactiveBack,
                    one ? ToolLook::kIdleLabel : ToolLook::kInactiveLabel);
}

void LinePlacementButton::OnButtonClick() {
    CakeTouchController* touch = TouchOf(cake.get());
    if (!touch || touch->selectedDecors.size() != 1 || !touch->selectedDecors.front()) return;
    if (WindowsManager::IsWindowOpened(LinePlacementWindow::kName)) return;
    auto* window = dynamic_cast<LinePlacementWindow*>(
        WindowsManager::ShowWindow(LinePlacementWindow::kName, WindowsManager::WindowLayer::Window, false));
    if (window) window->decor = touch->selectedDecors.front();
}

void LinePlacementWindow::Start() {
    if (countLabel) countLabel->SetText(std::to_string(numOfCopies));
    SetButtons(false);
    if (CakeTouchController* touch = TouchOf(CurrentCake())) touch->SetActive(false);
}

void LinePlacementWindow::OnDestroy() {
    // lineEnd hangs under the cake's node, not the window's, so it would stay on the cake after
    // closing if it were not destroyed here.
    if (lineEnd) engine::Destroy(*lineEnd);
    if (CakeEditorBase::instanse())
        if (CakeTouchController* touch = TouchOf(CurrentCake())) touch->SetActive(true);
}

void LinePlacementWindow::SetButtons(bool interactable) {
    if (confirmButton) confirmButton->SetInteractable(interactable);
    if (countButton) countButton->SetInteractable(interactable);
}

// Dereferences decor without a test; Update and ProcessClick both check it before calling.
glm::vec3 LinePlacementWindow::LineStart() const {
    const engine::Transform& t = decor->node().transform();
    return t.position() + t.up() * LinePlacement::kStartLift;
}

void LinePlacementWindow::Update() {
    if (lineRenderer) {
        if (lineEnd && decor) {
            const glm::vec3 a = LineStart(), b = lineEnd->transform().position();
            lineRenderer->SetPositions({a, b});
            if (const auto& m = lineRenderer->sharedMaterial())
                m->SetTextureScale("_MainTex", {lineFactor * glm::distance(a, b), 1.f});
        } else {
            lineRenderer->SetPositionCount(0);
        }
    }
    if (closing() || TouchManager::IsPointerOverUIObject()) return;
    const auto& input = engine::Engine::Get().input();
    if (!isDown) {
        if (!input.GetMouseButtonDown(engine::MouseButton::Left)) return;
        isDown = true;
    }
    // Not an else branch: a press and a release reported in the same frame still count as one tap.
    if (input.GetMouseButtonUp(engine::MouseButton::Left)) {
        isDown = false;
        ProcessClick(input.pointerPosition());
    }
}

bool LinePlacementWindow::ProcessClick(glm::vec2 screen) {
    GameCamera* camera = GameCamera::instance();
    CakeModel* cake = CurrentCake();
    if (!camera || !camera->camera || !decor || !cake) return false;
    const std::optional<glm::vec3> end = LinePlacement::FindEnd(camera->camera->ScreenPointToRay(screen), LineStart());
    // A tap that misses leaves the earlier end point and the button states as they were.
    if (!end) return false;
    if (!lineEnd) lineEnd = cake->node().AddChild("LineEnd");
    lineEnd->transform().SetPosition(*end);
    SetButtons(true);
    return true;
}

void LinePlacementWindow::OnCountButtonClick() {
    ToolDialogs::Ask("Linear Placement", "Input number of copies (including selected item)", "",
                     [this](const std::string& text) {
                         const std::optional<int> count = ToolDialogs::ParseCount(text);
                         // Text that is no number, or a number that is not accepted, keeps the
                         // earlier count and label.
                         if (!count || !ToolDialogs::AcceptCount(*count, 1)) return;
                         numOfCopies = *count;
                         if (countLabel) countLabel->SetText(std::to_string(numOfCopies));
                     });
}

void LinePlacementWindow::OnConfirmClick() {
    CakeModel* cake = CurrentCake();
    // The copies are placed before Close, because OnDestroy destroys the node that holds the end
    // point.
    if (cake && decor && lineEnd)
        LinePlacement::CopyAlong(*cake, *decor, lineEnd->transform().position(), numOfCopies);
    Close();
}
