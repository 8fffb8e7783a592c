#pragma once
// Two small physics tools of the designer scenes. GOPowderEmitter throws the
// objects of its template list at the cake while the author drags over it,
// one every 0.2 s of movement. CakeParticle turns a falling decoration into
// a placed one: it drops under physics and, on touching the cake, the plate
// or a topping (or after 2 s at the latest), freezes where it is, writes its
// placement into its description and records the addition; one that falls
// below the plate leaves the cake. CakeParticleCollider is the contact
// sensor CakeParticle puts on the decoration's pivot.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Node;
class RigidBody;
struct Contact;
struct Ray;
}  // namespace engine
class CakeDecor;
class CakeModel;

class GOPowderEmitter : public engine::Cloneable<GOPowderEmitter> {
  public:
    static constexpr float kThrowInterval = 0.2f;
    static constexpr float kThrowSpeed = 5.f;
    static constexpr float kHover = 0.5f;
    static constexpr float kScatter = 0.1f;
    static constexpr float kRayLength = 100.f;

    static GOPowderEmitter* instance() { return instance_; }

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Node> particlesRoot;
    std::vector<engine::Ref<engine::Node>> sourceParticles;
    // The live cake whose tier bodies the ray aims at: they carry "Cake" surfaces while the
    // emitter is on. Without one, the scene's own "Cake" surfaces are the target.
    engine::Ref<CakeModel> cake;
    int sourceIndex = 0;
    bool isDown = false;
    glm::vec3 prevPos{0.f};
    float time = 0.f;

    // Moves above the nearest "Cake" surface the ray meets, looking at it; false when it meets none.
    bool GetCakeHit(const engine::Ray& ray);
    // Throws the next template; once every one is thrown, nothing more.
    void AddParticle();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static inline GOPowderEmitter* instance_ = nullptr;
};

// A template that drops a new decoration of catalogue item `decorId` on the live cake. The
// throw adds it through the cake model, so it belongs to the cake's description from the start
// and falls as a CakeParticle until it settles.
class PowderDecorSource : public engine::Cloneable<PowderDecorSource> {
  public:
    int decorId = 0;
};

// The designer's emitter for `cake`, aimed through `camera`, switched off; it drops the
// decorations `decorIds` in turn.
GOPowderEmitter& BuildPowderEmitter(engine::Node& parent, CakeModel& cake, engine::Camera& camera,
                                    const std::vector<int>& decorIds);
// Switching on starts the template list again and rests the cake's touch controller, so that a
// drag over the cake throws rather than selects or moves; switching off gives the touches back.
void SwitchPowderEmitter(GOPowderEmitter& emitter, bool on);

class CakeParticleCollider : public engine::Cloneable<CakeParticleCollider> {
  public:
    engine::Event<> OnCollision;
    // A contact with the cake's body, a topping or the plate is reported.
    void OnContact(const engine::Contact& contact);
};

class CakeParticle : public engine::Cloneable<CakeParticle> {
  public:
    static constexpr float kFreezeSeconds = 2.f;
    // A particle this far below the plate has fallen off.
    static constexpr float kBelowPlate = 0.02f;

    glm::vec3 velocity{0.f};
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Ref<CakeParticleCollider> collider;
    engine::Ref<CakeDecor> decor;
    bool isInited = false;
    bool isDeleted = false;
    glm::vec3 pivotPos{0.f};
    glm::vec3 pivotAng{0.f};

    void OnColliderCollision();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine Init();
    engine::Routine FreezeLater();
    engine::Subscription contact_{};
    engine::Subscription collision_{};
};
