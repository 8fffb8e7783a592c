#include "content/label_check.h"

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/image.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/renderer.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/game_setup.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "cake/cake_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/ink_pass.h"
#include "cake/live/number_text_mesh.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/palette/hc_list_item.h"
#include "content/framing_check.h"
#include "dev/coloring_lines.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/level_solver.h"
#include "dev/levels_lines.h"
#include "dev/shell_lines.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"
#include "levels/lobby_scenes.h"
#include "services/ads/ads_manager.h"

namespace content {
namespace {

// Opening a level waits at most this long for the camera's opening move, then this long for its
// labels to be tested and fade in.
constexpr int kOpeningFrames = 10 * 60;
constexpr float kSettleSeconds = 1.f;
// The full view's glide and its labels' tests and fades are over after this long.
constexpr float kFullViewSeconds = 3.f;
// How far round a label's digits the outline's lines are looked for, in pixels.
constexpr int kLineReach = 4;
// A hint's flight, its closing in and its labels' tests and fades are over after this long.
constexpr float kHintViewSeconds = 3.f;
// Drags up the screen that tilt the camera as low as it goes, as the player's shorter ones do,
// and how long after them the camera has settled and the labels have been tested and faded.
constexpr int kLowestTiltDrags = 3;
constexpr const char* kLowestTiltDrag = "drag 100 700 100 80 0.3";
constexpr float kLowestTiltSeconds = 1.f;

bool LabelsInited() {
    if (!OutlineNumberManager::Instance) return false;
    for (const auto& label : OutlineNumberManager::Instance->numbers())
        if (label && label->enabled() && !label->inited()) return false;
    return true;
}

// "Layer1/Base" for a tier's base: the part's node and its parent, enough to find it; a
// ribbon's band is named under its ribbon, as the nodes between only shape it.
std::string PartName(const engine::Node& part) {
    if (const auto* ribbon = part.GetComponentInParent<CakeRibbon>();
        ribbon && &ribbon->node() != &part)
        return ribbon->node().name() + "/" + part.name();
    const engine::Node* parent = part.parent();
    return parent ? parent->name() + "/" + part.name() : part.name();
}

// Whether two labels' inks come closer than `gap` pixels: x side by side, y one above the other.
bool InkWithin(const ShownLabel& a, const ShownLabel& b, glm::vec2 gap) {
    if (a.box.x > b.box.xMax() + gap.x || b.box.x > a.box.xMax() + gap.x ||
        a.box.y > b.box.yMax() + gap.y || b.box.y > a.box.yMax() + gap.y)
        return false;
    for (const glm::ivec2 p : a.ink)
        for (const glm::ivec2 q : b.ink) {
            const glm::vec2 d = glm::vec2(p - q) / gap;
            if (glm::dot(d, d) < 1.f) return true;
        }
    return false;
}

// The colliders a tap cannot reach while another entry is selected (a click-through
// decoration's) are still what the eye sees: they are on while the labels are measured.
class AllCollidersOn {
  public:
    explicit AllCollidersOn(engine::Node& root) {
        for (engine::Collider* c : root.GetComponentsInChildren<engine::Collider>(false))
            if (!c->enabled() && !c->node().CompareTag("Number")) {
                c->SetEnabled(true);
                off_.emplace_back(c);
            }
    }
    ~AllCollidersOn() {
        for (auto& c : off_)
            if (c) c->SetEnabled(false);
    }

  private:
    std::vector<engine::Ref<engine::Collider>> off_;
};

// What the eye sees at a pixel: the part of the nearest collider, or none.
const OutlineObject* PartAt(const engine::Camera& eye, const engine::PhysicsWorld& physics,
                            glm::vec2 at) {
    engine::RaycastHit hit;
    if (!physics.Raycast(eye.ScreenPointToRay(at), hit) || !hit.collider) return nullptr;
    return hit.node().GetComponentInParent<OutlineObject>();
}

// The parts of the scene behind the cake and the ribbons that the eye sees in the free play area
// (pixels, bottom left), each with the share of it they cover, sampled every few pixels. The
// screen's colliders must be on.
std::map<const OutlineObject*, float> PartsInView(const engine::Camera& eye,
                                                  const engine::PhysicsWorld& physics,
                                                  const engine::Rect& playArea) {
    constexpr float kStep = 8.f;
    std::map<const OutlineObject*, float> seen;
    int samples = 0;
    for (float y = playArea.y + kStep * 0.5f; y < playArea.yMax(); y += kStep)
        for (float x = playArea.x + kStep * 0.5f; x < playArea.xMax(); x += kStep) {
            ++samples;
            const OutlineObject* part = PartAt(eye, physics, {x, y});
            if (part && (part->GetComponentInParent<CakeBackground>() ||
                         part->GetComponentInParent<CakeRibbon>() ||
                         part->GetComponentInParent<CakePlate>() ||
                         part->GetComponentInParent<CakeTable>()))
                seen[part] += 1.f;
        }
    for (auto& [part, share] : seen) share /= static_cast<float>(std::max(1, samples));
    return seen;
}

// The label's digits as they are drawn: their box and the pixels they ink, each tested for the
// part it shows (none under the top of the strip, which covers them, in `playArea`). False when
// the label is not in front of the eye.
bool Measure(const OutlineNumber& label, const OutlineObject& part, const engine::Camera& eye,
             const engine::PhysicsWorld& physics, const engine::Rect& playArea, ShownLabel& shown) {
    const auto digits = label.DigitsOnScreen(eye);
    if (!digits) return false;
    const glm::vec2 lo = digits->lo, hi = digits->hi;
    const engine::Transform& text = label.textMesh->node().transform();
    shown.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const glm::vec2 screen(static_cast<float>(eye.pixelWidth()),
                           static_cast<float>(eye.pixelHeight()));
    // Wholly off the screen, nobody sees it; partly off, it is cut at the edge.
    if (hi.x < 0 || hi.y < 0 || lo.x >= screen.x || lo.y >= screen.y) return false;
    // Each pixel's ray meets the label's plane at a point of its text, in ems.
    for (int y = static_cast<int>(std::floor(lo.y)) - 1; y <= static_cast<int>(hi.y) + 1; ++y)
        for (int x = static_cast<int>(std::floor(lo.x)) - 1; x <= static_cast<int>(hi.x) + 1; ++x) {
            const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const engine::Ray ray = eye.ScreenPointToRay(at);
            const glm::vec3 from = text.InverseTransformPoint(ray.origin);
            const glm::vec3 along = text.InverseTransformPoint(ray.origin + ray.direction) - from;
            if (std::abs(along.z) < 1e-9f) continue;
            const glm::vec3 em = from - along * (from.z / along.z);
            if (NumberTextMesh::CoverageAt(label.text(), em.x, em.y) < 0.5f) continue;
            shown.ink.push_back({x, y});
            // Digits under the strip's top edge stand on the strip, not on their part.
            const bool onScreen =
                at.x >= 0 && at.y >= playArea.y && at.x < screen.x && at.y < screen.y;
            if (!onScreen || PartAt(eye, physics, at) != &part) ++shown.offPart;
        }
    return !shown.ink.empty();
}

// The outline's ink lines of the frame as it stands now, with no label drawn: the frame is drawn
// with every label hidden, its ink black and then white, and what differs between the two is the
// ink alone, whatever paper, selection or picture lies under it. Empty when nothing draws.
InkLines DrawnLines() {
    InkLines lines;
    engine::Renderer* renderer = engine::Renderer::current();
    if (!renderer || !OutlineNumberManager::Instance) return lines;
    InkPass& ink = InkPass::On(*renderer);
    const engine::Color color = ink.color();
    std::vector<std::pair<OutlineNumber*, float>> hidden;
    for (const auto& ref : OutlineNumberManager::Instance->numbers())
        if (OutlineNumber* label = ref.get()) {
            hidden.emplace_back(label, label->GetTextAlpha());
            label->SetTextAlpha(0.f);
        }
    const auto draw = [&](float level) {
        ink.SetColor(engine::Color(level, level, level, color.a));
        renderer->Render();
        return renderer->ReadScreen();
    };
    const engine::Image dark = draw(0.f), light = draw(1.f);
    ink.SetColor(color);
    for (const auto& [label, alpha] : hidden) label->SetTextAlpha(alpha);
    // What is on the screen now is not the frame as it stands: the next reading draws it again.
    renderer->Prepare();
    if (dark.width != light.width || dark.height != light.height) return lines;
    lines.width = dark.width;
    lines.height = dark.height;
    lines.cover.resize(static_cast<std::size_t>(dark.width) * dark.height);
    const float full = 3.f * 255.f * std::max(color.a, 0.01f);
    for (std::size_t i = 0; i < lines.cover.size(); ++i) {
        float differs = 0.f;
        for (int c = 0; c < 3; ++c)
            differs += static_cast<float>(light.pixels[i * 4 + c]) -
                       static_cast<float>(dark.pixels[i * 4 + c]);
        lines.cover[i] = std::clamp(differs / full, 0.f, 1.f);
    }
    return lines;
}

// What stands between a hidden label and the eye: the part nearest the label on the sight line
// from any of its points, or "a number"; no name when nothing does now. With `pastRibbons`, the
// ribbons are seen through.
struct Cover {
    std::string name;
    CakeRibbon* ribbon = nullptr;  // when it is a ribbon's band or bow
};
Cover HiddenBy(const OutlineNumber& label, const OutlineObject& part, const engine::Camera& eye,
               const engine::PhysicsWorld& physics, bool pastRibbons = false) {
    const glm::vec3 to = eye.node().transform().position();
    for (const auto& point : label.points) {
        if (!point) continue;
        const glm::vec3 from = point->transform().position();
        engine::RaycastHit hit;
        const auto skip = [&](const engine::Collider& c) {
            if (c.node().IsChildOf(label.node())) return true;
            if (pastRibbons && c.node().GetComponentInParent<CakeRibbon>()) return true;
            return !c.node().CompareTag("Number") &&
                   c.node().GetComponentInParent<OutlineObject>() == &part;
        };
        if (!physics.Raycast({from, glm::normalize(to - from)}, hit, glm::distance(from, to),
                             engine::kDefaultRaycastLayers, skip))
            continue;
        if (hit.node().CompareTag("Number")) return {"a number"};
        const auto* other = hit.node().GetComponentInParent<OutlineObject>();
        if (!other) return {hit.node().name()};
        return {PartName(other->node()), other->GetComponentInParent<CakeRibbon>()};
    }
    return {};
}

// The labels a ribbon hides and nothing else does, each named with what hides it: the ribbon's
// bow, or its band, which hugs the tier all round. With every ribbon turned about, bow to the
// back, the band stands where it stood on every shape a ribbon is tied round but a heart: a
// label its bow hid is clear, and one still hidden is behind the band.
struct BehindRibbon {
    const OutlineNumber* label;
    const OutlineObject* part;
    std::string name;
    CakeRibbon* ribbon;
};
std::vector<std::string> BehindBows(const std::vector<BehindRibbon>& hidden,
                                    const engine::Camera& eye,
                                    const engine::PhysicsWorld& physics) {
    std::vector<CakeRibbon*> turned;
    for (const auto& h : hidden) {
        const auto* layer = h.ribbon->GetComponentInParent<CakeLayer>();
        if (!h.ribbon->rotateNode ||
            (layer && layer->layerInfo && layer->layerInfo->shape == "Heart"))
            continue;
        if (std::find(turned.begin(), turned.end(), h.ribbon) != turned.end()) continue;
        turned.push_back(h.ribbon);
        h.ribbon->rotationAngle += 180.f;
        h.ribbon->RefreshScaleAndRotation();
    }
    std::vector<std::string> out;
    for (const auto& h : hidden)
        if (std::find(turned.begin(), turned.end(), h.ribbon) != turned.end())
            out.push_back(h.name +
                          (HiddenBy(*h.label, *h.part, eye, physics).name.empty()
                               ? " (behind the bow of "
                               : " (behind the band of ") +
                          h.ribbon->node().name() + ")");
    for (CakeRibbon* ribbon : turned) {
        ribbon->rotationAngle -= 180.f;
        ribbon->RefreshScaleAndRotation();
    }
    return out;
}

DevAnswer::Json ToJson(const std::vector<ShownLabel>& labels,
                       const std::vector<std::string>& problems) {
    auto shown = DevAnswer::Json::array();
    for (const auto& l : labels)
        shown.push_back({{"part", l.part},
                         {"number", l.number},
                         {"box", {l.box.x, l.box.y, l.box.width, l.box.height}},
                         {"ink", l.ink.size()},
                         {"offPart", l.offPart},
                         {"leastHeight", l.leastHeight},
                         {"lineGap", std::isfinite(l.lineGap) ? DevAnswer::Json(l.lineGap)
                                                              : DevAnswer::Json(nullptr)},
                         {"touchesLine", TouchesALine(l)}});
    return {{"labels", shown}, {"problems", problems}};
}

// The numbers and heights of the labels `pick` takes, after `lead`: "; "6" on Plate 23.7 px,
// ..."; empty when it takes none.
template <class Pick>
std::string Heights(const std::vector<ShownLabel>& labels, const char* lead, Pick pick) {
    std::string out;
    for (const auto& l : labels)
        if (pick(l))
            out += fmt::format("{} \"{}\" on {} {:.1f} px", out.empty() ? lead : ",", l.number,
                               l.part, l.box.height);
    return out;
}

std::string OpenLevelName() {
    const auto& data = Profile::gameData();
    const auto level = data ? data->currentLevel() : nullptr;
    return level ? level->episode().Path() + "/" + level->Id() : std::string("?");
}

// The open level's free play area and where its top controls' row begins, as the dev tool sees
// its controls; none when they are not on screen.
struct Controls {
    engine::Rect playArea;
    float row = 0.f;
    engine::Rect hintButton;
};
std::optional<Controls> ControlsOnScreen(DevDriver& dev) {
    if (!dev.probe()) return std::nullopt;
    const auto nodes = dev.probe()->VisibleNodes();
    const glm::vec2 screen(dev.target().screenSize());
    Controls controls;
    if (!FreePlayArea(nodes, screen, controls.playArea)) return std::nullopt;
    controls.row = ControlsRow(nodes, screen.y);
    controls.hintButton = HintButtonArea(nodes);
    return controls;
}

// A hint flies the camera to a view of one piece of the chosen entry. The numbers of the entry
// that its view shows must read there and stand whole on the screen, above the palette strip,
// and the view must show one of them at least: other parts of the colour may show theirs, but the
// view is flown for the hinted one, and without its number the player cannot tell what to tap.
// Every entry with pieces left is hinted in turn, as a player asks for one after another. A hint
// on the scene behind the cake, or on the table, flies low and near, toward the part: what its
// view shows wrong goes to `problems`, each naming the entry's part ("the scene", "the table"),
// and each of the scene's and the table's hinted numbers goes to `heights` with its height in the
// hint's view. What the other entries' views show wrong goes to `others`, each naming the hinted
// piece, and so do the numbers that stand among the top buttons or off their part there and the
// numbers any hint's view shows running together.
std::string SpillProblem(const ShownLabel& l);

enum class HintedEntries { SceneAndTable, CakesOwn };
std::vector<std::string> HintViewProblems(DevDriver& dev, HintedEntries which,
                                          std::vector<std::string>* heights,
                                          std::vector<std::string>* others) {
    std::vector<std::string> problems;
    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
    HCUIManager* ui = HCUIManager::instance();
    HCDecorsList* list = ui ? ui->decorsList.get() : nullptr;
    if (!editor || !list || !editor->cakeModel || !editor->cakeModel->cakeInfo) return problems;
    const int tableId = editor->cakeModel->cakeInfo->tableId;
    const int sceneEntry = list->IndexOfBackground();
    const int tableEntry = tableId != 0 ? list->IndexOfTable(tableId) : -1;
    std::vector<int> entries;
    if (which == HintedEntries::SceneAndTable)
        entries = {sceneEntry, tableEntry};
    else
        for (int entry = 0; entry < static_cast<int>(list->items().size()); ++entry)
            if (entry != sceneEntry && entry != tableEntry) entries.push_back(entry);
    for (const int entry : entries) {
        const HCListItem* item = entry >= 0 ? list->item(entry) : nullptr;
        if (!item || item->count() <= 0) continue;
        const bool sceneOrTable = entry == sceneEntry || entry == tableEntry;
        LevelSolver solver(dev, *editor, *list);
        const std::string entryName = entry == sceneEntry   ? std::string("the scene")
                                      : entry == tableEntry ? std::string("the table")
                                                            : fmt::format("entry {}", entry + 1);
        const auto named = [&](std::string problem) {
            if (sceneOrTable)
                problems.push_back(std::move(problem));
            else if (others)
                others->push_back(std::move(problem));
        };
        const auto other = [&](std::string problem) {
            if (others) others->push_back(std::move(problem));
        };
        if (!solver.SelectEntry(entry)) {
            named(fmt::format("{}: its palette card could not be chosen", entryName));
            continue;
        }
        // The piece the hint points the player at: the others' numbers may stand at the view's
        // edges, as in any view.
        OutlineObject* hinted = nullptr;
        engine::Node* target = nullptr;
        GameCamera::FocusMode mode{};
        float deltaY = 0.f;
        try {
            editor->GetHintTargetAndMode(hinted, target, mode, deltaY);
        } catch (const std::exception& e) {
            named(fmt::format("{}: the hint finds nothing to show ({})", entryName, e.what()));
            continue;
        }
        const std::string piece = PartName(hinted->node());
        const std::string what = sceneOrTable ? entryName : piece;
        // The check's own player never runs out of hints.
        Profile::SetHintsCount(std::max(Profile::hintsCount(), 1));
        if (!dev.Run(*ParseDevLine("click HintButton")).ok) {
            named(fmt::format("{}: the hint button could not be tapped", what));
            continue;
        }
        dev.Run(*ParseDevLine(fmt::format("wait {}", kHintViewSeconds)));
        const auto controls = ControlsOnScreen(dev);
        if (!controls) continue;
        const engine::Rect& area = controls->playArea;
        const float screenTop = static_cast<float>(dev.target().screenSize().y);
        bool numbered = false;
        const auto labels = ShownLabels(area);
        for (const auto& l : labels) {
            if (l.object != hinted) continue;
            numbered = true;
            if (heights && (l.backdrop || l.plateOrTable))
                heights->push_back(
                    fmt::format("\"{}\" on {} {:.1f} px", l.number, l.part, l.box.height));
            const bool cut = std::any_of(l.ink.begin(), l.ink.end(), [&](glm::ivec2 p) {
                return p.x < 0 || p.x >= static_cast<int>(area.xMax()) ||
                       static_cast<float>(p.y) < area.y || static_cast<float>(p.y) >= screenTop;
            });
            if (cut)
                named(fmt::format("{}, \"{}\" on {} is cut by the screen's edge or the strip", what,
                                  l.number, l.part));
            else if (l.backdrop && l.box.height < LeastHeight(LabelPart::Backdrop))
                named(fmt::format("{}, \"{}\" on {} is {:.1f} px tall, under {}", what, l.number,
                                  l.part, l.box.height, LeastHeight(LabelPart::Backdrop)));
            else if (std::any_of(l.ink.begin(), l.ink.end(), [&](glm::ivec2 p) {
                         return static_cast<float>(p.y) + 0.5f >= controls->row;
                     }))
                other(fmt::format("{}, \"{}\" on {} stands among the top buttons", what, l.number,
                                  l.part));
            else if (Spills(l))
                other(what + ", " + SpillProblem(l));
        }
        if (!numbered)
            named(fmt::format("{}: no number shows on {} at {}x{}", what, piece,
                              dev.target().screenSize().x, dev.target().screenSize().y));
        for (const auto& p : TouchingLabels(labels)) other(what + ", " + p);
    }
    return problems;
}

// Leaves an open level for the lobby and waits for its fade; true when the lobby is open.
bool BackToTheLobby(DevDriver& dev) {
    if (ScenesManager::currentScene != LobbyScenes::kLevelList)
        ScenesManager::LoadScene(LobbyScenes::kLevelList);
    return dev.RunUntil(
        [] {
            return ScenesManager::currentScene == LobbyScenes::kLevelList &&
                   !ScenesManager::isFadeShown;
        },
        kOpeningFrames);
}

// Opens level `l` of episode `e` again from the lobby, as the player does, and waits for its
// labels; false when it did not open.
bool OpenAgain(DevDriver& dev, int e, int l) {
    AdsManager::SetRemainingTimeForInterstitial(std::numeric_limits<float>::max());
    if (!BackToTheLobby(dev) || !dev.Run(*ParseDevLine(fmt::format("level {} {}", e, l))).ok)
        return false;
    dev.RunUntil(LabelsInited, kOpeningFrames);
    return true;
}

// "labels": the open level's labels; "labels hints": what the hints on its entries show wrong,
// and the heights of the scene's and the table's numbers the hint's view shows;
// "labels all [E] [hints [every]]": every level's problems (or those of episode E's levels), each
// line naming its level, with the scene's and the table's hints' among them, and with "every" the
// other entries' hints' listed apart.
DevAnswer Labels(DevDriver& dev, const DevLine& line) {
    if (line.args.size() == 1 && line.args[0] == "hints") {
        std::vector<std::string> heights, others;
        // The scene and the table first, from the view the level opened with: their numbers are
        // fitted for the hint views that view leads to.
        auto problems = HintViewProblems(dev, HintedEntries::SceneAndTable, &heights, &others);
        for (auto& p : HintViewProblems(dev, HintedEntries::CakesOwn, nullptr, &others))
            problems.push_back(std::move(p));
        return DevAnswer::Ok({{"problems", problems}, {"heights", heights}, {"others", others}});
    }
    if (line.args.empty()) {
        const auto controls = ControlsOnScreen(dev);
        if (!controls) return DevAnswer::Fail("labels: no coloring level's controls are on screen");
        std::vector<std::string> unshown;
        const auto labels = ShownLabels(controls->playArea, &unshown);
        return DevAnswer::Ok(
            ToJson(labels, LabelProblems(labels, unshown, controls->row, controls->hintButton)));
    }
    std::vector<std::string> args = line.args;
    const bool everyHint = args.size() > 1 && args.back() == "every";
    if (everyHint) args.pop_back();
    const bool hintViews = args.back() == "hints";
    if (hintViews) args.pop_back();
    if (args.empty() || args.size() > 2 || args[0] != "all" || (everyHint && !hintViews))
        return DevAnswer::Fail(
            "labels: expected nothing, \"all\" or \"all EPISODE\", and \"hints\" to look at the "
            "hint's views too (\"hints every\": every entry's)");
    const auto& data = Profile::gameData();
    if (!data) return DevAnswer::Fail("labels: the progress could not be read");
    const int episodes = static_cast<int>(data->episodes().size());
    const int only = args.size() == 2 ? DevInteger(args[1], "an episode index") : -1;
    if (only >= episodes) return DevAnswer::Fail(fmt::format("labels: no episode {}", only));
    auto problems = DevAnswer::Json::array();
    auto checked = DevAnswer::Json::array();
    auto framing = DevAnswer::Json::array();
    auto near = DevAnswer::Json::array();
    auto hinted = DevAnswer::Json::array();
    auto lowest = DevAnswer::Json::array();
    auto hinting = DevAnswer::Json::array();
    int levels = 0, shown = 0, touching = 0;
    for (int e = std::max(0, only); e < (only >= 0 ? only + 1 : episodes); ++e)
        for (int l = 0; l < data->episodes()[e]->Length(); ++l) {
            // Each level is looked at as it opens, not behind the full-screen ad that the time
            // spent in the levels before it would bring on: the ads' clock starts afresh.
            AdsManager::SetRemainingTimeForInterstitial(std::numeric_limits<float>::max());
            // Each level is opened from the lobby, as the player opens it: the banner then comes
            // back only after the level's fade, while the camera's opening move runs.
            if (!BackToTheLobby(dev)) {
                problems.push_back(fmt::format("{} {}: the lobby did not open", e, l));
                continue;
            }
            const DevAnswer opened = dev.Run(*ParseDevLine(fmt::format("level {} {}", e, l)));
            if (!opened.ok) {
                problems.push_back(fmt::format("{} {}: {}", e, l, opened.error));
                continue;
            }
            // The labels show once the camera's opening move is over; then they fade in.
            dev.RunUntil(LabelsInited, kOpeningFrames);
            dev.Run(*ParseDevLine(fmt::format("wait {}", kSettleSeconds)));
            ++levels;
            const std::string name = OpenLevelName();
            checked.push_back(name);
            const auto controls = ControlsOnScreen(dev);
            CakeInView view;
            if (!controls) {
                problems.push_back(name + ": the palette strip is not on screen");
                continue;
            }
            std::vector<std::string> unshown;
            const auto labels = ShownLabels(controls->playArea, &unshown);
            shown += static_cast<int>(labels.size());
            std::string touches;
            int touched = 0;
            for (const auto& l : labels)
                if (TouchesALine(l))
                    touches += fmt::format("{} \"{}\" on {} ({:.1f} px, {:.1f} off)",
                                           touched++ ? "," : ":", l.number, l.part, l.box.height,
                                           l.lineGap);
            touching += touched;
            // The plate's, the table's and the scene's numbers at rest, beside the cake's.
            const std::string underCake = Heights(
                labels, ";", [](const ShownLabel& l) { return l.plateOrTable || l.backdrop; });
            near.push_back(fmt::format("{}: {} labels, {} touch an ink line{}{}", name,
                                       labels.size(), touched, touches, underCake));
            for (const auto& p :
                 LabelProblems(labels, unshown, controls->row, controls->hintButton))
                problems.push_back(name + ": " + p);
            // The same view must show the whole cake.
            if (!MeasureCakeInView(controls->playArea, view)) {
                problems.push_back(name + ": the cake is not on screen");
            } else {
                for (const auto& p : FramingProblems(view)) problems.push_back(name + ": " + p);
                framing.push_back(name + ": " + FramingFigures(view));
            }
            // What the hints' views show wrong that fails no level.
            std::vector<std::string> others;
            if (hintViews) {
                std::vector<std::string> heights;
                for (const auto& p :
                     HintViewProblems(dev, HintedEntries::SceneAndTable, &heights, &others))
                    problems.push_back(name + ": in the hint's view of " + p);
                for (const auto& h : heights) hinted.push_back(name + ": the hint shows " + h);
            }
            // The full view looks at the cake from low and farther: its numbers must not run
            // together there either.
            const DevAnswer full = dev.Run(*ParseDevLine("click FullViewButton"));
            dev.Run(*ParseDevLine(fmt::format("wait {}", kFullViewSeconds)));
            const auto fullControls = full.ok ? ControlsOnScreen(dev) : std::nullopt;
            if (!fullControls) {
                problems.push_back(name + ": the full view's controls are not on screen");
                continue;
            }
            for (const auto& p : TouchingLabels(ShownLabels(fullControls->playArea)))
                problems.push_back(name + ": in the full view, " + p);
            // Opened again, the hints on the cake's own parts one after another.
            if (everyHint) {
                if (!OpenAgain(dev, e, l)) {
                    problems.push_back(name + ": the level did not open again");
                    continue;
                }
                dev.Run(*ParseDevLine(fmt::format("wait {}", kSettleSeconds)));
                HintViewProblems(dev, HintedEntries::CakesOwn, nullptr, &others);
                // Their problems are listed and counted, but fail no level: much of the content
                // still places its numbers for the opening view alone.
                for (const auto& p : others)
                    hinting.push_back(name + ": in the hint's view of " + p);
            }
            // Opened again and tilted from its opening view as low as the player can, the plate
            // is seen nearly edge-on, and its numbers must still stand on its faces, clear of
            // their lines.
            if (!OpenAgain(dev, e, l)) {
                problems.push_back(name + ": the level did not open again");
                continue;
            }
            for (int drag = 0; drag < kLowestTiltDrags; ++drag)
                dev.Run(*ParseDevLine(kLowestTiltDrag));
            dev.Run(*ParseDevLine(fmt::format("wait {}", kLowestTiltSeconds)));
            if (const auto low = ControlsOnScreen(dev)) {
                const auto lowLabels = ShownLabels(low->playArea);
                for (const auto& p : LowestTiltProblems(lowLabels, false))
                    problems.push_back(name + ": at the lowest tilt, " + p);
                // The other numbers' problems there are listed and counted, but fail no level:
                // much of the content still places its numbers for the opening view alone.
                for (const auto& p : LowestTiltProblems(lowLabels))
                    if (std::find(problems.begin(), problems.end(),
                                  name + ": at the lowest tilt, " + p) == problems.end())
                        lowest.push_back(name + ": at the lowest tilt, " + p);
                const std::string heights =
                    Heights(lowLabels, ":", [](const ShownLabel& l) { return l.plate; });
                if (!heights.empty()) near.push_back(name + ": at the lowest tilt" + heights);
            }
        }
    return DevAnswer::Ok({{"levels", levels},
                          {"checked", checked},
                          {"shown", shown},
                          {"touching", touching},
                          {"problems", problems},
                          {"framing", framing},
                          {"lines", near},
                          {"hinted", hinted},
                          {"lowest", lowest},
                          {"hinting", hinting}});
}

}  // namespace

std::vector<ShownLabel> ShownLabels(const engine::Rect& playArea,
                                    std::vector<std::string>* unshown) {
    std::vector<ShownLabel> out;
    GameCamera* camera = GameCamera::instance();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    if (!OutlineNumberManager::Instance || !camera || !camera->camera || !physics) return out;
    const engine::Camera& eye = *camera->camera;
    std::optional<AllCollidersOn> colliders;
    std::optional<std::map<const OutlineObject*, float>> partsInView;
    std::vector<BehindRibbon> behindRibbons;
    for (const auto& ref : OutlineNumberManager::Instance->numbers()) {
        OutlineNumber* label = ref.get();
        // A label fading out for its fill is disabled: its part is colored.
        if (!label || !label->enabled() || label->text().empty() || !label->textMesh) continue;
        const OutlineObject* part = label->GetComponentInParent<OutlineObject>();
        if (!part) continue;
        const bool body = part->GetComponentInParent<CakeBase>() != nullptr;
        const bool scenePart = part->GetComponentInParent<CakeBackground>() != nullptr;
        ShownLabel shown;
        shown.part = PartName(part->node());
        shown.object = part;
        shown.number = label->text();
        shown.backdrop = scenePart;
        // A glaze is one whole part; a ring of rosettes is a topping of many small pieces.
        const bool tierPart =
            body || part->GetComponent<CakeTopping>() || part->GetComponentInParent<CakeRibbon>();
        const bool small =
            part->GetComponentInParent<CakeDecor>() || part->GetComponentInParent<CakeGarniture>();
        shown.leastHeight = LeastHeight(tierPart    ? LabelPart::Tier
                                        : small     ? LabelPart::Decoration
                                        : scenePart ? LabelPart::Backdrop
                                                    : LabelPart::PlateOrTable);
        // A label fading out has been judged hidden; one fading in, shown.
        const bool visible =
            label->node().activeInHierarchy() && label->inited() && label->visible();
        if (!colliders && (visible || unshown)) colliders.emplace(part->node().root());
        // A part of the scene the player sees a fair share of must show its number too, and so
        // must a ribbon whose band shows.
        const bool ribbon = part->GetComponentInParent<CakeRibbon>() != nullptr;
        shown.plate = part->GetComponentInParent<CakePlate>() != nullptr;
        const bool plateOrTable = shown.plate || part->GetComponentInParent<CakeTable>() != nullptr;
        shown.plateOrTable = plateOrTable;
        if ((scenePart || ribbon || plateOrTable) && unshown && !partsInView)
            partsInView = PartsInView(eye, *physics, playArea);
        const float seenShare = [&] {
            if (!partsInView) return 0.f;
            const auto at = partsInView->find(part);
            return at != partsInView->end() ? at->second : 0.f;
        }();
        const bool inSight = ((scenePart || plateOrTable) && seenShare >= kSceneShownShare) ||
                             (ribbon && seenShare >= kRibbonShownShare);
        // A decoration or garnish may hide round the back, but not behind a ribbon's bow or band
        // that stands in front of it.
        const bool askedWhy = (body || small || inSight) && unshown;
        if (!visible && !askedWhy) continue;
        if (visible && Measure(*label, *part, eye, *physics, playArea, shown)) {
            out.push_back(std::move(shown));
        } else if (askedWhy) {
            const Cover by = HiddenBy(*label, *part, eye, *physics);
            if (body || inSight)
                unshown->push_back(!by.name.empty() ? shown.part + " (behind " + by.name + ")"
                                   : scenePart      ? shown.part + " (its number out of view)"
                                                    : shown.part);
            else if (by.ribbon && HiddenBy(*label, *part, eye, *physics, true).name.empty())
                behindRibbons.push_back({label, part, shown.part, by.ribbon});
        }
    }
    if (!behindRibbons.empty())
        for (auto& name : BehindBows(behindRibbons, eye, *physics))
            unshown->push_back(std::move(name));
    if (!out.empty()) {
        const InkLines lines = DrawnLines();
        for (auto& l : out) l.lineGap = NearestLine(l.ink, lines, kLineReach);
    }
    return out;
}

float NearestLine(const std::vector<glm::ivec2>& ink, const InkLines& lines, int reach) {
    constexpr float kInks = 0.5f;
    float nearest = std::numeric_limits<float>::infinity();
    for (const glm::ivec2 p : ink)
        for (int y = std::max(0, p.y - reach); y <= std::min(lines.height - 1, p.y + reach); ++y)
            for (int x = std::max(0, p.x - reach); x <= std::min(lines.width - 1, p.x + reach); ++x)
                if (lines.cover[static_cast<std::size_t>(y) * lines.width + x] >= kInks)
                    nearest = std::min(nearest, glm::length(glm::vec2(x - p.x, y - p.y)));
    return nearest;
}

bool Spills(const ShownLabel& label) {
    return static_cast<float>(label.offPart) > kSpillShare * static_cast<float>(label.ink.size());
}

bool TouchesALine(const ShownLabel& label) {
    return label.lineGap < std::max(kLineClearance * label.box.height, 1.5f);
}

float LeastHeight(LabelPart part) {
    return part == LabelPart::PlateOrTable ? 0.f
           : part == LabelPart::Tier       ? kTierReadableHeight
                                           : kReadableHeight;
}

float ControlsRow(const std::vector<DevUiNode>& nodes, float screenHeight) {
    float row = screenHeight;
    for (const auto& n : nodes)
        if (n.path.ends_with("/BackButton") || n.path.ends_with("/CakeInfoButton") ||
            n.path.ends_with("/FullViewButton"))
            row = std::min(row, n.rect.y - kControlsRowMargin * n.rect.height);
    return row;
}

engine::Rect HintButtonArea(const std::vector<DevUiNode>& nodes) {
    std::optional<engine::Rect> area;
    for (const auto& n : nodes) {
        if (!n.path.ends_with("/HintButton") && n.path.find("/HintButton/") == std::string::npos)
            continue;
        if (!area) {
            area = n.rect;
            continue;
        }
        const float x = std::min(area->x, n.rect.x), y = std::min(area->y, n.rect.y);
        area = engine::Rect{x, y, std::max(area->xMax(), n.rect.xMax()) - x,
                            std::max(area->yMax(), n.rect.yMax()) - y};
    }
    return area.value_or(engine::Rect{});
}

std::vector<std::string> TouchingLabels(const std::vector<ShownLabel>& labels) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const float digit = std::max(labels[i].box.height, labels[j].box.height);
            const glm::vec2 gap =
                glm::max(glm::vec2(kReadingGap, kLineGap) * digit, glm::vec2(1.5f));
            if (InkWithin(labels[i], labels[j], gap))
                problems.push_back(fmt::format("\"{}\" on {} touches \"{}\" on {}",
                                               labels[i].number, labels[i].part, labels[j].number,
                                               labels[j].part));
        }
    return problems;
}

namespace {

std::string SpillProblem(const ShownLabel& l) {
    return fmt::format("\"{}\" spills outside {} ({}% of its ink)", l.number, l.part,
                       l.offPart * 100 / std::max<std::size_t>(1, l.ink.size()));
}

std::string TooSmallProblem(const ShownLabel& l, float least) {
    return fmt::format("\"{}\" on {} is {:.1f} px tall, under {}", l.number, l.part, l.box.height,
                       least);
}

}  // namespace

std::vector<std::string> LowestTiltProblems(const std::vector<ShownLabel>& labels,
                                            bool everyNumber) {
    std::vector<std::string> problems;
    if (everyNumber) problems = TouchingLabels(labels);
    for (const auto& l : labels) {
        if (!l.plate && !everyNumber) continue;
        // A plate's band seen edge-on is held to a tier's height: the plate is filled by one tap
        // anywhere, and its number is what tells the player which.
        const float least = l.plate ? kTierReadableHeight : l.leastHeight;
        if (TouchesALine(l))
            problems.push_back(
                fmt::format("\"{}\" on {} touches an ink line ({:.1f} px, {:.1f} off)", l.number,
                            l.part, l.box.height, l.lineGap));
        else if (Spills(l))
            problems.push_back(SpillProblem(l));
        else if (l.box.height < least)
            problems.push_back(TooSmallProblem(l, least));
    }
    return problems;
}

std::vector<std::string> LabelProblems(const std::vector<ShownLabel>& labels,
                                       const std::vector<std::string>& unshown, float controlsRow,
                                       const engine::Rect& hintButton) {
    std::vector<std::string> problems;
    for (const auto& part : unshown) problems.push_back(fmt::format("{} shows no number", part));
    for (auto& touch : TouchingLabels(labels)) problems.push_back(std::move(touch));
    for (const auto& l : labels)
        if (Spills(l)) problems.push_back(SpillProblem(l));
    for (const auto& l : labels)
        if (l.box.height < l.leastHeight) problems.push_back(TooSmallProblem(l, l.leastHeight));
    for (const auto& l : labels)
        if (l.backdrop && std::any_of(l.ink.begin(), l.ink.end(), [&](glm::ivec2 p) {
                return static_cast<float>(p.y) + 0.5f >= controlsRow;
            }))
            problems.push_back(
                fmt::format("\"{}\" on {} stands among the top buttons", l.number, l.part));
    for (const auto& l : labels)
        if (l.backdrop && std::any_of(l.ink.begin(), l.ink.end(), [&](glm::ivec2 p) {
                return hintButton.Contains(glm::vec2(p) + 0.5f);
            }))
            problems.push_back(
                fmt::format("\"{}\" on {} stands under the hint button", l.number, l.part));
    return problems;
}

void RegisterLabelCheckDevLine() {
    DevCommands::Register("labels", Labels);
}

namespace {

// The problems under `key` of a check's answer, each written to `report` when `print`; their
// levels go to `levels`, each once. How many there are.
std::size_t ListCounted(const nlohmann::json& answer, const char* key, bool print,
                        std::ostream& report, std::vector<std::string>& levels) {
    std::size_t count = 0;
    if (!answer.contains(key)) return count;
    for (const auto& p : answer[key]) {
        const std::string text = p.get<std::string>();
        if (print) report << text << '\n';
        ++count;
        const std::string level = text.substr(0, text.find(':'));
        if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
    return count;
}

}  // namespace

int CheckEveryLevelsLabels(std::ostream& report, const LabelCheckOptions& check,
                           std::vector<std::string>* failingLevels,
                           std::vector<std::string>* checkedLevels) {
    namespace fs = std::filesystem;
    const fs::path scratch =
        fs::temp_directory_path() / fmt::format("frostory-labels-{}", ::getpid());
    fs::create_directories(scratch);
    const fs::path script = scratch / "labels.script";
    // A player the ad network serves no banner from the start sees the layout unlifted, by the
    // game's own handling of an unfilled banner.
    std::ofstream(script) << (check.banner ? "" : "adfill off\n") << "onboard\nlabels all"
                          << (check.episode >= 0 ? fmt::format(" {}", check.episode) : "")
                          << (check.hintViews ? " hints" : "")
                          << (check.hintViews && check.everyHint ? " every" : "") << "\n";
    DevOptions options;
    options.headless = true;
    options.width = check.screen.x;
    options.height = check.screen.y;
    options.script = script.string();
    options.dataDir = (scratch / "data").string();
    options.cacheDir = (scratch / "cache").string();
    std::ostringstream answers;
    int code = 1;
    {
        DevGame game(options);
        GameSetup::Install(game.engine());
        RegisterShellDevLines();
        RegisterLevelsDevLines();
        RegisterColoringDevLines();
        RegisterLabelCheckDevLine();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        code = game.Run(answers, report);
        Profile::Reset();
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    std::istringstream lines(answers.str());
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    const auto answer = nlohmann::json::parse(last, nullptr, false);
    if (code != 0 || answer.is_discarded() || !answer.contains("problems")) return -1;
    std::vector<std::string> failing;
    for (const auto& p : answer["problems"]) {
        const std::string text = p.get<std::string>();
        report << text << '\n';
        const std::string level = text.substr(0, text.find(':'));
        if (std::find(failing.begin(), failing.end(), level) == failing.end())
            failing.push_back(level);
    }
    if (check.framingFigures && answer.contains("framing"))
        for (const auto& level : answer["framing"]) report << level.get<std::string>() << '\n';
    if (check.lineFigures && answer.contains("lines"))
        for (const auto& level : answer["lines"]) report << level.get<std::string>() << '\n';
    if (check.lineFigures && answer.contains("hinted"))
        for (const auto& level : answer["hinted"]) report << level.get<std::string>() << '\n';
    // The problems that fail no level: each is listed with --lines, and counted with its levels.
    std::vector<std::string> lowLevels, hintLevels;
    const std::size_t lowest = ListCounted(answer, "lowest", check.lineFigures, report, lowLevels);
    const std::size_t hinting =
        ListCounted(answer, "hinting", check.lineFigures, report, hintLevels);
    report << fmt::format(
        "{} of {} levels show labels that touch, spill, do not read, stand among the top buttons "
        "or under the hint button or are missing on a tier, on a ribbon or behind one, a cake cut "
        "by the screen, labels that touch in the full view or plate labels on an ink line, off "
        "their part or too small at the lowest tilt ({} labels shown, {} of them touching an ink "
        "line); at the lowest "
        "tilt, {} other numbers on {} levels touch a line or each other, spill or are too "
        "small{}\n",
        failing.size(), answer.value("levels", 0), answer.value("shown", 0),
        answer.value("touching", 0), lowest, lowLevels.size(),
        check.hintViews && check.everyHint
            ? fmt::format("; in the hints' views, {} other numbers on {} levels are cut, missing, "
                          "among the top buttons, off their part or touch another",
                          hinting, hintLevels.size())
            : std::string());
    if (failingLevels) *failingLevels = failing;
    if (checkedLevels && answer.contains("checked"))
        for (const auto& level : answer["checked"]) checkedLevels->push_back(level);
    return static_cast<int>(failing.size());
}

}  // namespace content
