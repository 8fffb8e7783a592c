// The evening scenes at the win, as a player sees them: the scene's light falls on the table, so
// its white cloth reads darker and cooler than under the plain cake light, as it would at dusk,
// while a color the player painted on the cake still matches its palette card by eye.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/live/cake_model.h"
#include "cake/live/colored_object.h"
#include "cake/live/environment_parts.h"
#include "cake/live/scene_light.h"
#include "camera/game_camera.h"
#include "dev/dev_commands.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "hint_probe.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;
using hintprobe::Editor;

// The bounds of every renderer below `n`.
engine::Bounds BoundsBelow(const engine::Node& n) {
    engine::Bounds all;
    bool any = false;
    for (const auto* r : n.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!any) all = r->bounds();
        all.Encapsulate(r->bounds());
        any = true;
    }
    return all;
}

// A point from the top left of the screen, as a screenshot's pixels run.
Json OnScreen(const engine::Camera& eye, glm::vec3 world) {
    const glm::vec3 p = eye.WorldToScreenPoint(world);
    return Json::array({int(p.x), int(float(eye.pixelHeight()) - p.y)});
}

// The even light of the "flat" frame, in linear terms: below where the shader's highlights roll
// off, so no channel of a part's color is pressed more than another.
constexpr float kFlatLight = 0.8f;

void RegisterEveningLines() {
    // "cloth": where the table's cloth shows in front of the plate.
    DevCommands::Register("cloth", [](DevDriver&, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        GameCamera* rig = GameCamera::instance();
        if (!editor || !editor->cakeModel || !rig || !rig->camera)
            return DevAnswer::Fail("cloth: no level");
        CakeModel& cake = *editor->cakeModel;
        if (!cake.cakeTable) return DevAnswer::Fail("cloth: no table");
        const engine::Camera& eye = *rig->camera;
        // Towards the eye, level: the table's front lies that way.
        const engine::Bounds table = BoundsBelow(cake.cakeTable->node());
        glm::vec3 toward = eye.transform().position() - table.center;
        toward.y = 0.f;
        const glm::vec3 cloth = glm::vec3(table.center.x, table.max().y, table.center.z) +
                                glm::normalize(toward) * (table.extents.x * 0.8f);
        return DevAnswer::Ok({{"cloth", OnScreen(eye, cloth)}});
    });
    // "cards": every colour the player painted, on the cake, its plate and its scene, as the
    // palette's cards show them.
    DevCommands::Register("cards", [](DevDriver&, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        if (!editor || !editor->cakeModel) return DevAnswer::Fail("cards: no level");
        Json cards = Json::array();
        engine::Node* roots[] = {&editor->cakeModel->node(), editor->platePivot.get(),
                                 editor->environmentPivot.get()};
        for (engine::Node* root : roots)
            for (const ColoredObject* part : root ? root->GetComponentsInChildren<ColoredObject>()
                                                  : std::vector<ColoredObject*>{})
                for (const auto& colors : part->currColors())
                    for (const engine::Color& c : colors) {
                        const std::string hex = "#" + engine::ColorToHex(c);
                        if (std::ranges::find(cards, Json(hex)) == cards.end())
                            cards.push_back(hex);
                    }
        return DevAnswer::Ok({{"cards", cards}});
    });
    // "noon": the same frame again under the plain cake light, as a day scene lights it, with
    // nothing moved.
    DevCommands::Register("noon", [](DevDriver&, const DevLine&) {
        SceneLight::Clear();
        engine::Engine::Get().renderer().Render();
        return DevAnswer::Ok();
    });
    // "flat": the same frame in an even grey light of kFlatLight from every side and no key, so
    // that every pixel of a part shows its color dimmed alike: which card painted it.
    DevCommands::Register("flat", [](DevDriver&, const DevLine&) {
        SceneLight::Clear();
        engine::Light* key = engine::Light::main();
        const float intensity = key ? key->intensity : 0.f;
        using engine::RenderSettings;
        const engine::Color sky = RenderSettings::ambientSky,
                            ground = RenderSettings::ambientGround;
        const float ambient = RenderSettings::ambientIntensity;
        if (key) key->intensity = 0.f;
        RenderSettings::ambientSky = RenderSettings::ambientGround = {1.f, 1.f, 1.f, 1.f};
        RenderSettings::ambientIntensity = kFlatLight;
        engine::Engine::Get().renderer().Render();
        if (key) key->intensity = intensity;
        RenderSettings::ambientSky = sky;
        RenderSettings::ambientGround = ground;
        RenderSettings::ambientIntensity = ambient;
        return DevAnswer::Ok();
    });
}

struct Rgb {
    float r, g, b;
    float Mean() const { return (r + g + b) / 3.f; }
    // Degrees round the colour wheel, as HSV has it.
    float Hue() const {
        const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
        if (hi - lo < 1e-3f) return 0.f;
        float h = hi == r   ? (g - b) / (hi - lo)
                  : hi == g ? 2.f + (b - r) / (hi - lo)
                            : 4.f + (r - g) / (hi - lo);
        h *= 60.f;
        return h < 0.f ? h + 360.f : h;
    }
    float Saturation() const {
        const float hi = std::max({r, g, b});
        return hi <= 0.f ? 0.f : (hi - std::min({r, g, b})) / hi;
    }
};

float HueApart(const Rgb& a, const Rgb& b) {
    const float d = std::abs(a.Hue() - b.Hue());
    return std::min(d, 360.f - d);
}

Rgb FromHex(const std::string& hex) {
    const unsigned v = unsigned(std::stoul(hex.substr(1, 6), nullptr, 16));
    return {float(v >> 16 & 0xFF), float(v >> 8 & 0xFF), float(v & 0xFF)};
}

// The median of each channel over the 3 x 3 pixels round `at` (from the top left).
Rgb Patch(const std::filesystem::path& png, const Json& at) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Image screen;
    if (!engine::DecodePng(bytes, screen)) return {-1, -1, -1};
    std::vector<float> channel[3];
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = std::clamp(at[0].get<int>() + dx, 0, screen.width - 1);
            const int y = std::clamp(at[1].get<int>() + dy, 0, screen.height - 1);
            const std::uint8_t* c = screen.At(x, screen.height - 1 - y);
            for (int k = 0; k < 3; ++k) channel[k].push_back(float(c[k]));
        }
    float m[3];
    for (int k = 0; k < 3; ++k) {
        std::nth_element(channel[k].begin(), channel[k].begin() + 4, channel[k].end());
        m[k] = channel[k][4];
    }
    return {m[0], m[1], m[2]};
}

// How the pixels painted from one card read in the evening scene.
struct CardSeen {
    Rgb card;
    int pixels = 0;
    float hueApart = 0.f;    // the median, in degrees round the wheel
    float noonApart = 0.f;   // the same under the plain light
    float saturation = 0.f;  // the median
};

// A card as the "flat" frame shows it: dimmed alike in every channel, in linear light.
Rgb Flat(const Rgb& card) {
    auto channel = [](float c) {
        const float s = c / 255.f;
        const float linear = s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
        const float dim = linear * kFlatLight;
        const float out =
            dim <= 0.0031308f ? dim * 12.92f : 1.055f * std::pow(dim, 1.f / 2.4f) - 0.055f;
        return out * 255.f;
    };
    return {channel(card.r), channel(card.g), channel(card.b)};
}

// How far apart, at most, in steps summed over the channels, a pixel of the flat frame and the
// card it shows stand: the rounding of its three channels. The nearest card within it painted it.
constexpr float kFlatMatch = 6.f;

// Every card's pixels in the evening screenshot: those that the flat frame shows in that card's
// color, wherever a part of it is seen whole. Pixels the evening leaves as they are (a backdrop
// in its own light) say nothing of the light.
std::vector<CardSeen> CardsSeen(const std::filesystem::path& eveningPng,
                                const std::filesystem::path& noonPng,
                                const std::filesystem::path& flatPng, const Json& hexes) {
    const engine::Image evening = ReadScreenshot(eveningPng), noon = ReadScreenshot(noonPng),
                        flat = ReadScreenshot(flatPng);
    std::vector<CardSeen> seen;
    std::vector<Rgb> flatCards;
    for (const Json& hex : hexes) {
        seen.push_back({FromHex(hex.get<std::string>())});
        flatCards.push_back(Flat(seen.back().card));
    }
    if (evening.width != noon.width || evening.height != noon.height ||
        evening.width != flat.width || evening.height != flat.height)
        return seen;
    std::vector<std::vector<float>> apart(seen.size()), saturation(seen.size()),
        noonApart(seen.size());
    for (int y = 0; y < noon.height; ++y)
        for (int x = 0; x < noon.width; ++x) {
            const std::uint8_t* a = noon.At(x, y);
            const std::uint8_t* b = evening.At(x, y);
            const std::uint8_t* f = flat.At(x, y);
            if (std::equal(a, a + 3, b)) continue;
            std::size_t nearest = seen.size();
            float best = kFlatMatch;
            for (std::size_t k = 0; k < seen.size(); ++k) {
                const Rgb& c = flatCards[k];
                const float d = std::abs(c.r - f[0]) + std::abs(c.g - f[1]) + std::abs(c.b - f[2]);
                if (d <= best) best = d, nearest = k;
            }
            if (nearest == seen.size()) continue;
            const Rgb lit{float(a[0]), float(a[1]), float(a[2])};
            const Rgb painted{float(b[0]), float(b[1]), float(b[2])};
            apart[nearest].push_back(HueApart(painted, seen[nearest].card));
            noonApart[nearest].push_back(HueApart(lit, seen[nearest].card));
            saturation[nearest].push_back(painted.Saturation());
        }
    auto median = [](std::vector<float>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    for (std::size_t k = 0; k < seen.size(); ++k) {
        seen[k].pixels = int(apart[k].size());
        if (apart[k].empty()) continue;
        seen[k].hueApart = median(apart[k]);
        seen[k].noonApart = median(noonApart[k]);
        seen[k].saturation = median(saturation[k]);
    }
    return seen;
}

// How much darker the cloth reads at evening than under the plain light, at least, in steps of
// the mean of its channels; how far round the wheel a painted colour may stand from its card, as
// a player matching them by eye would not doubt; on how many pixels, at least, a card is judged,
// so that a few edge pixels do not decide it; and how pale a card may be and still be judged
// (whites and greys take the evening's colour, a cream or the cove's pale sky does not).
constexpr float kClothDarker = 12.f;
constexpr float kHueFromCard = 5.f;
constexpr int kPixelsShown = 100;
constexpr float kPalestJudged = 0.1f;

// The evening scenes, settled in the win and on its way there: the winter dusk on winterwonder/3,
// /5 and /8, and the cove at evening on seasidesummer/8 and /10. Pale and pinkish colours (pink,
// the creams, the cove's sky) are the ones a tinted light turns furthest.
TEST(EveningLight, AnEveningsLightDimsTheClothWhileThePaintedCakeKeepsItsCardsHue) {
    RegisterEveningLines();
    // Where the win's buttons leave the front of the table in view, its cloth (or wood) is
    // measured too; they cover the round table's at the end of the win.
    struct Case {
        const char* level;
        const char* wait;
        bool tableShows;
    };
    for (const Case& c : {Case{"2 2", "1", true}, Case{"2 2", "4", true}, Case{"2 4", "1", true},
                          Case{"2 4", "4", false}, Case{"2 7", "1", true}, Case{"2 7", "4", false},
                          Case{"4 7", "1", true}, Case{"4 7", "4", true}, Case{"4 9", "1", true},
                          Case{"4 9", "4", false}}) {
        const std::string level = fmt::format("level {} at {} s", c.level, c.wait);
        const auto dir = FreshGameFolder("frostory-evening-light");
        const auto evening = dir / "evening.png", noon = dir / "noon.png", flat = dir / "flat.png";
        const std::string script = kOnboard + "level " + c.level + "\nsolve\nwait " + c.wait +
                                   "\ncloth\ncards\nscreenshot " + evening.string() +
                                   "\nnoon\nscreenshot " + noon.string() + "\nflat\nscreenshot " +
                                   flat.string() + "\nstate\n";
        int exitCode = 0;
        const auto lines = PlayScript(dir, script, &exitCode);
        ASSERT_EQ(exitCode, 0) << level << ": " << lines.To("state");
        EXPECT_TRUE(LoggedErrors(lines.To("state")).empty()) << level << ": " << lines.To("state");
        const Json* probe = &lines.To("cloth");
        const Json* cards = &lines.To("cards");
        const Rgb dusk = Patch(evening, (*probe)["cloth"]);
        const Rgb day = Patch(noon, (*probe)["cloth"]);
        const std::string name = fmt::format("{}: cloth {} {} {} at evening, {} {} {} at noon",
                                             level, dusk.r, dusk.g, dusk.b, day.r, day.g, day.b);
        if (c.tableShows) {
            EXPECT_GE(day.Mean() - dusk.Mean(), kClothDarker) << name;
            // Cooler, never warmer: blue gains on red.
            EXPECT_GE(dusk.b - dusk.r, day.b - day.r) << name;
        }
        // Every card of some colour that shows, mint among them.
        int checked = 0;
        for (const CardSeen& seen : CardsSeen(evening, noon, flat, (*cards)["cards"])) {
            const std::string card = fmt::format(
                "{}: card {} {} {} on {} pixels, {:.1f} degrees from its hue (noon {:.1f}), "
                "saturation {:.2f} against {:.2f}",
                level, seen.card.r, seen.card.g, seen.card.b, seen.pixels, seen.hueApart,
                seen.noonApart, seen.saturation, seen.card.Saturation());
            if (seen.card.Saturation() < kPalestJudged || seen.pixels < kPixelsShown) continue;
            ++checked;
            EXPECT_LE(seen.hueApart, kHueFromCard) << card;
            EXPECT_GT(seen.saturation, 0.5f * seen.card.Saturation()) << card;
        }
        EXPECT_GT(checked, 0) << level << ": no colour shows";
        Profile::Reset();
        std::filesystem::remove_all(dir);
    }
}

// A day scene opened after an evening one stands in the plain light again: the evening's light
// goes with its scene and does not linger on the next cake's cloth.
TEST(EveningLight, AnEveningsLightLeavesWithItsScene) {
    RegisterEveningLines();
    const auto dir = FreshGameFolder("frostory-evening-leaves");
    const auto day = dir / "day.png";
    // winterwonder/3 at dusk, then winterwonder/1 in the snow by day, on the same white table.
    const std::string script = kOnboard + "level 2 2\nsolve\nwait 4\nlevel 2 0\nsolve\nwait 4\n" +
                               "cloth\nscreenshot " + day.string() + "\nstate\n";
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode);
    ASSERT_EQ(exitCode, 0) << lines.To("state");
    EXPECT_TRUE(LoggedErrors(lines.To("state")).empty()) << lines.To("state");
    const Json* probe = &lines.To("cloth");
    const Rgb cloth = Patch(day, (*probe)["cloth"]);
    const std::string name = fmt::format("cloth {} {} {}", cloth.r, cloth.g, cloth.b);
    EXPECT_GE(cloth.Mean(), 240.f) << name;
    EXPECT_LE(std::abs(cloth.b - cloth.r), 4.f) << name;
    Profile::Reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
