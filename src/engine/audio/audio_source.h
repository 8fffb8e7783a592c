#pragma once
// AudioSource: a node's sound. It plays its clip (set directly or by
// resource path) through the current Audio, with loop, volume and mute, and
// reports whether it is playing and how far it is. Disabling or destroying
// it stops the sound.

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy shares the clip and settings, not the playing sound.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Loads through the current Audio; the clip is null when the path has none.
    const std::string& clipPath() const { return clipPath_; }
    void SetClipPath(std::string path);

    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // From the start; a paused source resumes where it was.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mute_ ? 0.f : volume_; }
    std::shared_ptr<AudioClip> clip_;
    std::string clipPath_;
    bool loop_ = false;
    float volume_ = 1.f;
    bool mute_ = false;
    VoiceId voice_ = 0;  // ids are never reused, so one from a mixer since gone is simply unknown
};

}  // namespace engine
