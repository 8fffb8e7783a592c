// A headless game rasterises only the frames whose pixels something reads, and what it reads is
// what a game that drew every frame shows.

#include <engine/render/renderer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/profile.h"
#include "play_script.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first level, given the time its content takes to arrive (which the fixed step does not
// govern), its first piece caught filling: its tweens and particles mid-flight, the palette's
// card and the counters moving. The picture goes to `shot`.
std::string FillUnderWay(const fs::path& shot) {
    return kFirstLevel + "solve 1\nstep 8\nscreenshot " + shot.string() + "\nstate\n";
}

}  // namespace

// The game that draws every frame runs as frostory-dev in a process of its own, as this test's
// game is the first of its process: a later game of the same process can differ from the first
// in what neither draws (how far its labels have faded in).
TEST(UndrawnFramesPlay, APictureAfterUndrawnFramesIsTheOneADrawnRunTakes) {
    const auto dir = FreshGameFolder("frostory-undrawn");
    const fs::path undrawnShot = dir / "undrawn.png", drawnShot = dir / "drawn.png";
    int exitCode = 0;
    long long rasterised = 0;
    const auto lines = PlayScript(dir, FillUnderWay(undrawnShot), &exitCode, {}, [&rasterised] {
        rasterised = engine::Renderer::current()->framesDrawn();
    });
    Profile::Reset();
    ASSERT_EQ(exitCode, 0) << lines.back();
    EXPECT_EQ(LoggedErrors(lines.back()), nlohmann::json::array());
    EXPECT_EQ(rasterised, 1) << "only the screenshot's frame is rasterised";

    std::ofstream(dir / "drawn") << "drawing on\n" << FillUnderWay(drawnShot);
    const fs::path dev =
        fs::canonical("/proc/self/exe").parent_path().parent_path() / "frostory-dev";
    const std::string run = "'" + dev.string() + "' --headless --script '" +
                            (dir / "drawn").string() + "' > '" + (dir / "drawn.answers").string() +
                            "' 2> '" + (dir / "drawn.log").string() + "'";
    ASSERT_EQ(std::system(run.c_str()), 0) << Bytes(dir / "drawn.answers");

    const std::string undrawn = Bytes(undrawnShot), drawn = Bytes(drawnShot);
    ASSERT_FALSE(drawn.empty());
    if (undrawn != drawn) {
        const auto kept = fs::temp_directory_path();
        fs::copy_file(undrawnShot, kept / "frostory-undrawn-fill.png",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(drawnShot, kept / "frostory-drawn-fill.png",
                      fs::copy_options::overwrite_existing);
        ADD_FAILURE()
            << "the pictures differ: see frostory-undrawn-fill.png and frostory-drawn-fill.png in "
            << kept;
    }
    fs::remove_all(dir);
}
