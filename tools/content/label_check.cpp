#include "content/label_check.h"

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/mesh_renderer.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/game_setup.h"
#include "app/profile.h"
#include "cake/live/number_text_mesh.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object.h"
#include "camera/game_camera.h"
#include "dev/coloring_lines.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/levels_lines.h"
#include "dev/shell_lines.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"

namespace content {
namespace {

// Boxes closer than this, in pixels, read as touching: the halos of their digits meet.
constexpr float kTouchGap = 1.f;
// The corners tested for the part under a label lie this share of the way out from its middle,
// where a digit's strokes still are.
constexpr float kCornerShare = 0.8f;
// Opening a level waits at most this long for the camera's opening move, then this long for its
// labels to be tested and fade in.
constexpr int kOpeningFrames = 10 * 60;
constexpr float kSettleSeconds = 1.f;

bool LabelsInited() {
    if (!OutlineNumberManager::Instance) return false;
    for (const auto& label : OutlineNumberManager::Instance->numbers())
        if (label && label->enabled() && !label->inited()) return false;
    return true;
}

// "Layer1/Base" for a tier's base: the part's node and its parent, enough to find it.
std::string PartName(const engine::Node& part) {
    const engine::Node* parent = part.parent();
    return parent ? parent->name() + "/" + part.name() : part.name();
}

bool Touch(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() + kTouchGap && b.x < a.xMax() + kTouchGap && a.y < b.yMax() + kTouchGap &&
           b.y < a.yMax() + kTouchGap;
}

DevAnswer::Json ToJson(const std::vector<ShownLabel>& labels,
                       const std::vector<std::string>& problems) {
    auto shown = DevAnswer::Json::array();
    for (const auto& l : labels)
        shown.push_back({{"part", l.part},
                         {"number", l.number},
                         {"box", {l.box.x, l.box.y, l.box.width, l.box.height}},
                         {"onItsPart", l.onItsPart}});
    return {{"labels", shown}, {"problems", problems}};
}

std::string OpenLevelName() {
    const auto& data = Profile::gameData();
    const auto level = data ? data->currentLevel() : nullptr;
    return level ? level->episode().Path() + "/" + level->Id() : std::string("?");
}

// "labels": the open level's labels; "labels all": every level's problems, each line naming
// its level.
DevAnswer Labels(DevDriver& dev, const DevLine& line) {
    if (line.args.empty()) {
        const auto labels = ShownLabels();
        return DevAnswer::Ok(ToJson(labels, LabelProblems(labels)));
    }
    if (line.args.size() != 1 || line.args[0] != "all")
        return DevAnswer::Fail("labels: expected nothing or \"all\"");
    const auto& data = Profile::gameData();
    if (!data) return DevAnswer::Fail("labels: the progress could not be read");
    auto problems = DevAnswer::Json::array();
    int levels = 0, shown = 0;
    for (int e = 0; e < static_cast<int>(data->episodes().size()); ++e)
        for (int l = 0; l < data->episodes()[e]->Length(); ++l) {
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
            const auto labels = ShownLabels();
            shown += static_cast<int>(labels.size());
            for (const auto& p : LabelProblems(labels)) problems.push_back(name + ": " + p);
        }
    return DevAnswer::Ok({{"levels", levels}, {"shown", shown}, {"problems", problems}});
}

}  // namespace

std::vector<ShownLabel> ShownLabels() {
    std::vector<ShownLabel> out;
    GameCamera* camera = GameCamera::instance();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    if (!OutlineNumberManager::Instance || !camera || !camera->camera || !physics) return out;
    const engine::Camera& eye = *camera->camera;
    for (const auto& ref : OutlineNumberManager::Instance->numbers()) {
        OutlineNumber* label = ref.get();
        if (!label || !label->enabled() || !label->node().activeInHierarchy()) continue;
        if (!label->inited() || !label->visible() || label->text().empty() || !label->textMesh)
            continue;
        const OutlineObject* part = label->GetComponentInParent<OutlineObject>();
        if (!part) continue;
        // The digits' box in the text node's space, in ems, as the quads are laid out.
        const float halfWidth = NumberTextMesh::Width(label->text()) * 0.5f;
        const float halfHeight = NumberTextMesh::kDigitHeight * 0.5f;
        const engine::Transform& text = label->textMesh->node().transform();
        glm::vec2 lo(1e9f), hi(-1e9f);
        bool inFront = true;
        for (glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            const glm::vec3 at = eye.WorldToScreenPoint(
                text.TransformPoint({corner.x * halfWidth, corner.y * halfHeight, 0}));
            if (at.z <= 0.f) inFront = false;
            lo = glm::min(lo, glm::vec2(at));
            hi = glm::max(hi, glm::vec2(at));
        }
        if (!inFront) continue;
        ShownLabel shown{
            PartName(part->node()), label->text(), {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}};
        const glm::vec2 middle = shown.box.center();
        for (glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            const glm::vec2 at = middle + corner * shown.box.size() * 0.5f * kCornerShare;
            engine::RaycastHit hit;
            if (!physics->Raycast(eye.ScreenPointToRay(at), hit) || !hit.collider ||
                hit.node().GetComponentInParent<OutlineObject>() != part) {
                shown.onItsPart = false;
                break;
            }
        }
        out.push_back(std::move(shown));
    }
    return out;
}

std::vector<std::string> LabelProblems(const std::vector<ShownLabel>& labels) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (Touch(labels[i].box, labels[j].box))
                problems.push_back(fmt::format("\"{}\" on {} touches \"{}\" on {}",
                                               labels[i].number, labels[i].part, labels[j].number,
                                               labels[j].part));
    for (const auto& l : labels)
        if (!l.onItsPart)
            problems.push_back(fmt::format("\"{}\" spills outside {}", l.number, l.part));
    return problems;
}

void RegisterLabelCheckDevLine() {
    DevCommands::Register("labels", Labels);
}

int CheckEveryLevelsLabels(std::ostream& report) {
    namespace fs = std::filesystem;
    const fs::path scratch =
        fs::temp_directory_path() / fmt::format("frostory-labels-{}", ::getpid());
    fs::create_directories(scratch);
    const fs::path script = scratch / "labels.script";
    std::ofstream(script) << "onboard\nlabels all\n";
    DevOptions options;
    options.headless = true;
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
    report << fmt::format("{} of {} levels show labels that touch or spill ({} labels shown)\n",
                          failing.size(), answer.value("levels", 0), answer.value("shown", 0));
    return static_cast<int>(failing.size());
}

}  // namespace content
