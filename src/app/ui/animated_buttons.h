/*
 * PressButton translates the engine's pointer callbacks into Down, Up and Click, which the derived
 * buttons implement, and it owns the single tween slot they share. Public fields hold the
 * references and tuning values, while the private state is changed through the methods. Colors,
 * keys and curves are read when an animation or a palette refresh needs them, so the pointer
 * handlers themselves carry no setup. HiddenButton reacts to enter and exit instead, and therefore
 * keeps a tween of its own.
 */
#pragma once
// Press-feedback buttons: components that give a control its feel when a
// finger goes down and up — UIButton squashes its content, UIFlashButton
// flashes an overlay, AnimatedButton scales along designer curves,
// UIColorLeprButton blends palette colors, HiddenButton shows its content
// only while the pointer is over it. Each keeps one animation of its own and
// ends it with itself. SettingsRowFlashButton is the settings screen's row.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/ease.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/ui/pointer_events.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The pointer notifications the press buttons share.
class PressButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler {
public:
    // Forwarding without the event data lets other code drive a button by calling Down, Up or
    // Click directly.
    void OnPointerDown(engine::PointerEventData&) override { Down(); }
    void OnPointerUp(engine::PointerEventData&) override { Up(); }
    void OnPointerClick(engine::PointerEventData&) override { Click(); }
    virtual void Down() = 0;
    virtual void Up() = 0;
    virtual void Click() = 0;
    // A derived class that overrides this and uses tween_ has to kill it there too, because the
    // base version no longer runs by itself.
    void OnDestroy() override { tween_.Kill(); }

protected:
    // Holds one animation at a time: kill it before assigning a new one.
    engine::Tween tween_;
};

class UIButton : public engine::Cloneable<UIButton, PressButton> {
public:
    // Receives the alpha and input flags; the RectTransform on the same node is what gets scaled.
    // With no group, presses still set the flag and clicks still fire.
    engine::Ref<engine::CanvasGroup> content;
    engine::Event<> OnClick;
    // Wider and flatter: content of 100 by 100 is drawn 115 by 90 while held.
    glm::vec3 downScale{1.15f, 0.9f, 1.15f};
    // Changed by Down and Up only while the button is active.
    bool pressed = false;
    bool active() const { return active_; }
    void SetActive(bool active);
    void Down() override;
    void Up() override;
    void Click() override;
    void Start() override { Apply(); }
    // Cleared on both enable and disable, so a press cut short by hiding the button does not
    // remain set when it comes back.
    void OnEnable() override { pressed = false; }
    void OnDisable() override { pressed = false; }
    // A Ref field added to this class needs its own Remap call here.
    void RemapRefs(const engine::RefRemap& remap) override { content.Remap(remap); }

private:
    void Apply();
    void ScaleTo(glm::vec3 to, float seconds, engine::Ease ease);
    bool active_ = true;
};

class UIFlashButton : public engine::Cloneable<UIFlashButton, PressButton> {
public:
    // Overlay whose alpha is 0 at rest and rises to 1 while held.
    engine::Ref<engine::CanvasGroup> flash;
    engine::Ref<engine::CanvasGroup> content;
    engine::Event<> OnClick;
    bool pressed = false;
    bool active() const { return active_; }
    // Only dims the content: the button stays clickable.
    void SetActive(bool active);
    void Down() override;
    void Up() override;
    void Click() override { OnClick.Invoke(); }
    void Start() override;
    void OnEnable() override { pressed = false; }
    void OnDisable() override { pressed = false; }
    void RemapRefs(const engine::RefRemap& remap) override {
        flash.Remap(remap);
        content.Remap(remap);
    }

private:
    bool active_ = true;
};

class AnimatedButton : public engine::Cloneable<AnimatedButton, PressButton> {
public:
    // Optional: without it the scaling is skipped, but clicks and their sound still work.
    engine::Ref<engine::RectTransform> content;
    // The default of 1 equals the resting scale, so nothing visibly moves until a different value
    // is set.
    glm::vec3 downScale{1.f};
    // Both curves default to a straight line from (0, 0) to (1, 1), an even pace from start to
    // target.
    engine::Curve downCurve = engine::Curve::Linear(0.f, 0.f, 1.f, 1.f);
    engine::Curve upCurve = engine::Curve::Linear(0.f, 0.f, 1.f, 1.f);
    bool withSound = true;
    engine::Event<> onClick;
    void Down() override;
    void Up() override;
    void Click() override;
    void RemapRefs(const engine::RefRemap& remap) override { content.Remap(remap); }

private:
    void ScaleTo(glm::vec3 to, float seconds, const engine::Curve& curve);
};

class UIColorLeprButton : public engine::Cloneable<UIColorLeprButton, PressButton> {
public:
    engine::Ref<engine::UiImage> image;
    // Palette keys, looked up in Start and again on a scheme change. Assigning a new key after
    // Start shows no effect until the next such change.
    std::string imageKeyNormal, imageKeyPressed;
    engine::Ref<engine::Text> text;
    std::string textKeyNormal, textKeyPressed;
    // Seconds for a blend in either direction. A blend that starts halfway still takes the full
    // time.
    float duration = 0.25f;
    engine::Ease ease = engine::Ease::OutQuad;
    engine::Event<> onClick;

    // Position between the normal colors at 0 and the pressed colors at 1.
    float factor() const { return factor_; }
    void SetFactor(float f);
    void Down() override;
    void Up() override;
    void Click() override { onClick.Invoke(); }
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        image.Remap(remap);
        text.Remap(remap);
    }

private:
    void ReadColors();
    float factor_ = 0.f;
    // Cached palette colors, so a running tween mixes them without a lookup on each step.
    engine::Color imageColorNormal{1.f}, imageColorPressed{1.f}, textColorNormal{1.f}, textColorPressed{1.f};
};

class HiddenButton : public engine::Cloneable<HiddenButton>,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
public:
    engine::Ref<engine::CanvasGroup> content;
    void Start() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnDestroy() override { tween_.Kill(); }
    void RemapRefs(const engine::RefRemap& remap) override { content.Remap(remap); }

private:
    engine::Tween tween_;
};

// A settings row that deepens its color while held and fades back when let go.
class SettingsRowFlashButton : public engine::Cloneable<SettingsRowFlashButton, PressButton> {
public:
    std::string PaletteKeyNormal = "SettingsRow_Normal";
    std::string PaletteKeyPressed = "SettingsRow_Pressed";
    float durationTime = 0.25f;
    engine::Event<> OnClick;
    bool isPressed = false;
    // Seconds, not a fraction: it runs from 0 to durationTime, up while held and down after
    // release.
    float progress = 0.f;
    // With the default duration, progress 0.1 is still moving whether held or not; 0.25 is
    // finished while held but moving once released.
    bool isAnimationGoing() const { return isPressed ? progress < durationTime : progress > 0.f; }

    void Down() override { isPressed = true; }
    void Up() override { isPressed = false; }
    void Click() override { OnClick.Invoke(); }
    void Start() override;
    void Update() override;
    // Only unsubscribes from the palette: this class animates through progress and puts nothing in
    // tween_.
    void OnDestroy() override;

private:
    void ReadColors();
    void Paint();
    engine::Color normal_{1.f}, pressed_{1.f};
};
