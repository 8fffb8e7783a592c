/*
 * Plays clips through SDL_mixer while keeping its own record of each voice. Play creates a voice
 * and tries to give it a mixer channel; Update advances the voice's clock and decides when it ends
 * or loops, so play state never depends on the channel. Channels come from a free list and go back
 * to it when a voice is retired. Clips loaded by path are cached weakly, and the constructor and
 * destructor keep track of which mixer is current.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kInitialMixerChannels = 16;
constexpr const char* kSilentDriver = "dummy";

Audio* g_current = nullptr;
// Shared by all mixers, so an id handed out by one never matches a voice of another. It starts at
// 1 because 0 means no voice.
VoiceId g_nextVoice = 1;

int MixerVolume(float volume) {
    // Clamping matters beyond range: Mix_Volume treats a negative value as a query and would leave
    // the volume as it was. 0.5 becomes 64 of 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        // SDL counts subsystem starts, so a failed open has to give back the one made above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

struct AudioClip::Samples {
    Mix_Chunk* chunk = nullptr;  // null when the mixer could not be opened at all
    ~Samples() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioClip::AudioClip(std::string name, std::unique_ptr<Samples> samples, float length)
    : name_(std::move(name)), samples_(std::move(samples)), length_(length) {}
AudioClip::~AudioClip() = default;

// The clock and flags here are the truth about a voice. A channel of -1 means it has no mixer
// channel, yet its time still advances and it ends as usual.
struct Audio::Voice {
    std::shared_ptr<AudioClip> clip;
    float time = 0.f;
    float volume = 1.f;
    bool loop = false;
    bool paused = false;
    int channel = -1;
};

Audio::Audio(bool useDevice) : previous_(g_current) {
    g_current = this;
    std::string reason;
    if (useDevice) {
        open_ = OpenMixer();
        // Kept now because the second attempt below may replace SDL's error text.
        if (!open_) reason = SDL_GetError();
    }
    if (!open_) {
        // A silent device keeps decoding and mixing exactly as with sound.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
        open_ = OpenMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a later mixer tries the real device again
        // Set even if the second attempt failed, so silent() is also true with no mixer at all.
        silent_ = true;
    } else if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::string(driver) == kSilentDriver) {
        silent_ = true;
        reason = "the sound driver is a silent one";
    }
    if (!open_)
        Log::Error("Audio: no mixer at all ({}); sounds are skipped", SDL_GetError());
    else if (!useDevice)
        Log::Info("Audio: sound is switched off; sources play silently");
    else if (silent_)
        Log::Warning("Audio: no sound device ({}); the game plays silently", reason);

    if (!open_) return;
    Uint16 format = 0;
    // The device may settle on a format other than the one requested. Clips are converted to the
    // actual one, so their length must be computed from it.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    channelCount_ = Mix_AllocateChannels(kInitialMixerChannels);
    // Pushed from highest to lowest so that TakeChannel, which pops the back, hands out channel 0
    // first.
    for (int i = channelCount_ - 1; i >= 0; --i) freeChannels_.push_back(i);
}

Audio::~Audio() {
    // Dropped first, so that clips held only by voices free their chunks while the mixer is still
    // open.
    voices_.clear();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (g_current == this) g_current = previous_;
}

Audio* Audio::current() { return g_current; }

std::shared_ptr<AudioClip> Audio::ClipFromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.empty()) throw std::runtime_error(fmt::format("sound '{}' is empty", name));
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error(fmt::format("sound '{}' is too large", name));
    auto samples = std::make_unique<AudioClip::Samples>();
    float length = 0.f;
    if (open_) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes the mixer close rw, also on failure. The sound is decoded into the chunk, so
        // the caller's bytes need not outlive this call.
        samples->chunk = Mix_LoadWAV_RW(rw, 1);
        if (!samples->chunk) throw std::runtime_error(fmt::format("sound '{}' cannot be read: {}", name, Mix_GetError()));
        const double frameBytes = static_cast<double>(channels_) * bytesPerSample_;
        // With 16-bit stereo a frame is 4 bytes, so 352800 bytes at 44100 Hz are 88200 frames, or
        // 2 seconds. Without a mixer the length stays 0, and a voice of such a clip ends at the
        // next unpaused Update, even when looping.
        length = static_cast<float>(samples->chunk->alen / frameBytes / frequency_);
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), length));
}

void Audio::ReleaseUnused() {
    std::erase_if(clips_, [](const auto& entry) { return entry.second.expired(); });
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end())
        if (auto clip = it->second.lock()) return clip;
    if (!clipSource_) {
        Log::Error("Audio: no source of sounds to load '{}' from", path);
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> bytes = clipSource_(path);
    if (!bytes) {
        Log::Error("Audio: no sound at '{}'", path);
        return nullptr;
    }
    try {
        auto clip = ClipFromBytes(*bytes, path);
        // Stored only after a successful decode, so a failed path is tried again on the next call.
        clips_[path] = clip;
        return clip;
    } catch (const std::exception& e) {
        Log::Error("Audio: {}", e.what());
        return nullptr;
    }
}

Audio::Voice* Audio::Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : it->second.get();
}
const Audio::Voice* Audio::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : it->second.get();
}

// Returns a free channel, doubling the pool when none is left: growing from 16 to 32 adds 31 down
// to 16 and hands out 16. Returns -1 if the mixer gave no more.
int Audio::TakeChannel() {
    if (freeChannels_.empty()) {
        const int grown = Mix_AllocateChannels(channelCount_ * 2);
        for (int i = grown - 1; i >= channelCount_; --i) freeChannels_.push_back(i);
        channelCount_ = grown;
        if (freeChannels_.empty()) return -1;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

VoiceId Audio::Play(std::shared_ptr<AudioClip> clip, bool loop, float volume) {
    if (!clip) return 0;
    auto voice = std::make_unique<Voice>();
    voice->loop = loop;
    voice->volume = volume;
    if (open_ && clip->samples().chunk) {
        voice->channel = TakeChannel();
        if (voice->channel >= 0) {
            // A reused channel keeps its last volume, so the new one is set before the sound
            // starts.
            Mix_Volume(voice->channel, MixerVolume(volume));
            if (Mix_PlayChannel(voice->channel, clip->samples().chunk, loop ? -1 : 0) < 0) {
                Log::Warning("Audio: cannot play '{}': {}", clip->name(), Mix_GetError());
                freeChannels_.push_back(voice->channel);
                voice->channel = -1;
            } else if (paused_) {
                // A sound started during the application pause must hold still until
                // SetPaused(false) resumes it.
                Mix_Pause(voice->channel);
            }
        }
    }
    voice->clip = std::move(clip);
    const VoiceId id = g_nextVoice++;
    voices_[id] = std::move(voice);
    return id;
}

void Audio::Pause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || v->paused) return;
    v->paused = true;
    if (v->channel >= 0) Mix_Pause(v->channel);
}

void Audio::Resume(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !v->paused) return;
    v->paused = false;
    // During the application pause only the flag changes; SetPaused(false) then starts the
    // channel.
    if (v->channel >= 0 && !paused_) Mix_Resume(v->channel);
}

void Audio::Retire(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (it->second->channel >= 0) {
        // Halted before it returns to the free list, so the next voice to take the channel finds
        // it idle.
        Mix_HaltChannel(it->second->channel);
        freeChannels_.push_back(it->second->channel);
    }
    voices_.erase(it);
}

void Audio::Stop(VoiceId id) { Retire(id); }

bool Audio::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    // Looks at the voice's own flag only, so a voice still counts as playing during the
    // application pause.
    return v && !v->paused;
}

bool Audio::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

float Audio::TimeOf(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->time : 0.f;
}

void Audio::SetVolume(VoiceId id, float volume) {
    Voice* v = Find(id);
    if (!v) return;
    v->volume = volume;
    if (v->channel >= 0) Mix_Volume(v->channel, MixerVolume(volume));
}

void Audio::SetLoop(VoiceId id, bool loop) {
    // The mixer fixes looping when a sound starts; Update restarts or halts it at the clip's end.
    if (Voice* v = Find(id)) v->loop = loop;
}

void Audio::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (auto& [id, v] : voices_) {
        // Voices paused on their own are skipped, so they stay paused when the application
        // resumes.
        if (v->channel < 0 || v->paused) continue;
        if (paused)
            Mix_Pause(v->channel);
        else
            Mix_Resume(v->channel);
    }
}

void Audio::Update(float realSeconds) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (paused_ || !(realSeconds > 0.f)) return;
    // Retire erases from voices_, which would invalidate the loop's iterator, so ended voices are
    // collected and retired afterwards.
    std::vector<VoiceId> finished;
    for (auto& [id, v] : voices_) {
        if (v->paused) continue;
        v->time += realSeconds;
        const float length = v->clip->length();
        if (v->time < length) continue;
        // A clip of zero length ends even when looping, since fmod by zero below would give NaN.
        if (!v->loop || !(length > 0.f)) {
            finished.push_back(id);
            continue;
        }
        // Keeps the overshoot: at 2.3 seconds into a 2 second clip the voice continues from 0.3.
        v->time = std::fmod(v->time, length);
        // Needed when looping was switched on after a one-shot start: the channel has run out and
        // is restarted as endless. A channel still playing is left alone.
        if (v->channel >= 0 && !Mix_Playing(v->channel)) Mix_PlayChannel(v->channel, v->clip->samples().chunk, -1);
    }
    for (VoiceId id : finished) Retire(id);
}

}  // namespace engine
