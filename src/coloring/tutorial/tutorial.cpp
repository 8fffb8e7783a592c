/*
 * Plays a fixed sequence of lessons one at a time, each a state object that polls the camera or
 * listens to the palette. Tutorial::Update drives the current chapter; when the chapter calls
 * Complete, its event runs OnChapterComplete synchronously, which starts the next chapter or
 * finishes inside that same call. The chapters share the camera's locks, the editor's touch lock
 * and the palette's item locks: Tutorial::Start closes the camera and touches, each chapter opens
 * what it teaches, and FinishTutorial opens everything again. Since the event can lead straight
 * into the next Start, a chapter puts its own state in order before it reports.
 */
#include "coloring/tutorial/tutorial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/profile.h"
#include "app/templates.h"
#include "app/ui/hideable_panel.h"
#include "cake/live/outline_object.h"
#include "camera/game_camera.h"
#include "camera/touch/touch_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/palette/hc_list_item.h"
#include "coloring/tutorial/tutorial_gesture.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/game_event.h"

namespace {

// Null when there is no editor or the current one is of another type, so callers test the result.
HCSilhouetteEditor* Controller() { return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()); }

HCDecorsList* Palette() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}

// Switched off by SelectDecorChapter::Start and on again in FinishTutorial, so the strip also
// stays put during the fill step.
void SetPaletteScroll(bool on) {
    if (HCDecorsList* list = Palette())
        if (auto* scroll = list->scrollRect.get()) scroll->horizontal = on;
}

const engine::Input& In() { return engine::Engine::Get().input(); }

// One finger on the cake, not on the UI: the only touch a turn or tilt step counts.
bool OneSceneTouch() {
    return TouchManager::sceneTouches().size() == 1 && !TouchManager::IsPointerOverUIObject();
}

}  // namespace

// ---- chapters

TutorialChapter::TutorialChapter(Tutorial& owner, std::string gesture)
    : tutorial(&owner), gestureAnimationName(std::move(gesture)) {}

// Overrides call this after their camera or palette setup. FillDecorChapter calls MakeGesture
// itself instead, because its hand needs another parent.
void TutorialChapter::Start() { MakeGesture(tutorial->node()); }

// The template key is folder plus name, such as "Tutorial/" + "ZoomGesture", and must match a key
// registered by the tutorial's view. With no such template the step still runs, only without a
// hand: users of gestureAnimation check it for null.
void TutorialChapter::MakeGesture(engine::Node& parent) {
    engine::Node* made = Templates::Instantiate(Tutorial::kGestureFolder + gestureAnimationName, &parent);
    if (!made) engine::Log::Warning("Tutorial: no gesture {}{}", Tutorial::kGestureFolder, gestureAnimationName);
    gestureAnimation = made;
}

// The listener may start the next chapter or end the tutorial before this returns, so overrides
// lock their control first; a lock applied afterwards would undo what the listener has just
// unlocked.
void TutorialChapter::Complete() { OnComplete.Invoke(*this); }

// Can be called again without effect, since the reference is cleared along with the node.
void TutorialChapter::HideGestureAnimation() {
    if (auto* g = gestureAnimation.get()) engine::Destroy(*g);
    gestureAnimation.Reset();
}

RotateChapter::RotateChapter(Tutorial& owner, std::string gesture, int axis, float degrees)
    : TutorialChapter(owner, std::move(gesture)), axis_(axis), degrees_(degrees) {}

void RotateChapter::Start() {
    if (GameCamera* camera = GameCamera::instance()) {
        // Axis 1 (turning) keeps only the turn; axis 0 (tilting) only the tilt.
        if (axis_ == 1)
            camera->LockVerticalRotation();
        else
            camera->LockHorizontalRotation();
    }
    TutorialChapter::Start();
}

void RotateChapter::Update() {
    GameCamera* camera = GameCamera::instance();
    // With a second finger down or the pointer over the UI, nothing is read, not even a release;
    // tracking_ and the starting angles keep their values until a lone scene touch returns.
    if (!camera || !OneSceneTouch()) return;
    const engine::Input& in = In();
    if (in.GetMouseButtonDown(engine::MouseButton::Left)) {
        // The baseline is taken anew at each press, so short drags do not add up: two turns of 20
        // degrees do not pass a threshold of 30.
        oldCameraAngles = camera->angles;
        tracking_ = true;
    }
    // Either direction counts: from a starting angle of 10 with a threshold of 30, both 40 and -20
    // pass.
    if (tracking_ && in.GetMouseButton(engine::MouseButton::Left) && !isCompleted &&
        std::abs(camera->angles[axis_] - oldCameraAngles[axis_]) >= degrees_) {
        // Reaching the angle only removes the hand. The chapter ends on release, so rotation is
        // not locked in the middle of the drag.
        isCompleted = true;
        HideGestureAnimation();
    }
    if (in.GetMouseButtonUp(engine::MouseButton::Left)) {
        tracking_ = false;
        if (isCompleted) Complete();
    }
}

void RotateChapter::Complete() {
    if (GameCamera* camera = GameCamera::instance()) camera->LockRotation();
    TutorialChapter::Complete();
}

void ZoomChapter::Start() {
    if (GameCamera* camera = GameCamera::instance()) {
        camera->UnlockZoom();
        // Taken once for the whole chapter, so several pinches add up, unlike the drags of
        // RotateChapter.
        oldCameraDistance = camera->distance;
    }
    TutorialChapter::Start();
}

void ZoomChapter::Update() {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return;
    // Zooming in or out both count: from 2.0, either 1.8 or 2.2 is far enough for a kDistance of
    // 0.15.
    if (!isCompleted && std::abs(camera->distance - oldCameraDistance) >= kDistance) {
        isCompleted = true;
        HideGestureAnimation();
    }
    // Waits until the fingers are lifted, so the lock in Complete does not cut off the pinch.
    if (isCompleted && TouchManager::sceneTouches().empty()) Complete();
}

void ZoomChapter::Complete() {
    if (GameCamera* camera = GameCamera::instance()) camera->LockZoom();
    TutorialChapter::Complete();
}

void PanChapter::Start() {
    if (GameCamera* camera = GameCamera::instance()) {
        camera->UnlockPan();
        oldCameraPan = camera->pan;
    }
    TutorialChapter::Start();
}

void PanChapter::Update() {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return;
    // Measures the net offset from the starting pan, not the path travelled: sliding out and back
    // again brings it to zero.
    if (!isCompleted && glm::distance(camera->pan, oldCameraPan) >= kDistance) {
        isCompleted = true;
        HideGestureAnimation();
    }
    if (isCompleted && TouchManager::sceneTouches().empty()) Complete();
}

void PanChapter::Complete() {
    if (GameCamera* camera = GameCamera::instance()) camera->LockPan();
    TutorialChapter::Complete();
}

// Freezes the camera and leaves a single palette entry open. The panel has been hidden since
// Tutorial::Start and is brought in here.
void SelectDecorChapter::Start() {
    if (GameCamera* camera = GameCamera::instance()) {
        camera->isInteractive = false;
        camera->LockRotation();
        camera->LockPan();
        camera->LockZoom();
    }
    if (auto* panel = tutorial->decorsListPanel.get()) panel->Show(false);
    SetPaletteScroll(false);
    if (HCDecorsList* list = Palette()) {
        for (const auto& ref : list->items()) {
            HCListItem* item = ref.get();
            if (!item) continue;
            // Takes the first entry with something left to place and locks the rest. With counts
            // 0, 3 and 5, the second is chosen and the first and third are locked.
            if (!listItem && item->count() > 0) {
                listItem = item;
                item->OnSelect.Add(this, &SelectDecorChapter::OnSelect);
                item->SetLocked(false);
                continue;
            }
            item->SetLocked(true);
        }
    }
    TutorialChapter::Start();
    // Puts the hand on the entry at once instead of leaving it at its parent's position until the
    // next frame.
    Update();
}

// Repeated each frame so that the hand follows the entry while the panel slides in.
void SelectDecorChapter::Update() {
    if (isCompleted) return;
    auto* gesture = gestureAnimation.get();
    HCListItem* item = listItem.get();
    if (!gesture || !item) return;
    engine::Node& target = item->body ? item->body->node() : item->node();
    gesture->transform().SetPosition(target.transform().position());
}

// Unsubscribes before completing, so another tap on the entry cannot complete the chapter twice.
// Complete comes last because it runs FillDecorChapter::Start within this call.
void SelectDecorChapter::OnSelect(HCListItem* item) {
    if (item) item->OnSelect.Remove(this, &SelectDecorChapter::OnSelect);
    listItem.Reset();
    isCompleted = true;
    HideGestureAnimation();
    Complete();
}

// Removes the listener when the tutorial ends before a choice was made. For a chapter not yet
// started or already done, listItem is empty and nothing happens.
void SelectDecorChapter::Cancel() {
    if (HCListItem* item = listItem.get()) item->OnSelect.Remove(this, &SelectDecorChapter::OnSelect);
    listItem.Reset();
}

namespace {

// The box a part covers on screen, in world units of the canvas that holds `rect` (whose
// centred coordinates the fill gesture is placed in); none for a part with nothing drawn.
std::optional<engine::Rect> OnScreen(const OutlineObject& part, const engine::Camera& camera,
                                     const engine::RectTransform& rect) {
    std::optional<engine::Bounds> world;
    for (engine::MeshRenderer* renderer : part.node().GetComponentsInChildren<engine::MeshRenderer>(false)) {
        if (world) world->Encapsulate(renderer->bounds());
        else world = renderer->bounds();
    }
    if (!world) return std::nullopt;
    constexpr float kFar = std::numeric_limits<float>::max();
    // Starts inverted, so the first corner in front of the camera sets both ends.
    glm::vec2 lo{kFar}, hi{-kFar};
    const float w = rect.width();
    const float h = rect.height();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the index choose the signs: corner 5, binary 101, gives (1, -1, 1).
        const glm::vec3 sign{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
        const glm::vec3 v = camera.WorldToViewportPoint(world->center + world->extents * sign);
        if (v.z <= 0.f) continue;  // behind the camera
        // Viewport 0..1 becomes an offset from the rectangle's centre, then a world position: at a
        // width of 1000, v.x of 0.75 gives 250.
        const glm::vec3 at = rect.node().transform().TransformPoint({v.x * w - w / 2.f, v.y * h - h / 2.f, 0.f});
        lo = glm::min(lo, glm::vec2(at));
        hi = glm::max(hi, glm::vec2(at));
    }
    // Still inverted means that no corner lay in front of the camera.
    if (lo.x > hi.x) return std::nullopt;
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void FillDecorChapter::Start() {
    // PlaceGesture works in coordinates centred on the full-screen rectangle, so the hand has to
    // be its child. Without that rectangle the hand hangs on the tutorial's node and PlaceGesture
    // leaves it alone.
    engine::Node* parent = tutorial->fullScreenTransform ? &tutorial->fullScreenTransform->node() : &tutorial->node();
    MakeGesture(*parent);
    if (HCSilhouetteEditor* editor = Controller()) {
        // Touches have been locked since Tutorial::Start; this is the first step that needs them.
        editor->UnlockTouch();
        // The part a hint would show: the first uncolored one of the selected entry.
        OutlineObject* part = nullptr;
        engine::Node* target = nullptr;
        GameCamera::FocusMode mode = GameCamera::FocusMode::Decor;
        float deltaY = 0.f;
        editor->GetHintTargetAndMode(part, target, mode, deltaY);
        editor->TutorialUpdateSelection();
        // The first fill brings the camera back from the close-up to where the player had it.
        editor->TutorialMarkCameraRestorble();
        if (target) {
            if (GameCamera* camera = GameCamera::instance())
                camera->FocusOn(mode, *target, deltaY, true);
            focusedObject = *target;
        }
        if (part) {
            focusedPart = *part;
            part->ShowHint(true);
        }
    }
    if (HCDecorsList* list = Palette())
        for (const auto& ref : list->items())
            if (HCListItem* item = ref.get(); item && item->isSelected()) {
                // Update compares against this entry and count to notice the fill, so the entry
                // chosen in the previous chapter must already report itself selected here.
                decorListItem = item;
                decorsCount = item->count();
                break;
            }
    PlaceGesture();
}

// Called each frame, because the target's place on screen changes while the camera moves. On a
// 1080 by 1920 rectangle, a target at viewport (0.75, 0.5) puts the hand at (270, 10), the 10
// being the lift.
void FillDecorChapter::PlaceGesture() {
    auto* gesture = gestureAnimation.get();
    auto* target = focusedObject.get();
    GameCamera* camera = GameCamera::instance();
    auto* rect = tutorial->fullScreenTransform.get();
    if (!gesture || !target || !camera || !camera->camera || !rect) return;
    const glm::vec3 v = camera->camera->WorldToViewportPoint(target->transform().position());
    const float w = rect->width();
    const float h = rect->height();
    gesture->transform().SetLocalPosition({v.x * w - w / 2.f, v.y * h - h / 2.f + Tutorial::kFillGestureLift, 0.f});
    if (auto* hand = gesture->GetComponent<TutorialGesture>()) {
        OutlineObject* part = focusedPart.get();
        // Refreshed with the hand, and emptied when the part is gone, so the caption does not
        // avoid an outdated box.
        hand->keepClear = part ? OnScreen(*part, *camera->camera, *rect) : std::nullopt;
    }
}

void FillDecorChapter::Update() {
    HCListItem* item = decorListItem.get();
    PlaceGesture();
    // A different count on the selected entry is the sign that a part was filled.
    if (!item || item->count() == decorsCount) return;
    decorListItem.Reset();
    HideGestureAnimation();
    Complete();
}

void FillDecorChapter::Cancel() {
    decorListItem.Reset();
    focusedObject.Reset();
    focusedPart.Reset();
}

// ---- the tutorial

void Tutorial::Start() {
    // Hidden before the profile check, so the button is also gone in levels where the tutorial no
    // longer runs.
    if (auto* skip = skipButton.get()) skip->SetActive(false);
    if (Profile::isTutorialCompleted()) return;
    AdsManager::HideBanner();
    if (auto* b = backButton.get()) b->SetActive(false);
    if (auto* h = hintButton.get()) h->SetActive(false);
    if (GameCamera* camera = GameCamera::instance()) {
        camera->isInteractive = false;
        camera->LockRotation();
        camera->LockPan();
        camera->LockZoom();
    }
    if (auto* panel = decorsListPanel.get()) panel->initHidden = true;
    if (HCSilhouetteEditor* editor = Controller()) editor->LockTouch();
    chapters.clear();
    // The order of insertion is the order of play: OnChapterComplete moves on by position.
    chapters.push_back(std::make_shared<RotateHorizontalChapter>(*this));
    chapters.push_back(std::make_shared<RotateVerticalChapter>(*this));
    chapters.push_back(std::make_shared<ZoomChapter>(*this));
    chapters.push_back(std::make_shared<PanChapter>(*this));
    chapters.push_back(std::make_shared<SelectDecorChapter>(*this));
    chapters.push_back(std::make_shared<FillDecorChapter>(*this));
    for (auto& chapter : chapters) chapter->OnComplete.Add(this, &Tutorial::OnChapterComplete);
    running_ = true;
    StartRoutine(StartTutorial());
}

// Waits in real time, so a changed time scale does not stretch the delay. If the tutorial was
// finished meanwhile, running_ is false and no chapter starts.
engine::Routine Tutorial::StartTutorial() {
    co_await engine::RealSeconds{kStartDelay};
    if (!running_) co_return;
    if (auto* skip = skipButton.get()) skip->SetActive(true);
    if (GameCamera* camera = GameCamera::instance()) camera->isInteractive = true;
    StartChapter(0);
}

void Tutorial::StartChapter(std::size_t index) {
    if (index >= chapters.size()) return;
    // Set before Start, because OnChapterComplete works out the next index from it.
    currentChapter = chapters[index];
    currentChapter->Start();
}

int Tutorial::currentIndex() const {
    if (!currentChapter) return -1;
    auto it = std::find(chapters.begin(), chapters.end(), currentChapter);
    return it == chapters.end() ? -1 : static_cast<int>(it - chapters.begin());
}

// The local shared_ptr keeps the chapter alive until its Update returns, even though completing it
// resets currentChapter.
void Tutorial::Update() {
    // The chapter may finish the tutorial from its own update.
    if (auto chapter = currentChapter) chapter->Update();
}

void Tutorial::OnChapterComplete(TutorialChapter& chapter) {
    chapter.OnComplete.Remove(this, &Tutorial::OnChapterComplete);
    // Must be read before the reset below: with no current chapter the index is -1 and the
    // sequence would begin again at 0. After PanChapter, index 3, it gives 4; after the last, 5,
    // it gives 6, the size, and the tutorial finishes.
    const std::size_t next = static_cast<std::size_t>(currentIndex() + 1);
    currentChapter.reset();
    if (next >= chapters.size()) {
        FinishTutorial();
        return;
    }
    StartChapter(next);
}

// Reached from the last chapter or from the skip button at any step, so it restores everything the
// chapters may have changed, whichever of them ran.
void Tutorial::FinishTutorial() {
    running_ = false;
    Profile::SetIsTutorialCompleted(true);
    for (auto& chapter : chapters) {
        chapter->Cancel();
        chapter->OnComplete.Remove(this, &Tutorial::OnChapterComplete);
    }
    // Matters for a skip, where the running step's hand is still showing; after the last chapter
    // currentChapter is already empty.
    if (currentChapter) currentChapter->HideGestureAnimation();
    currentChapter.reset();
    // Chapters may still be on the call stack; let them go at the end of the frame.
    std::vector<std::shared_ptr<TutorialChapter>> done;
    // Leaves chapters empty, so a later StartChapter or OnDestroy finds nothing to act on.
    done.swap(chapters);
    // The lambda's copy of the vector owns the chapters until the call has run; Unscaled keeps
    // that from depending on the time scale.
    Tweens().Call(0.f, [done] {}).Unscaled();
    if (auto* skip = skipButton.get()) skip->SetActive(false);
    if (auto* b = backButton.get()) b->SetActive(true);
    if (auto* h = hintButton.get()) h->SetActive(true);
    if (auto* panel = decorsListPanel.get()) panel->Show(false);
    if (GameCamera* camera = GameCamera::instance()) {
        camera->isInteractive = true;
        camera->UnlockRotation();
        camera->UnlockPan();
        camera->UnlockZoom();
    }
    // From here on, undoes the scroll and item locks set by SelectDecorChapter.
    SetPaletteScroll(true);
    if (HCDecorsList* list = Palette())
        for (const auto& ref : list->items())
            if (HCListItem* item = ref.get()) item->SetLocked(false);
    // The level's own end of the tutorial: touches, the banner and the side panels.
    if (HCSilhouetteEditor* editor = Controller()) editor->OnTutorialComplete();
    GameEventManagerExtensions::TriggerTutorialCompleteEvent(GameEventManager::instance());
}

// Detaches the listeners, including one on a palette entry, which would otherwise keep pointing at
// a destroyed chapter. The profile flag is left as it was.
void Tutorial::OnDestroy() {
    for (auto& chapter : chapters) {
        chapter->Cancel();
        chapter->OnComplete.Remove(this, &Tutorial::OnChapterComplete);
    }
    chapters.clear();
    currentChapter.reset();
}

void Tutorial::RemapRefs(const engine::RefRemap& remap) {
    backButton.Remap(remap);
    hintButton.Remap(remap);
    decorsListPanel.Remap(remap);
    skipButton.Remap(remap);
    fullScreenTransform.Remap(remap);
}
