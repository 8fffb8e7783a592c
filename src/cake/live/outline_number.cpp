#include "cake/live/outline_number.h"

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/physics/box_collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

#include <algorithm>
#include <random>

#include "cake/live/number_text_mesh.h"

using namespace engine;

namespace {
constexpr float kFadeInSeconds = 0.4f;
constexpr float kFadeOutSeconds = 0.25f;
constexpr float kFastFadeOutSeconds = 0.025f;
constexpr float kVisibilityDelay = 0.2f;
constexpr float kFillFadeSeconds = 0.25f;
constexpr int kFadingQueue = 3002;
constexpr std::uint32_t kPhaseSeed = 0x5eed;
// The label's own collider is a thin card over its digits, so that a label in front of another
// hides it where their texts overlap on screen; in ems, as the text is. A one-digit card is
// still a square as wide as a digit's cell, so that the glyph's round shoulders are covered.
constexpr float kCardThickness = 0.1f, kCardMinSide = 0.8f;
// Rays start from the middle and from two opposite corners of the text, at least this far
// out from the middle and this far in from the text's ends.
constexpr glm::vec2 kCornerPoint{0.3f, 0.3f};
constexpr float kCornerInset = 0.15f;

float Now() {
    return Engine::Exists() ? Engine::Get().clock().time() : 0.f;
}
}  // namespace

void OutlineNumber::RemapRefs(const RefRemap& remap) {
    pivot.Remap(remap);
    textMesh.Remap(remap);
    halo_.Remap(remap);
    for (auto& p : points) p.Remap(remap);
    colliderObj.Remap(remap);
    maskObj.Remap(remap);
}

Material* OutlineNumber::TextMaterial() const {
    return textMesh && !textMesh->sharedMaterials().empty() ? textMesh->sharedMaterials()[0].get()
                                                            : nullptr;
}

void OutlineNumber::SetColorNumber(int number) {
    colorNumber_ = number;
    text_ = number > 0 ? std::to_string(number) : std::string();
    if (textMesh) textMesh->SetMesh(NumberTextMesh::Build(text_));
    if (halo_) halo_->SetMesh(textMesh ? textMesh->mesh() : NumberTextMesh::Build(text_));
    FitToText();
}

void OutlineNumber::FitToText() {
    const float width = NumberTextMesh::Width(text_);
    if (colliderObj)
        if (auto* card = colliderObj->GetComponent<BoxCollider>())
            card->SetSize({std::max(width, kCardMinSide),
                           std::max(NumberTextMesh::kDigitHeight, kCardMinSide), kCardThickness});
    const std::array<glm::vec2, kSightPointCount> at = SightPoints(text_);
    for (std::size_t k = 0; k < points.size() && k < at.size(); ++k)
        if (points[k]) points[k]->transform().SetLocalPosition({at[k], 0.f});
}

std::array<glm::vec2, OutlineNumber::kSightPointCount> OutlineNumber::SightPoints(
    std::string_view text) {
    // The corner points go out to the ends of a longer number.
    const float x = std::max(kCornerPoint.x, NumberTextMesh::Width(text) * 0.5f - kCornerInset);
    return {glm::vec2(0.f), glm::vec2(-x, kCornerPoint.y), glm::vec2(x, -kCornerPoint.y)};
}

std::optional<OutlineNumber::ScreenBox> OutlineNumber::DigitsOnScreen(const Camera& eye) const {
    if (!textMesh) return std::nullopt;
    const float halfWidth = NumberTextMesh::Width(text_) * 0.5f;
    const float halfHeight = NumberTextMesh::kDigitHeight * 0.5f;
    const Transform& text = textMesh->node().transform();
    ScreenBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        const glm::vec3 at = eye.WorldToScreenPoint(
            text.TransformPoint({corner.x * halfWidth, corner.y * halfHeight, 0}));
        if (at.z <= 0.f) return std::nullopt;
        box.lo = glm::min(box.lo, glm::vec2(at));
        box.hi = glm::max(box.hi, glm::vec2(at));
    }
    return box;
}

void OutlineNumber::SetRgb(Color rgb, Color haloRgb) {
    if (Material* m = TextMaterial())
        m->SetColor("_BaseColor", Color(glm::vec3(rgb), GetTextAlpha()));
    if (Material* m = HaloMaterial())
        m->SetColor("_BaseColor", Color(glm::vec3(haloRgb), GetTextAlpha()));
}

Material* OutlineNumber::HaloMaterial() const {
    return halo_ && !halo_->sharedMaterials().empty() ? halo_->sharedMaterials()[0].get() : nullptr;
}

void OutlineNumber::SetTextAlpha(float a) {
    // A label faded out all the way would only blend its quads to what is under them: it is not
    // drawn until it shows again.
    const bool shows = a > 0.f;
    if (textMesh && textMesh->enabled() != shows) textMesh->SetEnabled(shows);
    if (halo_ && halo_->enabled() != shows) halo_->SetEnabled(shows);
    if (Material* m = HaloMaterial()) {
        Color c = m->GetColor("_BaseColor");
        if (c.a != a) m->SetColor("_BaseColor", Color(glm::vec3(c), a));
    }
    if (Material* m = TextMaterial()) {
        Color c = m->GetColor("_BaseColor");
        // A label kept hidden is told so every frame; its material left as it is keeps what the
        // renderer worked out for it.
        if (c.a == a) return;
        c.a = a;
        m->SetColor("_BaseColor", c);
    }
}

float OutlineNumber::GetTextAlpha() const {
    const Material* m = TextMaterial();
    return m ? m->GetColor("_BaseColor").a : 0.f;
}

void OutlineNumber::Start() {
    heldHidden_ = false;
    scaler_ = GetComponentInParent<OutlineNumberScaler>(true);
    if (colliderObj) colliderObj->SetActive(false);
    colliders_.clear();
    if (Node* parent = node().parent())
        colliders_ = parent->GetComponentsInChildren<Collider>(false);
    if (pivot && pivot->parent())
        for (Collider* c : pivot->parent()->GetComponents<Collider>()) colliders_.push_back(c);
    if (colliderObj) {
        colliderObj->SetActive(true);
        myCollider_ = colliderObj->GetComponent<Collider>();
    }
    OutlineNumberManager::OnStartComplete.Add(this, &OutlineNumber::CameraComplete);
    subscribed_ = true;
    if (maskObj) maskObj->SetActive(false);
    DefineScale();
    // The labels' tests are spread over the phases at random, the same way in every run, so that
    // a run replayed shows every label as it did.
    static std::mt19937 random{kPhaseSeed};
    phase_ = std::uniform_int_distribution<int>(0, kPhases - 1)(random);
}

void OutlineNumberScaler::StandAt(float stand) {
    if (growsFrom <= 0.f) return;
    scale = std::max(fittedScale, std::min(atMost, fittedScale * stand / growsFrom));
}

void OutlineNumber::DefineScale() {
    float s = targetScale;
    if (scaler_) s *= scaler_->scale;
    const glm::vec3 world = transform().lossyScale();
    const glm::vec3 local = transform().localScale();
    // Divide out what the parents add, axis by axis.
    transform().SetLocalScale(glm::vec3(world.x != 0 ? s * local.x / world.x : s,
                                        world.y != 0 ? s * local.y / world.y : s,
                                        world.z != 0 ? s * local.z / world.z : s));
}

void OutlineNumber::CameraComplete() {
    OutlineNumberManager::OnStartComplete.Remove(this, &OutlineNumber::CameraComplete);
    subscribed_ = false;
    StartRoutine(Initialise());
}

Routine OutlineNumber::Initialise() {
    co_await EndOfFrame();
    const glm::vec3 scale = transform().localScale();
    if (!pivot) {
        Node* parent = node().parent();
        Node& generated =
            parent ? parent->AddChild("GeneratedPivot") : CreateNode("GeneratedPivot");
        node().SetParent(&generated, true);
        if (!colliders_.empty() && colliders_.back())
            generated.transform().SetPosition(colliders_.back()->bounds().center);
        pivot = &generated;
    }
    transform().SetLocalPosition({0, 0, 0});
    pivot->transform().SetLocalScale(scale);
    transform().SetLocalScale(1.f);
    inited_ = true;
}

void OutlineNumber::OnDisable() {
    if (subscribed_)
        OutlineNumberManager::OnStartComplete.Remove(this, &OutlineNumber::CameraComplete);
    subscribed_ = false;
}

void OutlineNumber::OnDestroy() {
    OnDisable();
    fadeTween_.Kill();
}

void OutlineNumber::SetVisible(bool newVisible, bool immediately, bool fast) {
    heldHidden_ = false;
    fadeTween_.Kill();
    const float target = newVisible ? 1.f : 0.f;
    if (immediately) {
        SetTextAlpha(target);
    } else {
        const float seconds = newVisible ? kFadeInSeconds
                              : fast     ? kFastFadeOutSeconds
                                         : kFadeOutSeconds;
        fadeTween_ = Tweens()
                         .To([this] { return GetTextAlpha(); },
                             [this](float a) { SetTextAlpha(a); }, target, seconds)
                         .Delay(kVisibilityDelay)
                         .Ease(Ease::Linear)
                         .OnComplete([this] { fadeTween_ = {}; });
    }
    if (maskObj) maskObj->SetActive(newVisible);
    if (colliderObj) colliderObj->SetActive(newVisible);
}

void OutlineNumber::FadeOut(std::function<void()> onComplete) {
    heldHidden_ = false;
    SetEnabled(false);
    if (Material* m = TextMaterial()) m->SetRenderQueue(kFadingQueue);
    fadeTween_.Kill();
    Tweens()
        .To([this] { return GetTextAlpha(); }, [this](float a) { SetTextAlpha(a); }, 0.f,
            kFillFadeSeconds)
        .Ease(Ease::Linear)
        .OnComplete([done = std::move(onComplete)] {
            if (done) done();
        });
}

void OutlineNumber::ProcessUpdate(int managerPhase) {
    FaceTarget();
    TestVisibility(managerPhase);
}

namespace {
// The rotation every label turns to: the number target's, none without a target.
std::optional<glm::quat> NumberTargetRotation() {
    const Node* target = OutlineNumberManager::colorNumberTarget.get();
    return target ? std::optional<glm::quat>(target->transform().rotation()) : std::nullopt;
}
}  // namespace

void OutlineNumber::FaceTarget() {
    FaceRotation(NumberTargetRotation());
}

void OutlineNumber::FaceRotation(std::optional<glm::quat> targetRotation) {
    if (!inited_) {
        // Hidden at once, and again only once something else showed it or faded it.
        if (heldHidden_) return;
        visible_ = false;
        SetVisible(false, true, false);
        heldHidden_ = true;
        return;
    }
    if (!targetRotation) return;
    // Turning to the same rotation under the same parent would only mark the label and every
    // collider query as moved.
    const glm::quat r = *targetRotation;
    const Node* parent = node().parent();
    const std::uint64_t parentVersion = parent ? parent->transform().version() : 0;
    if (faced_ && r == facedRotation_ && parent == facedParent_ &&
        parentVersion == facedParentVersion_)
        return;
    // Looking along the target's forward axis with its up axis as up is taking its rotation.
    transform().SetRotation(r);
    facedRotation_ = r;
    facedParent_ = parent;
    facedParentVersion_ = parentVersion;
    faced_ = true;
}

void OutlineNumber::TestVisibility(int managerPhase) {
    if (!inited_ || managerPhase != phase_ || Now() - time_ < kTestInterval) return;
    Camera* cam = OutlineNumberManager::camera.get();
    PhysicsWorld* world = PhysicsWorld::current();
    if (!cam || !world) return;
    const glm::vec3 eye = cam->transform().position();
    const std::uint64_t worldVersion = world->version();
    std::vector<glm::vec3> at;
    at.reserve(points.size());
    for (const auto& point : points)
        if (point) at.push_back(point->transform().position());
    // Nothing moved since the last test, so it would find what it found then.
    if (seen_.valid && seen_.visible == visible_ && seen_.world == worldVersion &&
        seen_.eye == eye && seen_.points == at)
        return;
    // What stands in the way is the nearest collider that is not the label's own or its part's.
    const std::function<bool(const Collider&)> own = [this](const Collider& c) {
        return &c == myCollider_ ||
               std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end();
    };
    // Any covered point hides the label, and the last covered one in the list says how fast it
    // goes: walking the list from its end, the first covered point settles both.
    std::vector<PhysicsWorld::Line> lines;
    lines.reserve(at.size());
    for (auto from = at.rbegin(); from != at.rend(); ++from) lines.push_back({*from, eye});
    RaycastHit hit;
    const bool v = world->FirstBlockedLine(lines, hit, kAllLayers, own) < 0;
    const bool fast = !v && hit.collider->node().CompareTag("Number");
    seen_ = {worldVersion, eye, std::move(at), v, true};
    if (v == visible_) return;
    visible_ = v;
    SetVisible(v, false, fast);
    time_ = Now();
}

// ---- manager ----

void OutlineNumberManager::Start() {
    Instance = this;
}

void OutlineNumberManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

OutlineNumber& OutlineNumberManager::CreateNumber(Node& numberParent) {
    // The label: a root the label scales, the glyph quads, a "Number" collider that other labels
    // recognise (kept out of taps on the ignore-raycast layer) and the points rays start from.
    Node& root = numberParent.AddChild("OutlineNumber");
    Node& body = root.AddChild("Text");
    body.transform().SetLocalScale(OutlineNumber::kEmSize);
    auto& text = body.AddComponent<MeshRenderer>();
    text.SetSharedMaterial(NumberTextMesh::MakeMaterial());
    text.SetShadowCastingMode(ShadowCastingMode::Off);
    Node& haloNode = body.AddChild("Halo");
    auto& halo = haloNode.AddComponent<MeshRenderer>();
    halo.SetSharedMaterial(NumberTextMesh::MakeHaloMaterial());
    halo.SetShadowCastingMode(ShadowCastingMode::Off);
    Node& colliderNode = body.AddChild("Collider");
    colliderNode.SetTag("Number");
    colliderNode.SetLayer(kIgnoreRaycastLayer);
    colliderNode.AddComponent<BoxCollider>();
    auto& label = root.AddComponent<OutlineNumber>();
    label.textMesh = &text;
    label.halo_ = &halo;
    label.colliderObj = &colliderNode;
    for (std::size_t k = 0; k < OutlineNumber::kSightPointCount; ++k)
        label.points.emplace_back(&body.AddChild("Point"));
    label.FitToText();
    outlineNumbers.emplace_back(&label);
    return label;
}

void OutlineNumberManager::DestroyNumber(OutlineNumber& outlineNumber) {
    std::erase_if(outlineNumbers, [&](const auto& r) { return r.get() == &outlineNumber; });
    Destroy(outlineNumber.node());
}

void OutlineNumberManager::Update() {
    const auto labels = outlineNumbers;
    // Every label turns first and then this phase's labels cast their rays, so that all the
    // rays of a frame meet a world that stands still (a label's own turn moves no collider's box).
    // The target's rotation is worked out once for all of them.
    const auto rotation = NumberTargetRotation();
    for (const auto& l : labels)
        if (l && l->enabled()) l->FaceRotation(rotation);
    // A cake with more labels than a round of phases tests at its budget takes turns: each
    // phase's labels are tested over as many rounds as it takes, so the rays a frame stay within
    // the budget however many labels there are. Up to that many, every label is tested every
    // round.
    const std::size_t turns =
        std::max<std::size_t>(1, (labels.size() + kTestsPerRound - 1) / kTestsPerRound);
    turn_ %= turns;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (const auto& l = labels[i]; l && l->enabled() && i % turns == turn_)
            l->TestVisibility(phase_);
    phase_ = (phase_ + 1) % OutlineNumber::kPhases;
    if (phase_ == 0) turn_ = (turn_ + 1) % turns;
}
