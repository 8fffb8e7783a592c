#pragma once
// Audio: the mixer. It decodes clips and plays voices (a clip with its own
// position, loop flag and volume); AudioSource components each drive one. The
// engine owns it and advances it every frame on real time.
//
// A machine without a sound device runs just the same: the mixer then feeds
// a silent device, says so once in the log, and voices keep their play state
// and time as if heard. Game code rarely needs this class; it uses sources.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

// A playing (or paused) clip. Zero is no voice.
using VoiceId = std::uint64_t;

class Audio {
public:
    // Reads a clip's bytes by resource path; empty when there is none.
    using ClipSource = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;

    // `useDevice` false: never opens a sound device, silent from the start.
    explicit Audio(bool useDevice = true);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The mixer that sources made now use: the last one created and still alive.
    static Audio* current();

    // True when nothing can be heard (no device, or a dummy one).
    bool silent() const { return silent_; }

    // Throws std::runtime_error when the bytes are neither WAV nor OGG, or damaged.
    std::shared_ptr<AudioClip> ClipFromBytes(std::span<const std::uint8_t> bytes, std::string name);
    // By resource path through the clip source; shared while anyone holds it.
    // A missing or damaged clip is logged and gives null.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    // Forgets the clips nothing holds any more.
    void ReleaseUnused();
    void SetClipSource(ClipSource source) { clipSource_ = std::move(source); }

    VoiceId Play(std::shared_ptr<AudioClip> clip, bool loop, float volume);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void Stop(VoiceId voice);
    // Playing and not paused; false for a finished or unknown voice.
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    // Seconds into the clip.
    float TimeOf(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    std::size_t voiceCount() const { return voices_.size(); }

    // Application pause (minimised): everything holds still.
    void SetPaused(bool paused);

    // Frame hook: moves every voice on by real seconds and retires the finished ones.
    void Update(float realSeconds);

private:
    struct Voice;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int TakeChannel();
    void Retire(VoiceId id);

    bool open_ = false;
    bool silent_ = false;
    bool paused_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 0;
    int channelCount_ = 0;
    std::vector<int> freeChannels_;
    std::unordered_map<VoiceId, std::unique_ptr<Voice>> voices_;
    ClipSource clipSource_;
    std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips_;
    Audio* previous_ = nullptr;
};

}  // namespace engine
