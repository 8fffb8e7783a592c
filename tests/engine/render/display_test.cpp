#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/render/display.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

TEST(Display, OffscreenGivesAPortraitEs3Drawable) {
    DisplayOptions o;
    o.visible = false;
    Display d(o);
    EXPECT_EQ(d.drawableSize(), glm::ivec2(540, 960));
    EXPECT_EQ(Screen::size(), glm::ivec2(540, 960));
    int events = 0;
    d.SetEventHandler([&](const SDL_Event&) { ++events; });
    d.PumpEvents();  // must not block or throw with nothing pending
    d.Present();
    EXPECT_GE(events, 0);
}

// The video subsystem stays loaded for the process once a display was made, so the missing
// driver is tried in a process of its own.
TEST(Display, NoDisplayIsOneClearLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
            try {
                Display d;
                std::fputs("a display was made without a video driver\n", stderr);
                std::exit(1);
            } catch (const std::runtime_error& e) {
                const std::string what = e.what();
                if (what.find('\n') != std::string::npos || what.find("No display") == std::string::npos) {
                    std::fprintf(stderr, "not one clear line: %s\n", what.c_str());
                    std::exit(2);
                }
                std::exit(0);
            }
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine

#include "engine/render/texture.h"

namespace engine {
namespace {

TEST(Display, TexturesOutliveTheirContextAndUploadAgain) {
    DisplayOptions o;
    o.visible = false;
    auto t = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 200));
    {
        Display d(o);
        EXPECT_NE(t->glHandle(), 0u);
    }
    EXPECT_EQ(t->glHandle(), 0u);  // no context: nothing to hand out
    Display again(o);
    EXPECT_NE(t->glHandle(), 0u);
    EXPECT_EQ(t->pixels().size(), 16u);

    // Without kept pixels the memory copy goes once it is on the GPU.
    Texture gpuOnly(2, 2, std::vector<std::uint8_t>(16, 1), /*keepPixels=*/false);
    EXPECT_TRUE(gpuOnly.pixels().empty());
    EXPECT_NE(gpuOnly.glHandle(), 0u);
}

}  // namespace
}  // namespace engine
