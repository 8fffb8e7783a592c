#include "designer/controls/context_menu.h"

#include <engine/core/node.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <algorithm>
#include <optional>
#include <vector>

#include <cmath>

#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "designer/cake_editor_base.h"

namespace {
// Pixels the content keeps from the screen's edges.
constexpr float kScreenMargin = 6.f;
// Pixels the content keeps from a button column.
constexpr float kColumnMargin = 2.f;
}  // namespace

void ContextMenu::Show() {
    isShown_ = true;
    if (Follow()) FitContent();
    if (content) {
        content->node().SetActive(true);
        content->alpha = 1.f;
        content->interactable = true;
        content->blocksRaycasts = true;
    }
}

void ContextMenu::Hide() {
    if (content) {
        content->alpha = 0.f;
        content->interactable = false;
        content->blocksRaycasts = false;
    }
    isShown_ = false;
    SetCalloutShown(false);
}

glm::vec3 ContextMenu::ToUi(glm::vec3 world) const {
    engine::Camera* game = gameCamera.get();
    if (!game && GameCamera::instance()) game = GameCamera::instance()->camera.get();
    if (!game) game = engine::Camera::main();
    if (!game) return world;
    const glm::vec3 screen = game->WorldToScreenPoint(world);
    if (uiCamera) return uiCamera->ScreenToWorldPoint(screen);
    return {screen.x, screen.y, 0.f};
}

void ContextMenu::PlaceAt(glm::vec3 world) {
    transform().SetPosition(ToUi(world));
    glm::vec3 local = transform().localPosition();
    local.z = 0.f;
    transform().SetLocalPosition(local);
}

float ContextMenu::ScreenAngle(glm::vec3 from, glm::vec3 to) const {
    const glm::vec3 d = ToUi(to) - ToUi(from);
    return std::atan2(d.y, d.x);
}

void ContextMenu::SetCalloutShown(bool shown) {
    shown = shown && isShown_;
    if (callout && callout->activeSelf() != shown) callout->SetActive(shown);
}

// A rectangle to keep clear of is one that is there to see: active, and not faded out (a
// folded button column keeps its place at alpha 0).
bool ContextMenu::Shows(const engine::RectTransform* rect) {
    return rect && rect->node().activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(rect->node()) > 0.f;
}

void ContextMenu::FitContent() {
    auto* rt = content ? content->node().GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    if (!contentPlaceKnown_) {
        contentPlace_ = rt->anchoredPosition();
        contentPlaceKnown_ = true;
    }
    rt->SetAnchoredPosition(contentPlace_);
    const engine::Rect r = rt->worldRect();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    glm::vec2 d{0.f};
    if (r.yMax() > h - kScreenMargin) d.y = h - kScreenMargin - r.yMax();
    if (r.y + d.y < kScreenMargin) d.y = kScreenMargin - r.y;
    std::vector<engine::Rect> shown;
    for (const auto& column : keepClearOf)
        if (Shows(column.get())) shown.push_back(column->worldRect());
    // Off a column towards the screen's middle: left of one on the right half, right of one on the
    // left, for the content standing `dy` off its place. Twice, as sliding off one column may bring
    // the content onto the other. The screen's edges come first.
    const auto slide = [&](float dy) {
        float dx = 0.f;
        for (int pass = 0; pass < 2; ++pass) {
            for (const engine::Rect& b : shown) {
                if (b.height < b.width) continue;  // a panel: cleared below
                const bool coversRows = r.y + dy < b.yMax() && r.yMax() + dy > b.y;
                const bool coversColumns = r.x + dx < b.xMax() + kColumnMargin && r.xMax() + dx > b.x - kColumnMargin;
                if (!coversRows || !coversColumns) continue;
                if (b.x + b.width * 0.5f > w * 0.5f)
                    dx = b.x - kColumnMargin - r.xMax();
                else
                    dx = b.xMax() + kColumnMargin - r.x;
            }
        }
        if (r.xMax() + dx > w - kScreenMargin) dx = w - kScreenMargin - r.xMax();
        if (r.x + dx < kScreenMargin) dx = kScreenMargin - r.x;
        return dx;
    };
    d.x = slide(d.y);
    // A panel, which sliding sideways would not clear, and a column that left too little room
    // beside it, the content clears by standing above or below: at the nearest height on the
    // screen where it covers none of them, or, failing one, just off the nearest of those it covers.
    const auto covers = [&](const engine::Rect& b, glm::vec2 at) {
        const bool panel = b.height < b.width;
        const float rows = panel ? kColumnMargin : 0.f, columns = panel ? 0.f : kColumnMargin;
        return r.y + at.y < b.yMax() + rows && r.yMax() + at.y > b.y - rows && r.x + at.x < b.xMax() + columns &&
               r.xMax() + at.x > b.x - columns;
    };
    const auto coversAny = [&](glm::vec2 at) {
        return std::any_of(shown.begin(), shown.end(), [&](const engine::Rect& b) { return covers(b, at); });
    };
    if (coversAny(d)) {
        const auto onScreen = [&](float y) { return r.y + y >= kScreenMargin && r.yMax() + y <= h - kScreenMargin; };
        std::optional<glm::vec2> clear, offCovered;
        const auto nearer = [&](const std::optional<glm::vec2>& best, float y) {
            return !best || std::abs(y - d.y) < std::abs(best->y - d.y);
        };
        for (const engine::Rect& b : shown) {
            for (const float y : {b.yMax() + kColumnMargin - r.y, b.y - kColumnMargin - r.yMax()}) {
                if (!onScreen(y)) continue;
                const glm::vec2 at{slide(y), y};
                if (!coversAny(at) && nearer(clear, y)) clear = at;
                if (covers(b, d) && nearer(offCovered, y)) offCovered = at;
            }
        }
        if (clear)
            d = *clear;
        else if (offCovered)
            d = *offCovered;
    }
    const float scale = std::max(1e-6f, transform().lossyScale().x);
    const glm::vec2 place = contentPlace_ + d / scale;
    rt->SetAnchoredPosition(place);
    auto* line = callout ? callout->GetComponent<engine::RectTransform>() : nullptr;
    if (!line) return;
    // To the middle of the content's lower edge, a handle's width in from its left end.
    const glm::vec2 size = rt->sizeDelta();
    const glm::vec2 to = place + glm::vec2(-size.x * 0.5f + size.y * 0.5f, -size.y * 0.5f);
    line->SetAnchoredPosition(to * 0.5f);
    line->SetSizeDelta({line->sizeDelta().x, glm::length(to)});
    callout->transform().SetLocalEulerAngles({0.f, 0.f, -glm::degrees(std::atan2(to.x, to.y))});
}

void ContextMenu::RemapRefs(const engine::RefRemap& remap) {
    content.Remap(remap);
    callout.Remap(remap);
    for (auto& column : keepClearOf) column.Remap(remap);
}

CakeModel* ContextMenu::CurrentCake() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->cakeModel.get() : nullptr;
}
