#pragma once
// SoundManager: the one player of music and sound effects. A component on a
// node that survives scene loads, made on first use; everything is reached
// through its static operations. It keeps four settings (effects on and
// their volume, music on and its volume) under "SoundManager.Info", plays
// the tracks of the shipped "music" list with fades between them, and takes
// effect requests by name from all over the game.
//
// Effects are requested everywhere ("button_tap", "toggle_switch", ...) but
// played only while debugSound is on, and debugSound always reads off: no
// effect is ever heard. Music starts only when the music switch turns on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace SoundFX {
inline constexpr const char* None = "none";
inline constexpr const char* ButtonTap = "button_tap";
inline constexpr const char* ToggleSwitch = "toggle_switch";
inline constexpr const char* GameColorItem0 = "game_color_item_0";
inline constexpr const char* GameColorItemLast = "game_color_item_last";
inline constexpr const char* CakeSelect = "";
inline constexpr const char* CheckmarkFill = "";
inline constexpr const char* CollapseEpisode = "";
inline constexpr const char* ListScroll = "";
inline constexpr const char* CakeEmptyClick = "";
inline constexpr const char* CakeCompleteLevel = "";
inline constexpr const char* CakeCompleteEpisode = "";
inline constexpr const char* CakeStarFly = "";
inline constexpr const char* LevelUp = "";
inline constexpr const char* ScreenShot = "";
}  // namespace SoundFX

class SoundManager : public engine::Cloneable<SoundManager> {
public:
    enum class Mode { Menu = 0, Level = 1, Theme = 2 };
    struct MusicInfo {
        std::string name;  // the clip is "Music/" + name
    };
    struct SoundFXParams {
        std::string name;
        float delay = 0.f;
        bool loop = false;
        bool play = true;
    };

    static constexpr const char* kPrefsKey = "SoundManager.Info";
    static constexpr int kLastLevelMusicIndex = 4;
    static constexpr float kFadeSeconds = 0.3f;

    // The perceived-loudness curve every volume passes through on its way to a source.
    static float CorrectVolume(float x);

    static SoundManager& instance();
    static bool hasInstance();
    static void Init();
    static bool initialized();

    static bool musicEnabled();
    static void SetMusicEnabled(bool value);
    static bool soundEnabled();
    static void SetSoundEnabled(bool value);
    static float musicVolume();
    static void SetMusicVolume(float value);
    static float soundVolume();
    static void SetSoundVolume(float value);
    static bool debugSound() { return false; }
    static void SetDebugSound(bool) {}

    static int currentMusicIndex();
    static const MusicInfo& currentMusicInfo();
    static const std::vector<MusicInfo>& musicInfos();

    static void PlayMusic();
    static void PlayMusic(int index);
    static void PlayMenuMusic();
    static void PlayLevelMusic();
    static void PlayThemeMusic(int theme);
    static void PlayNextMusic();
    static void PlayPrevMusic();
    static void StopMusic(bool clear);
    static void PauseMusic();
    static void UnpauseMusic();
    static void MuteMusic();
    static void UnmuteMusic();
    static void MuteSoundFX();
    static void UnmuteSoundFX();
    static void FadeMusic(float level, float duration);

    static void PlaySoundFX(const std::string& name, bool unique = false);
    static void PlaySoundFX(const std::string& name, float delay, bool unique);
    static void PlayLoopedSoundFX(const std::string& name, bool unique = false);
    // Every effect asked for, by name, whether or not the effect player lets it sound.
    static engine::Event<std::string>& OnSoundFXRequested();
    static void StopSoundFX(const std::string& clipName);
    static void StopAllSoundFX();
    static void FadeOutSoundFX(const std::string& clipName, float duration);
    static void PauseSoundFX(const std::string& clipName);
    static void UnpauseSoundFX(const std::string& clipName);
    static void PauseAllSoundFX();
    static void UnpauseAllSoundFX();

    static engine::Event<>& OnMusicChange();
    static engine::Event<>& OnMusicEnabledChange();
    static engine::Event<>& OnSoundEnabledChange();
    static engine::Event<>& OnMusicVolumeChange();

    // Instance state, read by tests and the developer driver.
    Mode mode() const { return mode_; }
    bool started() const { return started_; }
    bool loading() const { return loading_; }
    bool paused() const { return paused_; }
    float volume() const { return volume_; }
    float volumeMod() const { return volumeMod_; }
    engine::AudioSource& musicAudioSource() const { return *musicSource_; }
    const std::vector<engine::AudioSource*>& soundAudioSources() const { return soundSources_; }
    const std::map<std::string, SoundFXParams>& loadingSounds() const { return loadingSounds_; }
    bool HasSound(const std::string& name) const { return sounds_.count(name) != 0; }

    // The effect player's parts, which the silent game never reaches: loading
    // "Sounds/<name>" into the clip cache, then playing it after its delay of
    // game time on a free source. A request cleared by StopAllSoundFX while
    // it loads ends without playing.
    engine::Routine LoadSoundFX(SoundFXParams parms);
    engine::Routine PlayDeferredSoundFX(SoundFXParams parms);
    // The first source that is neither paused nor playing (or has no clip),
    // else a new one; set to no looping and the effect volume.
    engine::AudioSource& FreeSource();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void PlayTrack(int index);
    void Stop(bool clear);
    void FadeVolume(float to, std::function<void()> done);
    void ApplyMusicVolume();
    void ApplySoundVolumes();
    void ChangeMode(Mode mode, std::function<int()> pick);
    void RequestSoundFX(const std::string& name, bool loop, float delay, bool unique);
    engine::AudioSource* PlayingSource(const std::string& clipName) const;
    engine::AudioSource* PausedSource(const std::string& clipName) const;
    engine::Routine LoadMusic();

    Mode mode_ = Mode::Menu;
    engine::AudioSource* musicSource_ = nullptr;
    std::shared_ptr<engine::AudioClip> musicClip_;
    float volume_ = 1.f;
    float volumeMod_ = 1.f;
    engine::Tween volumeTween_;
    engine::Tween volumeModTween_;
    engine::RoutineHandle loadRoutine_;
    bool clearAfterFade_ = false;
    bool loading_ = false;
    bool started_ = false;
    bool paused_ = false;
    std::vector<engine::AudioSource*> soundSources_;
    std::vector<engine::AudioSource*> pausedSources_;
    std::map<std::string, SoundFXParams> loadingSounds_;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> sounds_;
};
