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
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/colored_object.h"
#include "cake/live/environment_parts.h"
#include "cake/live/scene_light.h"
#include "camera/game_camera.h"
#include "dev/dev_commands.h"
#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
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

// The colours the player gave the part a ray meets, as their palette cards show them: "#RRGGBB".
// A tier's pieces share one collider, so any of them may be the one in view.
Json PaintedColors(const engine::RaycastHit& hit) {
    Json out = Json::array();
    const auto* part = hit.node().GetComponentInParent<ColoredObject>();
    if (!part) return out;
    for (const auto& colors : part->currColors())
        for (const engine::Color& c : colors) out.push_back("#" + engine::ColorToHex(c));
    return out;
}

void RegisterEveningLines() {
    // "cloth": where the table's cloth shows in front of the plate, and a point on the front of
    // the lowest tier with the colours the player painted on it.
    DevCommands::Register("cloth", [](DevDriver&, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        GameCamera* rig = GameCamera::instance();
        engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
        if (!editor || !editor->cakeModel || !rig || !rig->camera || !physics)
            return DevAnswer::Fail("cloth: no level");
        CakeModel& cake = *editor->cakeModel;
        if (!cake.cakeTable || cake.cakeLayers.empty() || !cake.cakeLayers[0] ||
            !cake.cakeLayers[0]->cakeBase)
            return DevAnswer::Fail("cloth: no table or tier");
        const engine::Camera& eye = *rig->camera;
        const glm::vec3 eyeAt = eye.transform().position();
        // Towards the eye, level: the table's and the tier's fronts lie that way.
        auto front = [&](const engine::Bounds& b, float share, float height) {
            glm::vec3 toward = eyeAt - b.center;
            toward.y = 0.f;
            toward = glm::normalize(toward);
            return glm::vec3(b.center.x, height, b.center.z) + toward * (b.extents.x * share);
        };
        const engine::Bounds table = BoundsBelow(cake.cakeTable->node());
        // The widest tier, the lowest: its front stands clear of the others.
        engine::Bounds tier;
        for (const auto& layer : cake.cakeLayers)
            if (layer && layer->cakeBase) {
                const engine::Bounds b = BoundsBelow(layer->cakeBase->node());
                if (b.extents.x > tier.extents.x) tier = b;
            }
        const glm::vec3 cloth = front(table, 0.8f, table.max().y);
        const glm::vec3 side = front(tier, 0.99f, tier.center.y - 0.2f * tier.extents.y);
        const glm::vec3 s = eye.WorldToScreenPoint(side);
        const engine::RaycastHit* hit = nullptr;
        const auto hits = physics->RaycastAll(eye.ScreenPointToRay(glm::vec2(s)));
        for (const auto& h : hits)
            if (h.collider && !h.node().CompareTag("Number") &&
                (!hit || h.distance < hit->distance))
                hit = &h;
        if (!hit) return DevAnswer::Fail("cloth: nothing on the tier's front");
        const Json cards = PaintedColors(*hit);
        if (cards.empty()) return DevAnswer::Fail("cloth: the tier's front has no colour");
        return DevAnswer::Ok({{"cloth", OnScreen(eye, cloth)},
                              {"tier", OnScreen(eye, hit->point)},
                              {"cards", cards}});
    });
    // "noon": the same scene under the plain cake light, as a day scene lights it.
    DevCommands::Register("noon", [](DevDriver&, const DevLine&) {
        SceneLight::Clear();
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

// How much darker the cloth reads at evening than under the plain light, at least, in steps of
// the mean of its channels; and how far round the wheel a painted colour may stand from its card.
constexpr float kClothDarker = 12.f;
constexpr float kHueFromCard = 14.f;

// Both evening scenes: the winter dusk on winterwonder/3 and the cove at evening on
// seasidesummer/8, settled in the win.
TEST(EveningLight, AnEveningsLightDimsTheClothWhileThePaintedCakeKeepsItsCardsHue) {
    RegisterEveningLines();
    for (const char* level : {"2 2", "4 7"}) {
        const auto dir = FreshGameFolder("frostory-evening-light");
        const auto evening = dir / "evening.png", noon = dir / "noon.png";
        const std::string script = kOnboard + "level " + level + "\nsolve\nwait 4\ncloth\n" +
                                   "screenshot " + evening.string() + "\nnoon\nstep 1\n" +
                                   "screenshot " + noon.string() + "\nstate\n";
        int exitCode = 0;
        const auto lines = PlayScript(dir, script, &exitCode);
        ASSERT_EQ(exitCode, 0) << level << ": " << lines.back();
        EXPECT_TRUE(LoggedErrors(lines.back()).empty()) << level << ": " << lines.back();
        const Json* probe = nullptr;
        for (const Json& l : lines)
            if (l.contains("cloth")) probe = &l;
        ASSERT_NE(probe, nullptr) << level;
        const Rgb dusk = Patch(evening, (*probe)["cloth"]);
        const Rgb day = Patch(noon, (*probe)["cloth"]);
        const std::string name =
            fmt::format("level {}: cloth {} {} {} at evening, {} {} {} at noon", level, dusk.r,
                        dusk.g, dusk.b, day.r, day.g, day.b);
        EXPECT_GE(day.Mean() - dusk.Mean(), kClothDarker) << name;
        // Cooler, never warmer: blue gains on red.
        EXPECT_GE(dusk.b - dusk.r, day.b - day.r) << name;
        // The card the tier's front was painted from: of the tier's colours, the one its pixels
        // show under the plain light.
        const Rgb lit = Patch(noon, (*probe)["tier"]);
        Rgb card{};
        float nearest = 1e9f;
        for (const Json& hex : (*probe)["cards"]) {
            const Rgb c = FromHex(hex);
            const float d = std::abs(c.r - lit.r) + std::abs(c.g - lit.g) + std::abs(c.b - lit.b);
            if (d < nearest) nearest = d, card = c;
        }
        const Rgb painted = Patch(evening, (*probe)["tier"]);
        const std::string tier =
            fmt::format("level {}: card {} {} {}, painted {} {} {} at evening", level, card.r,
                        card.g, card.b, painted.r, painted.g, painted.b);
        EXPECT_GT(painted.Saturation(), 0.5f * card.Saturation()) << tier;
        if (card.Saturation() > 0.2f) {
            EXPECT_LE(HueApart(painted, card), kHueFromCard) << tier;
        }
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
    // winterwonder/3 at dusk, then winterwonder/4 in the snow by day, on the same white table.
    const std::string script = kOnboard + "level 2 2\nsolve\nwait 4\nlevel 2 3\nsolve\nwait 4\n" +
                               "cloth\nscreenshot " + day.string() + "\nstate\n";
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode);
    ASSERT_EQ(exitCode, 0) << lines.back();
    EXPECT_TRUE(LoggedErrors(lines.back()).empty()) << lines.back();
    const Json* probe = nullptr;
    for (const Json& l : lines)
        if (l.contains("cloth")) probe = &l;
    ASSERT_NE(probe, nullptr);
    const Rgb cloth = Patch(day, (*probe)["cloth"]);
    const std::string name = fmt::format("cloth {} {} {}", cloth.r, cloth.g, cloth.b);
    EXPECT_GE(cloth.Mean(), 240.f) << name;
    EXPECT_LE(std::abs(cloth.b - cloth.r), 4.f) << name;
    Profile::Reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
