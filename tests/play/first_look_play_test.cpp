// How the first launch, the lobby and the house ads look to a new player, through real taps and
// drags: the questions over the game's lockup, paired links in one size, a link under the age
// answer rather than a second button, start-up's bar alone in its card, the house ads in the
// game's own quiet creative, and a lobby whose controls keep clear of what they float over.
// The line `look TAIL` answers what the screen shows of the visible node whose path ends with
// TAIL (and, given a palette KEY, that color): the size its text is drawn at, its width and lines,
// its color as drawn and whether it has a fill.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "dev/dev_commands.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/support/temp_dir.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

std::string PathOf(const engine::Node& node) {
    return node.parent() ? PathOf(*node.parent()) + "/" + node.name() : node.name();
}

const engine::Node* FindTail(const engine::Node& node, const std::string& tail) {
    if (!node.activeInHierarchy()) return nullptr;
    const std::string path = PathOf(node);
    if (path.size() >= tail.size() &&
        path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
        return &node;
    for (const auto& child : node.children())
        if (const engine::Node* found = FindTail(*child, tail)) return found;
    return nullptr;
}

Json ColorJson(engine::Color c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

void RegisterLookLine() {
    DevCommands::Register("look", [](DevDriver&, const DevLine& line) {
        const std::string tail = line.args.at(0);
        auto& scenes = engine::Engine::Get().scenes();
        std::vector<engine::Node*> roots = scenes.activeScene()->roots();
        for (engine::Node* root : scenes.persistentScene().roots()) roots.push_back(root);
        for (engine::Node* root : roots) {
            const engine::Node* node = FindTail(*root, tail);
            if (!node) continue;
            Json out = {{"path", PathOf(*node)},
                        {"fill", node->GetComponent<engine::UiImage>() != nullptr}};
            if (const auto* text = node->GetComponent<engine::Text>()) {
                out["fontSize"] = text->layout().fontSize;
                out["textWidth"] = text->layout().extents.x;
                out["textHeight"] = text->layout().extents.y;
                out["lines"] = text->layout().lines.size();
            }
            if (const auto* graphic = node->GetComponent<engine::Graphic>()) {
                out["color"] = ColorJson(graphic->color());
                out["drawn"] = ColorJson(graphic->drawColor());
                out["alpha"] = engine::CanvasGroup::EffectiveAlpha(*node);
            }
            if (const auto* rect = node->GetComponent<engine::RectTransform>())
                out["width"] = rect->rect().width;
            if (const auto* image = node->GetComponent<engine::UiImage>())
                out["shadow"] = ColorJson(image->shadow.color);
            // The picture an image shows, by its file's name.
            if (const auto* image = node->GetComponent<engine::UiImage>();
                image && image->sprite() && image->sprite()->texture())
                out["picture"] = image->sprite()->texture()->name();
            // A palette color to hold it against, read while the scheme is loaded.
            if (line.args.size() > 1) out["key"] = ColorJson(UIPalette::GetColor(line.args[1]));
            return DevAnswer::Ok(out);
        }
        return DevAnswer::Fail("nothing visible ends with " + tail);
    });
}

PlayAnswers Play(const std::string& name, const std::string& lines, int width = 540,
                 int height = 960) {
    RegisterLookLine();
    const auto dir = FreshGameFolder(name);
    int exitCode = 0;
    auto answers = PlayScript(
        dir, lines, &exitCode, {}, [] { Profile::Reset(); }, width, height);
    EXPECT_EQ(exitCode, 0);
    for (const auto& answer : answers) EXPECT_TRUE(answer["ok"]) << answer;
    return answers;
}

std::vector<Json> Nodes(const Json& ui, const std::string& tail) {
    std::vector<Json> out;
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.size() >= tail.size() &&
            path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
            out.push_back(node);
    }
    return out;
}

float Top(const Json& node) {
    return node["rect"][1].get<float>();
}
float Bottom(const Json& node) {
    return node["rect"][1].get<float>() + node["rect"][3].get<float>();
}
float MiddleY(const Json& node) {
    return node["rect"][1].get<float>() + node["rect"][3].get<float>() / 2.f;
}

// The script lines that switch the game to `language` from the lobby, through Settings' Language
// row, and come back to the lobby.
std::string ChooseLanguage(const std::string& language) {
    return "click Settings\nwait 1\nclick LanguageRow\nwait 1\nclick \"LanguageItem (" + language +
           ")\"\nwait 1\nclick CloseButton\nwait 1\n";
}

}  // namespace

// Terms, then age, over the lockup; at each of the phone and tablet shapes the questions' cards
// stand clear of it.
TEST(FirstLookPlay, TheFirstQuestionsStandUnderTheLockupWithLinksInOneSize) {
    for (const auto& [width, height] : {std::pair{540, 960}, {768, 1024}, {540, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto lines =
            Play("frostory-first-look",
                 "step 30\nui\nlook TermsButton/Label\nlook PrivacyButton/Label\n"
                 "click AcceptButton\nwait 0.7\nui\nlook WhyButton\nlook WhyButton/Label\n",
                 width, height);
        for (const Json& screen : lines.All("ui")) {
            const auto names = Nodes(screen, "Lockup/Name");
            const auto cards = Nodes(screen, "/container");
            EXPECT_EQ(names.size(), 1u) << screen;
            ASSERT_EQ(cards.size(), 1u);
            if (names.size() != 1u) continue;
            EXPECT_EQ(names[0]["text"], "Frostory");
            EXPECT_LE(Bottom(names[0]), Top(cards[0])) << "the question's card covers the lockup";
        }
        EXPECT_EQ(lines.To("look TermsButton/Label")["fontSize"],
                  lines.To("look PrivacyButton/Label")["fontSize"])
            << "the two links are drawn in one size";
        // "Why" is a bare link whose words are narrower than the OK pill above it.
        const Json& why = lines.To("look WhyButton");
        EXPECT_FALSE(why["fill"]) << why;
        const auto ok = Nodes(lines.To("ui", 2), "SubmitButton");
        ASSERT_EQ(ok.size(), 1u);
        const float scale = ok[0]["rect"][2].get<float>() / 520.f;  // the pill's canvas width
        EXPECT_LT(lines.To("look WhyButton/Label")["textWidth"].get<float>() * scale,
                  ok[0]["rect"][2].get<float>());
    }
}

// Under the first questions a cake stands at the foot of the screen, whole on screen, clear of the
// lockup and showing below each card, at the phone and tablet shapes. Terms and then age stand on
// one card size, the second where the first stood, and a card's edge that crosses a tier leaves at
// least half of it in view, never a thin band peeking out like a second button.
TEST(FirstLookPlay, TheFirstQuestionsStandOverACake) {
    for (const auto& [width, height] : {std::pair{540, 960}, {768, 1024}, {540, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto lines = Play("frostory-first-cake",
                                "step 30\nui\nclick AcceptButton\nwait 0.7\nui\n", width, height);
        for (const Json& screen : lines.All("ui")) {
            const auto cakes = Nodes(screen, "BootPicture/Cake");
            const auto names = Nodes(screen, "Lockup/Name");
            const auto cards = Nodes(screen, "/container");
            ASSERT_EQ(cakes.size(), 1u) << "no cake behind the question";
            ASSERT_EQ(names.size(), 1u);
            ASSERT_EQ(cards.size(), 1u);
            EXPECT_GE(cakes[0]["rect"][0].get<float>(), 0.f);
            EXPECT_LE(cakes[0]["rect"][0].get<float>() + cakes[0]["rect"][2].get<float>(), width);
            EXPECT_LE(Bottom(cakes[0]), height) << "the cake stands on the screen";
            EXPECT_GE(Top(cakes[0]), Bottom(names[0])) << "the cake keeps below the lockup";
            // At least a third of the cake shows below the card.
            EXPECT_GE(Bottom(cakes[0]) - Bottom(cards[0]), cakes[0]["rect"][3].get<float>() / 3.f);
            for (const char* tier : {"Cake/Tier0", "Cake/Tier1", "Cake/Tier2"}) {
                const auto tiers = Nodes(screen, std::string("BootPicture/") + tier);
                ASSERT_EQ(tiers.size(), 1u) << tier;
                const float top = Top(tiers[0]), bottom = Bottom(tiers[0]);
                const float edge = Bottom(cards[0]);
                if (top < edge && edge < bottom) {
                    EXPECT_GE(bottom - edge, (bottom - top) / 2.f)
                        << cards[0] << " leaves a band of " << tier;
                }
            }
        }
        const auto terms = Nodes(lines.To("ui"), "/container"),
                   age = Nodes(lines.To("ui", 2), "/container");
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(terms[0]["rect"][i].get<float>(), age[0]["rect"][i].get<float>(), 1.f);
    }
}

// The bar start-up shows while it waits for the remote settings has its card to itself.
TEST(FirstLookPlay, StartUpsBarStandsInTheMiddleOfItsCard) {
    const auto lines = Play("frostory-first-bar",
                            "step 2\nclick AcceptButton\nwait 0.7\nclick SubmitButton\n"
                            "step 12\nui\n");
    const auto cards = Nodes(lines.To("ui"), "ProgressDialogLower/container");
    const auto bars = Nodes(lines.To("ui"), "ProgressDialogLower/container/progressbar");
    ASSERT_EQ(cards.size(), 1u) << lines.To("ui");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_NEAR(MiddleY(bars[0]), MiddleY(cards[0]), 1.f) << "no empty row above the bar";
}

// The house banner under a level is the game's quiet card with one of its cakes, rendered, and a
// line of copy, not an accent slab louder than the palette above it; and the palette's chosen
// entry wears one mark.
TEST(FirstLookPlay, TheHouseBannerIsAQuietCardWithTheCakeAndItsCopy) {
    const auto lines = Play("frostory-house-banner", kFirstLevel +
                                                         "wait 3\nui\nlook HouseAds/Banner Card\n"
                                                         "tap 60 830\nwait 1\nlook Entry/Header\n"
                                                         "look Banner/Row/Mark\n");
    const Json& header = lines.To("look Entry/Header");
    EXPECT_FALSE(header["fill"]) << "the chosen entry's frame is its one mark: " << header;
    const auto copy = Nodes(lines.To("ui"), "Banner/Row/Label");
    ASSERT_EQ(copy.size(), 1u) << lines.To("ui");
    EXPECT_EQ(copy[0]["text"], "A new cake to color every day");
    EXPECT_EQ(Nodes(lines.To("ui"), "Banner/Tag").size(), 1u) << "the creative says it is an ad";
    const Json& mark = lines.To("look Banner/Row/Mark");
    EXPECT_EQ(mark["picture"], "cake") << "the game's cake, rendered: " << mark;
    const Json& card = lines.To("look HouseAds/Banner Card");
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(card["color"][i].get<float>(), card["key"][i].get<float>(), 0.01f) << card;
}

// A drag of the events list that starts on a card leaves the card as it was, and the lobby's
// jump-to-top button keeps off the hearts at the end of the cards' headers.
TEST(FirstLookPlay, TheLobbysControlsLeaveNothingPressedOrCovered) {
    std::string events;
    for (int i = 0; i < 6; ++i) events += "look Event" + std::to_string(i) + "\n";
    const auto lines =
        Play("frostory-lobby-controls", kOnboard +
                                            "wait 1\nclick Lobby/Tabs/Events\nwait 1\n"
                                            "drag 270 300 270 600 0.3\nwait 1\n" +
                                            events +
                                            "click Lobby/Tabs/LevelList\nwait 1\n"
                                            "drag 270 800 270 100 0.3\nwait 2\nui\n");
    for (int n = 0; n < 6; ++n) {
        const Json& card = lines.To("look Event" + std::to_string(n));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(card["drawn"][i].get<float>(), card["color"][i].get<float>(), 0.005f)
                << card;
    }
    // The cards scroll up and down under the button: it must share no column with their hearts.
    const auto up = Nodes(lines.To("ui"), "Page/Up");
    ASSERT_EQ(up.size(), 1u) << "scrolled down, the way up shows";
    const auto& u = up[0]["rect"];
    const auto hearts = Nodes(lines.To("ui"), "Header/Favorite");
    ASSERT_FALSE(hearts.empty());
    for (const auto& heart : hearts) {
        const auto& h = heart["rect"];
        EXPECT_TRUE(h[0].get<float>() >= u[0].get<float>() + u[2].get<float>() ||
                    u[0].get<float>() >= h[0].get<float>() + h[2].get<float>())
            << heart << " under " << up[0];
    }
}

// A tapped button is drawn as it was once the finger is up: none keeps a tint from the tap,
// whatever the tap started (a hint, a window that has closed again).
TEST(FirstLookPlay, ATappedButtonKeepsNoTintOnceTheFingerIsUp) {
    const auto lines =
        Play("frostory-tapped-buttons", kOnboard +
                                            "level 0 0\nwait 3\n"
                                            "click HintButton\nwait 3\nlook HintButton\n"
                                            "click CakeInfoButton\nuntil window CakeInfoWindow\n"
                                            "wait 1\nkey escape\nwait 1.5\nlook CakeInfoButton\n");
    for (const char* button : {"look HintButton", "look CakeInfoButton"}) {
        const Json& look = lines.To(button);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(look["drawn"][i].get<float>(), look["color"][i].get<float>(), 0.005f)
                << look;
    }
}

// A white card held under a finger shades to the scheme's warm cream, as the settings rows do,
// rather than to a neutral grey that reads as switched off: an events card, and the coloring
// screen's round buttons.
TEST(FirstLookPlay, AHeldCardShadesWarmRatherThanGrey) {
    const auto lines = Play("frostory-held-cards",
                            kOnboard + "wait 1\nclick Lobby/Tabs/Events\nwait 1\n"
                                       "touch 1 down 270 400\nwait 0.4\nlook Event2\n"
                                       "touch 1 up 270 400\nwait 0.2\nkey escape\nwait 2\n"
                                       "level 0 0\nwait 1\ntouch 1 down 487 52\nwait 0.4\n"
                                       "look FullViewButton\ntouch 1 move 300 300\nstep 2\n"
                                       "touch 1 up 300 300\nwait 0.5\ntouch 1 down 480 647\n"
                                       "wait 0.4\nlook HintButton\ntouch 1 move 300 300\nstep 2\n"
                                       "touch 1 up 300 300\n");
    for (const char* held : {"look Event2", "look FullViewButton", "look HintButton"}) {
        const Json& look = lines.To(held);
        const float r = look["drawn"][0], g = look["drawn"][1], b = look["drawn"][2];
        EXPECT_LT(b, 0.98f) << "the held card shows that it is held: " << look;
        EXPECT_GT(r - b, 0.03f) << "a warm shade, not grey: " << look;
        EXPECT_GT(g, 0.85f) << "a light shade of the card: " << look;
    }
}

// A new player's first level opens with the tutorial, whose first step's sentence reads on one
// line.
TEST(FirstLookPlay, TheTutorialsFirstCaptionReadsOnOneLine) {
    const auto lines =
        Play("frostory-first-caption", kToTheThemeChoice +
                                           "click OkButton\nwait 1\nlevel 0 0\n"
                                           "wait 3\nlook RotateHorizontalGesture/Caption/Text\n");
    const Json& caption = lines.To("look RotateHorizontalGesture/Caption/Text");
    EXPECT_EQ(caption["lines"], 1) << caption;
}

// Where the first step's sentence takes two lines in the player's language, its card grows to keep
// a margin above and below them, rather than packing them into a box made for one.
TEST(FirstLookPlay, ATwoLineTutorialCaptionKeepsItsMarginsOnItsCard) {
    for (const char* language : {"ru", "de"}) {
        SCOPED_TRACE(language);
        const auto lines = Play("frostory-two-line-caption",
                                kToTheThemeChoice + "click OkButton\nwait 1\n" + ChooseLanguage(language) +
                                    "level 0 0\nwait 3\nui\nlook RotateHorizontalGesture/Caption/Text\n");
        const Json& text = lines.To("look RotateHorizontalGesture/Caption/Text");
        ASSERT_EQ(text["lines"], 2) << text;
        const auto cards = Nodes(lines.To("ui"), "RotateHorizontalGesture/Caption");
        const auto labels = Nodes(lines.To("ui"), "RotateHorizontalGesture/Caption/Text");
        ASSERT_EQ(cards.size(), 1u) << lines.To("ui");
        ASSERT_EQ(labels.size(), 1u);
        const float scale = labels[0]["rect"][2].get<float>() / text["width"].get<float>();
        const float margin = (cards[0]["rect"][3].get<float>() - text["textHeight"].get<float>() * scale) / 2.f;
        EXPECT_GE(margin, 15.f) << cards[0] << " for " << text;
    }
}

// The tutorial's hand fades in and out with each stroke it shows, while its caption, once in,
// stays on its card at full strength: the sentence never thins out for the cake's ink to show
// through it. Samples a quarter second apart catch the hand at each point of its loop.
TEST(FirstLookPlay, TheTutorialsCaptionStaysWhileItsHandComesAndGoes) {
    std::string script = kToTheThemeChoice + "click OkButton\nwait 1\nlevel 0 0\nwait 3\n";
    for (int i = 0; i < 7; ++i)
        script +=
            "wait 0.25\nlook RotateHorizontalGesture/Caption/Text\n"
            "look RotateHorizontalGesture/Hand/Icon\n";
    const auto lines = Play("frostory-steady-caption", script);
    const auto captions = lines.All("look RotateHorizontalGesture/Caption/Text");
    const auto hands = lines.All("look RotateHorizontalGesture/Hand/Icon");
    ASSERT_EQ(captions.size(), 7u);
    ASSERT_EQ(hands.size(), 7u);
    for (const Json& caption : captions)
        EXPECT_FLOAT_EQ(caption["alpha"].get<float>(), 1.f) << caption;
    float faintestHand = 1.f;
    for (const Json& hand : hands)
        faintestHand = std::min(faintestHand, hand["alpha"].get<float>());
    EXPECT_LT(faintestHand, 0.9f) << "the hand still comes and goes";
}

// The tutorial's Skip pill holds its word at the body size in every shipped language: a longer
// translation does not shrink it below the English one.
TEST(FirstLookPlay, TheTutorialsSkipPillKeepsItsWordAtFullSizeInEveryLanguage) {
    float english = 0.f;
    for (const char* language : {"en", "ru", "de", "es"}) {
        SCOPED_TRACE(language);
        const auto lines =
            Play(std::string("frostory-skip-") + language,
                 kToTheThemeChoice + "click OkButton\nwait 1\n" + ChooseLanguage(language) +
                     "level 0 0\nwait 3\nlook SkipButton/Label\n");
        const auto& label = lines.To("look SkipButton/Label");
        EXPECT_EQ(label["lines"], 1) << label;
        if (english == 0.f) english = label["fontSize"].get<float>();
        EXPECT_FLOAT_EQ(label["fontSize"].get<float>(), english) << label;
    }
}

// The skip panel's offer keeps its word at one size in every shipped language: the longest
// translation fits the panel's label without shrinking below the English one.
TEST(FirstLookPlay, TheSkipPanelsOfferKeepsItsWordAtOneSizeInEveryLanguage) {
    float english = 0.f;
    for (const char* language : {"en", "ru", "de", "es"}) {
        SCOPED_TRACE(language);
        const auto lines = Play(std::string("frostory-skip-offer-") + language,
                                kOnboard + ChooseLanguage(language) +
                                    "level 0 3\nwait 3\n"
                                    "tap 55 790\nwait 0.5\nclick HintButton\nwait 14\n"
                                    "look SkipPanel/Content/Label\n");
        const auto& label = lines.To("look SkipPanel/Content/Label");
        ASSERT_TRUE(label["ok"].get<bool>()) << label;
        EXPECT_EQ(label["lines"], 1) << label;
        if (english == 0.f) english = label["fontSize"].get<float>();
        EXPECT_FLOAT_EQ(label["fontSize"].get<float>(), english) << label;
    }
}

// The panel that offers to color the hinted part slides in beside the hint button raised off the
// canvas as the button is: in the dark scheme its surface is the canvas's own colour, and only
// the shadow sets it apart.
TEST(FirstLookPlay, TheSkipPanelStandsOffTheCanvasAsTheHintButtonDoes) {
    const auto lines =
        Play("frostory-skip-panel",
             kOnboard +
                 "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\n"
                 "wait 1\n" +
                 kChooseDark +
                 "wait 1\nkey escape\nwait 1\nlevel 0 3\nwait 3\n"
                 "tap 55 790\nwait 0.5\nclick HintButton\nwait 14\n"
                 "look Controls/SkipPanel\nlook Controls/HintButton\n");
    const auto &panel = lines.To("look Controls/SkipPanel"),
               &button = lines.To("look Controls/HintButton");
    EXPECT_GT(panel["shadow"][3].get<float>(), 0.f) << panel;
    EXPECT_EQ(panel["shadow"], button["shadow"]) << panel << button;
    EXPECT_EQ(panel["drawn"], button["drawn"]) << panel << button;
}

// After a hint the wait for the skip panel shows as a bar emptying along its soft track beside the
// hint button; before the hint and once the panel is in, neither stands there.
TEST(FirstLookPlay, TheSkipCountdownEmptiesAlongItsTrackOnlyWhileItWaits) {
    const auto lines = Play("frostory-skip-countdown",
                            kOnboard +
                                "level 0 3\nwait 3\nui\ntap 55 790\nwait 0.5\nclick HintButton\n"
                                "wait 5\nui\nwait 9\nui\n");
    const auto views = lines.All("ui");
    ASSERT_EQ(views.size(), 3u);
    EXPECT_TRUE(Nodes(views[0], "SkipTimer/Track").empty()) << "before the hint";
    const auto track = Nodes(views[1], "SkipTimer/Track"), fill = Nodes(views[1], "SkipTimer/Fill");
    ASSERT_EQ(track.size(), 1u) << "while the wait runs";
    ASSERT_EQ(fill.size(), 1u);
    const float full = track[0]["rect"][2].get<float>(), left = fill[0]["rect"][2].get<float>();
    EXPECT_GT(left, 0.3f * full) << "5 s of the wait gone";
    EXPECT_LT(left, 0.8f * full) << "5 s of the wait gone";
    EXPECT_TRUE(Nodes(views[2], "SkipTimer/Track").empty()) << "once the panel is in";
    EXPECT_EQ(Nodes(views[2], "SkipPanel").size(), 1u) << "the panel is in";
}

// The note the win's Save button gives speaks the player's language, as the window's other
// words do.
TEST(FirstLookPlay, TheWinsSaveNoteIsInThePlayersLanguage) {
    const auto lines = Play("frostory-save-note",
                            kOnboard + ChooseLanguage("ru") +
                                "level 0 0\nsolve\nuntil window WinWindowWithAnimation\nwait 5\n"
                                "click SaveButton\nwait 1\nui\n");
    const auto message = Nodes(lines.To("ui"), "MessageDialog/container/message");
    ASSERT_EQ(message.size(), 1u) << lines.To("ui");
    const std::string note = message.front()["text"];
    EXPECT_FALSE(note.empty()) << "the note has its words";
    EXPECT_EQ(note.find("function"), std::string::npos) << note;
}

// The win's designer credit reads as one line in the middle of its pill in every shipped language,
// the short Russian prefix as well as the long English one, rather than leaning to one side of a
// split fixed at the pill's middle.
TEST(FirstLookPlay, TheWinsDesignerCreditStandsInTheMiddleOfItsPill) {
    for (const char* language : {"en", "ru", "de", "es"}) {
        SCOPED_TRACE(language);
        const auto lines = Play("frostory-credit", kOnboard + ChooseLanguage(language) +
                                                       "level 0 9\nsolve\nuntil window WinWindowWithAnimation\n"
                                                       "wait 5\nui\nlook DesignedByButton/prefix\n");
        const auto pills = Nodes(lines.To("ui"), "designedByLine/DesignedByButton");
        const auto prefixes = Nodes(lines.To("ui"), "DesignedByButton/prefix");
        const auto names = Nodes(lines.To("ui"), "DesignedByButton/designerName");
        ASSERT_EQ(pills.size(), 1u) << lines.To("ui");
        ASSERT_EQ(prefixes.size(), 1u);
        ASSERT_EQ(names.size(), 1u);
        const auto& pill = pills[0]["rect"];
        const auto& prefix = prefixes[0]["rect"];
        const auto& name = names[0]["rect"];
        // The prefix's box holds just its word, so the boxes' span is the line as drawn.
        const Json& word = lines.To("look DesignedByButton/prefix");
        const float scale = prefix[2].get<float>() / word["width"].get<float>();
        EXPECT_NEAR(word["textWidth"].get<float>() * scale, prefix[2].get<float>(), 2.f) << word;
        const float left = prefix[0].get<float>(), right = name[0].get<float>() + name[2].get<float>();
        EXPECT_LT(left, name[0].get<float>()) << "the prefix comes first";
        EXPECT_NEAR((left + right) / 2.f, pill[0].get<float>() + pill[2].get<float>() / 2.f, 3.f)
            << prefixes[0] << " " << names[0] << " in " << pills[0];
    }
}

// The info window's three studio tools keep their names inside their pills in every shipped
// language, at one size: a long name takes a wider pill from the shorter ones rather than running
// past its own into the rounded ends.
TEST(FirstLookPlay, TheInfoWindowsToolsKeepTheirNamesInsideTheirPillsInEveryLanguage) {
    for (const char* language : {"en", "ru", "de", "es"}) {
        SCOPED_TRACE(language);
        const auto lines =
            Play(std::string("frostory-info-tools-") + language,
                 kOnboard + ChooseLanguage(language) +
                     "level 0 0\nwait 2\n"
                     "click CakeInfoButton\nuntil window CakeInfoWindow\nwait 1\n"
                     "look EditButton/Label\nlook RemoveButton/Label\nlook OpenCakeButton/Label\n");
        const float size = lines.To("look EditButton/Label")["fontSize"].get<float>();
        for (const char* tool : {"Edit", "Remove", "OpenCake"}) {
            const auto& label = lines.To(std::string("look ") + tool + "Button/Label");
            EXPECT_LE(label["textWidth"].get<float>(), label["width"].get<float>() + 0.5f) << label;
            EXPECT_EQ(label["lines"], 1) << label;
            EXPECT_FLOAT_EQ(label["fontSize"].get<float>(), size) << label;
        }
    }
}

// The episode-complete window is one card in each scheme: its scheme's backdrop is the card's own
// shape in the dialog surface, with no inset panel or rim of a second colour.
TEST(FirstLookPlay, TheEpisodeCompleteWindowIsOneCardInEachScheme) {
    const std::string look =
        "window EpisodeCompleteWindow\nwait 1\nui\n"
        "look EpisodeCompleteWindow/container Ground\n";
    for (const auto& [scheme, opening] :
         {std::pair{"lightBack", kOnboard},
          {"darkBack", kToTheThemeChoice + kChooseDark + "until scene LevelList\nwait 2\n"}}) {
        SCOPED_TRACE(scheme);
        const std::string back = std::string("look ") + scheme + " Ground";
        const auto lines = Play("frostory-episode-card", opening + look + back + "\n", 768, 1024);
        const auto cards = Nodes(lines.To("ui"), "EpisodeCompleteWindow/container");
        const auto backs = Nodes(lines.To("ui"), std::string("container/") + scheme);
        ASSERT_EQ(cards.size(), 1u) << lines.To("ui");
        ASSERT_EQ(backs.size(), 1u) << "the scheme's backdrop shows";
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(backs[0]["rect"][k].get<float>(), cards[0]["rect"][k].get<float>(), 1.f)
                << backs[0] << " inside " << cards[0];
        for (const std::string& line :
             {std::string("look EpisodeCompleteWindow/container Ground"), back}) {
            const Json& ground = lines.To(line);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(ground["color"][i].get<float>(), ground["key"][i].get<float>(), 0.01f)
                    << ground;
        }
    }
}

// The note a hint tap gives before a number is picked stands out from the canvas in a pill of
// its own, on one line in Russian too, instead of a pill the canvas's colour that leaves the
// words wrapped over the cake's lines.
TEST(FirstLookPlay, TheNoteToPickANumberStandsOutOnOneLine) {
    const engine::testing::TempDir dir;
    const auto shot = dir / "pick-note.png";
    const auto lines =
        Play("frostory-pick-note", kOnboard +
                                       "click Settings\nwait 1\nclick LanguageRow\nwait 1\n"
                                       "click \"LanguageItem (ru)\"\nwait 1\nlevel 0 0\nwait 3\n"
                                       "click HintButton\nwait 0.5\nui\n"
                                       "look SelectItemMessage/Content/Text\nscreenshot " +
                                       shot.string() + "\n");
    const Json& words = lines.To("look SelectItemMessage/Content/Text");
    EXPECT_EQ(words["lines"], 1) << words;
    const auto pills = Nodes(lines.To("ui"), "SelectItemMessage/Content");
    ASSERT_EQ(pills.size(), 1u) << lines.To("ui");
    const auto picture = ReadScreenshot(shot);
    ASSERT_FALSE(picture.empty());
    // Inside the pill, left of its words, against the bare canvas at the screen's left edge, level
    // with the top of the cake, where nothing but the canvas is drawn.
    const auto& r = pills[0]["rect"];
    // The picture's rows start at the bottom.
    const int x = int(r[0].get<float>()) + 8;
    const auto* inside = picture.At(x, picture.height - 1 - int(MiddleY(pills[0])));
    const auto* canvas = picture.At(4, picture.height - 1 - 200);
    int apart = 0;
    for (int i = 0; i < 3; ++i) apart += std::abs(int(inside[i]) - int(canvas[i]));
    EXPECT_GT(apart, 150) << "the pill shows against the canvas";
}

// The level's info window keeps its close cross off the cake's picture, in the tall and the wide
// shapes.
TEST(FirstLookPlay, TheInfoWindowsCrossKeepsOffThePicture) {
    for (const auto& [width, height] : {std::pair{540, 1200}, {768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto lines = Play("frostory-info-cross",
                                kFirstLevel +
                                    "wait 3\nclick CakeInfoButton\nuntil window CakeInfoWindow\n"
                                    "wait 1\nui\n",
                                width, height);
        const auto pictures = Nodes(lines.To("ui"), "CakeInfoWindow/container/imageContainer");
        const auto crosses = Nodes(lines.To("ui"), "CakeInfoWindow/container/CloseButton");
        ASSERT_EQ(pictures.size(), 1u) << lines.To("ui");
        ASSERT_EQ(crosses.size(), 1u);
        const auto& p = pictures[0]["rect"];
        const auto& c = crosses[0]["rect"];
        const bool apart = c[0].get<float>() >= p[0].get<float>() + p[2].get<float>() ||
                           Bottom(crosses[0]) <= Top(pictures[0]);
        EXPECT_TRUE(apart) << crosses[0] << " over " << pictures[0];
    }
}

// In the dark scheme the themes window wears the dialog surface every other window wears, and its
// shadow darkens what lies round it rather than lighting a rim: the first-time window just after
// the dark scheme is picked, against the language window opened from Settings.
TEST(FirstLookPlay, TheThemesWindowInTheDarkSchemeIsTheDialogSurfaceWithNoLightRim) {
    const engine::testing::TempDir dir;
    const auto themesShot = dir / "themes.png", languageShot = dir / "language.png";
    const auto lines =
        Play("frostory-dark-themes",
             kToTheThemeChoice + "click DarkItem\nwait 0.5\nui\nscreenshot " + themesShot.string() +
                 "\nclick OkButton\nuntil scene LevelList\nwait 2\n"
                 "click Settings\nwait 1\nclick LanguageRow\n"
                 "until window LanguageWindow\nwait 1\nui\nscreenshot " +
                 languageShot.string() + "\n");
    const auto themes = ReadScreenshot(themesShot);
    const auto language = ReadScreenshot(languageShot);
    ASSERT_FALSE(themes.empty());
    ASSERT_FALSE(language.empty());
    const auto themesCards = Nodes(lines.To("ui"), "ThemesWindow/container");
    const auto languageCards = Nodes(lines.To("ui", 2), "LanguageWindow/container");
    ASSERT_EQ(themesCards.size(), 1u) << lines.To("ui");
    ASSERT_EQ(languageCards.size(), 1u) << lines.To("ui", 2);
    // The picture's rows start at the bottom; a point given from the top left.
    auto at = [](const engine::Image& picture, float x, float y) {
        return picture.At(int(x), picture.height - 1 - int(y));
    };
    auto apart = [](const std::uint8_t* a, const std::uint8_t* b) {
        int sum = 0;
        for (int i = 0; i < 3; ++i) sum += int(a[i]) - int(b[i]);
        return sum;
    };
    // Just inside each card's top left corner, below its rounding: bare surface.
    const auto& t = themesCards[0]["rect"];
    const auto& l = languageCards[0]["rect"];
    const auto* themesSurface = at(themes, t[0].get<float>() + 40.f, Top(themesCards[0]) + 40.f);
    const auto* languageSurface =
        at(language, l[0].get<float>() + 40.f, Top(languageCards[0]) + 40.f);
    EXPECT_LE(std::abs(apart(themesSurface, languageSurface)), 6) << "one dialog surface";
    // Beside the card's left edge, at its middle, against the lobby further out.
    const float middle = MiddleY(themesCards[0]);
    const auto* rim = at(themes, t[0].get<float>() - 4.f, middle);
    const auto* beyond = at(themes, t[0].get<float>() - 20.f, middle);
    EXPECT_LE(apart(rim, beyond), 3) << "the shadow lights the lobby round the card";
}

// A chosen tab's name shows for a moment in a bubble that hugs the name, inside the screen, with
// its point over the tab, in English and in Russian, whose names run longer; the point meets the
// bubble rather than lying across its edge.
TEST(FirstLookPlay, AChosenTabsNameShowsInABubbleThatHugsItOverItsTab) {
    const std::string russian = ChooseLanguage("ru");
    // Taps on the tabs along their row at this size; All comes last, after a tab away from it.
    const float tabs[] = {178.f, 291.f, 399.f, 64.f};
    std::string choose;
    for (const float x : tabs)
        choose +=
            "tap " + std::to_string(int(x)) + " 138\nwait 0.5\nui\nlook Tooltip/Label\nwait 3\n";
    for (const auto& [language, opening] :
         {std::pair{"en", kOnboard}, {"ru", kOnboard + russian}}) {
        SCOPED_TRACE(language);
        const auto lines = Play("frostory-tab-tooltip", opening + "wait 1\n" + choose);
        const auto uis = lines.All("ui"), tipLabels = lines.All("look Tooltip/Label");
        ASSERT_EQ(uis.size(), std::size(tabs));
        ASSERT_EQ(tipLabels.size(), std::size(tabs));
        for (std::size_t i = 0; i < std::size(tabs); ++i) {
            const auto& ui = uis[i];
            const auto& label = tipLabels[i];
            const auto tips = Nodes(ui, "Tabs/Tooltip");
            const auto points = Nodes(ui, "Tabs/Tooltip/Point");
            const auto labels = Nodes(ui, "Tabs/Tooltip/Label");
            ASSERT_EQ(tips.size(), 1u) << ui;
            ASSERT_EQ(points.size(), 1u);
            ASSERT_EQ(labels.size(), 1u);
            const auto& tip = tips[0]["rect"];
            const float scale = labels[0]["rect"][2].get<float>() / label["width"].get<float>();
            const float words = label["textWidth"].get<float>() * scale;
            EXPECT_GE(tip[0].get<float>(), 8.f) << tips[0];
            EXPECT_LE(tip[0].get<float>() + tip[2].get<float>(), 540.f - 8.f) << tips[0];
            EXPECT_GT(tip[2].get<float>(), words + 12.f) << "the name keeps off the bubble's ends";
            EXPECT_LT(tip[2].get<float>(), words + 60.f) << tips[0] << " for " << label;
            // The tab the tap chose, as the row laid it out for this language.
            float tabMiddle = -1.f, tabTop = -1.f;
            for (const auto& tab : Nodes(ui, "TabsContent/Tab")) {
                const auto& t = tab["rect"];
                if (t[0].get<float>() <= tabs[i] &&
                    tabs[i] <= t[0].get<float>() + t[2].get<float>()) {
                    tabMiddle = t[0].get<float>() + t[2].get<float>() / 2.f;
                    tabTop = Top(tab);
                }
            }
            const auto& p = points[0]["rect"];
            EXPECT_NEAR(p[0].get<float>() + p[2].get<float>() / 2.f, tabMiddle, 1.f) << points[0];
            // The point hangs from the bubble's edge without crossing it (a fade would show the
            // two shapes' overlap darker), and keeps off the tab.
            EXPECT_NEAR(Top(points[0]), Bottom(tips[0]), 0.5f) << points[0] << " under " << tips[0];
            EXPECT_GE(p[3].get<float>(), 4.f) << points[0];
            EXPECT_LE(Bottom(points[0]), tabTop) << points[0];
        }
    }
}

// The tooltip's name and bubble fade as one picture over the header's ground: at every moment of
// the fade the name shows, over the bubble as drawn, the color that the whole picture faded by the
// bubble's alpha would show there, in either scheme, and nothing of it is left once the bubble is
// gone.
TEST(FirstLookPlay, AChosenTabsNameFadesWithItsBubbleAsOne) {
    // Shown at 0.5 s; the fade runs from 2.25 s to 2.75 s after the tap.
    std::string fade = "wait 1\ntap 178 138\nwait 0.5\nlook Tooltip/Label\nwait 1.7\n";
    constexpr int kSamples = 14;
    for (int i = 0; i < kSamples; ++i)
        fade += "wait 0.05\nlook Tabs/Tooltip Ground\nlook Tooltip/Label\n";
    for (const auto& [scheme, opening] :
         {std::pair{"light", kOnboard},
          {"dark", kToTheThemeChoice + kChooseDark + "until scene LevelList\nwait 2\n"}}) {
        SCOPED_TRACE(scheme);
        const auto lines = Play("frostory-tab-tooltip-fade", opening + fade);
        // The name at rest, then the samples' bubble and name by turns.
        const auto bubbles = lines.All("look Tabs/Tooltip Ground"),
                   names = lines.All("look Tooltip/Label");
        ASSERT_EQ(bubbles.size(), std::size_t(kSamples));
        ASSERT_EQ(names.size(), std::size_t(kSamples + 1));
        const auto rest = names[0]["color"];
        int fading = 0;
        for (int i = 0; i < kSamples; ++i) {
            const auto& bubble = bubbles[i];
            const auto& name = names[i + 1];
            const float a = bubble["alpha"], nameAlpha = name["alpha"];
            if (a <= 0.f) {
                EXPECT_EQ(nameAlpha, 0.f) << "no name left without its bubble: " << name;
                continue;
            }
            if (a < 1.f) ++fading;
            for (int c = 0; c < 3; ++c) {
                const float ground = bubble["key"][c], ink = bubble["color"][c];
                const float drawn = ground + (ink - ground) * a;
                const float shown = drawn + (name["color"][c].get<float>() - drawn) * nameAlpha;
                const float asOne = ground + (rest[c].get<float>() - ground) * a;
                EXPECT_NEAR(shown, asOne, 0.02f) << "at alpha " << a << ": " << name;
            }
        }
        EXPECT_GE(fading, 4) << "samples within the fade";
    }
}

// The first questions and start-up's bar stand over the launch picture without turning the screen
// taupe: terms and age veil it in the ground's own color, and the bar's window dims nothing.
TEST(FirstLookPlay, TheFirstQuestionsAndStartUpsBarLeaveTheLaunchPictureLight) {
    const auto lines = Play("frostory-launch-veil",
                            "step 30\nlook TermsWindow/background Ground\n"
                            "click AcceptButton\nwait 0.7\n"
                            "look AgeQuestionDialog/background Ground\n"
                            "click SubmitButton\nstep 12\nlook ProgressDialogLower/background\n");
    for (const char* veil :
         {"look TermsWindow/background Ground", "look AgeQuestionDialog/background Ground"}) {
        const Json& look = lines.To(veil);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(look["color"][i].get<float>(), look["key"][i].get<float>(), 0.01f)
                << "a veil of the ground, not a dim: " << look;
        EXPECT_LT(look["color"][3].get<float>(), 0.7f) << "the cake behind still shows";
    }
    const Json& bar = lines.To("look ProgressDialogLower/background");
    EXPECT_EQ(bar["drawn"][3].get<float>(), 0.f) << bar;
}

// While a search is typed the list recedes under a veil of the scheme's ground, rather than
// under a grey film, and the suggestion stands over it; a finger on the veil leaves it so.
TEST(FirstLookPlay, ASearchVeilsTheListInTheGroundsColor) {
    const std::string search =
        "wait 1\nclick SearchButton\nwait 1\ntext ber\nwait 1\n"
        "look Page/List/TouchMask Ground\nui\n"
        "touch 1 down 270 600\nwait 0.5\nlook List/TouchMask Ground\ntouch 1 up 270 600\n";
    for (const auto& [scheme, opening] :
         {std::pair{"light", kOnboard},
          {"dark", kToTheThemeChoice + kChooseDark + "until scene LevelList\nwait 2\n"}}) {
        SCOPED_TRACE(scheme);
        const auto lines = Play("frostory-search-veil", opening + search);
        const auto& mask = lines.To("look Page/List/TouchMask Ground");
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(mask["color"][i].get<float>(), mask["key"][i].get<float>(), 0.01f) << mask;
        EXPECT_EQ(Nodes(lines.Last("ui"), "Suggestion/Label").size(), 1u) << lines.Last("ui");
        const auto& pressed = lines.To("look List/TouchMask Ground");
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pressed["drawn"][i].get<float>(), pressed["key"][i].get<float>(), 0.01f)
                << "pressed: " << pressed;
    }
}

// With the search open, the chosen tab stays whole beside the field, with a gap, whichever tab it is
// and however long its word in the player's language; the suggestions hang under the field itself.
TEST(FirstLookPlay, AnOpenSearchLeavesTheChosenTabWholeBesideItsField) {
    // Taps on each tab along the row at this size, All last.
    const int tabs[] = {178, 291, 399, 64};
    std::string search;
    for (const int x : tabs)
        search += "tap " + std::to_string(x) + " 138\nwait 3\nclick SearchButton\nwait 1\ntext e\n" +
                  "wait 1\nui\nclick SearchArea/Close\nwait 1\n";
    for (const auto& [language, opening] :
         {std::pair{"en", kOnboard}, {"ru", kOnboard + ChooseLanguage("ru")}}) {
        SCOPED_TRACE(language);
        const auto lines = Play("frostory-search-beside-tab", opening + "wait 1\n" + search);
        const auto uis = lines.All("ui");
        ASSERT_EQ(uis.size(), std::size(tabs));
        for (const Json& ui : uis) {
            const auto shown = Nodes(ui, "TabsContent/Tab");
            const auto fields = Nodes(ui, "Tabs/SearchArea");
            ASSERT_EQ(shown.size(), 1u) << "only the chosen tab beside the open field: " << ui;
            ASSERT_EQ(fields.size(), 1u);
            const auto& tab = shown[0]["rect"];
            const float tabEnd = tab[0].get<float>() + tab[2].get<float>();
            const float fieldStart = fields[0]["rect"][0].get<float>();
            EXPECT_GE(fieldStart - tabEnd, 8.f) << shown[0] << " against " << fields[0];
            for (const auto& line : Nodes(ui, "Suggestions/Suggestion"))
                EXPECT_NEAR(line["rect"][0].get<float>(), fieldStart, 1.f) << line;
        }
    }
}

// A search opened while a chosen tab's name still shows moves the tab to the row's start, and the
// name's bubble goes with it rather than pointing at the field.
TEST(FirstLookPlay, AChosenTabsNameFollowsItsTabAsTheSearchOpens) {
    const auto lines = Play("frostory-tooltip-search",
                            kOnboard + "wait 1\ntap 178 138\nwait 0.3\nclick SearchButton\nwait 0.6\nui\n");
    const auto tabs = Nodes(lines.To("ui"), "TabsContent/Tab");
    const auto points = Nodes(lines.To("ui"), "Tabs/Tooltip/Point");
    ASSERT_EQ(tabs.size(), 1u) << lines.To("ui");
    ASSERT_EQ(points.size(), 1u) << "the name still shows";
    const auto &tab = tabs[0]["rect"], &point = points[0]["rect"];
    EXPECT_NEAR(point[0].get<float>() + point[2].get<float>() / 2.f, tab[0].get<float>() + tab[2].get<float>() / 2.f,
                1.f)
        << points[0] << " over " << tabs[0];
}

// The windows that list rows on their own (the languages, the contact rows) lay them on one card
// of the scheme's card color, the rows inside its padding, rather than as separate rounded rows
// whose corners notch where they meet; the card stands as far from the window's foot as from its
// sides.
TEST(FirstLookPlay, TheLanguageAndContactWindowsLayTheirRowsOnOneCard) {
    const auto lines =
        Play("frostory-row-cards",
             kOnboard +
                 "wait 1\nclick Settings\nwait 1\n"
                 "click LanguageRow\nwait 1\nui\nlook LanguageWindow/container/List Card\n"
                 "key escape\nwait 1\ndrag 270 800 270 200 0.5\nwait 1\n"
                 "click ContactRow\nwait 1\nui\nlook ContactWindow/container/Rows Card\n");
    for (const auto& [window, box, row, at] :
         {std::tuple{"LanguageWindow", "/container/List", "LanguageItem (", 1},
          {"ContactWindow", "/container/Rows", "Row", 2}}) {
        SCOPED_TRACE(window);
        const auto& ui = lines.To("ui", at);
        const auto& look = lines.To(std::string("look ") + window + box + " Card");
        ASSERT_TRUE(look["fill"]) << look;
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(look["color"][c].get<float>(), look["key"][c].get<float>(), 0.01f) << look;
        const auto cards = Nodes(ui, std::string(window) + box);
        const auto frames = Nodes(ui, std::string(window) + "/container");
        ASSERT_EQ(cards.size(), 1u);
        ASSERT_EQ(frames.size(), 1u);
        const auto& c = cards[0]["rect"];
        const auto& f = frames[0]["rect"];
        int rows = 0;
        for (const auto& node : ui["nodes"]) {
            const std::string path = node["path"];
            const auto r = node["rect"];
            const std::string list = std::string(window) + box + "/Rows/";
            const auto in = path.find(list);
            if (in == std::string::npos) continue;
            const std::string name = path.substr(in + list.size());
            if (name.find('/') != std::string::npos || name.find(row) == std::string::npos)
                continue;
            ++rows;
            EXPECT_GE(r[0].get<float>(), c[0].get<float>() + 8.f) << path;
            EXPECT_LE(r[0].get<float>() + r[2].get<float>(),
                      c[0].get<float>() + c[2].get<float>() - 8.f)
                << path;
            EXPECT_GE(Top(node), Top(cards[0]) + 8.f) << path;
            EXPECT_LE(Bottom(node), Bottom(cards[0]) - 8.f) << path;
        }
        EXPECT_GE(rows, 3);
        const float side = c[0].get<float>() - f[0].get<float>();
        EXPECT_GT(side, 8.f) << "the card keeps off the window's edges";
        EXPECT_NEAR(Bottom(frames[0]) - Bottom(cards[0]), side, 3.f);
    }
}

// The consent form's answers stand one under another with clear gaps, and the last keeps off the
// card's foot, rather than three pills all but touching at the bottom edge.
TEST(FirstLookPlay, TheConsentFormsAnswersStandApart) {
    const auto lines =
        Play("frostory-consent-form", kOnboard + "wait 1\nwindow ConsentForm\nwait 1.5\nui\n");
    const auto& ui = lines.To("ui");
    const auto card = Nodes(ui, "ConsentForm/container");
    ASSERT_EQ(card.size(), 1u);
    float above = -1.f;
    for (const char* name : {"LearnMoreButton", "ConsentButton", "DeclineButton", "ManageButton"}) {
        const auto found = Nodes(ui, std::string("Choices/") + name);
        ASSERT_EQ(found.size(), 1u) << name;
        if (above >= 0.f) {
            EXPECT_GE(Top(found[0]) - above, 10.f) << name;
        }
        above = Bottom(found[0]);
    }
    EXPECT_GE(Bottom(card[0]) - above, 24.f) << "room under the last answer";
}

// The consent form's options stand evenly: in every language the switch card is as far from the
// message's last line as from the Confirm button under it (a band twice as wide opened under it).
TEST(FirstLookPlay, TheConsentFormsOptionsStandEvenlyUnderItsMessage) {
    for (const char* language : {"en", "de", "ru"}) {
        SCOPED_TRACE(language);
        const auto lines = Play("frostory-consent-options",
                                kOnboard + ChooseLanguage(language) +
                                    "window ConsentForm\nwait 1.5\nclick ManageButton\nwait 1\n"
                                    "ui\nlook Options/message\n");
        const auto& ui = lines.To("ui");
        const auto message = Nodes(ui, "Options/message"), rows = Nodes(ui, "Options/Rows"),
                   confirm = Nodes(ui, "Options/ConfirmButton");
        ASSERT_EQ(message.size(), 1u);
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(confirm.size(), 1u);
        const Json& text = lines.To("look Options/message");
        const float pixelsPerUnit = message[0]["rect"][2].get<float>() / text["width"].get<float>();
        const float lastLine =
            MiddleY(message[0]) + text["textHeight"].get<float>() * pixelsPerUnit / 2.f;
        const float above = Top(rows[0]) - lastLine, below = Top(confirm[0]) - Bottom(rows[0]);
        EXPECT_GT(above, 0.f);
        EXPECT_LE(below, 1.25f * above) << "above " << above << ", below " << below;
        EXPECT_LE(above, 1.25f * below) << "above " << above << ", below " << below;
    }
}

// The tracking reminder is laid out as the game's other two-answer dialog rather than with a loose
// band between its message and its answers: the same card, its message in the same place, and
// its answers as far from the card's sides and foot and from each other.
TEST(FirstLookPlay, TheTrackingReminderIsSpacedAsTheOtherTwoAnswerDialog) {
    const auto lines =
        Play("frostory-tracking-reminder", kOnboard +
                                               "wait 1\nwindow ConfirmDialog\nwait 1\nui\n"
                                               "key escape\nwait 1\n"
                                               "window TrackingReminderWindow\nwait 1\nui\n");
    // Card height, message middle from the card's top, answers' side margins, foot and gap.
    const auto measure = [](const Json& ui, const std::string& window, const char* left,
                            const char* right) {
        const auto card = Nodes(ui, window + "/container");
        const auto message = Nodes(ui, window + "/container/message");
        const auto l = Nodes(ui, window + "/container/" + left);
        const auto r = Nodes(ui, window + "/container/" + right);
        EXPECT_EQ(card.size() + message.size() + l.size() + r.size(), 4u) << window;
        if (card.size() + message.size() + l.size() + r.size() != 4u) return std::vector<float>{};
        const auto x = [](const Json& n) { return n["rect"][0].get<float>(); };
        const auto w = [](const Json& n) { return n["rect"][2].get<float>(); };
        return std::vector<float>{
            Bottom(card[0]) - Top(card[0]), MiddleY(message[0]) - Top(card[0]),
            x(l[0]) - x(card[0]),           x(card[0]) + w(card[0]) - x(r[0]) - w(r[0]),
            Bottom(card[0]) - Bottom(l[0]), x(r[0]) - x(l[0]) - w(l[0])};
    };
    const auto house = measure(lines.To("ui"), "ConfirmDialog", "NoButton", "YesButton");
    const auto reminder =
        measure(lines.To("ui", 2), "TrackingReminderWindow", "NotNowButton", "SettingsButton");
    ASSERT_EQ(house.size(), 6u);
    ASSERT_EQ(reminder.size(), 6u);
    const char* what[] = {"card height", "message", "left margin", "right margin", "foot", "gap"};
    for (std::size_t i = 0; i < house.size(); ++i)
        EXPECT_NEAR(reminder[i], house[i], 1.f) << what[i];
}

// A new episode's mark holds its word clear of its round ends in every shipped language, as the
// English "NEW" is.
TEST(FirstLookPlay, ANewEpisodesMarkHoldsItsWordClearOfItsEnds) {
    RegisterLookLine();
    const auto dir = FreshGameFolder("frostory-new-mark");
    int exitCode = 0;
    PlayScript(dir, kOnboard, &exitCode, {}, [] { Profile::Reset(); });
    ASSERT_EQ(exitCode, 0);
    for (const char* language : {"en", "ru", "de", "es"}) {
        SCOPED_TRACE(language);
        {
            // The first episode marked new, as a release after the player's first day is.
            engine::Preferences prefs(engine::DataDir());
            prefs.SetString("GameData.MarkedNew", "0");
            prefs.SetString("Language", language);
            prefs.Save();
        }
        const auto lines = PlayScript(
            dir, "until scene LevelList\nwait 1\nlook Header/New\nlook Header/New/Label\n",
            &exitCode, {}, [] { Profile::Reset(); });
        ASSERT_EQ(exitCode, 0);
        const Json &mark = lines.To("look Header/New"), &label = lines.To("look Header/New/Label");
        const float pill = mark["width"], word = label["textWidth"];
        EXPECT_GE((pill - word) / 2.f, 24.f) << mark << label;
        EXPECT_FLOAT_EQ(label["fontSize"].get<float>(), 34.f) << label;
    }
}

namespace {

// The contrast ratio of two colours given as [r, g, b, ...] in sRGB.
float Contrast(const Json& a, const Json& b) {
    const auto luminance = [](const Json& c) {
        float out = 0.f;
        const float weight[] = {0.2126f, 0.7152f, 0.0722f};
        for (int i = 0; i < 3; ++i) {
            const float v = c[i].get<float>();
            out += weight[i] * (v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f));
        }
        return out;
    };
    const float x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// How a thing and the surface under it contrast, in each scheme: a new player's lobby (turned dark
// for the second), then `lines`, whose last line is a `look` with the surface's palette key.
std::vector<float> ContrastInEachScheme(const std::string& name, const std::string& lines) {
    const std::string dark =
        "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\nwait 1\n" +
        kChooseDark + "wait 1\nkey escape\nwait 1\n";
    std::vector<float> out;
    const std::string last = lines.substr(lines.find_last_of('\n', lines.size() - 2) + 1);
    for (const bool inDark : {false, true}) {
        const auto answers = Play(name, kOnboard + (inDark ? dark : "") + lines);
        const auto& look = answers.Last(last);
        out.push_back(Contrast(look["drawn"], look["key"]));
    }
    return out;
}

}  // namespace

// The house banner's "Advertisement" reads against its card in both schemes, as a small text
// must (at least 4.5:1).
TEST(FirstLookPlay, TheHouseBannerSaysItIsAnAdLegiblyInBothSchemes) {
    for (const float contrast :
         ContrastInEachScheme("frostory-banner-tag", "level 0 0\nwait 3\nlook Banner/Tag Card\n"))
        EXPECT_GE(contrast, 4.5f);
}

// The rating window's empty stars read as stars to tap on its card in both schemes (at least
// 3:1, as a control must), not as faded ones.
TEST(FirstLookPlay, TheRatingWindowsEmptyStarsStandOutOnItsCard) {
    for (const float contrast : ContrastInEachScheme(
             "frostory-rating-stars", "window RateAppDialog\nwait 0.5\nlook Star1/frame Ground\n"))
        EXPECT_GE(contrast, 3.f);
}

// A card or round button held under a finger shows it in either scheme by about the same step:
// the light scheme's white card sinks to cream, and the dark one's plum card to the page's own
// deep plum, rather than a shade too faint to see.
TEST(FirstLookPlay, AHeldCardStandsOutFromItsRestingShadeInBothSchemes) {
    const std::string dark = "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\nwait 1\n" +
                             kChooseDark + "wait 1\nkey escape\nwait 1\n";
    const std::string held =
        "click Lobby/Tabs/Events\nwait 1\nlook Event2\ntouch 1 down 270 400\nwait 0.4\nlook Event2\n"
        "touch 1 up 270 400\nwait 0.2\nkey escape\nwait 2\nlevel 0 0\nwait 1\nlook HintButton\n"
        "touch 1 down 480 647\nwait 0.4\nlook HintButton\ntouch 1 move 300 300\nstep 2\n"
        "touch 1 up 300 300\n";
    for (const bool inDark : {false, true}) {
        SCOPED_TRACE(inDark ? "dark" : "light");
        const auto lines = Play("frostory-held-step", kOnboard + (inDark ? dark : "") + held);
        for (const char* look : {"look Event2", "look HintButton"}) {
            const auto both = lines.All(look);
            ASSERT_EQ(both.size(), 2u) << look;
            EXPECT_GE(Contrast(both[0]["drawn"], both[1]["drawn"]), 1.2f)
                << look << ": at rest " << both[0] << ", held " << both[1];
        }
    }
}

// A folded episode card holds its title and heart in its middle, and they do not move as it
// folds: the title and heart of an open card stand where they stood before the fold.
TEST(FirstLookPlay, AFoldedEpisodesTitleAndHeartStandInTheMiddleOfItsCard) {
    // Berry Garden's header, under the first card at this size, tapped to fold it.
    const auto lines =
        Play("frostory-folded-card", kOnboard + "wait 1\nui\ntap 200 800\nwait 1.5\nui\n");
    // The card, title and heart of the episode `title` in a `ui` answer, by their order there.
    const auto parts = [](const Json& ui, const std::string& title) {
        Json card, name, heart;
        bool found = false;
        for (const auto& node : ui["nodes"]) {
            const std::string path = node["path"];
            if (path.ends_with("EpisodeTemplate/Card")) {
                if (found) break;
                card = node;
            } else if (path.ends_with("Header/Title") && node["text"] == title) {
                found = true;
                name = node;
            } else if (found && path.ends_with("Header/Favorite")) {
                heart = node;
            }
        }
        return std::tuple{card, name, heart};
    };
    const auto [openCard, openTitle, openHeart] = parts(lines.To("ui"), "BERRY GARDEN");
    const auto [card, title, heart] = parts(lines.To("ui", 2), "BERRY GARDEN");
    ASSERT_FALSE(card.is_null() || title.is_null() || heart.is_null()) << lines.To("ui", 2);
    EXPECT_LT(Bottom(card) - Top(card), 80.f) << "folded: " << card;
    EXPECT_NEAR(MiddleY(title), MiddleY(card), 2.f) << title << card;
    EXPECT_NEAR(MiddleY(heart), MiddleY(card), 2.f) << heart << card;
    ASSERT_FALSE(openTitle.is_null() || openHeart.is_null()) << lines.To("ui");
    EXPECT_NEAR(MiddleY(openTitle) - Top(openCard), MiddleY(title) - Top(card), 1.f);
    EXPECT_NEAR(MiddleY(openHeart) - Top(openCard), MiddleY(heart) - Top(card), 1.f);
}

// The house banner's cake and copy stand balanced in every shipped language: the copy ends as far
// from the right edge as the drawn cake begins from the left, on one line, however long it runs.
TEST(FirstLookPlay, TheHouseBannersCakeAndCopyKeepEvenMarginsInEveryLanguage) {
    const engine::testing::TempDir dir;
    for (const char* language : {"en", "ru", "de", "es"}) {
        SCOPED_TRACE(language);
        const auto shot = dir / (std::string("banner-") + language + ".png");
        const auto lines = Play(std::string("frostory-banner-") + language,
                                kOnboard + ChooseLanguage(language) +
                                    "level 0 0\nwait 3\n"
                                    "ui\nlook Banner/Row/Label\nscreenshot " +
                                    shot.string() + "\n");
        const Json &copy = lines.To("look Banner/Row/Label"), &ui = lines.To("ui");
        EXPECT_EQ(copy["lines"], 1) << copy;
        const auto mark = Nodes(ui, "Banner/Row/Mark");
        const auto tag = Nodes(ui, "Banner/Tag");
        ASSERT_EQ(mark.size(), 1u) << ui;
        ASSERT_EQ(tag.size(), 1u) << ui;
        const auto picture = ReadScreenshot(shot);
        ASSERT_FALSE(picture.empty());
        // From under the tag to the foot of the cake: the first and last columns that are not
        // the banner's card (the picture's rows start at the bottom).
        const int top = picture.height - 2 - int(Bottom(tag[0]));
        const int foot = picture.height - 1 - int(Bottom(mark[0]));
        const auto* card = picture.At(2, top);
        int left = -1, right = -1;
        for (int y = foot; y <= top; ++y)
            for (int x = 2; x < picture.width - 2; ++x) {
                const auto* p = picture.At(x, y);
                int apart = 0;
                for (int i = 0; i < 3; ++i) apart += std::abs(int(p[i]) - int(card[i]));
                if (apart < 90) continue;
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
        ASSERT_GE(left, 0);
        EXPECT_GE(left, 16) << "the cake keeps off the left edge";
        EXPECT_NEAR(left, picture.width - 1 - right, 3) << left << " " << right;
    }
}

// The save window's row for a new cake reads on one line in Russian, clear of the row's right end.
TEST(FirstLookPlay, TheSaveWindowsNewCakeRowReadsOnOneLine) {
    const auto lines = Play("frostory-save-new",
                            kOnboard + ChooseLanguage("ru") +
                                "click Events\nwait 1\nclick Event1\nuntil scene RandomLevel\n"
                                "wait 2\nclick SaveButton\nuntil window SaveCakeWindow\nwait 1\n"
                                "ui\nlook EmptyItem/Name\n");
    const Json &name = lines.To("look EmptyItem/Name"), &ui = lines.To("ui");
    EXPECT_EQ(name["lines"], 1) << name;
    const auto row = Nodes(ui, "SaveCakeWindow/container/EmptyItem");
    const auto words = Nodes(ui, "EmptyItem/Name");
    ASSERT_EQ(row.size(), 1u) << ui;
    ASSERT_EQ(words.size(), 1u) << ui;
    EXPECT_EQ(words[0]["text"], "Сохранить как новый торт");
    // The words as drawn, from the box's left (they read from there), in pixels.
    const float scale = words[0]["rect"][2].get<float>() / name["width"].get<float>();
    const float end = words[0]["rect"][0].get<float>() + name["textWidth"].get<float>() * scale;
    EXPECT_LE(end, row[0]["rect"][0].get<float>() + row[0]["rect"][2].get<float>() - 12.f)
        << words[0] << name;
}

// The designer's mode strip leaves the screen's margin after its last tab, dragged towards its
// end, in English and in German.
TEST(FirstLookPlay, TheStudiosModeStripKeepsAMarginAfterItsLastTab) {
    for (const auto& [language, word] : {std::pair{"en", "Table"}, std::pair{"de", "Tisch"}}) {
        SCOPED_TRACE(word);
        const auto lines = Play(std::string("frostory-strip-") + language,
                                kOnboard + ChooseLanguage(language) +
                                    "click Events\nwait 1\nclick Event0\n"
                                    "until scene LevelConstructor\nwait 2\nclick NextButton\n"
                                    "until scene LevelDesign\nwait 2\n"
                                    "drag 450 910 100 910 0.5\nwait 1.5\nui\n");
        const auto label = Nodes(lines.To("ui"), "ModeSelectionPanel/Content/Item (Table)/Label");
        ASSERT_EQ(label.size(), 1u) << lines.To("ui");
        EXPECT_EQ(label[0]["text"], word);
        const float right = label[0]["rect"][0].get<float>() + label[0]["rect"][2].get<float>();
        EXPECT_LE(right, 540.f - 16.f) << label[0];
    }
}
