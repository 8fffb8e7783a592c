#include "game/game_measures.h"

#include <malloc.h>
#include <time.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/profile.h"
#include "app/scene_components.h"
#include "app/scenes/scenes_fade.h"
#include "app/scenes/scenes_manager.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object.h"
#include "camera/game_camera.h"
#include "coloring/coloring_scene.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/palette/hc_list_item.h"
#include "dev/dev_driver.h"
#include "engine/assets/resources.h"
#include "engine/core/cpu_time.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/net/http_client.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/material_stats.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/scroll_rect.h"
#include "game/bare_gl_loop.h"
#include "game/game_session.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/info.h"
#include "levels/level_list.h"

namespace measures {
namespace {
using Json = nlohmann::json;
constexpr const char* kLobbyScene = ExitButton::kLobbyScene;

double WallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

HCSilhouetteEditor* Editor() {
    return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
}

HCDecorsList* Palette() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}

// Engine pixels (bottom left) of the colliders of parts still to color that face the camera.
std::vector<glm::vec2> Targets(HCSilhouetteEditor& editor) {
    std::vector<glm::vec2> out;
    GameCamera* camera = GameCamera::instance();
    if (!camera || !camera->camera || !editor.cakeModel) return out;
    engine::Node* roots[] = {&editor.cakeModel->node(), editor.platePivot.get(),
                             editor.environmentPivot.get()};
    for (engine::Node* root : roots) {
        if (!root) continue;
        for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
            const OutlineObject* part = c->node().GetComponentInParent<OutlineObject>();
            if (!part || !part->isOutline()) continue;
            const glm::vec3 v = camera->camera->WorldToViewportPoint(c->bounds().center);
            if (v.z <= 0.f || v.x < 0.f || v.x > 1.f || v.y < 0.f || v.y > 1.f) continue;
            out.push_back({v.x * engine::Screen::width(), v.y * engine::Screen::height()});
        }
    }
    return out;
}

// Tries every entry with pieces left on every target in view; true when one fill was made.
// `save` adds the frame's commit of the progress to the time of each fill made.
bool FillInView(GameSession& game, int until, std::vector<double>* fillMs = nullptr) {
    HCSilhouetteEditor* editor = Editor();
    HCDecorsList* list = Palette();
    bool any = false;
    for (int index = 0; editor && list && index < static_cast<int>(list->items().size()); ++index) {
        HCListItem* entry = list->item(index);
        if (!entry || entry->count() <= 0) continue;
        if (!entry->isSelected()) {
            list->SelectItem(index);
            game.dev().Step(1);  // the selection settles as it would between a player's taps
            if (!(editor = Editor()) || !(list = Palette())) return any;
        }
        for (glm::vec2 at : Targets(*editor)) {
            if (list->RemainingPieces() <= until) return true;
            const int before = list->RemainingPieces();
            const double start = WallMs();
            editor->TouchAt(at);
            game.engine().prefs().Commit();
            const double took = WallMs() - start;
            if (list->RemainingPieces() < before) {
                any = true;
                if (fillMs) fillMs->push_back(took);
                game.dev().Step(1);
                if (!(editor = Editor()) || !(list = Palette())) return any;
            }
        }
    }
    return any;
}

// Fills pieces by taps on the cake, turning it, until `until` remain or nothing more is reached.
void ColorDownTo(GameSession& game, int until, std::vector<double>* fillMs = nullptr) {
    for (int round = 0; round < 3; ++round) {
        const int atStart = Palette() ? Palette()->RemainingPieces() : 0;
        for (float yaw = 0.f; yaw < 360.f; yaw += 60.f) {
            if (GameCamera* camera = GameCamera::instance())
                camera->RotateTo({camera->destAngles.x, yaw, 0.f});
            game.dev().Step(30);
            FillInView(game, until, fillMs);
            game.dev().Step(2);
            if (Palette() && Editor()) {
                std::cerr << "colored down to " << Palette()->RemainingPieces() << " at yaw " << yaw
                          << ", " << Targets(*Editor()).size() << " parts to color in view";
                if (game.dev().probe())
                    for (const auto& w : game.dev().probe()->OpenWindows())
                        std::cerr << ", window " << w;
                std::cerr << '\n';
            }
            if (!Palette() || Palette()->RemainingPieces() <= until) return;
        }
        if (Palette()->RemainingPieces() == atStart) return;  // a whole turn reached nothing more
    }
}

// Turns the cake by `degrees` of yaw this frame. The camera's RotateTo takes the pitch alone, so
// the angles are set as a drag would leave them.
void Turn(float degrees) {
    if (GameCamera* camera = GameCamera::instance())
        camera->SetAngles({camera->destAngles.x, camera->destAngles.y + degrees, 0.f});
}

std::vector<BareGlLoop::Draw> DrawsOnScreen() {
    std::vector<BareGlLoop::Draw> out;
    for (engine::Scene* scene : engine::Scenes().scenes())
        for (engine::Node* root : scene->roots())
            for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>())
                if (r->isActiveAndEnabled() && r->mesh())
                    out.push_back({r->mesh(), r->node().transform().localToWorld()});
    return out;
}

int CountParts() {
    HCSilhouetteEditor* editor = Editor();
    if (!editor || !editor->cakeModel) return 0;
    return static_cast<int>(
        editor->cakeModel->node().GetComponentsInChildren<OutlineObject>().size());
}

// Orbiting frames: the whole frame on the wall clock (picture finished), the main thread's CPU
// time in the renderer (a render of the same state again, finished), and the part of the frame's
// render that prepared its draws rather than issued them.
// Also the materials made a frame and the batch keys worked out again (materials changed and
// drawn), on average: a steady frame makes none of either.
// What the last frame drew, every pass and camera of it, is kept beside them.
struct Orbit {
    double frameMs, renderCpuMs, preparationMs, materialsMade, batchKeysMade;
    engine::RenderStats drawn;
    // The UI's work, summed over the frames: its layers drawn afresh, its quad draws, the
    // canvases drawn straight onto the frame.
    engine::UiRenderStats ui;
};
Orbit OrbitFrames(GameSession& game, int frames) {
    std::vector<double> wall, render, preparation;
    engine::UiRenderStats ui;
    engine::RenderStats drawn;
    engine::Renderer& renderer = game.engine().renderer();
    const std::uint64_t made = engine::Material::madeCount(),
                        keys = engine::MaterialBatchKeysMade();
    for (int i = 0; i < frames; ++i) {
        Turn(3.f);
        const double w0 = WallMs();
        game.dev().Step(1);
        game.Finish();
        const double w1 = WallMs();
        // The timed frame's own figures: the render again below keeps the shadow map, as
        // nothing has moved since.
        drawn = renderer.stats();
        const double c1 = engine::ThreadCpuMs();
        preparation.push_back(drawn.preparationCpuMs);
        renderer.Render();
        game.Finish();
        wall.push_back(w1 - w0);
        render.push_back(engine::ThreadCpuMs() - c1);
        ui += game.engine().ui().renderStats();
    }
    return {Median(wall),
            Median(render),
            Median(preparation),
            static_cast<double>(engine::Material::madeCount() - made) / frames,
            static_cast<double>(engine::MaterialBatchKeysMade() - keys) / frames,
            drawn,
            ui};
}

// The game's own CPU time a frame while orbiting: the main thread's, in frames that run every
// step, the renderer's preparation of its draws (gathering, culling, ordering) included, and
// rasterise nothing. Taking a re-render off a drawn frame instead leaves the difference of two
// figures some twenty times its size, so the driver's noise outweighs the game.
double GameCpuFrames(GameSession& game, int frames) {
    std::vector<double> cpu;
    engine::Engine& engine = game.engine();
    const bool drawing = engine.drawing();
    engine.SetDrawing(false);
    for (int i = 0; i < frames; ++i) {
        Turn(3.f);
        const double c0 = engine::ThreadCpuMs();
        game.dev().Step(1);
        cpu.push_back(engine::ThreadCpuMs() - c0);
    }
    engine.SetDrawing(drawing);
    return Median(cpu);
}

double BareFrames(int frames, long* triangles = nullptr,
                  BareGlLoop::Shading shading = BareGlLoop::Shading::Flat) {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !camera->camera) throw std::runtime_error("the level has no camera");
    const glm::mat4 viewProjection =
        camera->camera->projectionMatrix() * camera->camera->worldToCameraMatrix();
    const glm::vec3 eye = camera->camera->transform().position();
    BareGlLoop bare(DrawsOnScreen(), GameSession::kWidth, GameSession::kHeight, shading);
    if (triangles) *triangles = bare.triangles();
    std::vector<double> wall;
    for (int i = 0; i < frames; ++i) {
        const double w0 = WallMs();
        bare.Frame(viewProjection, eye);
        wall.push_back(WallMs() - w0);
    }
    return Median(wall);
}

// The bare loop's CPU time a frame, on this thread, over `frames` frames after its first few.
double BareCpuFrames(int frames) {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !camera->camera) throw std::runtime_error("the level has no camera");
    const glm::mat4 viewProjection =
        camera->camera->projectionMatrix() * camera->camera->worldToCameraMatrix();
    const glm::vec3 eye = camera->camera->transform().position();
    BareGlLoop bare(DrawsOnScreen(), GameSession::kWidth, GameSession::kHeight);
    for (int i = 0; i < 3; ++i) bare.Frame(viewProjection, eye);  // the rasteriser's programs
    const double start = engine::ThreadCpuMs();
    for (int i = 0; i < frames; ++i) bare.Frame(viewProjection, eye);
    return (engine::ThreadCpuMs() - start) / frames;
}

// Monotonic milliseconds, comparable across processes.
double MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The scene is loaded and the cover starts to go: what a player waits for, its fades aside.
bool Uncovering(const char* scene) {
    if (ScenesManager::currentScene != scene) return false;
    ScenesManager* manager = ScenesManager::existing();
    if (!manager || !manager->fade) return false;
    const ScenesFade& fade = *manager->fade;
    return !fade.shown() || fade.alphaFactor < 1.f || fade.colorFactor < 1.f;
}

bool LevelReady() {
    HCSilhouetteEditor* e = Editor();
    HCDecorsList* list = Palette();
    return e && e->isLoaded && list && !list->items().empty();
}

void RunUntil(GameSession& game, const std::function<bool()>& done, double seconds,
              const char* what) {
    const double end = WallMs() + seconds * 1e3;
    while (!done()) {
        if (WallMs() > end) throw std::runtime_error(std::string("gave up waiting for ") + what);
        game.engine().RunFrame();
    }
}

// Where the lobby's list stands in its scroll view.
glm::vec2 ListPosition() {
    const LevelList* list = LevelList::instance();
    if (!list || !list->windowScrollRect || !list->windowScrollRect->content())
        return glm::vec2(0.f);
    return list->windowScrollRect->content()->anchoredPosition();
}

// Nodes and components in every loaded scene: what a level leaves behind shows as a count
// that grows from one level to the next.
std::pair<long, long> LiveObjects() {
    long nodes = 0, components = 0;
    auto count = [&](auto& self, const engine::Node& n) -> void {
        ++nodes;
        components += static_cast<long>(n.components().size());
        for (const auto& child : n.children()) self(self, *child);
    };
    for (engine::Scene* scene : engine::Scenes().scenes())
        for (engine::Node* root : scene->roots()) count(count, *root);
    return {nodes, components};
}

double ResidentMb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024.;
    return 0.;
}

// The lobby listing the shipped catalogue or, with `episodes`, one of that many episodes: the
// shipped ones repeated under new ids until the lobby lists the count asked (some of the file's
// episodes are not out yet, and their copies are not either).
std::unique_ptr<GameSession> LobbyWith(int episodes) {
    auto copies = std::make_shared<int>(episodes);
    if (episodes > 0) {
        Info::SetResourceReader([copies](std::string_view path) -> std::optional<engine::JsonNode> {
            if (path != Info::kLevelsResource) return engine::Resources().LoadJson(path);
            const auto text = engine::Resources().LoadText(path);
            if (!text) return std::nullopt;
            nlohmann::ordered_json root = nlohmann::ordered_json::parse(*text);
            const auto shipped = root["episodes"];
            auto& list = root["episodes"];
            for (int i = static_cast<int>(list.size()); i < *copies; ++i) {
                auto copy = shipped[static_cast<std::size_t>(i) % shipped.size()];
                copy["id"] = copy["id"].get<std::string>() + "_" + std::to_string(i);
                list.push_back(copy);
            }
            return engine::JsonNode::Parse(root.dump());
        });
    }
    auto game = std::make_unique<GameSession>();
    for (int tries = 0; episodes > 0 && tries < 4; ++tries) {
        Info::Reset();
        const int listed = static_cast<int>(Info::episodes().size());
        if (listed >= episodes || listed == 0) break;
        *copies = *copies * episodes / listed + 1;
    }
    Info::Reset();
    game->Onboard();
    game->Line("wait 3");
    return game;
}

// Four drags up and down the lobby's list, each followed by its coast: every frame's wall time.
std::vector<double> ScrollFrames(GameSession& game) {
    std::vector<double> frameMs;
    DevDriver& dev = game.dev();
    const float x = GameSession::kWidth * 0.5f;
    bool moved = false;
    for (int pass = 0; pass < 4; ++pass) {
        const bool up = pass % 2 == 0;
        const float from = up ? 800.f : 250.f, to = up ? 250.f : 800.f;
        const glm::vec2 before = ListPosition();
        dev.Touch(0, engine::InputEvent::Kind::TouchDown, {x, from});
        for (int i = 1; i <= 30; ++i) {
            const double w0 = WallMs();
            dev.Touch(0, engine::InputEvent::Kind::TouchMove,
                      {x, from + (to - from) * static_cast<float>(i) / 30.f});
            game.Finish();
            frameMs.push_back(WallMs() - w0);
        }
        dev.Touch(0, engine::InputEvent::Kind::TouchUp, {x, to});
        moved = moved || glm::distance(before, ListPosition()) > 1.f;
        for (int i = 0; i < 30; ++i) {  // the list coasting
            const double w0 = WallMs();
            dev.Step(1);
            game.Finish();
            frameMs.push_back(WallMs() - w0);
        }
    }
    if (!moved) throw std::runtime_error("the lobby list did not follow the drag");
    return frameMs;
}

// The largest level colored down to half its pieces, its fills timed into `fillMs`.
// `drawn`: the frames on the way are drawn, as a player's are.
std::unique_ptr<GameSession> HalfColoredLargestLevel(Json& out, std::vector<double>* fillMs,
                                                     bool drawn = true) {
    auto game = std::make_unique<GameSession>();
    game->engine().SetDrawing(drawn);
    game->Onboard();
    const int pieces = game->OpenLargestLevel();
    out["pieces"] = pieces;
    ColorDownTo(*game, pieces / 2, fillMs);
    out["remaining"] = Palette() ? Palette()->RemainingPieces() : -1;
    out["parts"] = CountParts();
    game->dev().Step(60);  // the fills' effects settle
    return game;
}

// The number labels in the scene: how many there are, how many take part in the frame (their
// node active, they enabled), how many started and how many show.
Json Labels() {
    int labels = 0, active = 0, started = 0, shown = 0;
    if (OutlineNumberManager* manager = OutlineNumberManager::Instance)
        for (const auto& label : manager->numbers()) {
            if (!label) continue;
            ++labels;
            active += label->isActiveAndEnabled() ? 1 : 0;
            started += label->inited() ? 1 : 0;
            shown += label->visible() ? 1 : 0;
        }
    return {{"labels", labels}, {"active", active}, {"started", started}, {"shown", shown}};
}

// The cake twice more, stacked on top of itself as one cake three times as tall, in view as the
// level's camera frames a cake: a scene of about 1,000 parts, every copy with the game's own
// components running and its labels working as the original's do. The parts there are then.
int CopyCakeTwice(GameSession& game) {
    HCSilhouetteEditor* editor = Editor();
    if (!editor || !editor->cakeModel) return 0;
    engine::Node& cake = editor->cakeModel->node();
    engine::Bounds box;
    bool any = false;
    for (const engine::MeshRenderer* r : cake.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds b = r->bounds();
        if (any) {
            box.Encapsulate(b);
        } else {
            box = b;
            any = true;
        }
    }
    const float height = any ? box.size().y : 0.f;
    if (!(height > 0.f)) throw std::runtime_error("the cake has no height to stack copies by");
    const std::vector<OutlineObject*> parts = cake.GetComponentsInChildren<OutlineObject>(true);
    // The original's labels stay out of the copies, which make labels of their own as the
    // original's parts did: a label copied along would be driven by nothing. They are set aside
    // while the copies are made, so that no copied part counts them among its own.
    std::vector<engine::Node*> aside;
    for (OutlineNumber* label : cake.GetComponentsInChildren<OutlineNumber>(true))
        if (label->node().activeSelf()) aside.push_back(&label->node());
    for (engine::Node* label : aside) label->SetActive(false);
    std::vector<engine::Node*> copies;
    for (int i = 1; i <= 2; ++i) {
        engine::Node& copy = engine::Instantiate(cake, cake.parent(), true);
        copy.transform().SetPosition(cake.transform().position() +
                                     glm::vec3(0.f, height * static_cast<float>(i), 0.f));
        for (OutlineNumber* label : copy.GetComponentsInChildren<OutlineNumber>(true))
            engine::DestroyImmediate(label->node());
        copies.push_back(&copy);
    }
    for (engine::Node* label : aside) label->SetActive(true);
    game.dev().Step(1);  // the copies' parts start, every one of them uncolored
    // Each copy colored as far as the original: the parts colored there are colored here too,
    // before they make their labels.
    for (engine::Node* copy : copies) {
        const std::vector<OutlineObject*> same = copy->GetComponentsInChildren<OutlineObject>(true);
        if (same.size() != parts.size()) throw std::runtime_error("a copy of the cake differs");
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (!parts[i]->HasChildren() && !parts[i]->isOutline() && same[i]->isOutline())
                same[i]->HideOutline();
    }
    // The camera frames the three, as it frames a level's cake: from three times as far, on the
    // middle one.
    if (GameCamera* camera = GameCamera::instance()) {
        camera->destPosition.y += height;
        camera->maxDistance *= 3.f;
        camera->SetCakeDistance(camera->distance * 3.f);
    }
    const auto labels = [] {
        return OutlineNumberManager::Instance ? OutlineNumberManager::Instance->numbers().size()
                                              : std::size_t{0};
    };
    const std::size_t before = labels();
    game.dev().Step(10);  // the copies' parts make their labels
    if (labels() <= before) throw std::runtime_error("the copied cakes made no number labels");
    // A level's labels start at the end of the camera's opening move, long over by now.
    OutlineNumberManager::OnStartComplete.Invoke();
    game.dev().Step(10);
    return static_cast<int>(
        cake.parent() ? cake.parent()->GetComponentsInChildren<OutlineObject>().size() : 0);
}

}  // namespace

Json Level() {
    Json out;
    // Every fill on the way down is timed with its save.
    std::vector<double> fillMs;
    const auto session = HalfColoredLargestLevel(out, &fillMs);
    GameSession& game = *session;

    // The game and the bare loop in turns, so both see the same load on the machine.
    constexpr int kFrames = 40;
    std::vector<double> gameMs, bareMs, cpuMs, renderMs, preparationMs, materials, keys;
    engine::RenderStats stats;
    engine::UiRenderStats uiDrawn;
    for (int round = 0; round < 3; ++round) {
        const Orbit o = OrbitFrames(game, kFrames);
        stats = o.drawn;
        uiDrawn += o.ui;
        materials.push_back(o.materialsMade);
        keys.push_back(o.batchKeysMade);
        gameMs.push_back(o.frameMs);
        cpuMs.push_back(GameCpuFrames(game, kFrames));
        renderMs.push_back(o.renderCpuMs);
        preparationMs.push_back(o.preparationMs);
        bareMs.push_back(BareFrames(kFrames));
    }
    // What the two draw: the game's every pass and camera against each mesh once.
    out["game_triangles"] = stats.triangles;
    out["game_draw_calls"] = stats.drawCalls;
    out["game_draws_with_ink_beside"] = stats.besideDraws;
    // The UI over the turning cake: how much of it is drawn again, a frame.
    out["ui_layers_drawn_a_frame"] = static_cast<double>(uiDrawn.layersDrawn) / (3 * kFrames);
    out["ui_quad_draws_a_frame"] = static_cast<double>(uiDrawn.quadDraws) / (3 * kFrames);
    out["ui_canvases_straight_a_frame"] = static_cast<double>(uiDrawn.canvasesStraight) / (3 * kFrames);
    out["ui_layers_composited_a_frame"] = static_cast<double>(uiDrawn.layersComposited) / (3 * kFrames);
    out["game_cameras"] = stats.cameras;
    long bareTriangles = 0;
    BareFrames(1, &bareTriangles);
    out["bare_triangles"] = bareTriangles;
    out["orbit_frame_ms"] = Median(gameMs);
    out["bare_frame_ms"] = Median(bareMs);
    // Each round's game and bare frames were taken side by side: their ratios show the spread.
    for (std::size_t i = 0; i < gameMs.size(); ++i)
        out["orbit_ratios"].push_back(bareMs[i] > 0. ? gameMs[i] / bareMs[i] : -1.);
    out["game_cpu_ms"] = Median(cpuMs);
    out["game_cpu_rounds_ms"] = cpuMs;
    out["render_cpu_ms"] = Median(renderMs);
    out["draw_preparation_ms"] = Median(preparationMs);
    out["materials_made_a_frame"] = Median(materials);
    out["batch_keys_made_a_frame"] = Median(keys);
    out["labels"] = Labels();

    // A tap where no part is: the sky above the cake.
    std::vector<double> missMs;
    HCSilhouetteEditor* editor = Editor();
    const glm::vec2 sky{GameSession::kWidth * 0.5f, GameSession::kHeight * 0.97f};
    int filledBySky = 0;
    if (!editor || !editor->isLoaded || editor->isCompleted || editor->isTouchLocked)
        throw std::runtime_error(
            "the level does not take taps, so a missed tap would test nothing");
    for (int i = 0; i < 30 && editor; ++i) {
        const double start = WallMs();
        filledBySky += editor->TouchAt(sky) ? 1 : 0;
        missMs.push_back(WallMs() - start);
    }
    if (filledBySky > 0) throw std::runtime_error("a tap on the sky above the cake filled a piece");
    out["missed_tap_ms"] = Median(missMs);
    if (fillMs.empty()) throw std::runtime_error("no tap on the cake filled a piece");
    out["fills_timed"] = fillMs.size();
    out["fill_and_save_ms"] = Median(fillMs);
    game.dev().Step(30);

    // The peak of play; the copies below make a scene no level has, for the CPU figure only.
    out["peak_mb"] = ResidentMb("VmHWM:");

    // The bare loop with the game's lit shader, in turns with the flat one: after the peak is
    // read, so that what it uploads is not counted as the game's.
    std::vector<double> litMs, flatMs;
    for (int round = 0; round < 3; ++round) {
        flatMs.push_back(BareFrames(kFrames));
        litMs.push_back(BareFrames(kFrames, nullptr, BareGlLoop::Shading::Lit));
    }
    out["bare_lit_frame_ms"] = Median(litMs);
    out["bare_beside_lit_frame_ms"] = Median(flatMs);

    // A scene no level has, for the CPU figure only.
    if (const int parts = CopyCakeTwice(game); parts > 0) {
        out["parts_large"] = parts;
        std::vector<double> largeCpu, largePreparation, largeMaterials, largeKeys;
        for (int round = 0; round < 3; ++round) {
            const Orbit o = OrbitFrames(game, kFrames);
            largeCpu.push_back(GameCpuFrames(game, kFrames));
            largePreparation.push_back(o.preparationMs);
            largeMaterials.push_back(o.materialsMade);
            largeKeys.push_back(o.batchKeysMade);
        }
        out["materials_made_a_frame_large"] = Median(largeMaterials);
        out["batch_keys_made_a_frame_large"] = Median(largeKeys);
        out["game_cpu_large_ms"] = Median(largeCpu);
        out["game_cpu_large_rounds_ms"] = largeCpu;
        out["labels_large"] = Labels();
        out["draw_preparation_large_ms"] = Median(largePreparation);
    }
    return out;
}

Json Prepare() {
    GameSession game;
    game.Onboard();
    game.OpenLevel(0, 0);
    game.Line("step 30");
    return {{"prepared", true}};
}

namespace {
// A returning player's start to the lobby and the first level opened from the cache, as
// Start() takes them. `profiled`: a profiler's figures are dumped at the lobby and at the level
// (callgrind's, when run under it with its collection on from the start).
Json StartAndOpen(bool profiled) {
    Json out;
    // The first cover's show is a fade like any other, though it runs from opaque to opaque: its
    // time is set aside. It is timed from the end of the frame that started it, so never more
    // than it took is taken off. (Declared before the game, which may call back until it goes.)
    double showSeenAt = -1., showDoneAt = -1.;
    bool listening = false;
    GameSession game(false);
    int frames = 0;
    RunUntil(
        game,
        [&] {
            ++frames;
            ScenesManager* manager = ScenesManager::existing();
            if (manager && manager->fade) {
                if (!listening) {
                    listening = true;
                    manager->fade->OnShowComplete.Add([&] {
                        if (showDoneAt < 0.) showDoneAt = MonotonicMs();
                    });
                }
                if (showSeenAt < 0. && manager->fade->shown()) showSeenAt = MonotonicMs();
            }
            return Uncovering(kLobbyScene);
        },
        profiled ? 600 : 60, "the lobby");
    out["lobby_at_monotonic_ms"] = MonotonicMs();
    out["first_show_s"] =
        showSeenAt >= 0. && showDoneAt >= showSeenAt ? (showDoneAt - showSeenAt) / 1e3 : 0.;
    out["frames_to_lobby"] = frames;
    if (profiled) {
        CALLGRIND_DUMP_STATS_AT("start to lobby");
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    RunUntil(
        game,
        [] { return ScenesManager::currentScene == kLobbyScene && !ScenesManager::isFadeShown; },
        profiled ? 300 : 30, "the lobby's uncovering");
    for (int i = 0; i < 30; ++i) game.engine().RunFrame();

    const auto data = Profile::gameData();
    if (!data || !data->GetLevel(0, 0)) throw std::runtime_error("no first level");
    if (profiled) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
    }
    const double start = WallMs();
    data->SetCurrentLevel(0, 0);
    HCSilhouetteEditor::SetRegularMode();
    ScenesManager::LoadScene(kColoringScene);
    frames = 0;
    RunUntil(
        game,
        [&] {
            ++frames;
            return LevelReady() && Uncovering(kColoringScene);
        },
        profiled ? 600 : 60, "the level");
    out["open_level_s"] = (WallMs() - start) / 1e3 - ScenesFade::kShowSeconds;
    out["frames_to_level"] = frames;
    if (profiled) {
        CALLGRIND_DUMP_STATS_AT("opening a cached level");
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    return out;
}
}  // namespace

Json Start() {
    return StartAndOpen(false);
}

Json Scroll(int episodes) {
    const auto game = LobbyWith(episodes);
    Json out;
    out["episodes"] = Info::episodes().size();
    out["scroll_frame_ms"] = Median(ScrollFrames(*game));
    return out;
}

Json Profiled(const std::string& what) {
    Json out;
    std::unique_ptr<GameSession> game;
    const bool drawn = what == "orbit-drawn" || what == "orbit-large-drawn";
    const bool large = what == "orbit-large" || what == "orbit-large-drawn";
    const bool orbit = what == "orbit" || large || drawn;
    if (orbit) {
        game = HalfColoredLargestLevel(out, nullptr, false);
        if (large) out["parts_large"] = CopyCakeTwice(*game);
        out["labels"] = Labels();
    } else if (what == "scroll" || what == "scroll-500") {
        game = LobbyWith(what == "scroll" ? 0 : 500);
        game->engine().SetDrawing(false);
        out["episodes"] = Info::episodes().size();
    } else if (what == "start") {
        return StartAndOpen(true);
    } else if (what.rfind("held-", 0) == 0) {
        return Memory(std::stoi(what.substr(5)), std::stoi(what.substr(5)));
    } else {
        throw std::runtime_error("nothing to profile is called " + what);
    }
    // The game's own work, not the software rasteriser's: frames are not drawn, but for
    // "orbit-drawn", which is the whole frame (with LP_NUM_THREADS=0 the rasteriser's too).
    game->engine().SetDrawing(drawn);
    // The rasteriser builds its programs in the first frames it draws: those frames are not
    // the ones a player turns the cake in.
    for (int i = 0; drawn && i < 3; ++i) {
        Turn(3.f);
        game->dev().Step(1);
        game->Finish();
    }
    CALLGRIND_START_INSTRUMENTATION;
    if (orbit) {
        // FROSTORY_PROFILE_FRAMES lengthens the run for a sampling profiler.
        const char* asked = std::getenv("FROSTORY_PROFILE_FRAMES");
        const int frames = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 20;
        const std::uint64_t made = engine::Material::madeCount(),
                            keys = engine::MaterialBatchKeysMade();
        const double cpu0 = engine::ThreadCpuMs(), wall0 = WallMs();
        for (int i = 0; i < frames; ++i) {
            Turn(3.f);
            game->dev().Step(1);
            game->Finish();
        }
        out["frames"] = frames;
        out["materials_made"] = engine::Material::madeCount() - made;
        out["batch_keys_made"] = engine::MaterialBatchKeysMade() - keys;
        // A busy machine stretches the wall clock; with LP_NUM_THREADS=0 the rasteriser works on
        // this thread, so its CPU time is the whole frame's work, the bare loop's beside it.
        out["cpu_ms_a_frame"] = (engine::ThreadCpuMs() - cpu0) / frames;
        out["wall_ms_a_frame"] = (WallMs() - wall0) / frames;
    } else {
        out["frames"] = ScrollFrames(*game).size();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    if (drawn && !large) out["bare_cpu_ms_a_frame"] = BareCpuFrames(out["frames"].get<int>());
    return out;
}

Json Memory(int exitAfter, int levelCount) {
    GameSession game;
    game.Onboard();
    const auto data = Profile::gameData();
    if (!data) throw std::runtime_error("no progress");
    std::vector<std::pair<int, int>> levels;
    for (int e = 0; e < static_cast<int>(data->episodes().size()); ++e)
        for (int l = 0; l < data->episodes()[static_cast<std::size_t>(e)]->Length(); ++l)
            levels.push_back({e, l});
    if (levels.empty()) throw std::runtime_error("no levels");
    // Levels differ in size, so the 50th opened is the 5th again, after 45 different ones: what
    // it holds beyond the first time is what the game kept of the others. Every 45 levels on, the
    // 5th comes round again (the 95th, ...): a cache that is bounded holds as much there as at
    // the 50th.
    constexpr int kFirst = 5, kLast = 50, kCycle = kLast - kFirst;
    const int last = std::max(levelCount, kLast);
    const std::size_t cycle = std::min<std::size_t>(levels.size(), kCycle);
    Json out;
    out["distinct_levels"] = cycle;
    out["levels"] = last;
    for (int i = 1; i <= last; ++i) {
        const auto [e, l] = levels[static_cast<std::size_t>(i - 1) % cycle];
        game.OpenLevel(e, l);
        // The level as it is played: its opening camera move over, then a moment of play.
        for (int frames = 0; frames < 600; ++frames) {
            const GameCamera* camera = GameCamera::instance();
            if (camera && camera->isInteractive) break;
            game.dev().Step(1);
        }
        game.Line("step 30");
        // Nothing still arriving: a download in flight at one level and not at another would
        // count as growth.
        for (int frames = 0; frames < 600 && game.engine().http().activeCount() > 0; ++frames)
            game.dev().Step(1);
        // The last frame drawn through: a driver that rasterises on threads of its own holds a
        // frame's binned triangles (tens of megabytes on a large cake) until it is done, and a
        // frame caught in flight at one level and not at another would count as growth.
        game.Finish();
        const double resident = ResidentMb("VmRSS:");
        const struct mallinfo2 heap = ::mallinfo2();
        const double inUse = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024. * 1024.);
        if (i == exitAfter) {
            // Everything still held is what a heap profiler now reports as never freed.
            std::cout << "held after level " << i << ": " << inUse << " MB in use" << std::endl;
            ::_exit(0);
        }
        if (i % 5 == 0) {
            out["resident_by_level_mb"].push_back(std::round(resident));
            out["heap_by_level_mb"].push_back(std::round(inUse));
        }
        if (i < kFirst || (i - kFirst) % kCycle != 0) continue;
        // The 5th level again: what the process holds, and of it what the allocator keeps free
        // and what the program's own files and libraries take.
        const std::string at = i == kFirst ? "5th" : std::to_string(i) + "th";
        out["resident_" + at + "_mb"] = resident;
        out["heap_" + at + "_mb"] = inUse;
        out["free_held_" + at + "_mb"] = static_cast<double>(heap.fordblks) / (1024. * 1024.);
        out["file_backed_" + at + "_mb"] = ResidentMb("RssFile:");
        const auto [nodes, components] = LiveObjects();
        out["nodes_" + at] = nodes;
        out["components_" + at] = components;
    }
    out["peak_mb"] = ResidentMb("VmHWM:");
    // How much of what stays resident is memory the allocator keeps, not memory in use.
    ::malloc_trim(0);
    out["resident_trimmed_mb"] = ResidentMb("VmRSS:");
    return out;
}

}  // namespace measures
