/*
 * Drives the static SoundManager calls on a real engine and checks what they leave behind. A test
 * typically sets a volume or asks for a track, lets frames or seconds pass so that loading, delays
 * and fades can run, then reads the manager's instance, its audio sources or the stored settings
 * text. Music starts when the enabled switch goes from off to on, which is why some tests set the
 * volume to 0 before raising it.
 */
#include "app/sound/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/support/listening.h"
#include "look_fixture.h"

namespace {

class SoundManagerTest : public LookTest {
  protected:
    engine::EngineOptions Options() const {
        auto o = LookTest::Options();
        o.audio = true;  // a silent mixer: voices keep their play state as if heard
        return o;
    }
    SoundManagerTest() {
        // The base fixture has already built an engine without audio set here. It must be gone
        // before its replacement is constructed; plain assignment would have both alive at once.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(Options());
    }
};

TEST_F(SoundManagerTest, VolumeCurveMatchesItsTable) {
    // The pairs fit 3x / (13 - 10x): at 0.5 that is 1.5 / 8 = 0.1875. At -1 the formula would give
    // about -0.13, but 0 is expected, so input below the range is clamped.
    for (auto [x, y] : {std::pair{0.f, 0.f},
                        {0.1f, 0.025f},
                        {0.25f, 0.0714f},
                        {0.5f, 0.1875f},
                        {0.75f, 0.4091f},
                        {0.9f, 0.675f},
                        {1.f, 1.f},
                        {-1.f, 0.f}})
        EXPECT_NEAR(SoundManager::CorrectVolume(x), y, 1e-3f) << x;
}

TEST_F(SoundManagerTest, AFreshInstallHasSilentMusicSwitchedOnAndNothingPlaying) {
    SoundManager::Init();
    // Switch and volume are separate settings: music counts as on while its volume is 0, and that
    // combination starts no track.
    EXPECT_TRUE(SoundManager::musicEnabled());
    EXPECT_EQ(SoundManager::musicVolume(), 0.f);
    EXPECT_EQ(SoundManager::musicInfos().size(), 5u);
    Seconds(2.f);
    EXPECT_FALSE(SoundManager::instance().started());
    EXPECT_FALSE(SoundManager::instance().musicAudioSource().isPlaying());
    // Changing one value writes the whole settings record, untouched fields included.
    SoundManager::SetSoundVolume(0.5f);
    EXPECT_EQ(prefs().GetString(SoundManager::kPrefsKey),
              R"({"se":1,"sv":0.5,"me":1,"mv":0,"ds":0})");
}

TEST_F(SoundManagerTest, EffectRequestsPlayNothingButMakeTheManager) {
    // Without Init, asking hasInstance must not create the manager; the first effect request has
    // to.
    ASSERT_FALSE(SoundManager::hasInstance());
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    SoundManager::PlayLoopedSoundFX(SoundFX::ToggleSwitch);
    ASSERT_TRUE(SoundManager::hasInstance());
    EXPECT_EQ(SoundManager::instance().node().name(), "SoundManager(Generated)");
    Frames(3);
    EXPECT_TRUE(SoundManager::instance().soundAudioSources().empty());
    SoundManager::SetDebugSound(true);
    EXPECT_FALSE(SoundManager::debugSound());
}

TEST_F(SoundManagerTest, RaisingTheVolumeFromZeroPlaysTheCurrentTrackAndZeroPausesIt) {
    SoundManager::Init();
    auto& m = SoundManager::instance();
    SoundManager::SetMusicVolume(0.6f);  // music already on: the switch does not turn
    EXPECT_FALSE(m.started());
    // Volume 0 turns the switch off. The 0.8 that follows turns it on again, and that change
    // starts the track, which the 0.6 above could not.
    SoundManager::SetMusicVolume(0.f);
    EXPECT_FALSE(SoundManager::musicEnabled());
    SoundManager::SetMusicVolume(0.8f);
    EXPECT_TRUE(SoundManager::musicEnabled());
    EXPECT_TRUE(m.started());
    Frames(2);
    ASSERT_TRUE(m.musicAudioSource().clip()) << "the generated track Music/menu loads";
    EXPECT_TRUE(m.musicAudioSource().isPlaying());
    // The source gets the curved value, not the setting: by the formula that fits the table, 0.8
    // becomes 2.4 / 5 = 0.48.
    EXPECT_NEAR(m.musicAudioSource().volume(), SoundManager::CorrectVolume(0.8f), 1e-5f);

    SoundManager::SetMusicVolume(0.f);
    Seconds(0.5f);
    EXPECT_FALSE(m.musicAudioSource().isPlaying());
    EXPECT_TRUE(m.musicAudioSource().clip()) << "a stop without clearing pauses";
    SoundManager::SetMusicVolume(0.4f);
    Frames(1);
    EXPECT_TRUE(m.musicAudioSource().isPlaying());
}

TEST_F(SoundManagerTest, LevelTracksStepAndWrapAndNeverPickTheMenuTrack) {
    SoundManager::Init();
    for (int i = 0; i < 8; ++i) {
        SoundManager::PlayLevelMusic();
        Seconds(0.4f);
        EXPECT_GE(SoundManager::currentMusicIndex(), 1);
        EXPECT_LE(SoundManager::currentMusicIndex(), SoundManager::kLastLevelMusicIndex);
    }
    // From the last track, next goes to 1, and previous goes from 1 back to 4, so the menu track
    // at 0 is skipped both ways.
    SoundManager::PlayMusic(4);
    SoundManager::PlayNextMusic();
    EXPECT_EQ(SoundManager::currentMusicIndex(), 1);
    SoundManager::PlayPrevMusic();
    EXPECT_EQ(SoundManager::currentMusicIndex(), 4);

    SoundManager::PlayThemeMusic(0);
    Seconds(0.4f);
    EXPECT_EQ(SoundManager::instance().mode(), SoundManager::Mode::Theme);
    // In theme mode the next track is the same one again, so the index stays 0.
    SoundManager::PlayNextMusic();
    EXPECT_EQ(SoundManager::currentMusicIndex(), 0);
    SoundManager::PlayPrevMusic();  // from the menu track: wraps, never -1
    EXPECT_EQ(SoundManager::currentMusicIndex(), 4);
}

TEST_F(SoundManagerTest, MutingIsIdempotentAndFadesRunOnRealTime) {
    SoundManager::Init();
    SoundManager::SetMusicVolume(1.f);
    Frames(2);
    auto& source = SoundManager::instance().musicAudioSource();
    SoundManager::MuteMusic();
    // A second mute must not take the muted 0 as the volume to restore.
    SoundManager::MuteMusic();
    EXPECT_EQ(source.volume(), 0.f);
    SoundManager::UnmuteMusic();
    EXPECT_EQ(source.volume(), 1.f);

    // With game time stopped, the fade can finish only on unscaled time; 0.6 seconds outlast its
    // 0.5. The modifier is applied before the curve: 1 times 0.5 gives a source volume of 0.1875,
    // where applying it afterwards would give 0.5.
    engine_->clock().SetTimeScale(0.f);
    SoundManager::FadeMusic(0.5f, 0.5f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(SoundManager::instance().volumeMod(), 0.5f);
    EXPECT_NEAR(source.volume(), SoundManager::CorrectVolume(0.5f), 1e-5f);
}

TEST_F(SoundManagerTest, PausedMusicHoldsItsPlaceUntilResumedAndNeverAdvances) {
    SoundManager::Init();
    auto& m = SoundManager::instance();
    SoundManager::PauseMusic();  // nothing plays yet: nothing to pause
    EXPECT_FALSE(m.paused());
    SoundManager::SetMusicVolume(0.6f);
    SoundManager::SetMusicVolume(0.f);   // switches music off
    SoundManager::SetMusicVolume(0.8f);  // and on again, playing the current track
    Frames(2);
    auto& source = m.musicAudioSource();
    ASSERT_TRUE(source.isPlaying());
    SoundManager::PauseMusic();
    EXPECT_TRUE(m.paused());
    EXPECT_FALSE(source.isPlaying());
    // A source that stopped would make the next track start; a paused one does not.
    Seconds(1.f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(SoundManager::currentMusicIndex(), 0);
    SoundManager::UnpauseMusic();
    EXPECT_FALSE(m.paused());
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(SoundManagerTest, StoredSettingsAreReadWithoutSavingOrEvents) {
    // Stored values are read leniently: the quoted 0.25 becomes a number, 2 for the music switch
    // counts as off, and the absent music volume reads as 0.
    prefs().SetString(SoundManager::kPrefsKey, R"({"se":0,"sv":"0.25","me":2,"ds":1})");
    int raised = 0;
    const engine::testing::Listening listening1(SoundManager::OnMusicEnabledChange(),
                                                [&] { ++raised; });
    SoundManager::Init();
    EXPECT_FALSE(SoundManager::soundEnabled());
    EXPECT_FLOAT_EQ(SoundManager::soundVolume(), 0.25f);
    EXPECT_FALSE(SoundManager::musicEnabled());
    EXPECT_EQ(SoundManager::musicVolume(), 0.f);
    EXPECT_FALSE(SoundManager::debugSound());
    EXPECT_EQ(raised, 0);
    // This change rewrites the record in its regular form, with 0.25 unquoted and the music volume
    // added. The debug flag stays 1 although its getter reports false.
    SoundManager::SetSoundEnabled(true);
    EXPECT_EQ(prefs().GetString(SoundManager::kPrefsKey),
              R"({"se":1,"sv":0.25,"me":0,"mv":0,"ds":1})");
}

}  // namespace

// The effect player the silent game never reaches. The game ships no effect clips, so every
// effect loads as an empty clip: its source is taken and set up but plays nothing, and stays free.
TEST_F(SoundManagerTest, TheEffectPlayerLoadsThenTakesAFreeSourceAfterItsDelay) {
    SoundManager::Init();
    auto& m = SoundManager::instance();
    SoundManager::SetSoundVolume(0.5f);
    // The 0.5 is the delay and the first flag asks for looping. The request is registered at once,
    // before a frame runs.
    m.StartRoutine(m.LoadSoundFX({SoundFX::ButtonTap, 0.5f, false, true}));
    EXPECT_EQ(m.loadingSounds().count(SoundFX::ButtonTap), 1u);
    Frames(2);
    EXPECT_TRUE(m.HasSound(SoundFX::ButtonTap));
    EXPECT_TRUE(m.soundAudioSources().empty()) << "not before its delay of game time";
    Seconds(0.6f);
    EXPECT_TRUE(m.loadingSounds().empty());
    ASSERT_EQ(m.soundAudioSources().size(), 1u);
    auto* first = m.soundAudioSources()[0];
    EXPECT_FALSE(first->loop());
    EXPECT_FALSE(first->isPlaying()) << "an empty clip plays nothing";
    EXPECT_NEAR(first->volume(), SoundManager::CorrectVolume(0.5f), 1e-5f);

    // Goes straight to the playing step. The loop flag turning from false to true shows that the
    // same source was set up anew.
    m.StartRoutine(m.PlayDeferredSoundFX({SoundFX::ToggleSwitch, 0.f, true, true}));
    Frames(1);
    ASSERT_EQ(m.soundAudioSources().size(), 1u) << "a source without a clip is free";
    EXPECT_TRUE(first->loop());

    // A stop while an effect loads ends it without playing.
    m.StartRoutine(m.LoadSoundFX({"game_color_item_0", 0.f, true, true}));
    // No frame has passed since the load began, so the stop has to reach a request that is still
    // waiting.
    SoundManager::StopAllSoundFX();
    Frames(3);
    EXPECT_TRUE(m.loadingSounds().empty()) << "and leaves no request behind";
    EXPECT_TRUE(first->loop()) << "the free source was not taken again";
}
