/*
 * Feeds text lines to a DevDriver and checks both the JSON it answers and what arrives at a fake
 * target and a fake UI probe. A line goes through ParseDevLine and Run to an answer, while input
 * events, keys and frames pile up in the fakes for the test to compare. RunScript takes the same
 * lines from a stream, writing answers to one stream and failures to another. Lines and answers
 * measure pixels from the top left, the events and node rectangles from the bottom left, so most
 * expected heights are flipped. Handlers and state fields registered through DevCommands are
 * shared by all drivers, so a test that adds some ends with Clear.
 */
#include "dev/dev_driver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dev/dev_commands.h"
#include "dev_fakes.h"

using Kind = engine::InputEvent::Kind;
using Json = nlohmann::json;

class DevDriverTest : public ::testing::Test {
  protected:
    // Runs one line and gives its answer as parsed JSON.
    Json Answer(const std::string& raw) {
        const auto line = ParseDevLine(raw);
        EXPECT_TRUE(line) << raw;
        const std::string text = driver.Run(*line).ToLine();
        // Checked on the raw text because JSON allows line breaks between tokens: the parse below
        // would accept an answer spread over several lines.
        EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
        return Json::parse(text);
    }

    // The fakes stand before the driver because members are built in order and the driver is
    // handed both. It works on these very objects, so a test can change the size, scene or windows
    // between two lines and the next line sees it.
    FakeTarget target;
    FakeProbe probe;
    DevDriver driver{target, &probe};
};

TEST_F(DevDriverTest, TapConvertsTopLeftPixelsAndSpreadsOverTwoFrames) {
    const auto a = Answer("tap 10 20");
    EXPECT_TRUE(a["ok"]);
    EXPECT_EQ(a["at"], Json::parse("[10.0, 20.0]"));
    // On the 960 high screen the line's y of 20 becomes 960 - 20 = 940, while the answer's "at"
    // repeats the pixels as they were typed.
    ASSERT_EQ(target.delivered.size(), 2u);
    EXPECT_EQ(target.delivered[0].event.kind, Kind::TouchDown);
    EXPECT_EQ(target.delivered[0].event.position, glm::vec2(10, 940));
    EXPECT_EQ(target.delivered[1].event.kind, Kind::TouchUp);
    EXPECT_EQ(target.delivered[1].frame, target.delivered[0].frame + 1);
    EXPECT_EQ(target.frames, 2);

    // The height is taken anew for each line: after the resize, y 0 is the top edge at 2400, no
    // longer 960.
    target.size = {1080, 2400};
    Answer("touch 3 move 0 0");
    EXPECT_EQ(target.delivered.back().event.position, glm::vec2(0, 2400));
    EXPECT_EQ(target.delivered.back().event.id, 3);
}

TEST_F(DevDriverTest, ClickTapsTheMiddleOfTheTopmostMatchingNode) {
    // Bottom-left rectangles, as the engine has them; listed back to front.
    probe.nodes = {
        {"Lobby/Play", "Play", "", {0, 0, 540, 960}, false},
        {"Windows/Settings/container/Play", "Play", "Play", {100, 800, 200, 60}, true},
        {"Windows/Settings/container/Label", "Label", "Play", {100, 700, 200, 60}, false},
        {"Windows/Dialog/Play", "Play", "", {0, 0, 10, 10}, false},
    };
    // Three nodes are named Play. The dialog's is the last listed and so on top, but the settings
    // one is the only interactable one and wins. Its centre is (100 + 200/2, 800 + 60/2) = (200,
    // 830), which the answer gives from the top as 960 - 830 = 130.
    auto a = Answer("click Play");
    ASSERT_TRUE(a["ok"]) << a;
    EXPECT_EQ(a["path"], "Windows/Settings/container/Play") << "interactable before merely on top";
    EXPECT_EQ(a["at"], Json::parse("[200.0, 130.0]"));
    EXPECT_EQ(target.OfKind(Kind::TouchDown).back().position, glm::vec2(200, 830))
        << "the node's own centre";

    a = Answer("click Lobby/Play");
    EXPECT_EQ(a["path"], "Lobby/Play") << "an exact path wins";
    a = Answer("click container/Label");
    EXPECT_EQ(a["path"], "Windows/Settings/container/Label") << "a path ending matches";
    a = Answer("click ay");
    EXPECT_FALSE(a["ok"]) << "names match whole, not in part";
    EXPECT_NE(a["error"].get<std::string>().find("\"ay\""), std::string::npos);

    const auto ui = Answer("ui");
    ASSERT_EQ(ui["nodes"].size(), 4u);
    // A rectangle is flipped by its top edge, not its origin: 960 - (800 + 60) = 100, with width
    // and height unchanged.
    EXPECT_EQ(ui["nodes"][1]["rect"], Json::parse("[100.0, 100.0, 200.0, 60.0]"));
    EXPECT_EQ(ui["nodes"][1]["text"], "Play");
    EXPECT_EQ(ui["nodes"][1]["interactable"], true);
}

TEST_F(DevDriverTest, DragMovesOnceAFrameAndEndsWhereAsked) {
    Answer("drag 0 0 100 200 0.5");
    const auto moves = target.OfKind(Kind::TouchMove);
    // Half a second at 60 frames a second is 30 moves. The first is already a thirtieth of the way
    // along, since the touch down stands at the start, and the last lands exactly on the end: 960
    // - 200 = 760.
    ASSERT_EQ(moves.size(), 30u);
    EXPECT_NEAR(moves.front().position.x, 100.f / 30.f, 1e-4f);
    EXPECT_NEAR(moves.front().position.y, 960.f - 200.f / 30.f, 1e-4f);
    EXPECT_EQ(moves.back().position, glm::vec2(100, 760));
    EXPECT_EQ(target.OfKind(Kind::TouchUp).back().position, glm::vec2(100, 760));
    EXPECT_EQ(target.frames, 32) << "down, thirty moves, up: a frame each";
}

TEST_F(DevDriverTest, FramesRunOnTheFixedStep) {
    EXPECT_EQ(Answer("step 5")["frames"], 5);
    EXPECT_EQ(Answer("wait 0.5")["frames"], 30);
    EXPECT_EQ(target.frames, 35);
    for (const char* bad : {"step -1", "step x", "step 1.5", "wait -2", "wait", "step 1 2"})
        EXPECT_FALSE(Answer(bad)["ok"]) << bad;
    EXPECT_EQ(target.frames, 35) << "a refused line runs nothing";
}

TEST_F(DevDriverTest, UntilRunsFramesUntilTheSceneOrWindowOrGivesUp) {
    // The callback gets the running count of frames since the fixture was built, not the count
    // within one line. The window opening at frame 100 is therefore only 10 frames away once the
    // first wait has used 90.
    target.onFrame = [&](int frame) {
        if (frame == 90) target.scene = "LevelList";
        if (frame == 100) probe.windows = {"SettingsWindow"};
    };
    auto a = Answer("until scene LevelList");
    EXPECT_TRUE(a["ok"]);
    EXPECT_EQ(a["frames"], 90);
    // The condition is tested before the first frame is run, so a wait that is already met costs
    // no time.
    EXPECT_EQ(Answer("until scene LevelList")["frames"], 0) << "already there";
    a = Answer("until window SettingsWindow");
    EXPECT_EQ(a["frames"], 10);

    // Nothing opens this scene, so the wait runs to its limit. The failed answer still carries the
    // current scene, which tells a script where the game got stuck.
    const int before = target.frames;
    a = Answer("until scene LevelDesign");
    EXPECT_FALSE(a["ok"]);
    EXPECT_EQ(target.frames - before, DevDriver::kUntilFrames) << "60 s of game";
    EXPECT_EQ(a["scene"], "LevelList");
    EXPECT_NE(a["error"].get<std::string>().find("60 s"), std::string::npos);
    EXPECT_FALSE(Answer("until level 3")["ok"]);
}

TEST_F(DevDriverTest, KeysButtonsWheelAndText) {
    // Without a direction a key goes down and up in two frames; with one it does only that half in
    // a single frame, hence four frames for the three lines. The direction is split off the end,
    // as a key's name may itself have a space.
    Answer("key escape");
    Answer("key left ctrl down");
    Answer("key left ctrl up");
    EXPECT_EQ(target.keys, (std::vector<std::string>{"escape down", "escape up", "left ctrl down",
                                                     "left ctrl up"}));
    EXPECT_EQ(target.frames, 4);
    EXPECT_FALSE(Answer("key hyper")["ok"]);

    Answer("wheel -2");
    const auto wheel = target.OfKind(Kind::Wheel);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].amount, -2.f);
    // The wheel line carries no position, so it falls back to the middle of the 540 by 960 screen.
    EXPECT_EQ(wheel[0].position, glm::vec2(270, 480)) << "the middle before any touch";
    ASSERT_EQ(target.OfKind(Kind::MouseMove).size(), 1u);
    EXPECT_EQ(target.OfKind(Kind::MouseMove)[0].position, wheel[0].position)
        << "the pinch's centre";
    Answer("tap 10 10");
    Answer("button right down");
    const auto right = target.OfKind(Kind::MouseDown);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].id, static_cast<int>(engine::MouseButton::Right));
    EXPECT_EQ(right[0].position, glm::vec2(10, 950)) << "where the last touch was";
    EXPECT_FALSE(Answer("button left down")["ok"]);

    // The quotes keep the two words together and are not part of the text delivered; letters
    // outside ASCII arrive unchanged.
    Answer("text \"Кремовый торт\"");
    EXPECT_EQ(target.OfKind(Kind::Text).back().text, "Кремовый торт");
}

TEST_F(DevDriverTest, StateClipboardFocusClockAndScreenshot) {
    target.errorLog = {"Datas: bundle missing"};
    probe.windows = {"TermsWindow"};
    // A field's function runs when the state is asked for, and returning nullopt leaves its key
    // out altogether instead of writing a null.
    DevCommands::RegisterStateField(
        "remaining", [](DevDriver&) -> std::optional<DevAnswer::Json> { return 12; });
    DevCommands::RegisterStateField(
        "hidden", [](DevDriver&) -> std::optional<DevAnswer::Json> { return std::nullopt; });
    // Compared as text, not as parsed JSON, so the order of the keys is part of what is checked:
    // the driver's own first, then the registered ones.
    const auto state = driver.Run(*ParseDevLine("state")).ToLine();
    EXPECT_EQ(
        state,
        R"({"ok":true,"scene":"Boot","windows":["TermsWindow"],"errors":["Datas: bundle missing"],"remaining":12})");
    // The registry outlives this test's driver; fields left in it would turn up in the state
    // answers of later tests.
    DevCommands::Clear();

    // The JSON's inner quotes must survive the line's parsing. With an argument the line sets the
    // clipboard, without one it reads it back.
    EXPECT_EQ(Answer("clipboard {\"tiers\":[]}")["text"], "{\"tiers\":[]}");
    EXPECT_EQ(Answer("clipboard")["text"], "{\"tiers\":[]}");
    Answer("focus off");
    Answer("focus on");
    EXPECT_EQ(target.focus, (std::vector<bool>{false, true}));
    Answer("clock +3600");
    EXPECT_EQ(target.shifted, 3600.0);
    // The clock takes only a shift forward with its plus sign written out: a bare number is
    // refused as well as a negative one.
    EXPECT_FALSE(Answer("clock 3600")["ok"]);
    EXPECT_FALSE(Answer("clock -5")["ok"]);

    EXPECT_TRUE(Answer("screenshot out/level.png")["ok"]);
    EXPECT_EQ(probe.shots, std::vector<std::string>{"out/level.png"});
    probe.failScreenshot = true;
    const auto failed = Answer("screenshot x.png");
    EXPECT_FALSE(failed["ok"]);
    EXPECT_NE(failed["error"].get<std::string>().find("no GL context"), std::string::npos);
}

TEST_F(DevDriverTest, WithoutAProbeTheLinesThatNeedOneSaySo) {
    DevDriver bare(target);
    for (const char* raw : {"ui", "click Play", "screenshot a.png", "until window X"}) {
        const auto answer = Json::parse(bare.Run(*ParseDevLine(raw)).ToLine());
        EXPECT_FALSE(answer["ok"]) << raw;
        EXPECT_NE(answer["error"].get<std::string>().find("no UI probe"), std::string::npos) << raw;
    }
    // Unlike the lines above, the state does not need the probe to be of use: it succeeds and just
    // leaves out the windows.
    const auto state = Json::parse(bare.Run(*ParseDevLine("state")).ToLine());
    EXPECT_TRUE(state["ok"]);
    EXPECT_FALSE(state.contains("windows"));
}

TEST_F(DevDriverTest, GameLinesAreAddedByRegistrationAndUnknownLinesFailClearly) {
    auto unknown = Answer("solve 3");
    EXPECT_FALSE(unknown["ok"]);
    EXPECT_NE(unknown["error"].get<std::string>().find("unknown line \"solve\""),
              std::string::npos);
    EXPECT_NE(unknown["error"].get<std::string>().find("tap"), std::string::npos)
        << "lists the known lines";

    // A registered handler gets the driver itself and can play input through it: three calls to
    // Tap give the three touches counted below.
    DevCommands::Register("solve", [](DevDriver& dev, const DevLine& line) {
        const int n = DevInteger(line.args.at(0), "a piece count");
        for (int i = 0; i < n; ++i) dev.Tap({100.f, 100.f});
        return DevAnswer::Ok({{"filled", n}});
    });
    DevCommands::Register("tap",
                          [](DevDriver&, const DevLine&) { return DevAnswer::Fail("replaced"); });
    EXPECT_EQ(Answer("solve 3")["filled"], 3);
    EXPECT_EQ(target.OfKind(Kind::TouchDown).size(), 3u);
    EXPECT_TRUE(Answer("tap 1 1")["ok"]) << "the driver's own lines stay its own";
    // With no argument, args.at(0) throws inside the handler, and Run turns the exception into a
    // failed answer.
    const auto thrown = Answer("solve");
    EXPECT_FALSE(thrown["ok"]) << "a throwing line fails, the driver goes on";
    EXPECT_NE(Answer("frobnicate")["error"].get<std::string>().find("solve"), std::string::npos);
    DevCommands::Clear();
}

TEST_F(DevDriverTest, AScriptAnswersEveryLineAndReportsFailure) {
    std::istringstream script("# open the lobby\nstep 2\n\nnope\ntap 1 2\nclick \"unclosed\n");
    std::ostringstream answers, log;
    EXPECT_FALSE(driver.RunScript(script, answers, log));
    std::istringstream lines(answers.str());
    std::vector<Json> parsed;
    for (std::string l; std::getline(lines, l);) parsed.push_back(Json::parse(l));
    ASSERT_EQ(parsed.size(), 4u) << answers.str();
    EXPECT_EQ(parsed[0]["ok"], true);
    EXPECT_EQ(parsed[1]["ok"], false);
    EXPECT_EQ(parsed[2]["ok"], true);
    EXPECT_EQ(parsed[3]["ok"], false);
    EXPECT_NE(log.str().find("line 4 failed"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("line 6 failed"), std::string::npos) << log.str();

    std::istringstream good("step 1\nstate\n");
    std::ostringstream quiet;
    EXPECT_TRUE(driver.RunScript(good, answers, quiet));
    EXPECT_TRUE(quiet.str().empty());

    // After the game has quit even a valid line makes the script fail, with the reason in the log.
    target.quit = true;
    std::istringstream after("step 1\n");
    EXPECT_FALSE(driver.RunScript(after, answers, quiet));
    EXPECT_NE(quiet.str().find("the game has quit"), std::string::npos);
}

namespace {
// Keeps each piece that reaches it in its own entry, as each reaches an unbuffered pipe in one write.
class Writes : public std::streambuf {
  public:
    std::vector<std::string> pieces;

  protected:
    // No buffer is ever set, so each single character put to the stream comes here and becomes a
    // piece of its own; an answer written as text and then a newline would show up as two.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) pieces.emplace_back(1, traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    // Overridden because the inherited version may pass a block on character by character, which
    // would split one write into many pieces. Returning n reports the whole block as taken and
    // keeps the stream good.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pieces.emplace_back(s, static_cast<std::size_t>(n));
        return n;
    }
};
}  // namespace

TEST_F(DevDriverTest, EachAnswerLeavesWholeInOneWrite) {
    Writes writes;
    std::ostream answers(&writes);
    std::ostringstream log;
    std::istringstream script("step 1\nstate\nnope\n");
    driver.RunScript(script, answers, log);
    ASSERT_EQ(writes.pieces.size(), 3u);
    for (const std::string& piece : writes.pieces) {
        // Needed before the next check: for an empty piece both find and size() - 1 give the
        // largest size_t, and the comparison would pass.
        ASSERT_FALSE(piece.empty());
        EXPECT_EQ(piece.find('\n'), piece.size() - 1) << piece;
        EXPECT_TRUE(Json::parse(piece.substr(0, piece.size() - 1)).is_object()) << piece;
    }
}
