/*
 * Flips a toggle's on state, fades its check mark to match and keeps the toggles of a group
 * exclusive. Taps and code both end in Set, which asks the group before going off and tells it
 * after going on. A toggle joins its group's list when enabled and leaves it when disabled, so a
 * disabled one neither blocks nor is switched by the others.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
// The check mark's fade, seconds.
constexpr float kToggleFadeSeconds = 0.1f;
}  // namespace

// Listeners of OnValueChanged are not carried over, and the copy is not in the group's list until
// it is enabled.
Toggle::Toggle(const Toggle& other)
    : Cloneable<Toggle, Selectable>(other),
      isOn_(other.isOn_),
      group_(other.group_),
      graphic_(other.graphic_) {}

void Toggle::RemapRefs(const RefRemap& remap) {
    Selectable::RemapRefs(remap);
    group_.Remap(remap);
    graphic_.Remap(remap);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_.Reset(g);
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_.Reset(group);
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(*this);
        // Enabling a toggle that is on turns the others off without events.
        if (isOn_) g->NotifyToggleOn(*this, false);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    if (!on && g && isActiveAndEnabled() && !g->CanSwitchOff(*this)) return;
    isOn_ = on;
    // isOn_ is already set here, so the others' off events come before this toggle's own on event,
    // and their listeners see it on.
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    PlayEffect(false);
    if (notify) OnValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic_.get())
        g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : kToggleFadeSeconds, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle& t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    for (const auto& r : toggles_)
        if (r.get() == &t) return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // Listeners may enable, disable or regroup toggles, which edits toggles_, so the loop walks a
    // copy.
    const auto copy = toggles_;
    for (const auto& r : copy) {
        Toggle* t = r.get();
        if (!t || t == &on || !t->isOn_) continue;
        t->isOn_ = false;
        t->PlayEffect(false);
        if (notify) t->OnValueChanged.Invoke(false);
    }
}

// With A and B registered and only A on, A is refused and B, were it on too, would let A go.
bool ToggleGroup::CanSwitchOff(const Toggle& t) const {
    if (allowSwitchOff) return true;
    for (const auto& r : toggles_)
        if (r && r.get() != &t && r->isOn()) return true;
    return false;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const auto copy = toggles_;
    for (const auto& r : copy) {
        Toggle* t = r.get();
        if (!t || !t->isOn_) continue;
        // Written directly because Set would refuse the last toggle on when allowSwitchOff is
        // false.
        t->isOn_ = false;
        t->PlayEffect(false);
        if (notify) t->OnValueChanged.Invoke(false);
    }
}

}  // namespace engine
