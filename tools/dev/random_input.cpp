/*
 * Plays a seeded stream of random player input into the running game and reports how far it got.
 * Each round draws one kind of input by weight, sends it through the driver or straight to the
 * target, lets a random number of frames pass and notes the scene. Points come either from the
 * visible controls or from the whole screen. The input choices share one generator, so adding,
 * removing or reordering a draw changes everything a given seed produces after it.
 */
#include "dev/random_input.h"

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <stdexcept>

#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "engine/input/input.h"

namespace {
using Kind = engine::InputEvent::Kind;

// Keys a player's keyboard would send: the back key is its own input.
constexpr std::array kKeys = {"return", "backspace", "delete", "tab", "space", "left", "right",
                              "up",     "down",      "home",   "end", "a",     "z",     "0",
                              "9",      "f1",        "left ctrl", "left shift", "left alt"};
// Held while another key goes down, as shortcuts are.
constexpr std::array kModifiers = {"left ctrl", "left shift", "left alt"};
// Awkward on purpose: blanks alone, multi-byte characters, quotes, a path-like string, and a
// number too large for a signed 64-bit integer.
constexpr std::array kTexts = {"a", "Cake 1", "  ", "Торт", "🍰", "\"quoted\"", "../x", "12345678901234567890"};

// How often each kind of input comes, out of the sum.
struct Weights {
    // These add up to 100, so each reads as a percentage; another sum works too, since the draw
    // adds them up itself.
    int tapNode = 34, tapAnywhere = 18, drag = 16, twoFingers = 5, key = 8, back = 7, wheel = 6, rightClick = 3,
        text = 3;
};
}  // namespace

RandomInput::RandomInput(DevDriver& dev, std::uint32_t seed) : dev_(dev), random_(seed) {}

// Scenes are listed once each, in the order first seen, starting with the one open before any
// input. A count of zero therefore still reports one scene.
RandomInput::Report RandomInput::Run(int count) {
    Report report;
    const auto note = [&] {
        const std::string scene = dev_.target().sceneName();
        if (std::find(report.scenes.begin(), report.scenes.end(), scene) == report.scenes.end())
            report.scenes.push_back(scene);
    };
    note();
    DevTarget& target = dev_.target();
    const bool drawing = target.drawing();
    // Puts the drawing setting back on every way out, including an exception thrown by a key
    // press.
    struct Restore {
        DevTarget& target;
        bool drawing;
        ~Restore() { target.SetDrawing(drawing); }
    } restore{target, drawing};
    for (; report.inputs < count; ++report.inputs) {
        if (target.quitRequested()) break;
        // Draws only the rounds whose index divides evenly, the first among them, to spend less
        // time on rendering; a target that was not drawing stays that way.
        target.SetDrawing(drawing && report.inputs % kDrawEveryInputs == 0);
        OneInput();
        dev_.Step(Integer(0, kMaxIdleFrames));
        note();
    }
    // Read again after the loop, because a quit caused by the last input ends the loop by its
    // count, before the check at its top can see it.
    report.quit = target.quitRequested();
    return report;
}

void RandomInput::OneInput() {
    const Weights w;
    int pick = Integer(0, w.tapNode + w.tapAnywhere + w.drag + w.twoFingers + w.key + w.back + w.wheel +
                              w.rightClick + w.text - 1);
    // Walks the weights until the draw falls below zero. A draw of 60 becomes 26 after tapNode, 8
    // after tapAnywhere and -8 after drag, so it drags. Text takes what is left, 97 to 99, so a
    // new kind needs both a line here and its weight in the sum above.
    const auto take = [&pick](int weight) {
        pick -= weight;
        return pick < 0;
    };
    if (take(w.tapNode)) return TapNode();
    if (take(w.tapAnywhere)) return TapAnywhere();
    if (take(w.drag)) return DragSomewhere();
    if (take(w.twoFingers)) return TwoFingers();
    if (take(w.key)) return PressKey();
    if (take(w.back)) return Back();
    if (take(w.wheel)) return Wheel();
    if (take(w.rightClick)) return RightClick();
    TypeText();
}

float RandomInput::Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }

// Both ends are included, hence the "- 1" wherever this picks an index.
int RandomInput::Integer(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

RandomInput::Point RandomInput::AnyPoint() {
    const glm::vec2 size(dev_.target().screenSize());
    // Braces evaluate left to right, so x is drawn before y on every compiler; plain call
    // arguments would not promise that order.
    return {Uniform(0.f, size.x - 1.f), Uniform(0.f, size.y - 1.f)};
}

// Falls back to any point when there is no probe or no usable control, so callers get a point on
// the screen either way.
RandomInput::Point RandomInput::NodePoint() {
    if (!dev_.probe()) return AnyPoint();
    std::vector<engine::Rect> rects;
    for (const auto& node : dev_.probe()->VisibleNodes())
        if (node.interactable && node.rect.width >= 1.f && node.rect.height >= 1.f) rects.push_back(node.rect);
    if (rects.empty()) return AnyPoint();
    const engine::Rect r = dev_.RectFromEngine(rects[static_cast<std::size_t>(Integer(0, int(rects.size()) - 1))]);
    const glm::vec2 size(dev_.target().screenSize());
    // Stays in the middle 40% of the control, away from its edges: one 100 wide at x = 200 is hit
    // between 230 and 270. The clamp below matters for controls that reach past the screen.
    const float x = r.x + r.width * Uniform(0.3f, 0.7f), y = r.y + r.height * Uniform(0.3f, 0.7f);
    return {std::clamp(x, 0.f, size.x - 1.f), std::clamp(y, 0.f, size.y - 1.f)};
}

void RandomInput::TapNode() {
    const Point p = NodePoint();
    dev_.Tap({p.x, p.y});
}

void RandomInput::TapAnywhere() {
    const Point p = AnyPoint();
    dev_.Tap({p.x, p.y});
}

void RandomInput::DragSomewhere() {
    // Half the drags start on a control (sliders, lists, handles), the rest on the scene.
    const Point from = Integer(0, 1) ? NodePoint() : AnyPoint();
    const Point to = AnyPoint();
    dev_.Drag({from.x, from.y}, {to.x, to.y}, Uniform(0.02f, 0.4f));
}

void RandomInput::TwoFingers() {
    const Point a = AnyPoint(), b = AnyPoint();
    const glm::vec2 shift{Uniform(-150.f, 150.f), Uniform(-150.f, 150.f)};
    const float spread = Uniform(0.6f, 1.5f);
    const glm::vec2 size(dev_.target().screenSize());
    const auto inside = [&size](glm::vec2 p) { return glm::clamp(p, glm::vec2(0.f), size - 1.f); };
    // Both fingers scale about their midpoint while it shifts. Fingers at x = 100 and 300 with a
    // spread of 1.5 and a shift of 40 head for 90 and 390, clamped to the screen.
    const glm::vec2 pa{a.x, a.y}, pb{b.x, b.y}, mid = (pa + pb) * 0.5f;
    dev_.Touch(0, Kind::TouchDown, pa);
    dev_.Touch(1, Kind::TouchDown, pb);
    // At least one move, which also keeps the division for t away from zero.
    const int moves = Integer(1, 12);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        const float scale = 1.f + (spread - 1.f) * t;
        dev_.Touch(0, Kind::TouchMove, inside(mid + (pa - mid) * scale + shift * t));
        dev_.Touch(1, Kind::TouchMove, inside(mid + (pb - mid) * scale + shift * t));
    }
    // Either finger may lift first.
    const bool firstUp = Integer(0, 1) == 0;
    dev_.Touch(firstUp ? 0 : 1, Kind::TouchUp, inside(firstUp ? pa : pb));
    dev_.Touch(firstUp ? 1 : 0, Kind::TouchUp, inside(firstUp ? pb : pa));
}

void RandomInput::PressKey() {
    const std::string key = kKeys[static_cast<std::size_t>(Integer(0, int(kKeys.size()) - 1))];
    const bool chord = Integer(0, 3) == 0;
    // Drawn even when no chord is played, so each key press uses up the same three draws.
    const std::string modifier = kModifiers[static_cast<std::size_t>(Integer(0, int(kModifiers.size()) - 1))];
    // Steps after every change, so that press and release fall in different frames. A refused name
    // means a wrong entry in the key tables, hence an exception rather than a skipped input.
    const auto press = [this](const std::string& name, bool down) {
        if (!dev_.target().Key(name, down)) throw std::logic_error("no key is called \"" + name + "\"");
        dev_.Step();
    };
    if (chord) press(modifier, true);
    press(key, true);
    press(key, false);
    if (chord) press(modifier, false);
}

void RandomInput::Back() {
    dev_.target().Key("escape", true);
    dev_.Step();
    dev_.target().Key("escape", false);
    dev_.Step();
}

void RandomInput::Wheel() {
    const Point p = Integer(0, 1) ? NodePoint() : AnyPoint();
    engine::InputEvent move;
    move.kind = Kind::MouseMove;
    move.position = dev_.ToEngine({p.x, p.y});
    // The pointer goes to the spot first, so the wheel turns over the point it names.
    dev_.target().Inject(move);
    engine::InputEvent wheel;
    wheel.kind = Kind::Wheel;
    // One to three notches either way, never zero.
    wheel.amount = static_cast<float>(Integer(1, 3)) * (Integer(0, 1) ? 1.f : -1.f);
    wheel.position = move.position;
    dev_.target().Inject(wheel);
    dev_.Step();
}

void RandomInput::RightClick() {
    const Point p = Integer(0, 1) ? NodePoint() : AnyPoint();
    engine::InputEvent e;
    e.id = static_cast<int>(engine::MouseButton::Right);
    e.position = dev_.ToEngine({p.x, p.y});
    e.kind = Kind::MouseMove;
    dev_.target().Inject(e);
    // The same event is sent again with only its kind changed, so button and position match from
    // move to release. Down and up are a frame apart.
    e.kind = Kind::MouseDown;
    dev_.target().Inject(e);
    dev_.Step();
    e.kind = Kind::MouseUp;
    dev_.target().Inject(e);
    dev_.Step();
}

void RandomInput::TypeText() {
    engine::InputEvent e;
    e.kind = Kind::Text;
    e.text = kTexts[static_cast<std::size_t>(Integer(0, int(kTexts.size()) - 1))];
    dev_.target().Inject(e);
    dev_.Step();
}

void RegisterRandomInputDevLine() {
    DevCommands::Register("random", [](DevDriver& dev, const DevLine& line) {
        if (line.args.empty() || line.args.size() > 2) return DevAnswer::Fail("usage: random N [SEED]");
        const int count = DevInteger(line.args[0], "an input count");
        if (count < 0) return DevAnswer::Fail("random: the input count cannot be negative");
        const long long seed = line.args.size() == 2 ? DevInteger(line.args[1], "a seed") : RandomInput::kDefaultSeed;
        // The cast wraps modulo 2^32, so a seed of -1 runs as 4294967295.
        RandomInput input(dev, static_cast<std::uint32_t>(seed));
        const RandomInput::Report report = input.Run(count);
        DevAnswer::Json fields = {{"inputs", report.inputs}, {"scenes", report.scenes}, {"scene", dev.target().sceneName()}};
        // A quit counts as a failure, yet the answer still carries the inputs completed and the
        // scenes seen.
        if (report.quit) return DevAnswer::Fail("random: the game quit", std::move(fields));
        return DevAnswer::Ok(std::move(fields));
    });
}
