#include "content/evening_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "content/item_model.h"
#include "content/mesh_kit.h"

namespace content {
namespace {

// The picture's rim lies this far from the zenith: below the lowest sky the views see over the
// far bank, so that every face of the dome in view finds its color inside the picture.
constexpr float kReach = glm::radians(105.f);
// Square, with about four texels to a degree round the horizon's ring: the live views see only a
// strip of sky over the far bank, and the scene's picture in the palette is small, so the stars
// and the moon keep their shape there, softened a little, in a quarter of a finer picture's
// memory.
constexpr int kSide = 512;

// A ramp of colors: where each stands, and its color.
struct Stop {
    float at;
    const char* color;
};

// The color at `at` along stops in ascending order, eased from one to the next.
template <std::size_t N>
glm::vec3 Along(const std::array<Stop, N>& stops, float at) {
    if (at <= stops.front().at) return Hex(stops.front().color);
    for (std::size_t k = 1; k < N; ++k) {
        if (at > stops[k].at) continue;
        const float t = (at - stops[k - 1].at) / (stops[k].at - stops[k - 1].at);
        return glm::mix(Hex(stops[k - 1].color), Hex(stops[k].color), glm::smoothstep(0.f, 1.f, t));
    }
    return Hex(stops.back().color);
}

// How the sky's color runs with the height above the dome's middle (degrees): a warm glow low
// down, rose and violet above it, and a deep blue overhead. The views over the cake look down on
// the dome from well above its middle, and see the sky from about ten degrees below that height,
// over the far bank's crest: the glow lies there, narrow, and the violet just above it, which the
// won view's top edge still shows.
constexpr std::array<Stop, 10> kSky{{{-10.f, "#F9D2A8"},
                                     {-9.f, "#F8C9A5"},
                                     {-7.5f, "#F1B3AB"},
                                     {-6.f, "#D6A2C7"},
                                     {-4.f, "#A798D5"},
                                     {-1.f, "#7D83C9"},
                                     {5.f, "#5B66B3"},
                                     {16.f, "#47529E"},
                                     {40.f, "#3B468F"},
                                     {90.f, "#343F86"}}};

// The snow, out from the scene's middle (metres): in blue shade round the table and over the near
// bank, a little lighter across the open ground, and rose where the far bank's crest (4.6 m) still
// catches the glow.
constexpr std::array<Stop, 6> kSnow{{{0.f, "#ADB8E4"},
                                     {1.7f, "#B3BDE6"},
                                     {3.5f, "#BEC5EA"},
                                     {4.15f, "#CDC7EA"},
                                     {4.6f, "#EAC8D8"},
                                     {kEveningSnowReach, "#EFCDD2"}}};

// The far hills, from their foot to their tops: the same blue shade, deeper, with the glow on
// their rounded tops.
constexpr std::array<Stop, 3> kHills{{{0.f, "#8F9AD4"}, {0.55f, "#A0A7DA"}, {1.f, "#C3B2DA"}}};

// Which way a height above the horizon and a turn from the scene's front (+Z, behind the cake as
// the camera first sees it; +X to its right) look, in degrees.
glm::vec3 Towards(float elevation, float azimuth) {
    const float e = glm::radians(elevation), a = glm::radians(azimuth);
    return {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

// The moon hangs low to the right of the cake, just over the far bank; the crescent is what is left
// of its disc after a second disc, shifted up and to the left, is taken away.
const glm::vec3 kMoon = Towards(-3.f, 13.f);
const glm::vec3 kMoonShadow = glm::normalize(kMoon + 0.012f * Towards(35.f, -60.f));
constexpr float kMoonRadius = glm::radians(2.2f);
constexpr float kMoonHalo = glm::radians(2.5f);

// The first stars: small and few where the glow fades into violet, more of them higher up. Placed
// by a fixed sequence, so that the picture is the same on every build.
struct Star {
    glm::vec3 at;
    float size;  // radians, the spread of its soft dot
    float brightness;
};

std::vector<Star> Stars() {
    constexpr int kCount = 110;
    constexpr float kLowest = -4.f, kHighest = 60.f;
    std::vector<Star> stars;
    std::uint32_t seed = 0x5EEDu;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    while (int(stars.size()) < kCount) {
        // Heights drawn towards the low sky, where the camera looks.
        const float h = next(), azimuth = 360.f * next(), size = next(), brightness = next();
        const float elevation = kLowest + (kHighest - kLowest) * h * h;
        const glm::vec3 at = Towards(elevation, azimuth);
        if (std::acos(glm::dot(at, kMoon)) < kMoonRadius + 2.5f * kMoonHalo) continue;
        stars.push_back({at, glm::radians(0.1f + 0.08f * size), 0.55f + 0.45f * brightness});
    }
    return stars;
}

// How much of a disc `radius` wide round `centre` covers `dir`, softened over `soft` radians.
float Disc(glm::vec3 dir, glm::vec3 centre, float radius, float soft) {
    const float a = std::acos(std::clamp(glm::dot(dir, centre), -1.f, 1.f));
    return 1.f - glm::smoothstep(radius - soft, radius + soft, a);
}

glm::vec3 EveningAt(glm::vec3 dir, float elevation, float texel, const std::vector<Star>& stars) {
    glm::vec3 color = Along(kSky, elevation);
    // The stars come out only above the glow.
    const float night = glm::smoothstep(-4.f, 0.f, elevation);
    const glm::vec3 starlight = Hex("#FFF8E6");
    for (const Star& star : stars) {
        const float d = glm::dot(dir, star.at);
        if (d < 0.9998f) continue;  // more than about a degree away
        const float a = std::acos(std::min(d, 1.f));
        const float spread = std::max(star.size, 0.55f * texel);
        const float glow = star.brightness * night * std::exp(-0.5f * (a * a) / (spread * spread));
        color = glm::mix(color, starlight, std::min(glow, 1.f));
    }
    const float halo = std::exp(
        -std::max(std::acos(std::clamp(glm::dot(dir, kMoon), -1.f, 1.f)) - kMoonRadius, 0.f) /
        kMoonHalo);
    color = glm::mix(color, Hex("#F3E6F0"), 0.35f * halo);
    const float moon = Disc(dir, kMoon, kMoonRadius, texel) *
                       (1.f - Disc(dir, kMoonShadow, kMoonRadius * 0.92f, texel));
    return glm::mix(color, Hex("#FFF4D8"), moon);
}

// A ramp's picture: its stops from the first to the last along its length.
template <std::size_t N>
std::vector<std::uint8_t> RampPicture(const std::array<Stop, N>& stops) {
    constexpr int kLength = 256, kRows = 2;
    const float from = stops.front().at, to = stops.back().at;
    return PaintPicture(kLength, kRows, [&](int x, int) {
        return Along(stops, from + (to - from) * (float(x) + 0.5f) / kLength);
    });
}

// The dome's picture, laid out as MapOntoSkyPicture maps it: each texel painted by `paint` from
// its elevation in degrees and the way round the dome it faces.
template <class Paint>
std::vector<std::uint8_t> DomePicture(const Paint& paint) {
    return PaintPicture(kSide, kSide, [&](int x, int y) {
        const glm::vec2 d = (glm::vec2(x, y) + 0.5f) / float(kSide) * 2.f - 1.f;
        const float r = std::min(glm::length(d), 1.f);
        const glm::vec2 way = r > 1e-6f ? glm::normalize(d) : glm::vec2(0.f, 1.f);
        return paint(90.f - glm::degrees(r * kReach), way);
    });
}

}  // namespace

void MapOntoRamp(MeshPart& part, const std::function<float(glm::vec3)>& along) {
    part.uvs.clear();
    for (const glm::vec3& p : part.positions)
        part.uvs.push_back({std::clamp(along(p), 0.f, 1.f), 0.5f});
}

std::vector<std::uint8_t> EveningSnowPicture() {
    return RampPicture(kSnow);
}

std::vector<std::uint8_t> EveningHillsPicture() {
    return RampPicture(kHills);
}

void MapOntoSkyPicture(MeshPart& dome) {
    dome.uvs.clear();
    for (const glm::vec3& p : dome.positions) {
        const glm::vec3 dir = glm::normalize(p);
        const float fromZenith = std::acos(std::clamp(dir.y, -1.f, 1.f));
        const glm::vec2 across{dir.x, dir.z};
        const float length = glm::length(across);
        const glm::vec2 way = length > 1e-6f ? across / length : glm::vec2(0.f);
        dome.uvs.push_back(0.5f + 0.5f * std::min(fromZenith / kReach, 1.f) * way);
    }
}

std::vector<std::uint8_t> DuskSkyPicture() {
    // A clear winter dusk: a pale warm haze over the far bank's crest, rose a few degrees up,
    // and a soft violet above. The won view's top edge reaches a degree or so over the crest,
    // less than a texel of the picture: there the haze reads as sky beside the snow's light,
    // where a strong glow stood as a flat band over the hills.
    static constexpr std::array<Stop, 6> kDusk{{{-6.f, "#F7E4D6"},
                                                {-4.f, "#F3D9D2"},
                                                {-2.f, "#EACFD6"},
                                                {2.f, "#DCCDE2"},
                                                {10.f, "#C9CBE8"},
                                                {90.f, "#B3BCE3"}}};
    return DomePicture([](float elevation, glm::vec2) { return Along(kDusk, elevation); });
}

std::vector<std::uint8_t> EveningSkyPicture() {
    const std::vector<Star> stars = Stars();
    // A texel's width as an angle, at the horizon's ring, where the picture is seen.
    const float texel = 2.f * kReach / float(kSide);
    return DomePicture([&](float elevation, glm::vec2 way) {
        const float e = glm::radians(elevation);
        const glm::vec3 dir{std::cos(e) * way.x, std::sin(e), std::cos(e) * way.y};
        return EveningAt(dir, elevation, texel, stars);
    });
}

}  // namespace content
