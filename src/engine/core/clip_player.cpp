/*
 * Keeps clip events sorted by time and moves a playhead over them, writing curve values through
 * the bound setters before calling the events that were passed. Play handles time zero itself, and
 * Advance then covers half-open spans that leave out their start, so an event on a frame boundary
 * is not called twice. Handlers may change what is playing, so the stepping code holds its own
 * pointer to the clip and stops once playing_ differs from it.
 */
#include "engine/core/clip_player.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace engine {

void AnimationClip::SetCurve(const std::string& property, Curve curve) {
    curves_[property] = std::move(curve);
}

void AnimationClip::AddEvent(ClipEvent event) {
    // Inserting after equal times keeps simultaneous events in the order they were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const ClipEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

float AnimationClip::length() const {
    float end = 0.f;
    for (const auto& [name, curve] : curves_)
        if (!curve.empty()) end = std::max(end, curve.keys().back().time);
    for (const auto& e : events_) end = std::max(end, e.time);
    return end;
}

void AnimationClip::Sample(float time,
                           const std::map<std::string, std::function<void(float)>>& setters) const {
    for (const auto& [name, curve] : curves_) {
        if (curve.empty()) continue;
        if (const auto it = setters.find(name); it != setters.end() && it->second)
            it->second(curve.Evaluate(time));
    }
}

void ClipPlayer::BindProperty(const std::string& property, std::function<void(float)> setter) {
    setters_[property] = std::move(setter);
}

void ClipPlayer::UnbindProperty(const std::string& property) {
    setters_.erase(property);
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    // Replacing a name does not disturb a clip already playing, which playing_ keeps alive.
    clips_[name] = std::move(clip);
    if (defaultClip_.empty()) defaultClip_ = name;
}

std::shared_ptr<const AnimationClip> ClipPlayer::clip(const std::string& name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool ClipPlayer::Play(const std::string& name) {
    const std::string& which = name.empty() ? defaultClip_ : name;
    auto found = clip(which);
    if (!found) return false;
    playing_ = std::move(found);
    playingName_ = which;
    time_ = 0.f;
    paused_ = false;
    playing_->Sample(0.f, setters_);
    // Advance leaves out the start of its span, so events at time 0 have to be called here.
    FireEvents(0.f, 0.f, true);
    return true;
}

void ClipPlayer::Stop() {
    playing_.reset();
    playingName_.clear();
}

void ClipPlayer::FireEvents(float from, float to, bool includeFrom) {
    // Copy: a handler may stop this clip or play another.
    const auto clip = playing_;
    if (!clip) return;
    for (const auto& e : clip->events()) {
        const bool inside =
            includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!inside) continue;
        if (e.call) e.call();
        if (!e.name.empty()) OnClipEvent.Invoke(e.name);
        if (playing_ != clip) return;
    }
}

void ClipPlayer::Advance(float seconds) {
    if (!playing_ || paused_ || seconds <= 0.f) return;
    const auto clip = playing_;
    const float length = clip->length();
    float from = time_;
    float to = time_ + seconds;
    // A looping clip of zero length would never leave the wrap loop, so it takes the path below
    // and ends.
    if (clip->loop && length > 0.f) {
        // Each wrap passes the clip's start again, so its events fire once per turn.
        while (to > length) {
            // With length 2, playhead 1.5 and a step of 1, this covers 1.5 to 2, then time 0, and
            // the rest runs from 0 to 0.5.
            FireEvents(from, length, false);
            if (playing_ != clip) return;
            to -= length;
            from = 0.f;
            FireEvents(0.f, 0.f, true);
            if (playing_ != clip) return;
        }
        time_ = to;
        clip->Sample(time_, setters_);
        FireEvents(from, to, false);
        return;
    }
    time_ = std::min(to, length);
    clip->Sample(time_, setters_);
    FireEvents(from, time_, false);
    if (playing_ == clip && time_ >= length) {
        // Stop clears playingName_, so the name is copied first; stopping before the event lets a
        // handler start the next clip.
        const std::string name = playingName_;
        Stop();
        OnClipEnd.Invoke(name);
    }
}

void ClipPlayer::Update() {
    const Clock& clock = Time();
    // A speed of zero or below holds the playhead, since Advance ignores such steps.
    Advance((unscaled_ ? clock.unscaledDeltaTime() : clock.deltaTime()) * speed);
}

}  // namespace engine
