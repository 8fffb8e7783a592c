#pragma once
// Toggle: an on/off control; its `graphic` (the check mark) fades in and out.
// ToggleGroup: keeps at most one of its toggles on (exactly one unless
// switching off is allowed). Changing a value from code notifies like a tap,
// unless the WithoutNotify form is used.

#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    Event<bool> OnValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const RefRemap& remap) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other)
        : Cloneable<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    // Turns every other toggle off (notifying them).
    void NotifyToggleOn(Toggle& t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Whether the group lets this toggle go off.
    bool CanSwitchOff(const Toggle& t) const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
