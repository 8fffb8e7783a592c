// The decoration-placement level in the real game, played by taps and drags:
// a decoration let go within 0.015 of its marker glides into place and stays
// there, one let go 0.016 away stays where it is, and filling the last marker
// opens the win window. A line of this test ("place D") drags the newest
// loose decoration so that it lands D from its marker along the cake's x
// axis; "placed" reads where the decorations are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/decor_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/palette/hc_list_item.h"
#include "coloring/placement/hc_decor_marker.h"
#include "coloring/placement/hc_editor.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

HCEditor* Level() {
    return dynamic_cast<HCEditor*>(CakeEditorBase::instanse());
}

// A world point on screen, in script pixels.
glm::vec2 OnScreen(DevDriver& dev, glm::vec3 world) {
    const glm::vec3 s = GameCamera::instance()->camera->WorldToScreenPoint(world);
    return dev.FromEngine({s.x, s.y});
}

// The marker a decoration of `id` goes to next; with id 0, the one that shows.
HCDecorMarker* NextMarker(HCEditor& level, int id) {
    for (auto& m : level.decorMarkers)
        if (m && !m->isFilled && (id ? m->decorId == id : m->isVisible)) return m.get();
    return nullptr;
}

CakeDecor* NewestLoose(HCEditor& level) {
    CakeDecor* found = nullptr;
    if (level.cakeModel)
        for (auto& d : level.cakeModel->cakeDecors)
            if (d && !d->isPlaced) found = d.get();
    return found;
}

glm::vec3 Middle(const CakeDecor& decor) {
    std::optional<engine::Bounds> b;
    for (auto* r : decor.node().GetComponentsInChildren<engine::MeshRenderer>(false)) {
        if (b)
            b->Encapsulate(r->bounds());
        else
            b = r->bounds();
    }
    return b ? b->center : decor.transform().position();
}

// A finger put down at `from` and slid to `to`, where it rests a moment and lifts.
void Slide(DevDriver& dev, glm::vec2 from, glm::vec2 to) {
    using K = engine::InputEvent::Kind;
    constexpr int kMoves = 30, kRest = 6;
    dev.Touch(0, K::TouchDown, from);
    for (int i = 1; i <= kMoves + kRest; ++i)
        dev.Touch(0, K::TouchMove,
                  from + (to - from) * (static_cast<float>(std::min(i, kMoves)) / kMoves));
    dev.Touch(0, K::TouchUp, to);
}

// The box on screen, in script pixels, round the points that `points` gives for each mesh of the
// level's cake and plate.
DevAnswer ScreenBox(
    DevDriver& dev,
    const std::function<void(engine::MeshRenderer&, std::vector<glm::vec3>&)>& points) {
    HCEditor* level = Level();
    if (!level || !level->cakeModel) return DevAnswer::Fail("no placement level");
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    std::vector<glm::vec3> world;
    for (engine::Node* part : {&level->cakeModel->node(), level->platePivot.get()})
        for (auto* r : part ? part->GetComponentsInChildren<engine::MeshRenderer>(false)
                            : std::vector<engine::MeshRenderer*>{}) {
            world.clear();
            points(*r, world);
            for (const glm::vec3& w : world) {
                const glm::vec2 p = OnScreen(dev, w);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
    return DevAnswer::Ok({{"left", lo.x}, {"right", hi.x}, {"top", lo.y}, {"bottom", hi.y}});
}

void RegisterPlacementLines() {
    // "pick N": a tap on the strip's entry N.
    DevCommands::Register("pick", [](DevDriver& dev, const DevLine& line) {
        HCEditor* level = Level();
        HCListItem* entry = level && level->decorsList
                                ? level->decorsList->item(DevInteger(line.args.at(0), "an entry"))
                                : nullptr;
        if (!entry) return DevAnswer::Fail("no such entry");
        const auto* rect = entry->node().GetComponent<engine::RectTransform>();
        dev.Tap(rect->screenRectTopLeft(static_cast<float>(engine::Screen::height())).center());
        dev.Step(20);
        return DevAnswer::Ok({});
    });
    // "drop D": a tap on the cake D from the shown marker, which adds the picked decoration there.
    // "place D": the newest loose decoration dragged by its middle so that it lands D from the
    // shown marker.
    auto target = [](DevDriver& dev, HCEditor& level, int id, float d, glm::vec2& out) {
        HCDecorMarker* marker = NextMarker(level, id);
        if (!marker) return false;
        const glm::vec3 local = marker->transform().localPosition() + glm::vec3(d, 0.f, 0.f);
        engine::Node* parent = marker->node().parent();
        out = OnScreen(dev, parent ? parent->transform().TransformPoint(local) : local);
        return true;
    };
    DevCommands::Register("drop", [target](DevDriver& dev, const DevLine& line) {
        HCEditor* level = Level();
        glm::vec2 at;
        if (!level || !target(dev, *level, 0, DevNumber(line.args.at(0), "a distance"), at))
            return DevAnswer::Fail("no marker is shown");
        dev.Tap(at);
        dev.Step(10);
        return DevAnswer::Ok({});
    });
    // "slide D1 D2": a finger put on the cake D1 from the shown marker, which adds the picked
    // decoration there, and slid to D2 from it before it lifts.
    DevCommands::Register("slide", [target](DevDriver& dev, const DevLine& line) {
        HCEditor* level = Level();
        glm::vec2 from, to;
        if (!level || !target(dev, *level, 0, DevNumber(line.args.at(0), "a distance"), from) ||
            !target(dev, *level, 0, DevNumber(line.args.at(1), "a distance"), to))
            return DevAnswer::Fail("no marker is shown");
        Slide(dev, from, to);
        return DevAnswer::Ok({});
    });
    DevCommands::Register("place", [target](DevDriver& dev, const DevLine& line) {
        HCEditor* level = Level();
        CakeDecor* decor = level ? NewestLoose(*level) : nullptr;
        if (!decor) return DevAnswer::Fail("no loose decoration");
        glm::vec2 to;
        if (!decor->decorInfo || !target(dev, *level, decor->decorInfo->id,
                                         DevNumber(line.args.at(0), "a distance"), to))
            return DevAnswer::Fail("no marker");
        const glm::vec2 grab = OnScreen(dev, Middle(*decor));
        const glm::vec2 root = OnScreen(dev, decor->transform().position());
        // A tap selects it; then it can be moved.
        dev.Tap(grab);
        dev.Step(10);
        dev.Drag(grab, to + (grab - root), 0.5f);
        return DevAnswer::Ok({});
    });
    // "fill": every decoration still missing, in the markers' order, picked in the strip and slid
    // onto its ghost by a finger put down on the cake beside it; each glides in before the next.
    DevCommands::Register("fill", [target](DevDriver& dev, const DevLine&) {
        HCEditor* level = Level();
        if (!level || !level->decorsList) return DevAnswer::Fail("no placement level");
        constexpr int kGlide = 40;
        auto missing = [level]() -> HCDecorMarker* {
            for (auto& m : level->decorMarkers)
                if (m && !m->isFilled) return m.get();
            return nullptr;
        };
        for (HCDecorMarker* marker = missing(); marker; marker = missing()) {
            HCListItem* entry = nullptr;
            for (const auto& item : level->decorsList->items())
                if (auto* decor = dynamic_cast<HCDecorItem*>(item.get());
                    decor && decor->decorDef && decor->decorDef->id == marker->decorId &&
                    decor->count() > 0)
                    entry = decor;
            if (!entry) return DevAnswer::Fail("no strip entry for a missing decoration");
            if (!entry->isSelected()) {
                const auto* rect = entry->node().GetComponent<engine::RectTransform>();
                dev.Tap(
                    rect->screenRectTopLeft(static_cast<float>(engine::Screen::height())).center());
                dev.Step(20);
            }
            glm::vec2 from, to;
            if (!target(dev, *level, marker->decorId, 0.04f, from) ||
                !target(dev, *level, marker->decorId, 0.f, to))
                return DevAnswer::Fail("no marker is shown");
            Slide(dev, from, to);
            if (!marker->isFilled)
                return DevAnswer::Fail("a decoration slid onto its ghost did not snap in");
            if (missing()) dev.Step(kGlide);
        }
        return DevAnswer::Ok({});
    });
    // "grab": a drag of the newest placed decoration by its middle, a fifth of the screen aside.
    DevCommands::Register("grab", [](DevDriver& dev, const DevLine&) {
        HCEditor* level = Level();
        CakeDecor* placed = nullptr;
        if (level && level->cakeModel)
            for (auto& d : level->cakeModel->cakeDecors)
                if (d && d->isPlaced) placed = d.get();
        if (!placed) return DevAnswer::Fail("nothing placed");
        const glm::vec2 from = OnScreen(dev, Middle(*placed));
        dev.Tap(from);
        dev.Step(10);
        dev.Drag(from, from + glm::vec2(100.f, 0.f), 0.5f);
        return DevAnswer::Ok({});
    });
    // "framed": the box on screen, in script pixels, that the cake's tiers and plate cover, each
    // part taken as round: the ends of its bounds' two middle lines at its foot and its top.
    DevCommands::Register("framed", [](DevDriver& dev, const DevLine&) {
        return ScreenBox(dev, [](engine::MeshRenderer& r, std::vector<glm::vec3>& out) {
            const engine::Bounds b = r.bounds();
            const glm::vec3 e = b.size() * 0.5f;
            for (const float y : {b.min().y, b.max().y})
                for (const glm::vec3 side : {glm::vec3{e.x, 0.f, 0.f}, glm::vec3{0.f, 0.f, e.z}})
                    for (const float sign : {-1.f, 1.f})
                        out.push_back(glm::vec3{b.center.x, y, b.center.z} + sign * side);
        });
    });
    // "drawn": the box on screen, in script pixels, that the vertices of the cake (tiers,
    // decorations, plate) cover: where its pixels can be.
    DevCommands::Register("drawn", [](DevDriver& dev, const DevLine&) {
        return ScreenBox(dev, [](engine::MeshRenderer& r, std::vector<glm::vec3>& out) {
            if (!r.mesh()) return;
            const glm::mat4& toWorld = r.transform().localToWorld();
            for (const glm::vec3& v : r.mesh()->vertices())
                out.push_back(toWorld * glm::vec4(v, 1.f));
        });
    });
    // "placed": each decoration's id, whether it is placed, and its distance to the nearest marker
    // of its id; the markers filled.
    DevCommands::Register("placed", [](DevDriver&, const DevLine&) {
        HCEditor* level = Level();
        if (!level || !level->cakeModel) return DevAnswer::Fail("no placement level");
        Json decors = Json::array();
        for (auto& d : level->cakeModel->cakeDecors) {
            if (!d || !d->decorInfo) continue;
            float nearest = std::numeric_limits<float>::max();
            for (auto& m : level->decorMarkers)
                if (m && m->decorId == d->decorInfo->id)
                    nearest = std::min(nearest, glm::distance(m->transform().localPosition(),
                                                              d->transform().localPosition()));
            decors.push_back(
                {{"id", d->decorInfo->id}, {"placed", d->isPlaced}, {"distance", nearest}});
        }
        int filled = 0;
        for (auto& m : level->decorMarkers) filled += m && m->isFilled;
        return DevAnswer::Ok(
            {{"decors", decors}, {"filled", filled}, {"markers", level->decorMarkers.size()}});
    });
}

PlayAnswers Play(const std::string& name, const std::string& script) {
    const auto dir = FreshGameFolder(name);
    RegisterPlacementLines();
    int exitCode = 0;
    auto lines =
        PlayScript(dir, "step 2\nwait 3\n" + script, &exitCode, kRegularLevelScene, {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << (lines.empty() ? Json() : lines.back());
    return lines;
}

}  // namespace

// The snowman let go 0.016 from its marker stays there; a candy cane slid onto its marker glides
// in over half a second, and a finger on it afterwards does not move it.
TEST(PlacementPlay, ADecorationNearItsMarkerGlidesInAndStays) {
    const auto lines = Play("frostory-placement",
                            "pick 0\ndrop 0.016\nwait 0.6\nplaced\n"
                            "slide 0.05 0.008\nplaced\nwait 0.25\nplaced\nwait 0.3\nplaced\n"
                            "grab\nwait 0.3\nplaced\nstate\n");
    const auto& dropped = lines.To("placed");
    const auto& far = dropped["decors"];
    ASSERT_EQ(far.size(), 1u) << dropped;
    EXPECT_FALSE(far[0]["placed"]);
    EXPECT_NEAR(far[0]["distance"].get<float>(), 0.016f, 0.0005f);
    EXPECT_EQ(dropped["filled"], 0);

    const auto& slid = lines.To("placed", 2);
    ASSERT_EQ(slid["decors"].size(), 2u) << slid;
    const auto& landed = slid["decors"][1];
    EXPECT_TRUE(landed["placed"]) << slid;
    EXPECT_EQ(slid["filled"], 1);
    const float start = landed["distance"];
    EXPECT_GT(start, 0.004f) << "let go beside the marker";
    EXPECT_LE(start, 0.015f);
    const float midway = lines.To("placed", 3)["decors"][1]["distance"];
    EXPECT_GT(midway, 1e-4f) << "still on its way a quarter second in";
    EXPECT_LT(midway, start);
    EXPECT_LT(lines.To("placed", 4)["decors"][1]["distance"].get<float>(), 1e-5f)
        << "in place after half a second";
    const auto& grabbed = lines.To("placed", 5)["decors"];
    EXPECT_LT(grabbed[1]["distance"].get<float>(), 1e-5f) << "a placed decoration stays";
    EXPECT_TRUE(grabbed[1]["placed"]);
    EXPECT_NEAR(grabbed[0]["distance"].get<float>(), 0.016f, 0.0005f)
        << "the snowman was not moved either";
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// Each decoration dropped on its marker fills it and stays placed, the last of its kind too (its
// model loads after the tap has ended); the last one opens the win window.
TEST(PlacementPlay, FillingTheLastMarkerOpensTheWinWindow) {
    const auto lines = Play(
        "frostory-placement-win",
        "pick 0\ndrop 0\nwait 0.6\nstate\ndrop 0\nwait 0.6\ndrop 0\nwait 0.6\nplaced\nstate\n");
    EXPECT_EQ(lines.To("state")["windows"], Json::array());
    EXPECT_EQ(lines.To("placed")["filled"], 3) << lines.To("placed");
    for (const auto& decor : lines.To("placed")["decors"])
        EXPECT_TRUE(decor["placed"]) << "snapped ones cannot be picked up";
    const auto& won = lines.Last("state");
    const auto& open = won["windows"];
    EXPECT_NE(std::find(open.begin(), open.end(), "WinWindow"), open.end()) << won;
    EXPECT_EQ(LoggedErrors(won), Json::array());
}

// The mode the events page opens shows its whole cake: at the opening view and after the full
// view button, the tiers and plate lie between the screen's sides, below the top buttons and above
// the palette strip (the wide chocolate cake ran past both sides, its full view too).
TEST(PlacementPlay, TheEventsPagesCakeStandsWholeBetweenTheButtonsAndTheStrip) {
    const auto dir = FreshGameFolder("frostory-placement-framed");
    RegisterPlacementLines();
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  "onboard\nclick Lobby/Tabs/Events\nwait 1.5\nclick Event4\n"
                                  "until scene HCRegularLevel\nwait 3\nframed\nui\n"
                                  "click FullViewButton\nwait 2\nframed\nstate\n",
                                  &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto boxes = lines.All("framed");
    float buttonsFoot = 0.f, stripTop = 960.f;
    for (const auto& node : lines.To("ui")["nodes"]) {
        const std::string path = node["path"];
        const auto& r = node["rect"];
        if (path.ends_with("/BackButton")) buttonsFoot = r[1].get<float>() + r[3].get<float>();
        if (path.ends_with("/DecorsList")) stripTop = r[1].get<float>();
    }
    ASSERT_EQ(boxes.size(), 2u) << lines.back();
    ASSERT_GT(buttonsFoot, 0.f) << "the back button shows";
    ASSERT_LT(stripTop, 960.f) << "the strip shows";
    for (const auto& box : boxes) {
        EXPECT_GE(box["left"].get<float>(), 0.f) << box;
        EXPECT_LE(box["right"].get<float>(), 540.f) << box;
        EXPECT_GE(box["top"].get<float>(), buttonsFoot * 0.5f) << box;
        EXPECT_LE(box["bottom"].get<float>(), stripTop) << box;
    }
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// The back key leaves the mode for the lobby as its back button does (it did nothing there, while
// it left the coloring level).
TEST(PlacementPlay, TheBackKeyLeavesForTheLobby) {
    const auto dir = FreshGameFolder("frostory-placement-back");
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  "onboard\nclick Lobby/Tabs/Events\nwait 1.5\nclick Event4\n"
                                  "until scene HCRegularLevel\nwait 3\nkey Escape\nwait 2\nstate\n",
                                  &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_EQ(lines.Last("state")["scene"], "LevelList") << lines.Last("state");
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// The won cake stays in sight: from a quarter second after the last decoration is slid onto its
// ghost until the spin has settled, the tiers and plate stand above the win card and inside the
// screen (a centred card hid all but the plate's rim, and a framing fitted once let the win's
// camera glide carry the cake past the screen's edges). Once settled it uses the room and stands
// close over the card (on a wide screen the band ended far above the card, whose canvas scales
// by the height, and a tall screen's band centred the cake in its extra height).
TEST(PlacementPlay, TheWonCakeStaysInSightAboveTheWinCard) {
    for (const auto& [width, height] : {std::pair{540, 960}, {768, 1024}, {540, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto dir = FreshGameFolder("frostory-placement-won");
        RegisterPlacementLines();
        int exitCode = 0;
        std::string script =
            "onboard\nclick Lobby/Tabs/Events\nwait 1.5\nclick Event4\n"
            "until scene HCRegularLevel\nwait 3\nfill\n";
        for (const char* at : {"0.25", "0.25", "0.5", "1", "2", "3"})
            script += std::string("wait ") + at + "\ndrawn\nui\n";
        script += "state\n";
        const auto lines = PlayScript(dir, script, &exitCode, {}, {}, width, height);
        Profile::Reset();
        std::filesystem::remove_all(dir);
        ASSERT_EQ(exitCode, 0) << lines.back();
        // Each sample's cake box, and the screen it was drawn on.
        const auto boxes = lines.All("drawn"), screens = lines.All("ui");
        ASSERT_EQ(boxes.size(), screens.size());
        int seen = 0;
        float settledGap = 0.f;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Json& box = boxes[i];
            float cardTop = -1.f;
            for (const auto& node : screens[i]["nodes"]) {
                const std::string path = node["path"];
                if (path.ends_with("WinWindow/container")) cardTop = node["rect"][1].get<float>();
            }
            ASSERT_GT(cardTop, 0.f) << "the win card shows";
            ++seen;
            EXPECT_GE(box["top"].get<float>(), 0.f) << "sample " << seen << ": " << box;
            EXPECT_LE(box["bottom"].get<float>(), cardTop) << "sample " << seen << ": " << box;
            EXPECT_GE(box["left"].get<float>(), 0.f) << "sample " << seen << ": " << box;
            EXPECT_LE(box["right"].get<float>(), static_cast<float>(width))
                << "sample " << seen << ": " << box;
            settledGap = cardTop - box["bottom"].get<float>();
        }
        EXPECT_EQ(seen, 6);
        EXPECT_LE(settledGap, 0.08f * static_cast<float>(height)) << "the settled cake's gap";
        EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
    }
}

// The win card stands on the scene with no scrim between: it reads as a card in both schemes,
// its face apart from the ground round the cake (it took the dialogs' ground, the scene's own
// color, and showed as a faint shadow, in Dark as nothing at all).
TEST(PlacementPlay, TheWinCardStandsApartFromTheSceneInBothSchemes) {
    const std::string toDark =
        "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\nwait 1\n"
        "click DarkItem\nwait 0.5\nclick OkButton\nwait 1\nclick CloseButton\nwait 1\n";
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const auto dir = FreshGameFolder("frostory-placement-card");
        RegisterPlacementLines();
        const auto png = dir / "win.png";
        int exitCode = 0;
        const auto lines = PlayScript(dir,
                                      "onboard\n" + (dark ? toDark : std::string()) +
                                          "click Lobby/Tabs/Events\nwait 1.5\nclick Event4\n"
                                          "until scene HCRegularLevel\nwait 3\nfill\nwait 1\n"
                                          "ui\nscreenshot " +
                                          png.string() + "\nstate\n",
                                      &exitCode);
        ASSERT_EQ(exitCode, 0) << lines.back();
        Json card;
        for (const auto& node : lines.To("ui")["nodes"])
            if (node["path"].get<std::string>().ends_with("WinWindow/container"))
                card = node["rect"];
        ASSERT_FALSE(card.is_null()) << "the win card shows";
        std::ifstream in(png, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        engine::Image screen;
        ASSERT_TRUE(engine::DecodePng(bytes, screen));
        // Pixels from the top left: the card's face beside its title, and the ground over the
        // screen's top right corner.
        auto at = [&](int x, int y) { return screen.At(x, screen.height - 1 - y); };
        const std::uint8_t* face = at(int(card[0].get<float>()) + 30,
                                      int(card[1].get<float>() + 0.5f * card[3].get<float>()));
        const std::uint8_t* ground = at(screen.width - 6, 6);
        int apart = 0;
        for (int c = 0; c < 3; ++c) apart += std::abs(face[c] - ground[c]);
        EXPECT_GT(apart, 25) << "face " << int(face[0]) << "," << int(face[1]) << ","
                             << int(face[2]) << " ground " << int(ground[0]) << ","
                             << int(ground[1]) << "," << int(ground[2]);
        EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());

        Profile::Reset();
        std::filesystem::remove_all(dir);
    }
}
