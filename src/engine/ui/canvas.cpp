#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
std::uint64_t nextEnableSerial = 1;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) node().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    enableSerial_ = nextEnableSerial++;
    UiSystem::RegisterCanvas(*this);
    // Nothing below was laid out while the canvas was off.
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void Canvas::OnDisable() {
    UiSystem::UnregisterCanvas(*this);
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

bool Canvas::isRootCanvas() const {
    for (const Node* n = node().parent(); n; n = n->parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Node* n = node().parent(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) root = c;
    return *root;
}

void Canvas::FitToScreen(glm::vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || screen.x <= 0.f || screen.y <= 0.f) return;
    const auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFor(screen) : 1.f;
    if (!(scaleFactor_ > 0.f)) scaleFactor_ = 1.f;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen / scaleFactor_);
    // Only real changes: each one makes every rectangle below re-derive its place.
    Transform& t = node().transform();
    if (t.localRotation() != glm::quat(1, 0, 0, 0)) t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (t.localScale() != glm::vec3(scaleFactor_)) t.SetLocalScale(glm::vec3(scaleFactor_));
    const glm::vec3 centre(screen * 0.5f, 0.f);
    if (t.localPosition() != centre) rt->SetLocalPosition(centre);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    if (matchByAspect && referenceResolution.y > 0.f && screen.y > 0.f)
        t = screen.x / screen.y < referenceResolution.x / referenceResolution.y ? 0.f : 1.f;
    return std::exp2(w + (h - w) * t);
}

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float a = 1.f;
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            a *= g->alpha;
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

namespace {
// The class is final, so its type names it exactly: no cast needed to tell.
const CanvasGroup* AsGroup(const Component& c) {
    return typeid(c) == typeid(CanvasGroup) ? static_cast<const CanvasGroup*>(&c) : nullptr;
}
}  // namespace

// Walks the groups from `node` up: false at the first enabled group with `flag` off, true at one
// that ignores its parents' groups, or past the root. Asked by every control every frame, so the
// components are walked in place, not copied into a list.
bool CanvasGroup::GroupsAllow(const Node& node, bool CanvasGroup::*flag) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            const auto* g = AsGroup(*c);
            if (!g || g->isDestroying() || !g->enabled()) continue;
            if (!(g->*flag)) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool CanvasGroup::IsInteractable(const Node& node) { return GroupsAllow(node, &CanvasGroup::interactable); }

bool CanvasGroup::BlocksRaycasts(const Node& node) { return GroupsAllow(node, &CanvasGroup::blocksRaycasts); }

}  // namespace engine
