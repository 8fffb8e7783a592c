/*
 * Keeps the sound and music settings, plays one music track at a time with fades, and runs sound
 * effects on a growing pool of audio sources. Settings and the track list sit in one process-wide
 * state, while sources, clips and tweens belong to a single SoundManager component made on demand.
 * Init loads both and must come before FixedUpdate will advance the music. A music request passes
 * through PlayTrack, which loads the clip in a routine or takes up the one it has. An effect
 * request becomes a pending entry, then a loaded clip, then a source.
 */
#include "app/sound/sound_manager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include <fmt/format.h>

#include "app/look/look_prefs.h"
#include "base/my_utils.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"

namespace {

struct SoundState {
    SoundManager* instance = nullptr;
    bool initialized = false;
    bool musicEnabled = true;
    bool soundEnabled = true;
    // Music starts at volume 0 although it is enabled, so it is silent until a volume is loaded or
    // set.
    float musicVolume = 0.f;
    float soundVolume = 0.9f;
    bool musicMuted = false;
    bool soundMuted = false;
    bool storedDebugSound = false;  // kept as loaded, written back as it was
    std::vector<SoundManager::MusicInfo> musicInfos;
    int currentMusicIndex = 0;
    engine::Event<> onMusicChange, onMusicEnabledChange, onSoundEnabledChange, onMusicVolumeChange;
};

// Built on first use, so it can be reached before any manager exists.
SoundState& S() {
    static SoundState state;
    return state;
}

// The settings, the track list and the track under way are the running engine's: they go with it,
// so that a later engine starts from its own preferences. Copying a fresh state over keeps the
// listeners of the events.
void ForgetWithTheEngine() {
    // Save, Load and Awake each call this, so the reset is registered whichever of them comes
    // first. The reset also clears `instance` and `initialized`, so Init has to run again for the
    // next engine.
    look_prefs::ForgetWithTheEngine(&S(), [] {
        const SoundState fresh;
        S() = fresh;
    });
}

// Two decimals are enough for a slider and keep the record short: 0.456 is written as 0.46.
std::string Number(float v) { return fmt::format("{:.7g}", MyUtils::RoundTo(v, 2)); }

void Save() {
    ForgetWithTheEngine();
    auto& s = S();
    // The doubled braces are fmt's escape for a single one. With the default state the record
    // reads {"se":1,"sv":0.9,"me":1,"mv":0,"ds":0}.
    const std::string record = fmt::format(R"({{"se":{},"sv":{},"me":{},"mv":{},"ds":{}}})", s.soundEnabled ? 1 : 0,
                                           Number(s.soundVolume), s.musicEnabled ? 1 : 0, Number(s.musicVolume),
                                           s.storedDebugSound ? 1 : 0);
    if (auto* prefs = look_prefs::Store()) prefs->SetString(SoundManager::kPrefsKey, record);
}

// A missing store, record or field leaves the value already in the state, so an older or partial
// record still loads. A flag counts as on only when it is exactly 1.
void Load() {
    ForgetWithTheEngine();
    auto* prefs = look_prefs::Store();
    if (!prefs || !prefs->HasKey(SoundManager::kPrefsKey)) return;
    auto node = engine::JsonNode::Parse(prefs->GetString(SoundManager::kPrefsKey));
    if (!node) return;
    auto& s = S();
    if (node->Has("se")) s.soundEnabled = (*node)["se"].AsInt() == 1;
    if (node->Has("sv")) s.soundVolume = (*node)["sv"].AsFloat();
    if (node->Has("me")) s.musicEnabled = (*node)["me"].AsInt() == 1;
    if (node->Has("mv")) s.musicVolume = (*node)["mv"].AsFloat();
    if (node->Has("ds")) s.storedDebugSound = (*node)["ds"].AsInt() == 1;
}

// Clips are shipped as WAV or OGG under the resource path without extension.
void InstallClipSource() {
    auto* audio = engine::Audio::current();
    if (!audio || !engine::Engine::Exists()) return;
    // The callback captures nothing and looks the engine up on each call, so it holds no reference
    // to resources that may be gone.
    audio->SetClipSource([](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        auto& resources = engine::Engine::Get().resources();
        // When a clip exists in both formats, the OGG file wins.
        for (const char* ext : {".ogg", ".wav"}) {
            auto file = resources.Find(path, ext);
            if (!file) continue;
            std::ifstream in(*file, std::ios::binary);
            return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
        }
        return std::nullopt;
    });
}

// currentMusicInfo returns a reference, so its answer for "no track" must outlive the call.
const SoundManager::MusicInfo kNoTrack;

}  // namespace

float SoundManager::CorrectVolume(float x) {
    // In floats the curve misses zero by an ulp; silence must be silence.
    if (x <= 0.f) return 0.f;
    // Maps a linear level to a gentler curve: 1 gives 2.3 - 1.3 = 1, 0.9 gives 1.975 - 1.3 =
    // 0.675, and 0.5 gives 1.4875 - 1.3 = 0.1875. The input is meant to lie between 0 and 1; the
    // fraction has a pole at 1.3.
    return std::clamp((x - 1.69f) / (x - 1.3f) - 2.3f + 1.f, 0.f, 1.f);
}

// Asks without creating; instance() would make a manager.
bool SoundManager::hasInstance() { return S().instance != nullptr; }

SoundManager& SoundManager::instance() {
    // Relies on Awake running inside AddComponent, because Awake is what sets the pointer
    // dereferenced next.
    if (!S().instance) engine::CreateNode("SoundManager(Generated)").AddComponent<SoundManager>();
    return *S().instance;
}

void SoundManager::Awake() {
    // A second manager removes its own node and leaves the first one in charge, before it has
    // added a source or touched the state.
    if (S().instance && S().instance != this) {
        engine::DestroyImmediate(node());
        return;
    }
    S().instance = this;
    ForgetWithTheEngine();
    // Only a root node is kept across scene changes; a manager placed under a parent shares that
    // parent's life.
    if (engine::Engine::Exists() && !node().parent()) engine::Engine::Get().scenes().DontDestroyOnLoad(node());
    musicSource_ = &node().AddComponent<engine::AudioSource>();
}

void SoundManager::OnDestroy() {
    // The check matters for a duplicate: its destruction must not clear the pointer to the manager
    // that stays.
    if (S().instance == this) S().instance = nullptr;
}

void SoundManager::Init() {
    auto& s = S();
    instance();
    Load();
    // The volumes are applied after Load, so that the sources take the stored values and not the
    // defaults.
    instance().ApplyMusicVolume();
    instance().ApplySoundVolumes();
    InstallClipSource();
    // Cleared first, so a second Init does not list the tracks twice.
    s.musicInfos.clear();
    if (auto node = engine::Engine::Get().resources().LoadJson("music")) {
        for (const auto& item : (*node)["music"].items()) s.musicInfos.push_back({item["name"].AsString()});
    } else {
        engine::Log::Error("SoundManager: the track list \"music\" is missing");
    }
    // Set even when the track list is missing; currentMusicInfo then answers with kNoTrack.
    s.initialized = true;
}

bool SoundManager::initialized() { return S().initialized; }
bool SoundManager::musicEnabled() { return S().musicEnabled; }
bool SoundManager::soundEnabled() { return S().soundEnabled; }
float SoundManager::musicVolume() { return S().musicVolume; }
float SoundManager::soundVolume() { return S().soundVolume; }
int SoundManager::currentMusicIndex() { return S().currentMusicIndex; }
const std::vector<SoundManager::MusicInfo>& SoundManager::musicInfos() { return S().musicInfos; }

const SoundManager::MusicInfo& SoundManager::currentMusicInfo() {
    const auto& s = S();
    if (s.currentMusicIndex < 0 || s.currentMusicIndex >= static_cast<int>(s.musicInfos.size())) return kNoTrack;
    return s.musicInfos[static_cast<std::size_t>(s.currentMusicIndex)];
}

// Effects that are already playing run on. The flag is read when an effect is requested and again
// when its clip has loaded.
void SoundManager::SetSoundEnabled(bool value) {
    auto& s = S();
    if (s.soundEnabled == value) return;
    s.soundEnabled = value;
    Save();
    s.onSoundEnabledChange.Invoke();
}

void SoundManager::SetSoundVolume(float value) {
    auto& s = S();
    if (s.soundVolume == value) return;
    s.soundVolume = value;
    Save();
    instance().ApplySoundVolumes();
}

void SoundManager::SetMusicEnabled(bool value) {
    auto& s = S();
    if (s.musicEnabled == value) return;
    // The flag has to change before PlayMusic, since PlayTrack returns early while music is
    // disabled. Switching off passes false to StopMusic, which pauses and keeps the clip, so
    // switching on again needs no new load.
    s.musicEnabled = value;
    if (value)
        PlayMusic();
    else
        StopMusic(false);
    Save();
    s.onMusicEnabledChange.Invoke();
}

void SoundManager::SetMusicVolume(float value) {
    auto& s = S();
    if (s.musicVolume == value) return;
    const float previous = s.musicVolume;
    s.musicVolume = value;
    Save();
    instance().ApplyMusicVolume();
    // Volume 0 and "music off" are tied together: going from 0 to 0.5 switches music on, going
    // from 0.5 to 0 switches it off. Equal values have returned above, so both lines never apply
    // in one call.
    if (previous == 0.f) SetMusicEnabled(true);
    if (value == 0.f) SetMusicEnabled(false);
    s.onMusicVolumeChange.Invoke();
}

void SoundManager::ApplyMusicVolume() {
    const auto& s = S();
    if (!musicSource_) return;
    // Three levels are multiplied and the curve is applied once to the product: fade 1, FadeMusic
    // level 0.5 and setting 0.8 make 0.4, which is heard as about 0.13. Muting puts 0 in place of
    // the product and leaves the three values as they are.
    musicSource_->SetVolume(CorrectVolume(s.musicMuted ? 0.f : volume_ * volumeMod_ * s.musicVolume));
}

void SoundManager::ApplySoundVolumes() {
    const auto& s = S();
    const float v = CorrectVolume(s.soundMuted ? 0.f : s.soundVolume);
    for (auto* source : soundSources_) source->SetVolume(v);
}

void SoundManager::FadeVolume(float to, std::function<void()> done) {
    // One fade at a time may drive volume_. The new one starts from the level reached so far, so
    // an interrupted fade does not jump.
    volumeTween_.Kill();
    volumeTween_ = Tweens()
                       .To(volume_, to, kFadeSeconds)
                       .Ease(engine::Ease::Linear)
                       .Unscaled()
                       .OnUpdate([this] { ApplyMusicVolume(); })
                       .OnComplete([this, done = std::move(done)] {
                           // The handle is cleared before `done` runs, because `done` may start
                           // another fade through PlayTrack; clearing afterwards would drop the
                           // new handle.
                           volumeTween_ = {};
                           if (done) done();
                       });
}

void SoundManager::PlayMusic() { PlayMusic(S().currentMusicIndex); }
void SoundManager::PlayMusic(int index) { instance().PlayTrack(index); }

// Plays the track at `index`. A different index drops the old clip and loads the new one; the same
// index keeps the clip and either starts it again or fades it back in.
void SoundManager::PlayTrack(int index) {
    auto& s = S();
    started_ = true;
    if (index != s.currentMusicIndex && musicClip_) {
        musicSource_->Stop();
        musicSource_->SetClip(nullptr);
        musicClip_.reset();
    }
    // The choice is stored and announced even while music is off, so listeners show the right
    // track and a later SetMusicEnabled(true) plays it.
    s.currentMusicIndex = index;
    s.onMusicChange.Invoke();
    if (!s.musicEnabled) return;
    // A load or fade still under way belongs to the previous request and would otherwise change
    // the clip or the volume behind this one.
    loadRoutine_.Stop();
    volumeTween_.Kill();
    if (!musicClip_) {
        loadRoutine_ = StartRoutine(LoadMusic());
        return;
    }
    // The track was paused or has ended, so it starts at full level without a fade.
    if (!musicSource_->isPlaying()) {
        volume_ = 1.f;
        ApplyMusicVolume();
        musicSource_->Play();
        return;
    }
    // The track is still sounding, perhaps at the end of a fade-out. If menu music is asked for
    // while track 0 plays, ChangeMode fades it to 0 and this line brings the same track back to 1.
    musicSource_->UnPause();
    FadeVolume(1.f, nullptr);
}

engine::Routine SoundManager::LoadMusic() {
    // Nothing plays while the clip loads; the flag keeps FixedUpdate from taking that silence for
    // the end of a track.
    loading_ = true;
    // The path is fixed before the routine waits, so it belongs to the index that was current at
    // the request.
    const std::string path = "Music/" + currentMusicInfo().name;
    // The clip is decoded off the frame that asked for it, as a streamed request would be.
    co_await engine::NextFrame{};
    auto* audio = engine::Audio::current();
    musicClip_ = audio ? audio->LoadClip(path) : nullptr;
    musicSource_->SetClip(musicClip_);
    musicSource_->Play();
    // After a change of mode volume_ has been faded to 0, so it must be raised again for the new
    // track.
    volume_ = 1.f;
    ApplyMusicVolume();
    loading_ = false;
}

// The mode changes at once, but `pick` is called only when the fade-out has ended, so a random
// track is drawn at that moment.
void SoundManager::ChangeMode(Mode mode, std::function<int()> pick) {
    mode_ = mode;
    FadeVolume(0.f, [this, pick = std::move(pick)] { PlayTrack(pick()); });
}

void SoundManager::PlayMenuMusic() { instance().ChangeMode(Mode::Menu, [] { return 0; }); }

void SoundManager::PlayLevelMusic() {
    instance().ChangeMode(Mode::Level, [] {
        static std::mt19937 random{std::random_device{}()};
        // Both bounds are included, and index 0, the menu track, is never drawn.
        return std::uniform_int_distribution<int>(1, kLastLevelMusicIndex)(random);
    });
}

void SoundManager::PlayThemeMusic(int theme) {
    // The theme number is used directly as an index into the track list.
    instance().ChangeMode(Mode::Theme, [theme] { return theme; });
}

// Called when a track has ended. Level music moves through 1 to kLastLevelMusicIndex and wraps to
// 1; menu and theme music ask for the same index again, which makes PlayTrack restart the clip it
// still holds.
void SoundManager::PlayNextMusic() {
    const int current = S().currentMusicIndex;
    switch (instance().mode_) {
    case Mode::Menu: PlayMusic(0); break;
    case Mode::Level: PlayMusic(current + 1 > kLastLevelMusicIndex ? 1 : current + 1); break;
    case Mode::Theme: PlayMusic(current); break;
    }
}

void SoundManager::PlayPrevMusic() {
    const int current = S().currentMusicIndex;
    if (instance().mode_ == Mode::Menu) {
        PlayMusic(0);
        return;
    }
    // From the first level track (or the menu track, in theme mode) wrap to the last.
    PlayMusic(current - 1 < 1 ? kLastLevelMusicIndex : current - 1);
}

void SoundManager::StopMusic(bool clear) { instance().Stop(clear); }

void SoundManager::Stop(bool clear) {
    loadRoutine_.Stop();
    // A stopped routine does not reach the line that resets this flag, so it is reset here;
    // otherwise FixedUpdate would go on waiting for a load that has been dropped.
    loading_ = false;
    clearAfterFade_ = clear;
    FadeVolume(0.f, [this] {
        // The source is halted only after the fade, so the music does not break off. With `clear`
        // the clip is released and the next play loads it anew; without it the clip stays, paused.
        if (clearAfterFade_) {
            musicSource_->Stop();
            musicSource_->SetClip(nullptr);
            musicClip_.reset();
        } else {
            musicSource_->Pause();
        }
    });
}

void SoundManager::PauseMusic() {
    auto& m = instance();
    // paused_ is set only if something was really playing, so an UnpauseMusic without a matching
    // pause does nothing. FixedUpdate reads the flag too, so a paused track is not skipped.
    if (!S().musicEnabled || m.paused_ || !m.musicSource_->isPlaying()) return;
    m.musicSource_->Pause();
    m.paused_ = true;
}

void SoundManager::UnpauseMusic() {
    auto& m = instance();
    if (!S().musicEnabled || !m.paused_ || !m.musicSource_->clip()) return;
    m.musicSource_->UnPause();
    m.paused_ = false;
}

// Muting is separate from the player's settings: it is not saved, raises no event and leaves the
// track running without sound.
void SoundManager::MuteMusic() {
    if (S().musicMuted) return;
    S().musicMuted = true;
    instance().ApplyMusicVolume();
}

void SoundManager::UnmuteMusic() {
    if (!S().musicMuted) return;
    S().musicMuted = false;
    instance().ApplyMusicVolume();
}

void SoundManager::MuteSoundFX() {
    if (S().soundMuted) return;
    S().soundMuted = true;
    instance().ApplySoundVolumes();
}

void SoundManager::UnmuteSoundFX() {
    if (!S().soundMuted) return;
    S().soundMuted = false;
    instance().ApplySoundVolumes();
}

// Moves a separate factor, volumeMod_, with its own tween, so it can run alongside the fades of
// PlayTrack and Stop. The level stays until the next call: after FadeMusic(0.3f, 1.f) the music
// remains lowered until FadeMusic(1.f, ...) lifts it.
void SoundManager::FadeMusic(float level, float duration) {
    auto& m = instance();
    m.volumeModTween_.Kill();
    m.volumeModTween_ = m.Tweens()
                            .To(m.volumeMod_, level, duration)
                            .Ease(engine::Ease::Linear)
                            .Unscaled()
                            .OnUpdate([&m] { m.ApplyMusicVolume(); })
                            .OnComplete([&m] { m.volumeModTween_ = {}; });
}

void SoundManager::FixedUpdate() {
    // A track's end is noticed by its silence, so these checks rule out other reasons for it:
    // music switched off, nothing started yet, a pause, or a clip still loading.
    if (!S().initialized || !S().musicEnabled || !started_ || paused_ || loading_) return;
    if (!musicSource_->isPlaying()) PlayNextMusic();
}

void SoundManager::PlaySoundFX(const std::string& name, bool unique) {
    instance().RequestSoundFX(name, false, 0.f, unique);
}
void SoundManager::PlaySoundFX(const std::string& name, float delay, bool unique) {
    instance().RequestSoundFX(name, false, delay, unique);
}
void SoundManager::PlayLoopedSoundFX(const std::string& name, bool unique) {
    instance().RequestSoundFX(name, true, 0.f, unique);
}

// Kept outside SoundState, so the reset with the engine does not touch it, and listeners can
// subscribe before a manager exists.
engine::Event<std::string>& SoundManager::OnSoundFXRequested() {
    static engine::Event<std::string> event;
    return event;
}

// Listeners are told of the request before any check, so they hear of effects that will not be
// played.
void SoundManager::RequestSoundFX(const std::string& name, bool loop, float delay, bool unique) {
    OnSoundFXRequested().Invoke(name);
    // The effect player stays silent in this game: effects pass only while
    // debugSound is on, and it never is.
    if (!S().soundEnabled || !debugSound()) return;
    // A unique effect is not started again while it plays or loads.
    if (unique && (PlayingSource(name) || loadingSounds_.count(name))) return;
    SoundFXParams parms{name, delay, loop, true};
    // Pending requests are keyed by name, so a second request for the same effect replaces the
    // first one's entry.
    loadingSounds_[name] = parms;
    // A clip that failed to load is stored as null and still counts as known, so it is not loaded
    // again.
    if (sounds_.count(name))
        StartRoutine(PlayDeferredSoundFX(parms));
    else
        StartRoutine(LoadSoundFX(parms));
}

engine::Routine SoundManager::LoadSoundFX(SoundFXParams parms) {
    // The request waits in the pending list, where a stop can still clear it.
    loadingSounds_.try_emplace(parms.name, parms);
    // The clip is decoded off the frame that asked for it, as a streamed request would be.
    co_await engine::NextFrame{};
    auto* audio = engine::Audio::current();
    auto clip = audio ? audio->LoadClip("Sounds/" + parms.name) : nullptr;
    // If two requests load the same name at once, the first clip stored is kept.
    sounds_.try_emplace(parms.name, std::move(clip));
    // StopAllSoundFX clears the request's play flag while it loads.
    if (const auto it = loadingSounds_.find(parms.name); it != loadingSounds_.end()) parms.play = it->second.play;
    // Sound may have been switched off while the clip was loading, so the setting is checked
    // again.
    if (parms.play && S().soundEnabled) {
        StartRoutine(PlayDeferredSoundFX(parms));
        co_return;
    }
    loadingSounds_.erase(parms.name);  // stopped while loading: nothing waits for it any more
}

engine::Routine SoundManager::PlayDeferredSoundFX(SoundFXParams parms) {
    // The delay starts once the clip is ready, so the first play of an effect comes later by its
    // loading time. The pending entry stays in place meanwhile, which lets StopAllSoundFX cancel
    // the effect during the wait.
    if (parms.delay > 0.f) co_await engine::Seconds(parms.delay);
    // The entry may already be gone when another request of the same name has finished; then this
    // request's own flag decides.
    if (const auto it = loadingSounds_.find(parms.name); it != loadingSounds_.end()) {
        parms.play = parms.play && it->second.play;
        loadingSounds_.erase(it);
    }
    if (!parms.play) co_return;
    // The source is taken only after the waiting, so a delayed effect does not hold one back from
    // others.
    auto& source = FreeSource();
    const auto clip = sounds_.find(parms.name);
    source.SetClip(clip != sounds_.end() ? clip->second : nullptr);
    source.SetLoop(parms.loop);
    source.Play();
}

engine::AudioSource& SoundManager::FreeSource() {
    engine::AudioSource* chosen = nullptr;
    for (auto* source : soundSources_) {
        // A paused source also reports that it is not playing. Without the look into
        // pausedSources_ it would be given away and its effect lost.
        const bool paused = std::find(pausedSources_.begin(), pausedSources_.end(), source) != pausedSources_.end();
        if ((!paused && !source->isPlaying()) || !source->clip()) {
            chosen = source;
            break;
        }
    }
    if (!chosen) {
        chosen = &node().AddComponent<engine::AudioSource>();
        soundSources_.push_back(chosen);
    }
    // A reused source may still be looping, or stand at volume 0 after FadeOutSoundFX, so both are
    // set anew.
    chosen->SetLoop(false);
    chosen->SetVolume(CorrectVolume(S().soundMuted ? 0.f : S().soundVolume));
    return *chosen;
}

// Finds the first source sounding this clip and passes over paused ones; null if there is none.
// With several copies of one effect playing, the calls by name therefore act on one of them.
engine::AudioSource* SoundManager::PlayingSource(const std::string& clipName) const {
    for (auto* source : soundSources_) {
        if (std::find(pausedSources_.begin(), pausedSources_.end(), source) != pausedSources_.end()) continue;
        if (source->isPlaying() && source->clip() && source->clip()->name() == clipName) return source;
    }
    return nullptr;
}

engine::AudioSource* SoundManager::PausedSource(const std::string& clipName) const {
    for (auto* source : pausedSources_)
        if (source->clip() && source->clip()->name() == clipName) return source;
    return nullptr;
}

void SoundManager::StopSoundFX(const std::string& clipName) {
    auto& m = instance();
    // Taking a paused source off the list is enough to stop it: it is not playing, so FreeSource
    // may hand it out again.
    if (auto* paused = m.PausedSource(clipName)) std::erase(m.pausedSources_, paused);
    if (auto* playing = m.PlayingSource(clipName)) playing->Stop();
}

void SoundManager::StopAllSoundFX() {
    auto& m = instance();
    m.pausedSources_.clear();
    for (auto* source : m.soundSources_) source->Stop();
    // Entries are marked and not erased, because the routines waiting on them read the flag and
    // then remove them.
    for (auto& [name, request] : m.loadingSounds_) request.play = false;
}

void SoundManager::FadeOutSoundFX(const std::string& clipName, float duration) {
    auto& m = instance();
    // A paused effect is already silent, so it is released without a fade.
    if (auto* paused = m.PausedSource(clipName)) std::erase(m.pausedSources_, paused);
    auto* playing = m.PlayingSource(clipName);
    if (!playing) return;
    m.Tweens()
        .To([playing] { return playing->volume(); }, [playing](float v) { playing->SetVolume(v); }, 0.f, duration)
        .OnComplete([playing] { playing->Stop(); });
}

void SoundManager::PauseSoundFX(const std::string& clipName) {
    auto& m = instance();
    auto* playing = m.PlayingSource(clipName);
    if (!playing) return;
    playing->Pause();
    // The list is what tells a paused source from a finished one, both for FreeSource and for the
    // later unpause.
    m.pausedSources_.push_back(playing);
}

void SoundManager::UnpauseSoundFX(const std::string& clipName) {
    auto& m = instance();
    auto* paused = m.PausedSource(clipName);
    if (!paused) return;
    paused->UnPause();
    std::erase(m.pausedSources_, paused);
}

void SoundManager::PauseAllSoundFX() {
    auto& m = instance();
    for (auto* source : m.soundSources_) {
        // Skipping sources already listed keeps each one in the list once; a single unpause could
        // otherwise leave a second entry behind.
        if (std::find(m.pausedSources_.begin(), m.pausedSources_.end(), source) != m.pausedSources_.end()) continue;
        if (!source->isPlaying()) continue;
        source->Pause();
        m.pausedSources_.push_back(source);
    }
}

void SoundManager::UnpauseAllSoundFX() {
    auto& m = instance();
    // Runs backwards because erasing shifts the later elements down; a forward loop would skip the
    // one after each erased source. Sources without a clip stay listed.
    for (auto i = m.pausedSources_.size(); i-- > 0;) {
        auto* source = m.pausedSources_[i];
        if (!source->clip()) continue;
        source->UnPause();
        m.pausedSources_.erase(m.pausedSources_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// These references point into the process-wide state, so subscribing creates no manager and they
// remain valid after the manager is destroyed.
engine::Event<>& SoundManager::OnMusicChange() { return S().onMusicChange; }
engine::Event<>& SoundManager::OnMusicEnabledChange() { return S().onMusicEnabledChange; }
engine::Event<>& SoundManager::OnSoundEnabledChange() { return S().onSoundEnabledChange; }
engine::Event<>& SoundManager::OnMusicVolumeChange() { return S().onMusicVolumeChange; }
