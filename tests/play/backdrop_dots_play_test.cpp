// The paper roll's polka dots as a player sees them at the screen's top edge: in a level's first
// frames, while the opening swing has barely begun, and in the win view once it has settled,
// every dot in view shows whole, and the edge cuts none of them in half.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "camera/game_camera.h"
#include "dev/dev_commands.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "hint_probe.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;
using hintprobe::Editor;

// The vertex groups of a mesh that no triangle joins: one dot each.
std::vector<std::vector<std::uint32_t>> Islands(const engine::Mesh& mesh) {
    std::vector<std::uint32_t> root(mesh.vertexCount());
    std::iota(root.begin(), root.end(), 0u);
    const auto find = [&](std::uint32_t v) {
        while (root[v] != v) v = root[v] = root[root[v]];
        return v;
    };
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.triangles(s);
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
            root[find(t[k + 1])] = find(t[k]);
            root[find(t[k + 2])] = find(t[k]);
        }
    }
    std::vector<std::vector<std::uint32_t>> out(mesh.vertexCount());
    for (std::uint32_t v = 0; v < mesh.vertexCount(); ++v) out[find(v)].push_back(v);
    std::erase_if(out, [](const auto& island) { return island.empty(); });
    return out;
}

void RegisterDotsLine() {
    // "dots": how many of the scene's dots stand whole on the screen, and how many its top edge
    // cuts.
    DevCommands::Register("dots", [](DevDriver&, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        GameCamera* rig = GameCamera::instance();
        CakeBackground* scene =
            editor && editor->cakeModel ? editor->cakeModel->cakeBackground.get() : nullptr;
        if (!scene || !rig || !rig->camera) return DevAnswer::Fail("dots: no scene");
        const engine::Camera& eye = *rig->camera;
        const glm::vec2 screen(eye.pixelWidth(), eye.pixelHeight());
        for (const auto& piece : scene->children()) {
            if (!piece || piece->node().name() != "Dots") continue;
            const auto* renderer = piece->node().GetComponentInChildren<engine::MeshRenderer>();
            if (!renderer || !renderer->mesh()) return DevAnswer::Fail("dots: no mesh");
            const engine::Mesh& mesh = *renderer->mesh();
            const engine::Transform& at = renderer->node().transform();
            int whole = 0, cut = 0;
            for (const auto& island : Islands(mesh)) {
                glm::vec2 lo(1e9f), hi(-1e9f);
                bool ahead = true;
                for (const std::uint32_t v : island) {
                    const glm::vec3 p =
                        eye.WorldToScreenPoint(at.TransformPoint(mesh.vertices()[v]));
                    ahead = ahead && p.z > 0.f;
                    lo = glm::min(lo, glm::vec2(p));
                    hi = glm::max(hi, glm::vec2(p));
                }
                if (!ahead || hi.x < 0.f || lo.x > screen.x || hi.y < 0.f || lo.y > screen.y)
                    continue;
                // Screen rows count from the bottom: the top edge is the screen's height.
                if (lo.y < screen.y && hi.y > screen.y)
                    ++cut;
                else if (lo.y >= 0.f)
                    ++whole;
            }
            return DevAnswer::Ok({{"whole", whole}, {"cut", cut}});
        }
        return DevAnswer::Fail("dots: the scene has no dots");
    });
    // "winview": the camera's win view of the open cake, as the win ends in it.
    DevCommands::Register("winview", [](DevDriver&, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        GameCamera* rig = GameCamera::instance();
        if (!editor || !editor->cakeModel || !rig) return DevAnswer::Fail("winview: no level");
        rig->ShowWin(editor->cakeModel->cakeInfo, true);
        return DevAnswer::Ok();
    });
}

// Every level on a paper roll (sweetstart's, the mint roll's and birthdayparty's confetti): the
// dots show at 0.05, 0.15 and 0.33 s after the level opens and in the settled win view, whole.
TEST(BackdropDots, NoDotIsCutByTheScreensTopEdgeInTheFirstFramesOrTheWinView) {
    const std::vector<std::string> levels = {"0 0", "0 1", "0 2", "0 3", "0 5", "0 6",
                                             "0 8", "0 9", "5 2", "5 4", "5 6"};
    std::string script = kOnboard;
    for (const std::string& level : levels)
        script += "level " + level + "\nstep 3\ndots\nstep 6\ndots\nstep 11\ndots\nwinview\n" +
                  "wait 6\ndots\n";
    script += "state\n";
    RegisterDotsLine();
    const auto dir = FreshGameFolder("frostory-backdrop-dots");
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0) << lines.back();
    EXPECT_TRUE(LoggedErrors(lines.back()).empty()) << lines.back();
    std::vector<Json> opened, dots;
    for (const Json& l : lines) {
        if (l.contains("level")) opened.push_back(l);
        if (l.contains("cut")) dots.push_back(l);
    }
    ASSERT_EQ(opened.size(), levels.size());
    ASSERT_EQ(dots.size(), 4 * levels.size());
    const char* when[] = {"0.05 s", "0.15 s", "0.33 s", "the win view"};
    for (std::size_t l = 0; l < levels.size(); ++l)
        for (int k = 0; k < 4; ++k) {
            const Json& d = dots[4 * l + k];
            EXPECT_EQ(d["cut"], 0) << opened[l]["level"] << " at " << when[k] << ": " << d;
            // The first frame and the win view show the pattern.
            if (k == 0 || k == 3) {
                EXPECT_GT(d["whole"], 0) << opened[l]["level"] << " at " << when[k] << ": " << d;
            }
        }
}

}  // namespace
