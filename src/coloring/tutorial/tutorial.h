#pragma once
// Tutorial: the first coloring level teaches its controls in six chapters —
// turn the cake, tilt it, zoom, pan, pick the first palette entry and fill
// one part. Each chapter unlocks one control, shows an animated hand from
// "Tutorial/<gesture>", watches the camera or the palette until the step is
// done and reports back; the tutorial then starts the next. The skip button
// or the last chapter ends it for good (Profile's tutorial flag), after which
// the component does nothing in later levels. A level left midway starts the
// tutorial again from the first chapter next time.
//
// A component on a full-screen UI node of the coloring level; the scene sets
// its references. Chapters are plain objects owned by the tutorial.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine
class HCListItem;
class HideablePanel;
class OutlineObject;
class Tutorial;

class TutorialChapter {
  public:
    engine::Event<TutorialChapter&> OnComplete;
    Tutorial* tutorial = nullptr;
    std::string gestureAnimationName;
    engine::Ref<engine::Node> gestureAnimation;
    bool isCompleted = false;

    TutorialChapter(Tutorial& owner, std::string gesture);
    virtual ~TutorialChapter() = default;

    virtual void Start();
    virtual void Complete();
    virtual void Update() {}
    virtual void Cancel() {}
    void HideGestureAnimation();

  protected:
    void MakeGesture(engine::Node& parent);
};

// Chapters 1 and 2: a one-finger drag that turns (or tilts) the cake far enough, then a release.
class RotateChapter : public TutorialChapter {
  public:
    glm::vec3 oldCameraAngles{0.f};
    RotateChapter(Tutorial& owner, std::string gesture, int axis, float degrees);
    void Start() override;
    void Update() override;
    void Complete() override;

  private:
    int axis_;
    float degrees_;
    bool tracking_ = false;
};

class RotateHorizontalChapter : public RotateChapter {
  public:
    static constexpr float kDegrees = 30.f;
    explicit RotateHorizontalChapter(Tutorial& owner) : RotateChapter(owner, "RotateHorizontalGesture", 1, kDegrees) {}
};

class RotateVerticalChapter : public RotateChapter {
  public:
    static constexpr float kDegrees = 20.f;
    explicit RotateVerticalChapter(Tutorial& owner) : RotateChapter(owner, "RotateVerticalGesture", 0, kDegrees) {}
};

class ZoomChapter : public TutorialChapter {
  public:
    static constexpr float kDistance = 0.15f;
    float oldCameraDistance = 0.f;
    explicit ZoomChapter(Tutorial& owner) : TutorialChapter(owner, "ZoomGesture") {}
    void Start() override;
    void Update() override;
    void Complete() override;
};

class PanChapter : public TutorialChapter {
  public:
    static constexpr float kDistance = 0.025f;
    glm::vec3 oldCameraPan{0.f};
    explicit PanChapter(Tutorial& owner) : TutorialChapter(owner, "PanGesture") {}
    void Start() override;
    void Update() override;
    void Complete() override;
};

class SelectDecorChapter : public TutorialChapter {
  public:
    engine::Ref<HCListItem> listItem;
    explicit SelectDecorChapter(Tutorial& owner) : TutorialChapter(owner, "SelectDecorGesture") {}
    void Start() override;
    void Update() override;
    void Cancel() override;

  private:
    void OnSelect(HCListItem* item);
};

class FillDecorChapter : public TutorialChapter {
  public:
    engine::Ref<HCListItem> decorListItem;
    int decorsCount = 0;
    engine::Ref<engine::Node> focusedObject;
    // The part behind `focusedObject`, which the step's caption keeps clear of.
    engine::Ref<OutlineObject> focusedPart;
    explicit FillDecorChapter(Tutorial& owner) : TutorialChapter(owner, "FillDecorGesture") {}
    void Start() override;
    void Update() override;
    void Cancel() override;

  private:
    void PlaceGesture();
};

class Tutorial : public engine::Cloneable<Tutorial> {
  public:
    static constexpr const char* kGestureFolder = "Tutorial/";
    static constexpr float kStartDelay = 2.5f;
    // The fill gesture sits this far above its target.
    static constexpr float kFillGestureLift = 10.f;

    engine::Ref<engine::Node> backButton;
    engine::Ref<engine::Node> hintButton;
    engine::Ref<HideablePanel> decorsListPanel;
    engine::Ref<engine::Node> skipButton;
    engine::Ref<engine::RectTransform> fullScreenTransform;
    std::vector<std::shared_ptr<TutorialChapter>> chapters;
    std::shared_ptr<TutorialChapter> currentChapter;

    engine::Routine StartTutorial();
    void OnChapterComplete(TutorialChapter& chapter);
    void FinishTutorial();
    void OnSkipButtonClick() { FinishTutorial(); }
    // The chapter that is running, by its position: -1 for none.
    int currentIndex() const;

    // Runs before the palette panel's first frame, so that the panel starts hidden.
    int ExecutionOrder() const override { return -100; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void StartChapter(std::size_t index);
    bool running_ = false;
};
