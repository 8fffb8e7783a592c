// The coloring page's ink in the real game and in the lobby's outline pictures: every line is
// drawn solid or not at all, once, never as a faint grey trace, a row of dashes, two lines side by
// side or lines run together into a blot.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/look/ui_palette.h"
#include "cake/live/number_text_mesh.h"
#include "cake/live/outline_number.h"
#include "content_lines.h"
#include "engine/assets/bundle.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/support/temp_dir.h"
#include "play_script.h"

namespace {

struct InkRuns {
    int solid = 0, faint = 0;
    int dashes = 0;   // specks of solid ink standing on their own, too small for a line
    int doubled = 0;  // solid runs that a grey streak parts in two: two lines side by side
    int traces = 0;   // pale grey pixels with no ink near them: a line the ink only half finds
    int blots = 0;    // pixels amid a square of solid ink wider than two lines: lines closed up
};

// The boxes of the number labels shown on the screen now, in pixels with rows from the top,
// each grown by the paper halo round the digits, which stops the lines short of them, and by a
// pixel and a half for its soft rim.
std::vector<engine::Rect> ShownNumberBoxes() {
    std::vector<engine::Rect> boxes;
    const engine::Camera* eye = OutlineNumberManager::camera.get();
    if (!OutlineNumberManager::Instance || !eye) return boxes;
    for (const auto& label : OutlineNumberManager::Instance->numbers()) {
        if (!label || !label->visible() || label->GetTextAlpha() <= 0.f) continue;
        const auto digits = label->DigitsOnScreen(*eye);
        if (!digits) continue;
        const glm::vec2 lo = digits->lo, hi = digits->hi;
        const float em = (hi.y - lo.y) / NumberTextMesh::kDigitHeight;
        const float rim = NumberTextMesh::kHaloEms * em + 1.5f;
        const float height = static_cast<float>(eye->pixelHeight());
        boxes.push_back(
            {lo.x - rim, height - hi.y - rim, hi.x - lo.x + 2.f * rim, hi.y - lo.y + 2.f * rim});
    }
    return boxes;
}

// The runs of ink that the rows and the columns of `image` cross inside a rectangle (rows from
// the top): stretches of pixels darker than the paper, each solid when its darkest pixel comes
// near the ink, faint when it stays a grey between the two. An edge of a solid line shades off
// into the paper, but within its run, which the line's middle makes solid. The number labels in
// `numbers` are no ink lines: their pixels count as paper.
InkRuns CountInkRuns(const engine::Image& image, engine::Color inkColor, int left, int top,
                     int right, int bottom, const std::vector<engine::Rect>& numbers = {}) {
    const auto onANumber = [&](int x, int y) {
        return std::ranges::any_of(numbers, [&](const engine::Rect& box) {
            return box.Contains({x + 0.5f, y + 0.5f});
        });
    };
    auto pixelSum = [&](int x, int y) {
        const std::uint8_t* p = image.At(x, image.height - 1 - y);
        return p[0] + p[1] + p[2];
    };
    std::map<int, int> sums;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (!onANumber(x, y)) ++sums[pixelSum(x, y)];
    const int paper =
        std::ranges::max_element(sums, {}, [](const auto& s) { return s.second; })->first;
    std::vector<int> shown(static_cast<std::size_t>(image.width) * image.height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            shown[static_cast<std::size_t>(y) * image.width + x] =
                onANumber(x, y) ? paper : pixelSum(x, y);
    auto sum = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * image.width + x]; };
    const float ink = (inkColor.r + inkColor.g + inkColor.b) * 255.f;
    InkRuns runs;
    // A label's box, grown by its halo and soft rim, can reach over the edge of a line beside it:
    // the line's middle is then hidden as paper and only its soft edge is left to read, which is
    // no sign that the line is faint. So a run a box cuts short counts as solid ink or not at all.
    auto walk = [&](int n, auto darkness, auto hidden) {
        float peak = 0.f;
        // Within a run: solid ink met, then a lighter streak after it, then solid ink again.
        bool solid = false, streak = false, twice = false, cut = false;
        for (int i = 0; i <= n; ++i) {
            const float d = i < n ? darkness(i) : 0.f;
            if (d > 0.2f) {
                if (peak == 0.f) cut = i > 0 && hidden(i - 1);
                peak = std::max(peak, d);
                if (d >= 0.6f) {
                    twice = twice || streak;
                    solid = true, streak = false;
                } else if (solid && d < 0.5f) {
                    streak = true;
                }
                continue;
            }
            cut = cut || (i < n && hidden(i));
            if (peak >= 0.6f) ++runs.solid;
            else if (peak > 0.f && !cut) ++runs.faint;
            if (twice) ++runs.doubled;
            peak = 0.f;
            solid = streak = twice = cut = false;
        }
    };
    auto darkness = [&](int x, int y) { return (paper - sum(x, y)) / (paper - ink); };
    // Solid ink in pieces of a few pixels each, touching no other ink: a line broken into dashes.
    constexpr int kDash = 16;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(image.width) * image.height, 0);
    auto inked = [&](int x, int y) {
        return x >= left && y >= top && x < right && y < bottom && darkness(x, y) > 0.2f;
    };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (seen[y * image.width + x] || darkness(x, y) < 0.6f) continue;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[y * image.width + x] = 1;
            int size = 0;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (inked(px + dx, py + dy) && !seen[(py + dy) * image.width + px + dx]) {
                            seen[(py + dy) * image.width + px + dx] = 1;
                            todo.push_back({px + dx, py + dy});
                        }
            }
            if (size <= kDash) ++runs.dashes;
        }
    // A pale pixel two pixels or more from any line is no line's soft edge.
    auto nearInk = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (x + dx >= left && y + dy >= top && x + dx < right && y + dy < bottom &&
                    darkness(x + dx, y + dy) >= 0.3f)
                    return true;
        return false;
    };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (const float d = darkness(x, y); d > 0.06f && d < 0.3f && !nearInk(x, y))
                ++runs.traces;
    // A line is two pixels wide and its soft edges are lighter: solid ink all round a pixel, two
    // pixels out, is where lines have run together into a blot.
    constexpr int kBlotReach = 2;
    auto solidAround = [&](int x, int y) {
        for (int dy = -kBlotReach; dy <= kBlotReach; ++dy)
            for (int dx = -kBlotReach; dx <= kBlotReach; ++dx)
                if (darkness(x + dx, y + dy) < 0.6f) return false;
        return true;
    };
    for (int y = top + kBlotReach; y < bottom - kBlotReach; ++y)
        for (int x = left + kBlotReach; x < right - kBlotReach; ++x)
            if (solidAround(x, y)) ++runs.blots;
    for (int y = top; y < bottom; ++y)
        walk(
            right - left, [&](int i) { return darkness(left + i, y); },
            [&](int i) { return onANumber(left + i, y); });
    for (int x = left; x < right; ++x)
        walk(
            bottom - top, [&](int i) { return darkness(x, top + i); },
            [&](int i) { return onANumber(x, top + i); });
    return runs;
}

TEST(InkLinesPlay, RolledEdgesAndWingsOverWingsAreInkedSolidOrNotAtAll) {
    const engine::testing::TempDir dir;
    struct View {
        const char* what;
        const char* level;
        std::string then;
        bool closest;
        int left, top, right, bottom;  // the part of the screen read, rows from the top
        bool tinted = false;  // a hinted or selected part, whose paper is a pale color of its own
        bool small = false;   // a small part, whose lines must not run together
    };
    const View views[] = {
        // A ribbon tied round a glazed tier, as the opening view shows it, between the top
        // buttons and the hint button.
        {"sweetstart/3", "0 2", "", false, 0, 110, 540, 600},
        // A butterfly whose lower wings lie just behind its upper ones, at the closest zoom.
        {"berrygarden/2", "1 1", "tap 270 450\nwheel 40\nwait 2\n", true, 0, 110, 540, 600},
        // A snowman's top hat, whose crown rolls over at its top, on the cake's top tier.
        {"winterwonder/6", "2 5", "", false, 235, 225, 305, 275},
        // The kitchen's rounded wall panels over the cake's top, whose upper edges face the camera.
        {"royaltea/4", "3 3", "", false, 0, 150, 540, 240},
        // Two glazed tiers of layers, whose filling layers sit a little in: the borders
        // of the layers under the glaze, from the lower tier's left side round to its front.
        {"sweetstart/4", "0 3", "", false, 40, 380, 500, 620},
        // The lower tier's left side, where its layers' borders turn away towards the plate.
        {"sweetstart/3 left", "0 2", "", false, 60, 440, 180, 640},
        // A tall tier's ribbon, where it turns edge-on at the tier's far sides.
        {"royaltea/2", "3 1", "", false, 80, 590, 460, 650},
        // The meringue a hint frames once the meringues' number is chosen: a twisted kiss whose
        // ridges stand one in front of the next along its sides, read from its tip down to just
        // above its foot, along which the hint's glow lies over the line.
        {"winterwonder/6 hinted meringue", "2 5",
         "tap 133 766\nwait 1\nclick HintButton\nwait 2.5\n", false, 210, 290, 355, 414, true},
        // A strawberry's calyx at the closest zoom, its thin leaves lying over the berry.
        {"berrygarden/7 calyx", "1 6", "tap 282 262\nwheel 40\nwait 2\n", true, 120, 0, 300, 130,
         true},
        // Strawberries' calyxes on a tier's top at the opening view, a dozen pixels across: a few
        // leaves round a slim stalk, not a dark star.
        {"sweetstart/4 calyx", "0 3", "", false, 213, 248, 252, 280, false, true},
        {"sweetstart/4 right calyx", "0 3", "", false, 304, 268, 338, 298, false, true},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.what);
        const auto shot = dir / "shot.png";
        int exit = 0;
        engine::Color ink;
        std::vector<engine::Rect> numbers;
        PlayScript(FreshGameFolder("frostory-ink-lines"),
                   kOnboard + "level " + view.level + "\nwait 3\n" + view.then + "screenshot " +
                       shot.string() + "\n",
                   &exit, {}, [&] {
                       ink = UIPalette::GetColor("OutlineObject_Outline", UIPalette::kLight);
                       numbers = ShownNumberBoxes();
                   });
        ASSERT_EQ(exit, 0);
        const engine::Image image = ReadScreenshot(shot);
        ASSERT_FALSE(image.empty());
        const InkRuns runs =
            CountInkRuns(image, ink, view.left, view.top, view.right, view.bottom, numbers);
        ASSERT_GT(runs.solid, 40) << "the cake is drawn in ink";
        // A small part's few lines are too few for shares of them: they are only kept apart.
        if (view.small) {
            EXPECT_EQ(runs.blots, 0);
            continue;
        }
        // A line's end or a tip fades here and there; a faint line runs for a few hundred.
        EXPECT_LT(runs.faint, runs.solid / 50)
            << runs.faint << " faint runs, " << runs.solid << " solid";
        // Two borders a pixel or two apart read as one line drawn twice, and pale specks away
        // from any line are a rolled edge, seen edge-on, that the ink only half finds. Close up,
        // where lines are wide and soft, borders that near (a butterfly's wings) are apart.
        if (!view.closest) {
            EXPECT_LT(runs.doubled, runs.solid / 50) << runs.doubled << " doubled runs";
            if (!view.tinted) {
                EXPECT_LT(runs.traces, runs.solid / 200) << runs.traces << " pale specks";
            }
        }
        // Close up, where each line is a few pixels wide, none falls apart into specks.
        if (view.closest) {
            EXPECT_EQ(runs.dashes, 0);
        }
    }
}

// The lobby's outline pictures of the levels, made with the levels: their lines are the coloring
// page's, solid all along the tiers' sides and round the piping, never a faint or broken trace.
TEST(InkLinesPlay, TheLobbysOutlinePicturesDrawEveryLineSolid) {
    // A glazed tier under fruit; a tall one ringed with pearls and rosettes on top; two tiers,
    // rosettes round the lower one's top and piped stars round its foot.
    for (const char* level : {"sweetstart_1", "sweetstart_5", "sweetstart_6"}) {
        SCOPED_TRACE(level);
        std::string error;
        const auto bundle =
            engine::Bundle::FromFile(BuiltContentBundles() / "LevelPreviews/sweetstart" / level /
                                         "android" / (std::string(level) + "_bw.bundle"),
                                     &error);
        ASSERT_TRUE(bundle) << error;
        const auto picture = bundle->LoadTexture("preview_bw", &error);
        ASSERT_TRUE(picture) << error;
        const engine::Image image{picture->width(), picture->height(), picture->pixels()};
        // The ink is the picture's darkest color.
        int darkest = 3 * 255;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            darkest =
                std::min(darkest, image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2]);
        const float ink = float(darkest) / (3.f * 255.f);
        const InkRuns runs =
            CountInkRuns(image, {ink, ink, ink, 1.f}, 0, 0, image.width, image.height);
        ASSERT_GT(runs.solid, 400) << "the cake is drawn in ink";
        EXPECT_LT(runs.faint, runs.solid / 50)
            << runs.faint << " faint runs, " << runs.solid << " solid";
    }
}

}  // namespace
