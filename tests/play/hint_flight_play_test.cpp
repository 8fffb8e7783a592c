// The camera's flight to a hint and the number's fade after a fill, in the real game and by real
// input, sampled frame by frame: a hint on a decoration the cake hides turns the view to one
// that shows it in a quarter of a second, arriving 0.15 too far and then closing in; a correct
// tap fades the part's number out in a quarter of a second; a hint on the scene behind the cake
// ends on a view that shows the hinted part's number.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object.h"
#include "camera/game_camera.h"
#include "coloring/hc_part_fill.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/palette/hc_list_item.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/level_solver.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "hint_probe.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

// Runs `sample` once a frame, after the frame's tweens, routines and late updates.
class FrameSampler : public engine::Cloneable<FrameSampler> {
  public:
    std::function<void()> sample;
    void LateUpdate() override {
        if (sample) sample();
    }
};

using hintprobe::DecorHintTarget;
using hintprobe::Editor;

// Whether the game camera sees the hint's target: the first thing a ray from the camera to it
// meets belongs to its decoration.
bool Seen(engine::Node& target) {
    GameCamera* rig = GameCamera::instance();
    CakeDecor* decor = target.GetComponentInParent<CakeDecor>();
    if (!rig || !rig->camera || !decor) return false;
    const glm::vec3 from = rig->camera->transform().position();
    const glm::vec3 to = target.transform().position();
    const auto hits = engine::Engine::Get().physics().RaycastAll(engine::Ray{from, glm::normalize(to - from)});
    // Number labels take no part: they are drawn over everything.
    for (const auto& hit : hits) {
        const engine::Node& n = hit.node();
        if (n.GetComponentInParent<OutlineNumber>(true)) continue;
        return &n == &decor->node() || n.IsChildOf(decor->node());
    }
    return false;
}

// The node of the running sampler.
engine::Ref<engine::Node>& SamplerNode() {
    static engine::Ref<engine::Node> node;
    return node;
}

void RegisterLines(std::vector<Json>& samples) {
    // "entry N": a tap on entry N's card, the strip scrolled to it first.
    DevCommands::Register("entry", [](DevDriver& dev, const DevLine& line) {
        HCSilhouetteEditor* editor = Editor();
        HCUIManager* ui = HCUIManager::instance();
        if (!editor || !ui || !ui->decorsList) return DevAnswer::Fail("no level is open");
        LevelSolver solver(dev, *editor, *ui->decorsList);
        const int index = DevInteger(line.args.at(0), "an entry index");
        if (!solver.SelectEntry(index)) return DevAnswer::Fail("the entry cannot be selected");
        return DevAnswer::Ok({{"entry", index}});
    });
    // "tapnumber": a shown number on the cake picked, its entry's card tapped, then the number
    // itself, as a player taps what they read; answers with the number.
    DevCommands::Register("tapnumber", [](DevDriver& dev, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        HCUIManager* ui = HCUIManager::instance();
        GameCamera* rig = GameCamera::instance();
        engine::Camera* camera = rig ? rig->camera.get() : nullptr;
        if (!editor || !editor->cakeModel || !ui || !ui->decorsList || !camera) return DevAnswer::Fail("no level is open");
        for (OutlineNumber* label : editor->cakeModel->node().GetComponentsInChildren<OutlineNumber>(false)) {
            if (!label->enabled() || label->GetTextAlpha() < 1.f) continue;
            const auto& items = ui->decorsList->items();
            int entry = -1;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i] && items[i]->number() == label->colorNumber() && items[i]->count() > 0) entry = static_cast<int>(i);
            if (entry < 0) continue;
            const engine::Ref<OutlineNumber> shown(label);
            LevelSolver solver(dev, *editor, *ui->decorsList);
            if (!solver.SelectEntry(entry)) return DevAnswer::Fail("tapnumber: the entry cannot be selected");
            if (!shown || shown->GetTextAlpha() < 1.f) continue;
            const glm::vec3 screen = camera->WorldToScreenPoint(shown->transform().position());
            if (screen.z <= 0.f) continue;
            dev.Tap(dev.FromEngine({screen.x, screen.y}));
            return DevAnswer::Ok({{"number", label->colorNumber()}, {"entry", entry}});
        }
        return DevAnswer::Fail("tapnumber: no number is shown");
    });
    // "hide": drags the cake round, a twelfth of a turn at a time, until the camera no longer sees
    // what a hint on the selected entry shows; answers with the drags it took.
    DevCommands::Register("hide", [](DevDriver& dev, const DevLine&) {
        engine::Node* node = DecorHintTarget();
        if (!node) return DevAnswer::Fail("hide: the hint would show no whole decoration");
        const engine::Ref<engine::Node> target(*node);
        const glm::vec2 size = dev.target().screenSize();
        for (int drags = 0; drags < 24; ++drags) {
            if (!target) return DevAnswer::Fail("hide: the decoration went");
            if (!Seen(*target)) return DevAnswer::Ok({{"drags", drags}, {"decor", target->parent() ? target->parent()->name() : ""}});
            dev.Drag({size.x * 0.3f, size.y * 0.45f}, {size.x * 0.425f, size.y * 0.45f}, 0.25f);
            dev.RunUntil([] {
                GameCamera* rig = GameCamera::instance();
                return rig && std::abs(rig->angles.y - rig->destAngles.y) < 0.01f;
            }, 600);
        }
        GameCamera* rig = GameCamera::instance();
        return DevAnswer::Fail(fmt::format("hide: the decoration stays in view (yaw {}, at {} {} {})", rig ? rig->angles.y : 0.f,
                                           target ? target->transform().position().x : 0.f, target ? target->transform().position().y : 0.f,
                                           target ? target->transform().position().z : 0.f));
    });
    // "inview": whether the decoration the last hint showed lies wholly on screen, and how many
    // other decorations stand round it in the view (their middles on screen).
    DevCommands::Register("inview", [](DevDriver&, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        GameCamera* rig = GameCamera::instance();
        if (!editor || !editor->lastHintedObject || !editor->cakeModel || !rig || !rig->camera)
            return DevAnswer::Fail("inview: no hint was shown");
        const engine::Camera& eye = *rig->camera;
        const glm::vec2 screen(eye.pixelWidth(), eye.pixelHeight());
        const auto onScreen = [&](glm::vec3 world) {
            const glm::vec3 at = eye.WorldToScreenPoint(world);
            return at.z > 0.f && at.x >= 0.f && at.y >= 0.f && at.x <= screen.x && at.y <= screen.y;
        };
        CakeDecor* hinted = editor->lastHintedObject->GetComponentInParent<CakeDecor>();
        if (!hinted) return DevAnswer::Fail("inview: the hint showed no decoration");
        bool whole = true;
        for (engine::Collider* c : hinted->Colliders()) {
            const engine::Bounds b = c->bounds();
            for (int k = 0; k < 8; ++k)
                whole = whole &&
                        onScreen(b.center + b.extents * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1,
                                                                  k & 4 ? 1 : -1));
        }
        int neighbours = 0;
        for (CakeDecor* other :
             editor->cakeModel->node().GetComponentsInChildren<CakeDecor>(false)) {
            if (other == hinted || other->Colliders().empty()) continue;
            if (onScreen(other->Colliders().front()->bounds().center)) ++neighbours;
        }
        return DevAnswer::Ok(
            {{"whole", whole}, {"neighbours", neighbours}, {"decor", hinted->node().name()}});
    });
    // "sceneentry": a tap on the card of the scene behind the cake.
    DevCommands::Register("sceneentry", [](DevDriver& dev, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        HCUIManager* ui = HCUIManager::instance();
        if (!editor || !ui || !ui->decorsList) return DevAnswer::Fail("no level is open");
        LevelSolver solver(dev, *editor, *ui->decorsList);
        const int index = ui->decorsList->IndexOfBackground();
        if (!solver.SelectEntry(index))
            return DevAnswer::Fail("the scene's card cannot be selected");
        return DevAnswer::Ok({{"entry", index}, {"number", ui->decorsList->item(index)->number()}});
    });
    // "fillscene NAME...": fills the named parts of the scene behind the cake, as taps on them
    // would, so that a hint on the scene goes on to the next part.
    DevCommands::Register("fillscene", [](DevDriver&, const DevLine& line) {
        HCSilhouetteEditor* editor = Editor();
        HCUIManager* ui = HCUIManager::instance();
        CakeBackground* scene =
            editor && editor->cakeModel ? editor->cakeModel->cakeBackground.get() : nullptr;
        if (!scene || !ui || !ui->decorsList) return DevAnswer::Fail("fillscene: no scene");
        for (const std::string& name : line.args) {
            engine::Node* piece = nullptr;
            for (const auto& child : scene->children())
                if (child && child->node().name() == name) piece = &child->node();
            if (!piece) return DevAnswer::Fail("fillscene: no part " + name);
            if (!HCPartFill::FillPiece(*editor->cakeModel, ui->decorsList.get(), *scene, piece,
                                       {0.5f, 0.5f}))
                return DevAnswer::Fail("fillscene: " + name + " is not outlined");
        }
        return DevAnswer::Ok({{"filled", line.args.size()}});
    });
    // "numbersinview": the parts whose number reads as the selected card's and shows on the
    // screen between the top buttons and the palette strip, and the part the last hint showed.
    DevCommands::Register("numbersinview", [](DevDriver&, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        HCUIManager* ui = HCUIManager::instance();
        GameCamera* rig = GameCamera::instance();
        if (!editor || !editor->cakeModel || !ui || !ui->decorsList || !ui->backButton || !rig ||
            !rig->camera)
            return DevAnswer::Fail("no level is open");
        const HCListItem* card = ui->decorsList->SelectedItem();
        if (!card) return DevAnswer::Fail("numbersinview: no card is selected");
        const std::string number = std::to_string(card->number());
        const engine::Camera& eye = *rig->camera;
        const float height = static_cast<float>(eye.pixelHeight());
        const auto top = [&](const engine::Node& n) {
            return n.GetComponent<engine::RectTransform>()->screenRectTopLeft(height);
        };
        const float above = top(*ui->backButton).yMax(), below = top(ui->decorsList->node()).y;
        if (!OutlineNumberManager::Instance) return DevAnswer::Fail("numbersinview: no numbers");
        Json parts = Json::array();
        for (const auto& ref : OutlineNumberManager::Instance->numbers()) {
            OutlineNumber* label = ref.get();
            if (!label || !label->enabled() || label->text() != number ||
                label->GetTextAlpha() < 1.f)
                continue;
            const glm::vec3 at = eye.WorldToScreenPoint(label->transform().position());
            const float y = height - at.y;
            if (at.z <= 0.f || at.x < 0.f || at.x > eye.pixelWidth() || y < above || y > below)
                continue;
            if (const auto* part = label->GetComponentInParent<OutlineObject>())
                parts.push_back(part->node().name());
        }
        const OutlineObject* hinted =
            editor->lastHintedObject
                ? editor->lastHintedObject->GetComponentInParent<OutlineObject>()
                : nullptr;
        return DevAnswer::Ok({{"parts", parts}, {"hinted", hinted ? hinted->node().name() : ""}});
    });
    // "hintednumber": the screen box (pixels from the top left) of the number of the part the
    // last hint showed, and where the palette strip's top stands.
    DevCommands::Register("hintednumber", [](DevDriver&, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        HCUIManager* ui = HCUIManager::instance();
        GameCamera* rig = GameCamera::instance();
        const OutlineObject* part =
            editor && editor->lastHintedObject
                ? editor->lastHintedObject->GetComponentInParent<OutlineObject>()
                : nullptr;
        const OutlineNumber* label = part ? part->outlineNumber() : nullptr;
        if (!label || !label->textMesh || !ui || !ui->decorsList || !rig || !rig->camera)
            return DevAnswer::Fail("hintednumber: no hint showed a number");
        const engine::Camera& eye = *rig->camera;
        const float height = static_cast<float>(eye.pixelHeight());
        const engine::Bounds b = label->textMesh->bounds();
        glm::vec2 lo(1e9f), hi(-1e9f);
        bool ahead = true;
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 at = eye.WorldToScreenPoint(
                b.center + b.extents * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1));
            ahead = ahead && at.z > 0.f;
            lo = glm::min(lo, glm::vec2(at.x, height - at.y));
            hi = glm::max(hi, glm::vec2(at.x, height - at.y));
        }
        const float strip = ui->decorsList->node()
                                .GetComponent<engine::RectTransform>()
                                ->screenRectTopLeft(height)
                                .y;
        return DevAnswer::Ok({{"part", part->node().name()},
                              {"number", label->text()},
                              {"ahead", ahead},
                              {"box", {lo.x, lo.y, hi.x, hi.y}},
                              {"strip", strip},
                              {"width", eye.pixelWidth()}});
    });
    // "sample": starts taking one sample a frame of the camera and of every number label on the
    // cake; "samples" ends it and answers with them, timed in game seconds.
    DevCommands::Register("sample", [&samples](DevDriver&, const DevLine&) {
        samples.clear();
        auto& node = engine::Scenes().persistentScene().root().AddChild("FrameSampler");
        SamplerNode() = engine::Ref<engine::Node>(node);
        auto labels = std::make_shared<std::vector<engine::Ref<OutlineNumber>>>();
        if (HCSilhouetteEditor* editor = Editor(); editor && editor->cakeModel)
            for (OutlineNumber* n : editor->cakeModel->node().GetComponentsInChildren<OutlineNumber>(true))
                labels->push_back(engine::Ref<OutlineNumber>(n));
        node.AddComponent<FrameSampler>().sample = [&samples, labels] {
            Json s = {{"t", engine::Engine::Get().clock().time()}};
            if (GameCamera* rig = GameCamera::instance())
                s["camera"] = {{"yaw", rig->angles.y},  {"pitch", rig->angles.x},   {"distance", rig->distance},
                               {"destYaw", rig->destAngles.y}, {"destPitch", rig->destAngles.x},
                               {"destDistance", rig->destDistance}};
            // The labels taken off their part (a fill fades them out), by index, and those gone.
            Json fading = Json::object();
            for (std::size_t i = 0; i < labels->size(); ++i) {
                const auto& label = (*labels)[i];
                if (!label) fading[std::to_string(i)] = nullptr;
                else if (!label->enabled()) fading[std::to_string(i)] = label->GetTextAlpha();
            }
            s["labels"] = fading;
            Json all = Json::array();
            for (const auto& label : *labels) all.push_back(label ? label->GetTextAlpha() : -1.f);
            s["all"] = all;

            samples.push_back(std::move(s));
        };
        return DevAnswer::Ok({{"labels", labels->size()}});
    });
    DevCommands::Register("samples", [&samples](DevDriver&, const DevLine&) {
        if (SamplerNode()) engine::DestroyImmediate(*SamplerNode());
        Json out = {{"samples", samples}};
        if (HCSilhouetteEditor* editor = Editor())
            out["hint"] = {{"yaw", editor->lastHintAngles.y},
                           {"pitch", editor->lastHintAngles.x},
                           {"distance", editor->lastHintDist}};
        if (HCSilhouetteEditor* editor = Editor(); editor && editor->lastHintedObject && editor->cakeModel) {
            out["seen"] = Seen(*editor->lastHintedObject);
            // The yaw that faces the decoration straight on, from which the clear view was sought.
            const glm::vec3 c = editor->cakeModel->node().transform().InverseTransformPoint(
                editor->lastHintedObject->transform().position());
            out["facing"] = -90.f - glm::degrees(std::atan2(c.z, c.x));
        }
        return DevAnswer::Ok(out);
    });
}

PlayAnswers Play(const std::string& name, const std::string& script, std::vector<Json>& samples) {
    const auto dir = FreshGameFolder(name);
    RegisterLines(samples);
    int exitCode = 0;
    auto lines = PlayScript(dir, script, &exitCode, {}, {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    if (exitCode != 0)
        for (const auto& line : lines)
            if (!line["ok"]) ADD_FAILURE() << "a line failed: " << line;
    EXPECT_EQ(exitCode, 0);
    return lines;
}

}  // namespace

// The third level has marshmallows round its lower tier. One turned away behind the cake is shown by
// the hint: the view turns to one that shows it in a quarter of a second, arriving 0.15 beyond
// its distance, and then closes in to that distance.
TEST(HintFlight, AHintOnAHiddenDecorationTurnsToAClearViewArrivingTooFarAndClosesIn) {
    std::vector<Json> samples;
    const auto lines = Play("frostory-hint-flight",
                            kOnboard + "level 2 2\nwait 2\nentry 2\nwait 1\nhide\nsample\nclick HintButton\nwait 1.5\nsamples\nstate\n",
                            samples);
    const Json& flight = lines.To("samples");
    const Json& hint = flight["hint"];
    const auto& frames = flight["samples"];
    ASSERT_GT(frames.size(), 60u);
    RecordProperty("hint", hint.dump());
    // The frame in which the hint began: the first whose destination yaw moved.
    const float fromYaw = frames[0]["camera"]["destYaw"];
    std::size_t start = 0;
    while (start < frames.size() && std::abs(frames[start]["camera"]["destYaw"].get<float>() - fromYaw) < 1e-4f) ++start;
    ASSERT_LT(start, frames.size()) << "the hint turns the view: " << flight["hint"];
    const float t0 = frames[start - 1]["t"];
    std::string log;
    for (const auto& f : frames) {
        const auto& c = f["camera"];
        log += fmt::format("{:.3f} yaw {:.2f} dest {:.2f} distance {:.4f} dest {:.4f}\n", f["t"].get<float>() - t0,
                           c["yaw"].get<float>(), c["destYaw"].get<float>(), c["distance"].get<float>(),
                           c["destDistance"].get<float>());
    }
    RecordProperty("flight", log);
    // The view turned from straight on by a whole number of 6-degree steps, at most 90.
    const float offset = std::remainder(hint["yaw"].get<float>() - flight["facing"].get<float>(), 360.f);
    RecordProperty("offset", std::to_string(offset));
    EXPECT_LE(std::abs(offset), 90.f + 1e-3f);
    EXPECT_NEAR(std::remainder(offset, 6.f), 0.f, 1e-2f) << offset;
    // The destination turns over 0.25 s to the hint's view, backing off to 0.15 beyond its
    // distance, and then closes in to that distance.
    const float V = hint["distance"].get<float>() - 0.15f;
    std::size_t arrival = 0;
    for (std::size_t i = start; i < frames.size() && !arrival; ++i)
        if (std::abs(std::remainder(frames[i]["camera"]["destYaw"].get<float>() - hint["yaw"].get<float>(), 360.f)) < 1e-3f)
            arrival = i;
    ASSERT_GT(arrival, start) << log;
    EXPECT_NEAR(frames[arrival]["t"].get<float>() - t0, 0.25f, 1.5f / 60.f) << log;
    EXPECT_NEAR(frames[arrival - 1]["camera"]["destDistance"].get<float>(), V + 0.15f, 0.01f) << log;
    std::size_t closed = arrival;
    while (closed < frames.size() && std::abs(frames[closed]["camera"]["destDistance"].get<float>() - V) > 1e-4f) ++closed;
    EXPECT_LE(closed, arrival + 1) << log;
    // The camera follows and comes to rest on the view, where nothing hides the decoration.
    const auto& last = frames.back()["camera"];
    EXPECT_NEAR(std::remainder(last["yaw"].get<float>() - hint["yaw"].get<float>(), 360.f), 0.f, 0.5f) << log;
    EXPECT_NEAR(last["distance"].get<float>(), V, 0.01f) << log;
    EXPECT_TRUE(flight["seen"]) << log;
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
}

// A correct tap takes the part's number off it and fades it out in a quarter of a second,
// evenly, after which it is gone.
TEST(HintFlight, ACorrectTapFadesThePartsNumberOutInAQuarterOfASecond) {
    std::vector<Json> samples;
    const auto lines = Play("frostory-number-fade", kFirstLevel + "wait 4\nsample\ntapnumber\nwait 0.6\nsamples\nstate\n", samples);
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
    const auto& frames = lines.To("samples")["samples"];
    // The label the tap took: the first to leave its part.
    std::string label;
    std::size_t start = 0;
    for (; start < frames.size() && label.empty(); ++start)
        for (const auto& [key, value] : frames[start]["labels"].items()) label = key;
    ASSERT_FALSE(label.empty()) << "a tap takes a number off: " << lines.To("samples");
    // The fade's first step runs in the frame of the tap.
    --start;
    ASSERT_GT(start, 0u);
    const float t0 = frames[start - 1]["t"];
    std::string log;
    float gone = -1.f;
    for (std::size_t i = start; i < frames.size(); ++i) {
        const float t = frames[i]["t"].get<float>() - t0;
        const auto& value = frames[i]["labels"][label];
        log += fmt::format("{:.3f} {} {}\n", t, value.dump(), frames[i]["all"].dump());
        if (value.is_null()) {
            if (gone < 0.f) gone = t;
            continue;
        }
        // Linear from full: down by a quarter-second's share each frame.
        EXPECT_NEAR(value.get<float>(), std::max(0.f, 1.f - t / 0.25f), 0.02f) << log;
    }
    RecordProperty("fade", log);
    EXPECT_NEAR(gone, 0.25f, 2.5f / 60.f) << log;
}

// On the sixth winter cake a hint on the meringues flies close to the first one left, but keeps it
// whole on the screen with decorations round it.
TEST(HintFlight, AHintedMeringueStaysWholeInViewWithItsNeighbours) {
    // The palette entry of the cake's meringues, whichever it is: the hint on each entry in turn
    // until one shows a meringue.
    Json view, last;
    for (int entry = 0; entry < 12 && view.is_null(); ++entry) {
        std::vector<Json> samples;
        const auto lines = Play("frostory-hint-view",
                                kOnboard + "level 2 5\nwait 2\nentry " + std::to_string(entry) +
                                    "\nwait 1\nclick HintButton\nwait 1.5\ninview\nstate\n",
                                samples);
        EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
        last = lines.To("inview");
        if (last.value("decor", "") == "meringue") view = last;
    }
    ASSERT_FALSE(view.is_null()) << "no entry's hint shows a meringue; the last: " << last;
    RecordProperty("view", view.dump());
    EXPECT_TRUE(view["whole"]) << view;
    EXPECT_GE(view["neighbours"].get<int>(), 1) << view;
}

// The eighth party cake stands on a floor that reaches out in front of it, where the mint-striped
// wall's number lies: the hint on the scene looks low and near toward it, and its number stands
// whole on the screen, above the palette strip, not cut by the strip's top.
TEST(HintFlight, AHintOnTheWallShowsItsNumberWholeAboveTheStrip) {
    std::vector<Json> samples;
    const auto lines = Play("frostory-hint-whole",
                            kOnboard +
                                "level 5 7\nwait 3\nsceneentry\nwait 1\nclick HintButton\nwait "
                                "2\nhintednumber\nstate\n",
                            samples);
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
    const Json& seen = lines.To("hintednumber");
    ASSERT_TRUE(seen.value("ok", false)) << seen;
    RecordProperty("number", seen.dump());
    EXPECT_EQ(seen["part"], "Wall") << seen;
    const auto& box = seen["box"];
    EXPECT_TRUE(seen["ahead"]) << seen;
    EXPECT_GE(box[0].get<float>(), 0.f) << seen;
    EXPECT_GE(box[1].get<float>(), 0.f) << seen;
    EXPECT_LE(box[2].get<float>(), seen["width"].get<float>()) << seen;
    EXPECT_LE(box[3].get<float>(), seen["strip"].get<float>()) << seen;
}

// Every scene behind a cake, on one of its levels: a hint on the scene flies to its first part
// still to color, and once the camera rests that part's number reads on the screen, clear of
// the buttons and the strip; so for every part in turn, the ground and the floor included.
struct SceneHint {
    const char* scene;
    const char* level;               // "E N", from zero
    std::vector<std::string> parts;  // in the order the hint takes them
};

void PrintTo(const SceneHint& row, std::ostream* out) {
    *out << row.scene;
}

const SceneHint kSceneHints[] = {
    {"roll", "0 0", {"Paper", "Dots"}},
    {"roll_mint", "0 5", {"Paper", "Dots"}},
    {"roll_lilac", "0 1", {"Paper", "Dots"}},
    {"confetti", "5 2", {"Paper", "Dots"}},
    {"kitchen", "3 0", {"Wall", "Pattern", "Window"}},
    {"tearoom", "3 4", {"Wall", "Pattern", "Window"}},
    {"tearoom_sage", "3 2", {"Wall", "Pattern", "Window"}},
    {"stripes", "5 0", {"Wall", "Pattern", "Window"}},
    {"stripes_lemon", "5 1", {"Wall", "Pattern", "Window"}},
    {"stripes_mint", "0 4", {"Wall", "Pattern", "Window"}},
    {"flowerwall", "1 6", {"Wall", "Pattern", "Window"}},
    {"orchard", "1 0", {"Grass", "Hills", "Trees", "Trunks", "Sky"}},
    {"orchard_blossom", "1 1", {"Grass", "Hills", "Trees", "Trunks", "Sky"}},
    {"meadow_dusk", "1 4", {"Ground", "Far", "Trees", "Sky"}},
    {"snowfield", "2 0", {"Ground", "Far", "Trees", "Sky"}},
    {"snownight", "2 4", {"Ground", "Far", "Trees", "Sky"}},
    {"snowdawn", "2 1", {"Ground", "Far", "Trees", "Sky"}},
    {"snowdusk", "2 5", {"Ground", "Far", "Trees", "Sky"}},
    {"beach", "4 0", {"Ground", "Far", "Trees", "Sky"}},
    {"beach_sunset", "4 4", {"Ground", "Far", "Trees", "Sky"}},
    {"cove", "4 1", {"Ground", "Far", "Trees", "Sky"}},
    {"cove_evening", "4 7", {"Ground", "Far", "Trees", "Sky"}},
};

class SceneHintView : public testing::TestWithParam<SceneHint> {};

TEST_P(SceneHintView, AHintOnEachPartOfTheSceneShowsThatPartsNumber) {
    const SceneHint& row = GetParam();
    std::string script =
        kOnboard + "level " + row.level + "\nwait 3\nsceneentry\nwait 1\nnumbersinview\n";
    for (std::size_t k = 0; k < row.parts.size(); ++k) {
        if (k > 0) script += "fillscene " + row.parts[k - 1] + "\nsceneentry\nwait 0.5\n";
        script += "click HintButton\nwait 2\nnumbersinview\n";
    }
    script += "state\n";
    std::vector<Json> samples;
    const auto lines = Play("frostory-hint-scene", script, samples);
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
    // The numbers in view before the first hint, then after each.
    const auto views = lines.All("numbersinview");
    ASSERT_EQ(views.size(), row.parts.size() + 1) << lines.back();

    RecordProperty("views", Json(views).dump());
    const auto shows = [](const Json& answer, const std::string& part) {
        for (const auto& p : answer.value("parts", Json::array()))
            if (p == part) return true;
        return false;
    };
    for (std::size_t k = 0; k < row.parts.size(); ++k) {
        const Json& hinted = views[k + 1];
        EXPECT_EQ(hinted.value("hinted", ""), row.parts[k]) << row.scene << ": " << hinted;
        EXPECT_TRUE(shows(hinted, row.parts[k]))
            << row.scene << ": after a hint on " << row.parts[k] << ": " << hinted;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneHintView, testing::ValuesIn(kSceneHints),
                         [](const testing::TestParamInfo<SceneHint>& info) {
                             std::string name = info.param.scene;
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });
