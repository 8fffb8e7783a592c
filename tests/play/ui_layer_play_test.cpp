// The UI over the game is drawn once and composited from its layer while only the cake moves;
// what changes it (a fill's counters and colours, a scroll) draws it again, and every picture is
// the one that drawing each canvas straight onto the frame gives (within one level where an edge
// shows the cake through).

#include <engine/core/engine.h>
#include <engine/render/image.h>
#include <engine/render/renderer.h>
#include <engine/ui/ui_system.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dev/dev_commands.h"
#include "play_script.h"

namespace {

// The UI's work summed over the frames drawn since the last "uicount" line, which answers it.
struct Counted {
    int frames = 0;
    engine::UiRenderStats ui;
    int pass = 0;  // the overlay pass that counts, once the first line added it
};

void RegisterUiLines(Counted& counted) {
    // Counts each drawn frame's UI work, read after the UI has drawn.
    DevCommands::Register("uicount", [&counted](DevDriver&, const DevLine&) {
        if (!counted.pass)
            counted.pass = engine::Renderer::current()->AddOverlayPass([&counted] {
                ++counted.frames;
                counted.ui += engine::Engine::Get().ui().renderStats();
            });
        const Counted was = counted;
        counted.frames = 0;
        counted.ui = {};
        return DevAnswer::Ok({{"frames", was.frames},
                              {"layersDrawn", was.ui.layersDrawn},
                              {"quadDraws", was.ui.quadDraws},
                              {"straight", was.ui.canvasesStraight},
                              {"composited", was.ui.layersComposited}});
    });
    // The frame drawn again as it is, then again with every canvas drawn straight: how far the
    // two pictures are apart. The straight draw lets the layer go: the next frame draws it anew.
    DevCommands::Register("uifresh", [](DevDriver&, const DevLine&) {
        engine::Renderer& renderer = *engine::Renderer::current();
        engine::UiSystem& ui = engine::Engine::Get().ui();
        renderer.Render();
        const engine::Image cached = renderer.ReadScreen();
        const engine::UiRenderStats reused = ui.renderStats();
        ui.SetLayerCaching(false);
        renderer.Render();
        const engine::Image straight = renderer.ReadScreen();
        ui.SetLayerCaching(true);
        int apart = 0, most = 0;
        for (std::size_t i = 0; i < cached.pixels.size(); ++i) {
            const int d = std::abs(int(cached.pixels[i]) - int(straight.pixels[i]));
            most = std::max(most, d);
            apart += d > 1 ? 1 : 0;
        }
        return DevAnswer::Ok({{"apart", apart},
                              {"most", most},
                              {"reusedLayers", reused.layersComposited - reused.layersDrawn}});
    });
}

// The first level, drawn every frame from its first second, then `lines`, then a state line:
// the answers, once every line passed and nothing logged an error.
PlayAnswers PlayLevelWithUiLines(const std::string& folder,
                                                 const std::string& lines) {
    const auto dir = FreshGameFolder(folder);
    Counted counted;
    RegisterUiLines(counted);
    int exitCode = 0;
    auto answers = PlayScript(dir, kFirstLevel + "drawing on\nwait 1\n" + lines + "state\n", &exitCode);
    EXPECT_EQ(exitCode, 0) << answers.back();
    EXPECT_EQ(LoggedErrors(answers.back()), nlohmann::json::array());
    std::filesystem::remove_all(dir);
    return answers;
}

}  // namespace

// Turning the cake for a second by a drag leaves the UI's layer as it was: no UI quad is drawn in
// any of those frames. A fill then changes the counters and the palette's colours, and the layer is
// drawn again. Both pictures are the straight draw's (within the rounding of one level of a
// see-through edge over the cake).
TEST(UiLayerPlay, TurningTheCakeDrawsNoUiAndAFillDrawsItAgainAsAStraightDrawWould) {
    const auto lines = PlayLevelWithUiLines("frostory-ui-layer-turn",
                                            "uicount\n"
                                            "drag 150 500 400 500 1\n"
                                            "uicount\n"  // the turn
                                            "uifresh\n"
                                            "step 1\n"  // the layer back
                                            "uicount\n"
                                            "solve 1\n"
                                            "step 5\n"
                                            "uicount\n"  // the fill
                                            "uifresh\n");
    // The counts of the turn's frames and of the fill's, each checked against a straight draw.
    const auto& turn = lines.To("uicount", 2);
    EXPECT_GE(turn["frames"].get<int>(), 50);
    EXPECT_EQ(turn["layersDrawn"], 0) << turn;
    EXPECT_EQ(turn["quadDraws"], 0) << turn;
    EXPECT_EQ(turn["composited"], turn["frames"]) << turn;
    const auto& turned = lines.To("uifresh");
    EXPECT_EQ(turned["apart"], 0) << turned;
    EXPECT_EQ(turned["reusedLayers"], 1) << turned;
    EXPECT_LE(turned["most"].get<int>(), 1) << turned;

    const auto& fill = lines.To("uicount", 4);
    EXPECT_GE(fill["layersDrawn"].get<int>(), 1) << fill;
    const auto& filled = lines.To("uifresh", 2);
    EXPECT_EQ(filled["apart"], 0) << filled;
    EXPECT_LE(filled["most"].get<int>(), 1) << filled;
}

// A scroll of the palette's list draws the UI again while it moves; once it rests, the picture
// is the straight draw's and the next frames reuse it.
TEST(UiLayerPlay, AScrolledPaletteIsDrawnAgainAndThenReused) {
    const auto lines = PlayLevelWithUiLines("frostory-ui-layer-scroll",
                                            "uicount\n"
                                            "drag 450 800 100 800 0.3\n"
                                            "step 3\n"
                                            "uicount\n"  // the scroll
                                            // The list glides to rest unseen.
                                            "drawing off\n"
                                            "wait 3\n"
                                            "drawing on\n"
                                            "uifresh\n"
                                            "step 1\n"  // the layer back
                                            "uicount\n"
                                            "step 10\n"
                                            "uicount\n");  // at rest
    // The counts of the scroll's frames and of ten frames at rest.
    const auto& scroll = lines.To("uicount", 2);
    EXPECT_GE(scroll["layersDrawn"].get<int>(), scroll["frames"].get<int>() / 2) << scroll;
    const auto& rested = lines.To("uifresh");
    EXPECT_EQ(rested["apart"], 0) << rested;
    EXPECT_LE(rested["most"].get<int>(), 1) << rested;
    const auto& rest = lines.To("uicount", 4);
    EXPECT_EQ(rest["frames"], 10);
    EXPECT_EQ(rest["layersDrawn"], 0) << rest;
    EXPECT_EQ(rest["composited"], 10) << rest;
}
