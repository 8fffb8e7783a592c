#include <gtest/gtest.h>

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

TEST(Display, NoDisplayIsOneClearLine) {
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    try {
        Display d;
        FAIL() << "a display was made without a video driver";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.find('\n'), std::string::npos);
        EXPECT_NE(what.find("No display"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace engine
