// The mixer on machines without sound: the test environment's dummy driver,
// and no driver at all. Either way clips decode and sources keep time.

#include "engine/audio/audio.h"

#include <engine/assets/resources.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

using namespace engine;

namespace {

// A mono 16-bit PCM WAV of `seconds` of silence.
std::vector<std::uint8_t> Wav(float seconds, int rate = 22050) {
    // The cast drops any fraction of a sample. Half a second at 22050 Hz gives 11025 samples, and
    // so 22050 bytes of data.
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data = samples * 2;
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    // Integers go out in the host's own byte order, and RIFF wants them little-endian.
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the fmt chunk and 8
    // of the data header make 36, plus the samples.
    put("RIFF", 4), u32(36 + data), put("WAVE", 4);
    // In order: a 16-byte chunk, PCM, one channel, sample rate, bytes per second, bytes per sample
    // frame, bits per sample. The rate is doubled because a mono frame is 2 bytes.
    put("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    put("data", 4), u32(data);
    out.resize(out.size() + data, 0);
    return out;
}

std::vector<std::uint8_t> ReadFixture(const char* name) {
    std::ifstream in(engine::Resources::SourceTree() / "tests/engine/audio" / name,
                     std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error, so the caller has to check
    // for that.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps what the log says while it lives.
struct LogRecorder {
    // The listener captures this, so a recorder must stay where it was built until its destructor
    // unsubscribes.
    LogRecorder() : subscription(Log::OnMessage().Add([this](const LogEntry& e) { entries.push_back(e); })) {}
    ~LogRecorder() { Log::OnMessage().Remove(subscription); }
    // Counts entries of exactly this level; more severe ones are not included.
    int Count(LogLevel level) const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
    }
    std::vector<LogEntry> entries;
    Subscription subscription;
};

// Plays a 0.5 s clip through `audio` and checks the voice's life.
void CheckVoiceLife(Audio& audio) {
    auto clip = audio.ClipFromBytes(Wav(0.5f), "half");
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);

    // Both voices share one clip but keep their own time, so one can be paused while the other
    // runs on.
    const VoiceId once = audio.Play(clip, false, 0.8f);
    const VoiceId looped = audio.Play(clip, true, 1.f);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Update(0.2f);
    EXPECT_NEAR(audio.TimeOf(once), 0.2f, 1e-6f);

    audio.Pause(once);
    // The looped voice goes from 0.2 to 1.2 s, which in a 0.5 s clip wraps twice and lands on 0.2
    // again.
    audio.Update(1.f);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPaused(once));
    EXPECT_NEAR(audio.TimeOf(once), 0.2f, 1e-6f) << "a paused voice holds still";
    EXPECT_TRUE(audio.IsPlaying(looped));
    EXPECT_NEAR(audio.TimeOf(looped), 0.2f, 1e-5f) << "a looped voice wraps round";

    // This pause holds the whole mixer: the looped voice was never paused itself, yet a full
    // second passes without moving it.
    audio.SetPaused(true);  // the application is minimised
    audio.Update(1.f);
    EXPECT_NEAR(audio.TimeOf(looped), 0.2f, 1e-5f);
    audio.SetPaused(false);

    audio.Resume(once);
    // The one-shot voice resumes at 0.2 s, and 0.35 s more takes it past its 0.5 s end. It is then
    // dropped from the count, leaving just the loop.
    audio.Update(0.35f);
    EXPECT_FALSE(audio.IsPlaying(once)) << "finished";
    EXPECT_EQ(audio.voiceCount(), 1u);
    // Stop takes effect at once, with no Update needed before the voice is gone.
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
    EXPECT_EQ(audio.voiceCount(), 0u);
}

}  // namespace

TEST(Audio, DummyDeviceIsSilentAndSaysSoOnce) {
    // The recorder is built before the Audio so that a warning raised during construction is
    // counted too.
    LogRecorder log;
    Audio audio;
    EXPECT_TRUE(audio.silent());
    CheckVoiceLife(audio);
    for (int i = 0; i < 3; ++i) audio.Play(audio.ClipFromBytes(Wav(0.1f), "tick"), false, 1.f);
    // Five voices have been played by now, so the warning is given per Audio and not per Play.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(Audio, RunsWithNoSoundDriverAtAll) {
    ::setenv("SDL_AUDIODRIVER", "none", 1);
    // SDL chooses its driver when audio is initialised, so the variable is already set before
    // Audio is built.
    LogRecorder log;
    Audio audio;
    EXPECT_TRUE(audio.silent());
    CheckVoiceLife(audio);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(Audio, SwitchedOffStillKeepsTime) {
    LogRecorder log;
    Audio audio(false);
    EXPECT_TRUE(audio.silent());
    CheckVoiceLife(audio);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "nothing is missing: sound was asked off";
}

TEST(Audio, DecodesWavAndOggAndRefusesDamagedSounds) {
    Audio audio;
    const auto ogg = ReadFixture("tone.ogg");
    ASSERT_FALSE(ogg.empty());
    EXPECT_NEAR(audio.ClipFromBytes(ogg, "tone")->length(), 0.5f, 1e-3f);

    // Keeps the first 64 bytes, so the sound starts like a real Ogg file but breaks off. The
    // fixture must be at least that long.
    std::vector<std::uint8_t> broken(ogg.begin(), ogg.begin() + 64);
    EXPECT_THROW(audio.ClipFromBytes(broken, "cut"), std::runtime_error);
    // Decoding from bytes reports failure by throwing, while LoadClip below turns the same failure
    // into null and a log entry.
    EXPECT_THROW(audio.ClipFromBytes({}, "empty"), std::runtime_error);

    // By path: shared while held, null (and logged) when missing or damaged.
    int reads = 0;
    audio.SetClipSource([&](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
        ++reads;
        if (path == "Music/menu") return ogg;
        if (path == "Sounds/bad") return broken;
        return std::nullopt;
    });
    LogRecorder log;
    auto menu = audio.LoadClip("Music/menu");
    ASSERT_NE(menu, nullptr);
    // The clip is still held by menu, so the second load returns the same object and the source is
    // not read again.
    EXPECT_EQ(audio.LoadClip("Music/menu"), menu);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(audio.LoadClip("Sounds/bad"), nullptr);
    EXPECT_EQ(audio.LoadClip("Sounds/none"), nullptr);
    // One error for the damaged clip and one for the missing one.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A source on a node: play, mute, pause, loop, and stop when its node goes.
class AudioSourceOnNode : public coretest::EngineTest {
protected:
    // As a member of the derived fixture it is built after the base has started an engine with its
    // own audio off, and destroyed before that engine.
    Audio audio;
};

TEST_F(AudioSourceOnNode, TracksPlayState) {
    audio.SetClipSource([](const std::string&) { return std::optional(Wav(0.5f)); });
    Node& node = CreateNode("speaker");
    auto& source = node.AddComponent<AudioSource>();

    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip yet";
    source.SetClipPath("Music/menu");
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clipPath(), "Music/menu");
    source.SetVolume(2.f);
    EXPECT_EQ(source.volume(), 1.f) << "volume is 0..1";
    source.SetMute(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "a muted source still plays";
    audio.Update(0.3f);
    EXPECT_NEAR(source.time(), 0.3f, 1e-6f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    source.Play();
    EXPECT_NEAR(source.time(), 0.3f, 1e-6f) << "Play resumes a paused source";
    // Looping is switched on while the voice plays: 0.3 + 0.3 s passes the 0.5 s end and wraps to
    // 0.1 instead of finishing.
    source.SetLoop(true);
    audio.Update(0.3f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-5f);

    node.SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "a disabled source falls silent";
    node.SetActive(true);
    source.Play();
    // Disabling ended the voice rather than pausing it, so Play starts again from zero and not
    // from 0.1.
    EXPECT_NEAR(source.time(), 0.f, 1e-6f);
    // Destroying the node must also release the voice its source was playing.
    DestroyImmediate(node);
    EXPECT_EQ(audio.voiceCount(), 0u);
}
