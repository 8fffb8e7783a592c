#pragma once
// AnimationClip and ClipPlayer: keyframed animation of named float
// properties. A clip is a set of curves, each bound by a property name
// ("destAngles.x", "alpha"), plus events at given times; the player on a
// node plays one clip at a time, writes every bound property from its curve
// each frame, and calls the events it passes. A clip plays once (holding its
// last values) or loops.
//
// The player does not know its targets: whoever owns a property binds a
// setter under its name (BindProperty), so a clip drives camera fields and
// UI values alike, and a curve whose name nobody bound is ignored. Clips are
// shared (std::shared_ptr) and immutable once added; the player is a
// component, so it and its callbacks end with its node. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"

namespace engine {

struct ClipEvent {
    float time = 0.f;
    std::string name;            // raised through ClipPlayer::OnClipEvent
    std::function<void()> call;  // optional, called as well
};

class AnimationClip {
  public:
    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool loop = false;

    void SetCurve(const std::string& property, Curve curve);
    void AddEvent(ClipEvent event);
    const std::map<std::string, Curve>& curves() const { return curves_; }
    const std::vector<ClipEvent>& events() const { return events_; }
    // The last key or event time; 0 for an empty clip.
    float length() const;

    // Writes every curve's value at `time` through the setters bound under its name.
    void Sample(float time, const std::map<std::string, std::function<void(float)>>& setters) const;

  private:
    std::string name_;
    std::map<std::string, Curve> curves_;
    std::vector<ClipEvent> events_;
};

class ClipPlayer : public Cloneable<ClipPlayer> {
  public:
    void BindProperty(const std::string& property, std::function<void(float)> setter);
    void UnbindProperty(const std::string& property);

    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
    std::shared_ptr<const AnimationClip> clip(const std::string& name) const;
    void SetDefaultClip(const std::string& name) { defaultClip_ = name; }
    const std::string& defaultClip() const { return defaultClip_; }

    // Starts `name` (or the default clip) from its start and writes its first
    // values at once; false when there is no such clip.
    bool Play(const std::string& name = {});
    // Stops where it is; the properties keep their last values.
    void Stop();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool isPlaying() const { return playing_ != nullptr; }
    const std::string& playingName() const { return playingName_; }
    float time() const { return time_; }
    // Plays on real time instead of game time.
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    float speed = 1.f;

    // Raised with the event's name as the playhead passes it.
    Event<const std::string&> OnClipEvent;
    // Raised with the clip's name when a clip that does not loop reaches its end.
    Event<const std::string&> OnClipEnd;

    // Moves the playhead by `seconds` (Update passes the frame time).
    void Advance(float seconds);
    void Update() override;

  private:
    void FireEvents(float from, float to, bool includeFrom);

    std::map<std::string, std::function<void(float)>> setters_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::string defaultClip_;
    std::shared_ptr<const AnimationClip> playing_;
    std::string playingName_;
    float time_ = 0.f;
    bool paused_ = false;
    bool unscaled_ = false;
};

}  // namespace engine
