// Pictures baked on light paper, seen in the dark scheme: read back from the screen, none of
// them stands as a cream sheet on the dark cards.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "engine/render/image.h"
#include "play_script.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

engine::Image Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Image image;
    engine::DecodePng(bytes, image);
    return image;
}

// The last `ui` answer's visible nodes whose path ends with `tail`.
std::vector<Json> Nodes(const std::vector<Json>& answers, const std::string& tail) {
    std::vector<Json> out;
    for (auto it = answers.rbegin(); it != answers.rend() && out.empty(); ++it) {
        if (!it->contains("nodes")) continue;
        for (const auto& node : (*it)["nodes"]) {
            const std::string path = node["path"];
            if (path.size() >= tail.size() && path.ends_with(tail)) out.push_back(node);
        }
    }
    return out;
}

// The screen pixel at a share of a node's rectangle (from its top left), as a screenshot shows it.
const std::uint8_t* At(const engine::Image& image, const Json& node, float u, float v) {
    const auto& r = node["rect"];
    const int x = static_cast<int>(r[0].get<float>() + r[2].get<float>() * u);
    const int y = static_cast<int>(r[1].get<float>() + r[3].get<float>() * v);
    return image.At(x, image.height - 1 - y);
}

bool Cream(const std::uint8_t* p) {
    return p[0] > 215 && p[1] > 215 && p[2] > 200;
}

}  // namespace

// The palette strip's item thumbnails and the level's info window with the finished cake's
// picture, in the dark scheme: the paper round each thumbnail takes the card's plum, and the
// cake's picture is seen at dusk, as the lobby's finished cakes are.
TEST(DarkPicturesPlay, ThePalettesThumbnailsAndTheCakesPictureTakeTheDarkTone) {
    const auto dir = FreshGameFolder("frostory-dark-pictures");
    const fs::path strip = dir / "strip.png", info = dir / "info.png";
    int exitCode = 0;
    const auto answers = PlayScript(
        dir,
        kOnboard + "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\nwait 1\n" +
            kChooseDark + "wait 1\nkey escape\nwait 1\nlevel 0 3\nwait 3\nscreenshot " +
            strip.string() + "\nui\nclick CakeInfoButton\nuntil window CakeInfoWindow\nwait 2\n" +
            "screenshot " + info.string() + "\nui\nstate\n",
        &exitCode, {}, [] { Profile::Reset(); });
    for (const auto& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
    EXPECT_EQ(LoggedErrors(answers.back()), Json::array());

    // Before the window opened: the strip's entries.
    std::vector<Json> before(answers.begin(), answers.end() - 5);
    const auto icons = Nodes(before, "Entry/Content/Icon");
    ASSERT_GE(icons.size(), 4u) << "the strip shows its entries' thumbnails";
    const engine::Image shot = Load(strip);
    ASSERT_FALSE(shot.empty());
    int cream = 0;
    for (const auto& icon : icons) {
        // Beside the item, inside the rounded corners: the thumbnail's paper.
        const std::uint8_t* p = At(shot, icon, 0.1f, 0.5f);
        if (Cream(p)) ++cream;
    }
    EXPECT_EQ(cream, 0) << "of " << icons.size() << " thumbnails";

    const auto pictures = Nodes(answers, "coloredPreviewImage");
    ASSERT_EQ(pictures.size(), 1u);
    const engine::Image window = Load(info);
    ASSERT_FALSE(window.empty());
    // The picture's upper corner is the scene's wall, light in the baked picture.
    for (float u : {0.15f, 0.5f, 0.85f})
        EXPECT_FALSE(Cream(At(window, pictures[0], u, 0.08f))) << "at " << u;
    fs::remove_all(dir);
}
