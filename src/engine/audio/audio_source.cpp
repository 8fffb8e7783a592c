/*
 * Drives at most one voice of the current mixer, holding its id and passing setting changes on to
 * it. Clip, loop, volume and mute live here, so they survive between plays and apply to the next
 * voice. Disabling, destroying or changing the clip stops the voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"

namespace engine {

// The voice is not copied: with a shared id, stopping one source would silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      clipPath_(other.clipPath_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    clipPath_ = clip_ ? clip_->name() : std::string();
}

void AudioSource::SetClipPath(std::string path) {
    Audio* audio = Audio::current();
    SetClip(audio && !path.empty() ? audio->LoadClip(path) : nullptr);
    // Set last because SetClip overwrites it; this way the path is kept even when no clip could be
    // loaded.
    clipPath_ = std::move(path);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (Audio* audio = Audio::current()) audio->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume < 0.f ? 0.f : volume > 1.f ? 1.f : volume;
    if (Audio* audio = Audio::current()) audio->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (Audio* audio = Audio::current()) audio->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
    Audio* audio = Audio::current();
    // Only a paused voice continues where it was; otherwise Play starts again from the beginning.
    if (audio && audio->IsPaused(voice_)) {
        audio->Resume(voice_);
        return;
    }
    Stop();
    if (!audio || !clip_) return;
    voice_ = audio->Play(clip_, loop_, EffectiveVolume());
}

void AudioSource::Pause() {
    if (Audio* audio = Audio::current()) audio->Pause(voice_);
}

void AudioSource::UnPause() {
    if (Audio* audio = Audio::current()) audio->Resume(voice_);
}

void AudioSource::Stop() {
    if (Audio* audio = Audio::current(); audio && voice_) audio->Stop(voice_);
    // Cleared even without a mixer, so later calls cannot refer to the old voice.
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    const Audio* audio = Audio::current();
    return audio && audio->IsPlaying(voice_);
}

float AudioSource::time() const {
    const Audio* audio = Audio::current();
    return audio ? audio->TimeOf(voice_) : 0.f;
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
