// frostory-music: writes the game's five music tracks as small WAV files.
// Each track is a short loop played by a soft music-box voice over a warm
// pad, made from fixed note lists, so the same build always writes the same
// bytes and nothing is downloaded.
//
//     frostory-music OUTPUT_FOLDER

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// The melody's length sets the track's length, and the chords repeat beneath it when there are too
// few. The chord list must not be empty, since Render takes an index modulo its size.
struct Track {
    const char* name;
    double bpm;
    // Melody in semitones from A4 (-99: rest), one note a beat.
    std::vector<int> melody;
    // Chord roots in semitones from A3, one chord per four beats.
    std::vector<int> chords;
    bool minor;
};

// Equal temperament: 12 gives 880 Hz, -12 gives 220 Hz and 3 about 523.25 Hz.
double Frequency(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A plucked bell: a few harmonics that fade at their own pace.
double Bell(double f, double t) {
    if (t < 0) return 0;
    // The 5 ms ramp starts the note from silence, so it doesn't click.
    const double attack = std::min(1.0, t / 0.005);
    return attack * (std::sin(2 * kPi * f * t) * std::exp(-3.0 * t) + 0.35 * std::sin(4 * kPi * f * t) * std::exp(-5.0 * t) +
                     0.12 * std::sin(6 * kPi * f * t) * std::exp(-8.0 * t));
}

// A soft pad: detuned sines with a slow swell in and out over the chord.
double Pad(double f, double t, double length) {
    if (t < 0 || t > length) return 0;
    // Half a sine wave: zero at both ends and full midway, so one chord gives way to the next
    // without a jump.
    const double env = std::sin(kPi * t / length);
    // The second sine is 0.3% sharp, so the two drift in and out of phase; at 220 Hz they beat
    // about 0.66 times a second.
    return env * (std::sin(2 * kPi * f * t) + std::sin(2 * kPi * f * 1.003 * t) * 0.7) * 0.5;
}

// Sums all voices as doubles first and limits them only at the end, so overlapping notes can't
// overflow on the way. At 96 bpm a beat is 0.625 s, so 32 beats make 20 s, or 441000 frames.
std::vector<std::int16_t> Render(const Track& track) {
    const double beat = 60.0 / track.bpm;
    const double length = beat * static_cast<double>(track.melody.size());
    const auto frames = static_cast<std::size_t>(length * kRate);
    std::vector<double> mix(frames, 0.0);
    for (std::size_t n = 0; n < track.melody.size(); ++n) {
        // A rest adds no sound but still takes its beat, because start times come from n.
        if (track.melody[n] == -99) continue;
        const double f = Frequency(track.melody[n]);
        const auto start = static_cast<std::size_t>(static_cast<double>(n) * beat * kRate);
        // A note rings on over the ones after it for up to 2.5 s, when its slowest harmonic is
        // down to about 0.0006. Tails that reach the end of the track are cut there, not wrapped
        // round to its start.
        for (std::size_t i = start; i < frames && i < start + static_cast<std::size_t>(2.5 * kRate); ++i)
            mix[i] += 0.32 * Bell(f, static_cast<double>(i - start) / kRate);
    }
    const double chordLength = 4 * beat;
    // Rounds up, so a last group of fewer than four beats still gets a chord; 32 beats give 8.
    for (std::size_t c = 0; c * 4 < track.melody.size(); ++c) {
        // Chord roots count from A3 but Frequency counts from A4, hence the octave down: root 3
        // becomes -9, about 261.6 Hz.
        const int root = track.chords[c % track.chords.size()] - 12;
        const int third = track.minor ? 3 : 4;
        const auto start = static_cast<std::size_t>(static_cast<double>(c) * chordLength * kRate);
        for (int interval : {0, third, 7}) {
            const double f = Frequency(root + interval);
            for (std::size_t i = start; i < frames && i < start + static_cast<std::size_t>(chordLength * kRate); ++i)
                mix[i] += 0.09 * Pad(f, static_cast<double>(i - start) / kRate, chordLength);
        }
    }
    std::vector<std::int16_t> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // tanh bends loud sums smoothly towards 1 instead of clipping them. With the 0.8 factor a
        // sample stays within about 26214 either way, so the cast to 16 bits can't overflow.
        const double v = std::tanh(mix[i] * 1.2) * 0.8;
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

// WAV numbers are stored low byte first; shifting writes them so whatever the host's byte order:
// 0x12345678 goes out as 78 56 34 12.
void Put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xFF));
    f.put(static_cast<char>(v >> 8));
}

// Writes to a .tmp file beside the target and then renames it, so a failure reported by the checks
// leaves an earlier file at the path as it was. The inner block closes the stream, and so flushes
// it, before the rename. A failed rename throws rather than returning false.
bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    const auto tmp = std::filesystem::path(path).concat(".tmp");
    {
        std::ofstream f(tmp, std::ios::binary);
        if (!f) return false;
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        f.write("RIFF", 4);
        // Counts everything after this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
        // header, then the samples. For 441000 samples that is 882036.
        Put32(f, 36 + bytes);
        f.write("WAVEfmt ", 8);
        Put32(f, 16);
        Put16(f, 1);  // PCM
        Put16(f, 1);  // mono
        Put32(f, kRate);
        // Bytes per second, then bytes per frame, then bits per sample; all three follow from
        // 16-bit mono and must change together with the sample type or channel count.
        Put32(f, kRate * 2);
        Put16(f, 2);
        Put16(f, 16);
        f.write("data", 4);
        Put32(f, bytes);
        for (auto s : samples) Put16(f, static_cast<std::uint16_t>(s));
        if (!f) return false;
    }
    std::filesystem::rename(tmp, path);
    return true;
}

}  // namespace

// Exits with 2 on wrong usage and 1 at the first track that can't be written, leaving the tracks
// before it in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: frostory-music OUTPUT_FOLDER\n");
        return 2;
    }
    const int R = -99;
    // Each name becomes a file name, and R marks a rest with the value Render skips.
    const std::vector<Track> tracks = {
        {"menu", 84, {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, R, 0, 3, 7, 3, 5, 8, 12, 10, 7, 5, 3, 2, 3, R, R, R}, {3, 8, 0, 5, 3, 8, 10, 3}, false},
        {"sugar_waltz", 96, {0, 4, 7, 12, 11, 7, 9, 5, 4, 7, 12, 16, 14, 11, 12, R, 5, 9, 12, 9, 7, 11, 14, 11, 12, 7, 4, 2, 0, R, R, R}, {0, 5, 7, 0, 5, 7, 0, 0}, false},
        {"plum_lullaby", 72, {0, 3, 7, 10, 8, 7, 3, 5, 7, 3, 0, -2, 0, R, 3, 5, 7, 8, 10, 12, 10, 8, 7, 5, 3, 2, 0, R, R, R, R, R}, {0, 8, 3, 10, 0, 8, 5, 0}, true},
        {"berry_skip", 108, {7, 9, 11, 12, 14, 12, 11, 9, 7, 4, 7, 12, 11, 9, 7, R, 2, 4, 6, 7, 9, 7, 6, 4, 2, 6, 9, 14, 12, 11, 7, R}, {7, 0, 2, 7, 4, 0, 2, 7}, false},
        {"cocoa_evening", 80, {5, 9, 12, 9, 10, 14, 12, 10, 9, 5, 7, 9, 5, R, 0, 2, 5, 9, 12, 17, 16, 14, 12, 10, 9, 7, 5, R, R, R, R, R}, {5, 10, 0, 5, 2, 10, 0, 5}, false},
    };
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& track : tracks) {
        if (!WriteWav(folder / (std::string(track.name) + ".wav"), Render(track))) {
            std::fprintf(stderr, "frostory-music: cannot write %s\n", track.name);
            return 1;
        }
    }
    return 0;
}
