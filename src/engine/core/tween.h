#pragma once
// Tweens animate a value over time. Each belongs to an owner object and dies
// with it, so no tween outlives what it writes. A tween reads its start value
// when its delay ends; the default ease is out-quad; game (scaled) time unless
// marked Unscaled(). Killing never completes unless asked; a zero-length tween
// still completes, on the next tween step.
//
//     Tweens().To(group->alpha, 1.f, 0.2f).Ease(Ease::OutCubic).Unscaled();
//     auto s = Tweens().Sequence();
//     s.Append(Tweens().To(scale, glm::vec3(1.1f), 0.1f)).Append(Tweens().To(scale, glm::vec3(1.f), 0.1f));

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/curve.h"
#include "engine/core/ease.h"

namespace engine {

class Object;
class TweenSystem;

namespace detail {
struct TweenState;
}

enum class LoopType { Restart, Yoyo };

// A handle to a tween or sequence. Copies name the same tween; a handle to a
// finished or killed tween is harmless to use.
class Tween {
public:
    Tween() = default;

    Tween& Ease(engine::Ease ease);
    Tween& Ease(const Curve& curve);
    Tween& Ease(EaseFunction fn);
    Tween& Delay(float seconds);
    Tween& Unscaled(bool unscaled = true);
    Tween& Loops(int count, LoopType type = LoopType::Restart);  // -1: for ever
    // Ties the tween to a second object: it dies with either.
    Tween& LinkTo(const Object& object);
    Tween& OnStart(std::function<void()> fn);   // after the delay, when the start value is read
    Tween& OnUpdate(std::function<void()> fn);  // after every write
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);  // on kill and after completion

    // Sequences.
    Tween& Append(Tween t);
    Tween& Join(Tween t);
    Tween& Insert(float at, Tween t);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    void Restart();

    bool IsActive() const;  // neither finished nor killed
    bool IsPlaying() const;
    float Elapsed() const;
    float Duration() const;

    // co_await a tween: resumes when it is no longer active.
    bool await_ready() const { return !IsActive(); }
    template <class H>
    void await_suspend(H h) const;
    void await_resume() const {}

    explicit Tween(std::shared_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    const std::shared_ptr<detail::TweenState>& state() const { return state_; }

private:
    std::shared_ptr<detail::TweenState> state_;
};

// Makes tweens owned by one object. Obtained from Component::Tweens() or Tweens(owner).
class TweenFactory {
public:
    explicit TweenFactory(const Object* owner) : owner_(owner) {}

    Tween To(float& target, float end, float duration);
    Tween To(glm::vec2& target, glm::vec2 end, float duration);
    Tween To(glm::vec3& target, glm::vec3 end, float duration);
    Tween To(glm::vec4& target, glm::vec4 end, float duration);
    // Rotations take the shortest way.
    Tween To(glm::quat& target, glm::quat end, float duration);
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end, float duration);
    Tween To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float duration);
    Tween To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end, float duration);
    Tween To(std::function<glm::quat()> get, std::function<void(glm::quat)> set, glm::quat end, float duration);
    // Calls `fn` after `delay` seconds.
    Tween Call(float delay, std::function<void()> fn);
    Tween Sequence();

    // Kills every tween of the owner.
    void KillAll(bool complete = false);

private:
    const Object* owner_;
};

TweenFactory Tweens(const Object* owner);

// Runs every tween; stepped by the engine once a frame, after updates.
class TweenSystem {
public:
    void Step(float deltaTime, float unscaledDeltaTime);
    void Add(std::shared_ptr<detail::TweenState> s);
    void KillOwner(const Object* owner, bool complete);
    std::size_t count() const;
    ~TweenSystem();

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::TweenState>> added_;
};

TweenSystem& TweenRunner();

}  // namespace engine

#include "engine/core/routine.h"

namespace engine {
template <class H>
void Tween::await_suspend(H h) const {
    Tween copy = *this;
    Until{[copy] { return !copy.IsActive(); }}.await_suspend(h);
}
}  // namespace engine
