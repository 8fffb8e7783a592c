/*
 * Update runs four steps in a fixed order: gather the raw touches, keep those that belong to the
 * scene, match presses with releases for taps, then raise a drag or a zoom. The scene list also
 * serves as memory, since last frame's entries decide which fingers still count and give their
 * deltas. The events are static, so listeners can subscribe before a manager exists.
 */
#include "camera/touch/touch_manager.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

namespace {

TouchManager* current = nullptr;  // not owned
bool isTouchDevice = false;       // a desktop build: the mouse is emulated

engine::Input& In() {
    return engine::Engine::Get().input();
}

glm::vec3 Vec3(glm::vec2 v) {
    return {v.x, v.y, 0.f};
}

}  // namespace

engine::Event<const TapGesture&>& TouchManager::OnTap() {
    static engine::Event<const TapGesture&> e;
    return e;
}
engine::Event<const DragGesture&>& TouchManager::OnDrag() {
    static engine::Event<const DragGesture&> e;
    return e;
}
engine::Event<const ZoomGesture&>& TouchManager::OnZoom() {
    static engine::Event<const ZoomGesture&> e;
    return e;
}

TouchManager& TouchManager::instance() {
    // The dereference below relies on Awake having set current by the time AddComponent returns.
    if (!current)
        engine::Scenes()
            .persistentScene()
            .root()
            .AddChild("TouchManager")
            .AddComponent<TouchManager>();
    return *current;
}

bool TouchManager::hasInstance() {
    return current != nullptr;
}
const std::vector<engine::Touch>& TouchManager::touches() {
    return instance().touches_;
}
const std::vector<engine::Touch>& TouchManager::sceneTouches() {
    return instance().sceneTouches_;
}
bool TouchManager::touchDevice() {
    return isTouchDevice;
}
void TouchManager::SetTouchDevice(bool touchDevice) {
    isTouchDevice = touchDevice;
}

void TouchManager::Awake() {
    if (current && current != this) {
        // The flag keeps this extra manager's Update and OnDestroy from acting, and the return
        // leaves current with the first one.
        duplicate_ = true;
        engine::Destroy(*this);
        return;
    }
    current = this;
    engine::Scenes().DontDestroyOnLoad(node());
}

void TouchManager::OnDestroy() {
    if (!duplicate_ && current == this) current = nullptr;
}

bool TouchManager::IsPointerOverUIObject() {
    return IsPointerOverUIObject(Vec3(In().pointerPosition()));
}

bool TouchManager::IsPointerOverUIObject(glm::vec3 position) {
    return !GetUIObjectUnderPointer(position).empty();
}

std::vector<engine::RaycastResult> TouchManager::GetUIObjectUnderPointer() {
    return GetUIObjectUnderPointer(Vec3(In().pointerPosition()));
}

std::vector<engine::RaycastResult> TouchManager::GetUIObjectUnderPointer(glm::vec3 position) {
    const engine::UiSystem* ui = engine::UiSystem::Current();
    // With no UI system nothing lies over the scene, so a press anywhere counts as a scene touch.
    if (!ui) return {};
    return ui->RaycastAll({position.x, position.y});
}

glm::vec3 TouchManager::GetSecondTouch(glm::vec3 first) {
    const TouchManager& self = instance();
    // Reflects the point through touchesCenter: with the center at (100, 100), (130, 110) gives
    // (70, 90).
    return self.touchesCenter - (first - self.touchesCenter);
}

bool TouchManager::IsWithinScreenSpace(glm::vec3 p) {
    return p.x >= 0.f && p.x <= static_cast<float>(engine::Screen::width()) && p.y >= 0.f &&
           p.y <= static_cast<float>(engine::Screen::height());
}

void TouchManager::AddTouch(int fingerId, glm::vec3 position, engine::TouchPhase phase) {
    engine::Touch t;
    t.fingerId = fingerId;
    t.position = {position.x, position.y};
    t.phase = phase;
    touches_.push_back(t);
}

void TouchManager::Update() {
    if (duplicate_) return;
    BuildTouches();
    BuildSceneTouches();
    DetectTaps();
    RaiseGestures();
}

void TouchManager::BuildTouches() {
    touches_.clear();
    const auto& platform = In().touches();
    if (isTouchDevice) {
        touches_ = platform;
        return;
    }
    // Finger 0 is the left button, which the emulation below stands in for;
    // every other finger (the wheel's pinch, the middle button's pan, a real
    // touch screen's) passes through.
    for (const auto& t : platform)
        if (t.fingerId != 0) touches_.push_back(t);
    EmulateMouse();
}

void TouchManager::EmulateMouse() {
    engine::Input& in = In();
    const glm::vec3 mouse = Vec3(in.mousePosition());
    // Alt counts only while the button is up, so a drag keeps the number of fingers it started
    // with. Release clears multitouch, and the next pinch needs Alt pressed again.
    if (!touched) {
        if (in.GetKeyDown(engine::Key::LeftAlt)) {
            multitouch = true;
            touchesCenter = mouse;
        } else if (in.GetKeyUp(engine::Key::LeftAlt)) {
            multitouch = false;
        }
    }
    // During a drag firstTouch still holds the last recorded position, so this must run before it
    // is overwritten below. The mirrored finger gains twice the mouse's step from the center and
    // loses one from the first finger, so both move by the same step.
    if (in.GetMouseButton(engine::MouseButton::Left) && multitouch &&
        in.GetKey(engine::Key::LeftShift))
        touchesCenter += mouse - firstTouch;

    engine::TouchPhase phase;
    if (in.GetMouseButtonDown(engine::MouseButton::Left)) {
        touched = true;
        phase = engine::TouchPhase::Began;
    } else if (in.GetMouseButton(engine::MouseButton::Left)) {
        phase = engine::TouchPhase::Moved;
    } else if (in.GetMouseButtonUp(engine::MouseButton::Left)) {
        touched = false;
        multitouch = false;
        phase = engine::TouchPhase::Ended;
    } else {
        return;
    }
    firstTouch = mouse;
    AddTouch(0, firstTouch, phase);
    if (multitouch) {
        secondTouch = touchesCenter - (firstTouch - touchesCenter);
        AddTouch(1, secondTouch, phase);
    }
}

void TouchManager::BuildSceneTouches() {
    // Only touches still down carry over: a finger that ended last frame is
    // gone, so a new press with the same id starts afresh.
    std::map<int, glm::vec2> previous;
    for (const auto& t : sceneTouches_)
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            previous[t.fingerId] = t.position;

    std::vector<engine::Touch> next;
    for (const auto& t : touches_) {
        engine::Touch scene = t;
        if (t.phase == engine::TouchPhase::Began) {
            // A new press is judged by where it lands, and has not moved yet.
            if (IsPointerOverUIObject(Vec3(t.position))) continue;
            scene.deltaPosition = glm::vec2(0.f);
        } else {
            const auto it = previous.find(t.fingerId);
            // A finger with no entry began over the UI, or was never seen to begin, and stays
            // ignored until its next press, even if it slides onto the scene.
            if (it == previous.end()) continue;
            scene.deltaPosition = t.position - it->second;
        }
        next.push_back(scene);
    }
    sceneTouches_ = std::move(next);
}

void TouchManager::DetectTaps() {
    // The limit scales with the screen: a height of 1080 pixels allows just under 21.6 pixels of
    // travel.
    const float threshold = static_cast<float>(engine::Screen::height()) / 50.f;
    for (const auto& t : sceneTouches_) {
        const glm::vec3 pos = Vec3(t.position);
        switch (t.phase) {
            case engine::TouchPhase::Began:
                taps[t.fingerId] = TapGesture{t, pos};
                break;
            case engine::TouchPhase::Moved:
                // Once a finger strays this far its entry is gone, so coming back to the start
                // does not make it a tap. Time plays no part: a long, still press is a tap too.
                if (auto it = taps.find(t.fingerId);
                    it != taps.end() && glm::distance(it->second.downPos, pos) >= threshold)
                    taps.erase(it);
                break;
            case engine::TouchPhase::Stationary:
                break;
            case engine::TouchPhase::Ended:
                if (auto it = taps.find(t.fingerId); it != taps.end()) {
                    // Copied because erasing destroys the map's entry, which listeners are still
                    // to be given.
                    const TapGesture tap = it->second;
                    taps.erase(it);
                    if (glm::distance(tap.downPos, pos) < threshold && !OnTap().empty())
                        OnTap().Invoke(tap);
                }
                break;
            case engine::TouchPhase::Canceled:
                taps.erase(t.fingerId);
                break;
        }
    }
}

void TouchManager::RaiseGestures() {
    // Two touches make a zoom and never a drag, even with no zoom listener; three or more raise
    // neither.
    if (sceneTouches_.size() == 2) {
        if (OnZoom().empty()) return;
        const auto& a = sceneTouches_[0];
        const auto& b = sceneTouches_[1];
        const glm::vec3 p0 = Vec3(a.position), p1 = Vec3(b.position);
        const glm::vec3 d0 = Vec3(a.deltaPosition), d1 = Vec3(b.deltaPosition);
        // Subtracting the deltas gives last frame's positions. For fingers going from x = 100 and
        // 200 to 90 and 230, the center moves from 150 to 160, so panDelta.x is 10, and the gap
        // grows from 100 to 140, so zoomDelta is 40.
        const glm::vec3 q0 = p0 - d0, q1 = p1 - d1;
        ZoomGesture g;
        g.touches[0] = a;
        g.touches[1] = b;
        g.dragDeltas[0] = d0;
        g.dragDeltas[1] = d1;
        g.center = p0 + 0.5f * (p1 - p0);
        g.panDelta = g.center - (q0 + 0.5f * (q1 - q0));
        g.zoomDelta = glm::distance(p1, p0) - glm::distance(q1, q0);
        OnZoom().Invoke(g);
    } else if (sceneTouches_.size() == 1) {
        // Drags have no threshold, so a press that ends as a tap raises them as well.
        if (OnDrag().empty()) return;
        OnDrag().Invoke(DragGesture{sceneTouches_[0], Vec3(sceneTouches_[0].deltaPosition)});
    }
}
