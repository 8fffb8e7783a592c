// The settings screen's rows in the real game, by taps: a held row deepens
// its ground over a quarter of a second and fades back when let go, the
// contact row opens the contact window, and the pages the rows name open
// as the game's own shipped pages, offline.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/animated_buttons.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "scene_game.h"

namespace {

using Json = nlohmann::ordered_json;

// Stands in for the platform's link opener and writes down each call instead of opening anything.
// The prefix, "url " or "page ", keeps which entry point was used, and the order of the entries is
// the order of the calls. The list is held by reference, so the test can still read it after the
// opener itself has been moved into Platform.
class RecordingLinks : public platform::LinkOpener {
  public:
    explicit RecordingLinks(std::vector<std::string>& opened) : opened_(opened) {}
    bool OpenUrl(const std::string& url) override {
        opened_.push_back("url " + url);
        return true;
    }
    // The call is recorded before the address is judged, so a refused page shows in the list too.
    bool OpenPage(const std::string& url) override {
        opened_.push_back("page " + url);
        return platform::IsShippedPageUrl(url) || platform::IsOpenableUrl(url);
    }

  private:
    std::vector<std::string>& opened_;
};

// Finds a row's live component by asking every component in the world, as the tests need fields
// that the "ui" answer is not read for. The name must match the node's own name in full, not its
// path. With several matches the last one visited wins, and with none the result is null.
SettingsRowFlashButton* Row(const std::string& name) {
    SettingsRowFlashButton* found = nullptr;
    engine::Engine::Get().world().Broadcast([&](engine::Component& c) {
        if (auto* row = dynamic_cast<SettingsRowFlashButton*>(&c);
            row && row->node().name() == name)
            found = row;
    });
    return found;
}

// The middle of the visible node `name` ends, in screenshot pixels.
std::vector<float> Middle(SceneGame& game, const std::string& name) {
    const auto ui = game.Line("ui");
    for (const auto& node : ui.fields["nodes"]) {
        const std::string path = node["path"];
        // The length check comes first because the sizes are unsigned: a path shorter than the
        // name would make the subtraction wrap round and compare throw.
        if (path.size() < name.size() ||
            path.compare(path.size() - name.size(), name.size(), name) != 0)
            continue;
        // The rect is x, y, width, height: 100, 400, 60, 20 gives the middle 130, 410.
        const auto& r = node["rect"];
        return {r[0].get<float>() + r[2].get<float>() / 2,
                r[1].get<float>() + r[3].get<float>() / 2};
    }
    // An empty result means no such node, which is why the caller checks for a size of 2 before it
    // indexes.
    return {};
}

bool Has(const Json& state, const std::string& window) {
    const auto& w = state["windows"];
    return std::find(w.begin(), w.end(), window) != w.end();
}

}  // namespace

TEST(SettingsRowsPlay, AHeldRowFlashesAndTheContactRowOpensTheContactWindow) {
    SceneGame game("frostory-settings-rows");
    game.Open({"LevelList", true});
    ASSERT_TRUE(game.Line("window SettingsWindow").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    // The about section lies under the fold: a drag brings it up.
    ASSERT_TRUE(game.Line("drag 270 800 270 150 0.4").ok);
    // The list has to come to rest before the row's place is read, since the touch below goes to
    // fixed pixels.
    ASSERT_TRUE(game.Line("wait 1").ok);
    const auto at = Middle(game, "ContactRow/Label");
    ASSERT_EQ(at.size(), 2u) << game.Line("ui").ToLine();
    auto* row = Row("ContactRow");
    ASSERT_NE(row, nullptr);
    const std::string x = std::to_string(static_cast<int>(at[0])),
                      y = std::to_string(static_cast<int>(at[1]));

    ASSERT_TRUE(game.Line("touch 1 down " + x + " " + y).ok);
    ASSERT_TRUE(game.Line("step 9").ok);  // 0.15 s of holding
    EXPECT_TRUE(row->isPressed);
    EXPECT_GT(row->progress, 0.1f);
    EXPECT_LT(row->progress, row->durationTime);
    // 21 frames are 0.35 s in all, beyond the quarter second the flash takes.
    ASSERT_TRUE(game.Line("step 12").ok);
    EXPECT_FLOAT_EQ(row->progress, 0.25f);  // held past its time, it stays at full depth
    ASSERT_TRUE(game.Line("touch 1 up " + x + " " + y).ok);
    // Three frames are about 0.05 s, enough to see the fade begin but not end.
    ASSERT_TRUE(game.Line("step 3").ok);
    EXPECT_FALSE(row->isPressed);
    EXPECT_LT(row->progress, 0.25f);
    ASSERT_TRUE(game.Line("wait 1").ok);
    // An exact comparison: the fade has to end at zero, not merely near it. The row is read
    // through the pointer taken earlier, so its node must still exist with the contact window
    // open.
    EXPECT_EQ(row->progress, 0.f);
    const auto state = game.Line("state").fields;
    EXPECT_TRUE(Has(state, "ContactWindow")) << state;
    EXPECT_EQ(state["errors"], Json::array());
}

// Each row of the settings screen wears its own mark (Facebook's is not the language globe), and
// the contact window shows the networks with the same marks as the settings screen.
TEST(SettingsRowsPlay, EveryRowWearsItsOwnIconAndTheContactWindowTheSame) {
    SceneGame game("frostory-settings-icons");
    game.Open({"LevelList", true});
    // Maps each listed row's name to the text of its icon. The window is not part of the key, so
    // rows of the same name in two windows would overwrite each other.
    auto icons = [&game] {
        std::map<std::string, std::string> byRow;
        const auto ui = game.Line("ui");
        for (const auto& node : ui.fields["nodes"]) {
            const std::string path = node["path"];
            if (!path.ends_with("Row/Icon")) continue;
            // Cuts off the five characters of "/Icon", then keeps what follows the last slash:
            // "a/FacebookRow/Icon" becomes "FacebookRow".
            const std::string row = path.substr(0, path.size() - 5);
            byRow[row.substr(row.rfind('/') + 1)] = node["text"];
        }
        return byRow;
    };
    ASSERT_TRUE(game.Line("window SettingsWindow").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    auto settings = icons();
    ASSERT_TRUE(game.Line("drag 270 800 270 150 0.4").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);
    // Rows seen both before and after the drag keep their first entry, as merge only adds missing
    // keys.
    settings.merge(icons());
    ASSERT_TRUE(settings.count("LanguageRow") && settings.count("FacebookRow")) << settings.size();
    std::map<std::string, std::string> wornBy;
    for (const auto& [row, glyph] : settings) {
        // The map is turned round, from icon to row. A second row with the same icon is not
        // inserted, and `it` then points at the row that had it first.
        const auto [it, fresh] = wornBy.emplace(glyph, row);
        EXPECT_TRUE(fresh) << row << " wears the icon of " << it->second;
    }
    // Settings is closed first, so that its rows do not mix with the contact window's in the next
    // reading.
    ASSERT_TRUE(game.Line("key escape").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);
    ASSERT_TRUE(game.Line("window ContactWindow").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    const auto contact = icons();
    ASSERT_TRUE(contact.count("FacebookRow") && contact.count("InstagramRow"));
    EXPECT_EQ(contact.at("FacebookRow"), settings.at("FacebookRow"));
    EXPECT_EQ(contact.at("InstagramRow"), settings.at("InstagramRow"));
}

TEST(SettingsRowsPlay, ThePageRowsOpenTheShippedPagesAndTheMailGoesToTheSupportAddress) {
    SceneGame game("frostory-settings-pages");
    game.Open({"LevelList", true});
    std::vector<std::string> opened;
    // Has to be in place before the first click, or the rows would reach the opener that was set
    // before.
    platform::Platform::Get().SetLinks(std::make_unique<RecordingLinks>(opened));
    ASSERT_TRUE(game.Line("window SettingsWindow").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    ASSERT_TRUE(game.Line("drag 270 800 270 150 0.4").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);
    for (const char* row :
         {"PrivacyRow", "TermsRow", "InstagramRow", "FacebookRow", "FeedbackRow"}) {
        ASSERT_TRUE(game.Line(std::string("click ") + row).ok) << row;
        ASSERT_TRUE(game.Line("wait 0.3").ok);
    }
    ASSERT_EQ(opened.size(), 5u);
    // In the order of the first four clicks, so that the index fits both lists; the feedback row's
    // mail is the fifth entry.
    const char* pages[] = {"privacy", "terms", "instagram", "facebook"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(opened[i].rfind("page file://", 0), 0u) << opened[i];
        EXPECT_NE(opened[i].find(std::string("/pages/") + pages[i] + ".html"), std::string::npos)
            << opened[i];
        // Drops the five characters of "page " to get the bare address back.
        EXPECT_TRUE(platform::IsShippedPageUrl(opened[i].substr(5))) << opened[i];
    }
    EXPECT_EQ(opened[4].rfind("url mailto:support@frostory.example?subject=", 0), 0u) << opened[4];
    EXPECT_EQ(game.Line("state").fields["errors"], Json::array());
}
