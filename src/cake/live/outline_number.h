#pragma once
// OutlineNumber: the floating number label of an uncolored part in the
// coloring level. It faces the camera's number target every frame, hides
// when something other than its own part stands between it and the camera
// (tested on one frame in six, at most every 0.2 s, and not again while the
// camera, the label and every collider stand as they stood; beyond a budget
// of labels a round, the labels take turns over several rounds), and fades out
// when its part is filled. It is drawn without depth test, since it may sit
// inside its own part. OutlineNumberManager makes and destroys the labels and
// drives them; OutlineNumberScaler scales every label below it. The labels
// are children of their part's number pivot and die with it.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/math.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

class OutlineNumberScaler : public engine::Cloneable<OutlineNumberScaler> {
  public:
    float scale = 1.f;
    // A label keeps its size in the world while what carries it stands larger: an item whose
    // labels may grow where it stands larger (its scale against the cake's numberScale) grows
    // them in step with that stand from `growsFrom`, up to `atMost`, and never below the scale
    // it gave them. 0: they keep `scale`.
    float growsFrom = 0.f;
    float fittedScale = 1.f;
    float atMost = 1.f;

    // Sizes the labels for an item that stands at `stand`; never below the size they were
    // fitted at.
    void StandAt(float stand);
};

class OutlineNumber : public engine::Cloneable<OutlineNumber> {
  public:
    static constexpr float kTestInterval = 0.2f;
    static constexpr int kPhases = 6;
    // A label's em, in metres of the world, at scale 1: about a finger-tip on a tier.
    static constexpr float kEmSize = 0.024f;
    // The points on a label saying `text` that rays to the eye start from, in ems from its
    // middle in its own plane: any of them covered hides the label.
    static constexpr std::size_t kSightPointCount = 3;
    static std::array<glm::vec2, kSightPointCount> SightPoints(std::string_view text);
    // The corners of the box its digits cover on `eye`'s screen, lower left and upper right, in
    // pixels from the bottom left, as its text mesh lays them out and stands now; none without a
    // text mesh, or where a corner of the box lies behind the eye.
    struct ScreenBox {
        glm::vec2 lo, hi;
    };
    std::optional<ScreenBox> DigitsOnScreen(const engine::Camera& eye) const;

    engine::Ref<engine::Node> pivot;
    engine::Ref<engine::MeshRenderer> textMesh;
    std::vector<engine::Ref<engine::Node>> points;
    engine::Ref<engine::Node> colliderObj;
    engine::Ref<engine::Node> maskObj;
    float targetScale = 1.f;

    int colorNumber() const { return colorNumber_; }
    void SetColorNumber(int number);
    const std::string& text() const { return text_; }
    bool visible() const { return visible_; }
    bool inited() const { return inited_; }
    int phase() const { return phase_; }
    void SetPhase(int phase) { phase_ = phase; }

    // The digits' color and their halo's, which is the paper's.
    void SetRgb(engine::Color rgb, engine::Color haloRgb);
    void SetTextAlpha(float a);
    float GetTextAlpha() const;
    void SetVisible(bool newVisible, bool immediately, bool fast);
    void FadeOut(std::function<void()> onComplete);
    void DefineScale();
    // Faces the number target, then, in its phase, tests what stands in front of it.
    void ProcessUpdate(int managerPhase);
    void FaceTarget();
    // FaceTarget with the target's rotation given (none when there is no target).
    void FaceRotation(std::optional<glm::quat> targetRotation);
    void TestVisibility(int managerPhase);
    void CameraComplete();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    friend class OutlineNumberManager;
    // Sizes the label's own collider to its text and spreads the ray points over it.
    void FitToText();
    engine::Routine Initialise();
    engine::Material* TextMaterial() const;
    engine::Material* HaloMaterial() const;
    // The paper rim drawn behind the digits; fades with them.
    engine::Ref<engine::MeshRenderer> halo_;
    int colorNumber_ = 0;
    std::string text_;
    std::vector<engine::Collider*> colliders_;
    engine::Collider* myCollider_ = nullptr;
    bool visible_ = true;
    float time_ = 0.f;
    bool inited_ = false;
    // Not started yet, and hidden since: its text, mask and card stay as they were left.
    bool heldHidden_ = false;
    bool subscribed_ = false;
    engine::Ref<OutlineNumberScaler> scaler_;
    engine::Tween fadeTween_;
    int phase_ = 0;
    // What the last occlusion test saw: while the camera, the label's points and every
    // collider stand as they stood then, a new test would find the same.
    struct Seen {
        std::uint64_t world = 0;
        glm::vec3 eye{0.f};
        std::vector<glm::vec3> points;
        bool visible = false;
        bool valid = false;
    } seen_;
    // The number target's rotation and the parent's placement the label last turned for.
    glm::quat facedRotation_{1.f, 0.f, 0.f, 0.f};
    const engine::Node* facedParent_ = nullptr;
    std::uint64_t facedParentVersion_ = 0;
    bool faced_ = false;
};

class OutlineNumberManager : public engine::Cloneable<OutlineNumberManager> {
  public:
    static inline OutlineNumberManager* Instance = nullptr;
    // The camera's side of the labels: the node whose rotation they copy, the camera the
    // occlusion rays aim at, and the end of the camera's opening move.
    static inline engine::Ref<engine::Node> colorNumberTarget;
    static inline engine::Ref<engine::Camera> camera;
    static inline engine::Event<> OnStartComplete;

    OutlineNumber& CreateNumber(engine::Node& numberParent);
    void DestroyNumber(OutlineNumber& outlineNumber);
    const std::vector<engine::Ref<OutlineNumber>>& numbers() const { return outlineNumbers; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Labels tested over one round of phases, at most: more than the largest level's cake
    // has, and so the rays cast a frame stop growing with a larger scene.
    static constexpr std::size_t kTestsPerRound = 288;

  private:
    std::vector<engine::Ref<OutlineNumber>> outlineNumbers;
    int phase_ = 0;
    std::size_t turn_ = 0;  // which share of the labels this round tests
};
