/*
 * Throws decorations at the live cake and settles them where they land. BuildPowderEmitter makes
 * the emitter switched off, and SwitchPowderEmitter starts and stops it. While it is on, Update
 * turns the pointer into a hovering position, and movement of that position leads to AddParticle,
 * which either copies a plain template or goes through DropDecor. DropDecor enters the decoration
 * in the cake's description and attaches a CakeParticle, which waits for its body and sensor,
 * falls, and ends in OnColliderCollision or in removal from the cake.
 */
#include "designer/tools/powder_emitter.h"

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/input/input.h>
#include <engine/physics/collider.h>
#include <engine/physics/mesh_collider.h>
#include <engine/physics/physics_world.h>
#include <engine/physics/rigid_body.h>
#include <engine/render/camera.h>

#include <algorithm>
#include <random>

#include "base/vector_extension.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_extensions.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
// The engine clock's time, the one scale on which the throw interval is measured.
float Now() { return engine::Engine::Get().clock().time(); }

// An offset between -0.1 and 0.1. The generator is static, so it is seeded once and later calls
// continue its sequence; x and z are drawn separately, which spreads the throws over a square.
float Scatter() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(-GOPowderEmitter::kScatter, GOPowderEmitter::kScatter)(generator);
}

// The emitter's target on a tier: a copy of each tier body's mesh, shrunk about its middle so
// that it lies just inside the body. The ray passes the body and meets it behind; thrown
// decorations meet the body first, which is what settles them.
constexpr const char* kSurfaceName = "PowderTarget";
constexpr float kSurfaceShrink = 0.95f;

// Can be run again on a marked cake: bodies that already have a surface are passed over, so each
// press adds surfaces to new tiers alone.
void MarkCakeSurfaces(CakeModel& cake) {
    for (const auto& layer : cake.cakeLayers) {
        if (!layer) continue;
        for (engine::MeshCollider* body : layer->node().GetComponentsInChildren<engine::MeshCollider>()) {
            engine::Node& owner = body->node();
            // The surfaces are mesh colliders below the tier too, but their "Cake" tag fails this
            // test, so no surface is made from a surface.
            if (!TransformExtension::CompareTags(*body, "CakeTouch", "CakePiece") || !body->sharedMesh()) continue;
            if (owner.Find(kSurfaceName)) continue;
            engine::Node& surface = owner.AddChild(kSurfaceName);
            surface.SetTag("Cake");
            surface.SetLayer(owner.layer());
            surface.transform().SetLocalScale(kSurfaceShrink);
            // Scaling works about the node's origin, so the copy is moved by the missing 5% of the
            // centre. With a body from y 0 to 4 the centre is 2 and the shift 0.1: the copy runs
            // from 0.1 to 3.9 and is still centred on 2.
            surface.transform().SetLocalPosition(body->sharedMesh()->bounds().center * (1.f - kSurfaceShrink));
            surface.AddComponent<engine::MeshCollider>(body->sharedMesh(), body->convex());
        }
    }
}

// Name and tag must both match, so a scene's own "Cake" objects stay.
void ClearCakeSurfaces(CakeModel& cake) {
    for (engine::MeshCollider* c : cake.node().GetComponentsInChildren<engine::MeshCollider>(true))
        if (c->node().name() == kSurfaceName && c->node().CompareTag("Cake")) engine::Destroy(c->node());
}

// Adds a decoration of `decorId` to the live cake at `position` (world), falling with `velocity`.
void DropDecor(int decorId, glm::vec3 position, glm::vec3 velocity) {
    // The cake comes from the running editor, not from the emitter; with no editor, cake or
    // description, nothing is dropped.
    CakeEditorBase* editor = CakeEditorBase::instanse();
    CakeModel* cake = editor ? editor->cakeModel.get() : nullptr;
    if (!cake || !cake->cakeInfo) return;
    // The id is read first and the counter moved on after, so the next decoration gets a different
    // one.
    const int instanceId = cake->cakeInfo->GetNextDecorInstanceId();
    cake->cakeInfo->IncrementDecorInstanceId();
    // The description holds positions in the cake's own space, hence the conversion from world
    // space. A negative layer index is raised to tier 0.
    auto info = std::make_shared<DecorInfo>(decorId, cake->node().transform().InverseTransformPoint(position),
                                            glm::vec3(0.f), std::max(cake->LayerIndex(), 0), instanceId);
    // Position and velocity are captured by value, because the callback may run after this
    // function has returned.
    cake->AddDecor(info, [position, velocity](CakeDecor* decor) {
        if (!decor) return;
        decor->node().transform().SetPosition(position);
        decor->node().SetActive(true);
        // The velocity is set once the component exists, so it must be read no earlier than Start;
        // Init does that.
        decor->node().AddComponent<CakeParticle>().velocity = velocity;
    });
}
}  // namespace

// --- the emitter ---

void GOPowderEmitter::Awake() { instance_ = this; }

// Switching off in the middle of a drag would otherwise leave isDown set and the drag would resume
// on the next switch-on.
void GOPowderEmitter::OnDisable() {
    isDown = false;
    if (cake) ClearCakeSurfaces(*cake);
}

// A later emitter may have taken over the instance in its Awake; then it must stay registered.
void GOPowderEmitter::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// Taking the present position and time as the starting values means the first throw needs both a
// movement and a full interval.
void GOPowderEmitter::Start() {
    sourceIndex = 0;
    prevPos = node().transform().position();
    time = Now();
}

// Compares the distances itself and does not rely on the order of the hits. On a miss the emitter
// stays where it was.
bool GOPowderEmitter::GetCakeHit(const engine::Ray& ray) {
    const engine::RaycastHit* best = nullptr;
    const auto hits = engine::Engine::Get().physics().RaycastAll(ray, kRayLength);
    for (const auto& hit : hits)
        if (hit.collider && hit.collider->node().CompareTag("Cake") && (!best || hit.distance < best->distance))
            best = &hit;
    if (!best) return false;
    engine::Transform& t = node().transform();
    // Hovers half a unit out along the normal, then faces the hit, so forward points into the
    // surface. A hit at x 1 on a side facing +x puts it at x 1.5, looking back along -x.
    // AddParticle throws along that forward.
    t.SetPosition(best->point + best->normal * kHover);
    t.LookAt(best->point, {0.f, 1.f, 0.f});
    return true;
}

void GOPowderEmitter::Update() {
    const auto& input = engine::Engine::Get().input();
    auto pointerRay = [&] { return mainCamera->ScreenPointToRay(input.pointerPosition()); };
    if (mainCamera) {
        const bool pressed = input.GetMouseButtonDown(engine::MouseButton::Left);
        // Tiers come and go while the emitter is on: a press marks the ones that are new.
        if (pressed && cake) MarkCakeSurfaces(*cake);
        // Marking comes before this first ray, so a new tier can be hit by the same press. A press
        // that misses the cake starts no drag.
        if (pressed && GetCakeHit(pointerRay())) isDown = true;
        if (isDown) {
            if (input.GetMouseButton(engine::MouseButton::Left)) GetCakeHit(pointerRay());
            if (input.GetMouseButtonUp(engine::MouseButton::Left)) isDown = false;
        }
    }
    const glm::vec3 position = node().transform().position();
    // prevPos changes only on a throw, so a movement made too early still counts later. After a
    // throw at 1.0 s, a move at 1.1 s gives a throw on the first frame past 1.2 s, even if the
    // pointer has stopped by then.
    if (position != prevPos && Now() - time > kThrowInterval) {
        prevPos = position;
        time = Now();
        AddParticle();
    }
}

void GOPowderEmitter::AddParticle() {
    if (sourceIndex < 0 || sourceIndex >= static_cast<int>(sourceParticles.size())) return;
    engine::Node* source = sourceParticles[sourceIndex].get();
    // Advanced before the checks below, so a template that is gone uses up one throw and does not
    // block the rest of the list.
    ++sourceIndex;
    if (!source) return;
    if (const auto* drop = source->GetComponent<PowderDecorSource>()) {
        const glm::vec3 at = source->transform().position() + glm::vec3(Scatter(), 0.f, Scatter());
        DropDecor(drop->decorId, at, node().transform().forward() * kThrowSpeed);
        return;
    }
    // A plain template is copied as a node. The world position is set after the parent, since
    // changing the parent without keeping the world place would move the copy.
    engine::Node& copy = engine::Instantiate(*source, nullptr, true);
    copy.SetName(source->name());
    if (particlesRoot) copy.SetParent(particlesRoot.get(), false);
    copy.transform().SetPosition(source->transform().position() + glm::vec3(Scatter(), 0.f, Scatter()));
    copy.SetActive(true);
    if (auto* body = copy.GetComponent<engine::RigidBody>()) body->SetVelocity(node().transform().forward() * kThrowSpeed);
}

// Throws land in the cake's own node, and the emitter ends up inactive until SwitchPowderEmitter
// turns it on.
GOPowderEmitter& BuildPowderEmitter(engine::Node& parent, CakeModel& cake, engine::Camera& camera,
                                    const std::vector<int>& decorIds) {
    engine::Node& node = parent.AddChild("PowderEmitter");
    auto& emitter = node.AddComponent<GOPowderEmitter>();
    emitter.mainCamera = camera;
    emitter.particlesRoot = cake.node();
    emitter.cake = cake;
    // The templates ride with the emitter, so each throw starts where it hovers.
    for (std::size_t i = 0; i < decorIds.size(); ++i) {
        engine::Node& t = node.AddChild("Drop" + std::to_string(i));
        t.AddComponent<PowderDecorSource>().decorId = decorIds[i];
        // The templates stay hidden; AddParticle reads just their position and decorId.
        t.SetActive(false);
        emitter.sourceParticles.emplace_back(t);
    }
    node.SetActive(false);
    return emitter;
}

// The touch controller gets the opposite state of the emitter, so one drag is not handled by both.
// If the cake is gone, the emitter is still switched.
void SwitchPowderEmitter(GOPowderEmitter& emitter, bool on) {
    if (on) emitter.sourceIndex = 0;
    emitter.node().SetActive(on);
    if (!emitter.cake) return;
    if (auto* touch = emitter.cake->node().GetComponent<CakeTouchController>()) touch->SetActive(!on);
}

// --- the contact sensor ---

void CakeParticleCollider::OnContact(const engine::Contact& contact) {
    // Contacts with other things are ignored, and the fall goes on.
    if (contact.other && TransformExtension::CompareTags(*contact.other, "CakeTouch", "CakePiece", "Topping", "Plate"))
        OnCollision.Invoke();
}

// --- the falling decoration ---

void CakeParticle::Awake() {
    // Without a decoration or pivot the body and sensor stay unset, and Init goes on waiting for
    // them.
    decor = node().GetComponent<CakeDecor>();
    if (!decor || !decor->pivot) return;
    engine::Node& pivot = *decor->pivot;
    // The pivot's offset and turn are kept before physics moves it; OnColliderCollision needs them
    // to put the pivot back.
    pivotPos = pivot.transform().localPosition();
    pivotAng = pivot.transform().localEulerAngles();
    engine::RigidBody* body = pivot.GetComponent<engine::RigidBody>();
    rigidbody = body ? body : &pivot.AddComponent<engine::RigidBody>();
    CakeParticleCollider* sensor = pivot.GetComponent<CakeParticleCollider>();
    collider = sensor ? sensor : &pivot.AddComponent<CakeParticleCollider>();
}

void CakeParticle::Start() { StartRoutine(Init()); }

// Awake normally supplies both parts. If not, this looks again at the end of each frame, and the
// fall is not set up until both are found.
engine::Routine CakeParticle::Init() {
    while (!rigidbody || !collider) {
        co_await engine::EndOfFrame();
        if (decor && decor->pivot) {
            rigidbody = decor->pivot->GetComponent<engine::RigidBody>();
            collider = decor->pivot->GetComponent<CakeParticleCollider>();
        }
    }
    // Continuous detection keeps a fast, small body from passing through a thin surface between
    // two physics steps.
    rigidbody->SetCollisionDetection(engine::CollisionDetection::Continuous);
    rigidbody->SetVelocity(velocity);
    // The handler holds a checked reference, as the sensor may be destroyed before the body stops
    // reporting.
    engine::Ref<CakeParticleCollider> sensor = collider;
    contact_ = rigidbody->OnContact.Add(
        [sensor](const engine::Contact& c) {
            if (sensor) sensor->OnContact(c);
        },
        this);
    collision_ = collider->OnCollision.Add([this] { OnColliderCollision(); }, this);
    isInited = true;
    StartRoutine(FreezeLater());
}

// The limit starts when Init has finished, not when the decoration is made.
engine::Routine CakeParticle::FreezeLater() {
    co_await engine::RealSeconds(kFreezeSeconds);
    if (!isDeleted) OnColliderCollision();
}

// With the plate at y 1 and a margin of 0.02, a pivot at 0.98 or lower counts as fallen off. The
// flag is set before the removal so that a late contact or the time limit cannot settle a removed
// decoration.
void CakeParticle::Update() {
    if (isDeleted || !decor || !decor->pivot) return;
    CakeEditorBase* editor = CakeEditorBase::instanse();
    CakeModel* cake = editor ? editor->cakeModel.get() : nullptr;
    if (!cake || !cake->cakePlate) return;
    const float plateHeight = cake->cakePlate->node().transform().position().y;
    if (decor->pivot->transform().position().y > plateHeight - kBelowPlate) return;
    isDeleted = true;
    if (decor->decorInfo) cake->RemoveDecor(decor->decorInfo->instanceId);
}

// Reached from a contact or from FreezeLater, whichever is first; isDeleted turns the later call
// away.
void CakeParticle::OnColliderCollision() {
    if (!isInited || isDeleted || !decor || !decor->pivot) return;
    engine::Node& pivot = *decor->pivot;
    if (rigidbody) {
        rigidbody->SetCollisionDetection(engine::CollisionDetection::Discrete);
        // Kinematic at once, because the body lives on until the deferred destruction and must not
        // move the pivot meanwhile.
        rigidbody->SetKinematic(true);
        rigidbody->OnContact.Remove(contact_);
        // Deferred: the freeze may run inside the body's own contact report.
        engine::Destroy(*rigidbody);
    }
    if (collider) {
        collider->OnCollision.Remove(collision_);
        engine::Destroy(*collider);
    }
    // The object takes the pivot's resting place, then the pivot its old offset and turn back.
    engine::Transform& self = node().transform();
    engine::Transform& p = pivot.transform();
    // The object moves onto the pivot, the pivot is zeroed, and the object steps back by the old
    // offset before the pivot gets it again. With an offset of (0, 0.5, 0), no turns and a pivot
    // at rest at (1, 2, 3), the object ends at (1, 1.5, 3) and the pivot is back at (1, 2, 3).
    self.SetPosition(p.position());
    self.SetEulerAngles(p.eulerAngles());
    p.SetLocalPosition(glm::vec3(0.f));
    p.SetLocalEulerAngles(glm::vec3(0.f));
    self.SetPosition(p.TransformPoint(-pivotPos));
    p.SetLocalPosition(pivotPos);
    self.Rotate(-pivotAng);
    p.Rotate(pivotAng);
    // The final placement is written before the addition is registered, so the history receives a
    // description that is already up to date.
    if (decor->decorInfo) {
        decor->decorInfo->pos = self.localPosition();
        decor->decorInfo->rot = self.localEulerAngles();
        if (CakeEditorBase* editor = CakeEditorBase::instanse(); editor && editor->history)
            HistoryExtensions::RegisterDecorAdding(*editor->history, decor->decorInfo);
    }
    // Here the flag means settled. Stopping the routines ends the wait of FreezeLater, and just
    // this component goes; the decoration stays on the cake.
    isDeleted = true;
    StopAllRoutines();
    engine::Destroy(*this);
}
