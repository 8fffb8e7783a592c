#pragma once
// AudioClip: one decoded sound, ready for the mixer. Made by Audio from WAV
// or OGG bytes; shared by every source that plays it and freed with the last
// one. It carries no playback state.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Seconds of sound.
    float length() const { return length_; }

    struct Samples;  // the mixer's data, private to the audio sources
    const Samples& samples() const { return *samples_; }

private:
    friend class Audio;
    AudioClip(std::string name, std::unique_ptr<Samples> samples, float length);
    std::string name_;
    std::unique_ptr<Samples> samples_;
    float length_ = 0.f;
};

}  // namespace engine
