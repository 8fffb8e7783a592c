/*
 * Maps each command word of the driver's own lines to a handler that acts on the game through
 * DevDriver. A handler checks its words before it touches the game and throws when they do not
 * fit; a well-formed line whose aim was not reached returns a failed answer instead. Positions in
 * lines and answers are in the driver's coordinates, converted where they cross to or from the
 * engine. Handlers that inject an event into the target themselves run a step afterwards, so the
 * game has had a frame to react before the answer goes out.
 */
#include "dev/dev_builtin_lines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "dev/dev_commands.h"
#include "dev/dev_driver.h"

namespace {

using Json = DevAnswer::Json;
using Kind = engine::InputEvent::Kind;

// Must come before a handler indexes its arguments, as the indexing itself checks nothing. A bare
// "step" ends here with "usage: step N".
void Expect(bool fits, const char* usage) {
    if (!fits) throw std::invalid_argument(std::string("usage: ") + usage);
}

Json Point(glm::vec2 p) {
    return Json::array({p.x, p.y});
}

// Position and size, not two corners.
Json RectJson(const engine::Rect& r) {
    return Json::array({r.x, r.y, r.width, r.height});
}

// Turns a missing probe into an exception, so callers can use the reference without a check.
DevProbe& NeedProbe(DevDriver& dev) {
    if (!dev.probe()) throw std::runtime_error("no UI probe is connected to this game");
    return *dev.probe();
}

DevAnswer Step(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 1, "step N");
    const int frames = DevInteger(line.args[0], "a frame count");
    if (frames < 0) throw std::invalid_argument("a frame count cannot be negative");
    dev.Step(frames);
    return DevAnswer::Ok({{"frames", frames}});
}

DevAnswer Wait(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 1, "wait SECONDS");
    const float seconds = DevNumber(line.args[0], "seconds");
    if (seconds < 0.f) throw std::invalid_argument("seconds cannot be negative");
    // Rounds to the nearest whole step: a time worth 1.6 steps runs 2 frames, one worth 0.4 runs
    // none.
    const int frames = static_cast<int>(std::lround(seconds / DevDriver::kStepSeconds));
    dev.Step(frames);
    return DevAnswer::Ok({{"frames", frames}});
}

DevAnswer Until(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() >= 2 && (line.args[0] == "scene" || line.args[0] == "window"),
           "until scene NAME | until window NAME");
    const bool scene = line.args[0] == "scene";
    const std::string name = line.args[1];
    std::function<bool()> reached;
    if (scene) {
        reached = [&] { return dev.target().sceneName() == name; };
    } else {
        // Fetched before the first frame, so a missing probe fails at once rather than after the
        // wait. Waiting for a scene needs no probe.
        DevProbe& probe = NeedProbe(dev);
        reached = [&] {
            const auto open = probe.OpenWindows();
            return std::find(open.begin(), open.end(), name) != open.end();
        };
    }
    int frames = 0;
    if (dev.RunUntil(reached, DevDriver::kUntilFrames, &frames))
        return DevAnswer::Ok({{"frames", frames}});
    // A wait that gave up also tells what was there instead, which often shows where the script
    // went astray.
    Json seen = {{"frames", frames}};
    if (scene)
        seen["scene"] = dev.target().sceneName();
    else
        seen["windows"] = NeedProbe(dev).OpenWindows();
    return DevAnswer::Fail(
        "gave up after 60 s of game waiting for " + line.args[0] + " \"" + name + "\"", seen);
}

DevAnswer Tap(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 2, "tap X Y");
    const glm::vec2 at{DevNumber(line.args[0], "X"), DevNumber(line.args[1], "Y")};
    dev.Tap(at);
    return DevAnswer::Ok({{"at", Point(at)}});
}

DevAnswer Click(DevDriver& dev, const DevLine& line) {
    Expect(!line.args.empty(), "click NAME");
    // Called just for its exception: without a probe the line should not claim that the node is
    // missing.
    NeedProbe(dev);
    const std::string name = DevLineText(line);
    const auto node = dev.FindNode(name);
    if (!node) return DevAnswer::Fail("no visible UI node is named \"" + name + "\"");
    // Node rectangles come in engine coordinates, while Tap takes the driver's, so the conversion
    // has to precede the tap.
    const engine::Rect r = dev.RectFromEngine(node->rect);
    const glm::vec2 at = r.center();
    dev.Tap(at);
    return DevAnswer::Ok({{"path", node->path}, {"at", Point(at)}});
}

DevAnswer Drag(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 5, "drag X1 Y1 X2 Y2 SECONDS");
    const glm::vec2 from{DevNumber(line.args[0], "X1"), DevNumber(line.args[1], "Y1")};
    const glm::vec2 to{DevNumber(line.args[2], "X2"), DevNumber(line.args[3], "Y2")};
    const float seconds = DevNumber(line.args[4], "seconds");
    if (seconds < 0.f) throw std::invalid_argument("seconds cannot be negative");
    dev.Drag(from, to, seconds);
    return DevAnswer::Ok({{"from", Point(from)}, {"to", Point(to)}});
}

// Sends a single phase of one finger, so a script can put fingers 1 and 2 down before lifting
// either; it must send the matching up itself.
DevAnswer Touch(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 4, "touch ID down|move|up X Y");
    const int finger = DevInteger(line.args[0], "a finger id");
    static const std::map<std::string, Kind> kinds = {
        {"down", Kind::TouchDown}, {"move", Kind::TouchMove}, {"up", Kind::TouchUp}};
    const auto kind = kinds.find(line.args[1]);
    Expect(kind != kinds.end(), "touch ID down|move|up X Y");
    const glm::vec2 at{DevNumber(line.args[2], "X"), DevNumber(line.args[3], "Y")};
    dev.Touch(finger, kind->second, at);
    return DevAnswer::Ok({{"at", Point(at)}});
}

// Takes no position: the wheel turns where the driver's pointer is now.
DevAnswer Wheel(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 1, "wheel N");
    dev.Wheel(dev.pointer(), DevNumber(line.args[0], "wheel steps"));
    return DevAnswer::Ok({{"at", Point(dev.pointer())}});
}

// Down and up are separate lines, which lets a script hold the button while other lines run.
DevAnswer Button(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 2 && line.args[0] == "right" &&
               (line.args[1] == "down" || line.args[1] == "up"),
           "button right down|up");
    engine::InputEvent e;
    e.kind = line.args[1] == "down" ? Kind::MouseDown : Kind::MouseUp;
    e.id = static_cast<int>(engine::MouseButton::Right);
    // The event needs engine coordinates; the answer below gives the same point in the driver's.
    e.position = dev.ToEngine(dev.pointer());
    dev.target().Inject(e);
    dev.Step();
    return DevAnswer::Ok({{"at", Point(dev.pointer())}});
}

DevAnswer Key(DevDriver& dev, const DevLine& line) {
    Expect(!line.args.empty(), "key NAME [down|up]");
    // Names may have blanks ("left ctrl"); a last word down or up is the phase.
    std::vector<std::string> words = line.args;
    std::string phase;
    // "key left ctrl down" holds the key "left ctrl", while "key down" has just one word and so
    // means the key of that name.
    if (words.size() > 1 && (words.back() == "down" || words.back() == "up")) {
        phase = words.back();
        words.pop_back();
    }
    std::string name;
    for (const auto& w : words) name += (name.empty() ? "" : " ") + w;
    // The step after each half keeps press and release apart, so the game can see the key held. An
    // unknown name throws before any step is run.
    const auto press = [&](bool down) {
        if (!dev.target().Key(name, down))
            throw std::invalid_argument("unknown key \"" + name + "\"");
        dev.Step();
    };
    // Without a phase both halves run; with one, the key stays as left until a later line changes
    // it.
    if (phase.empty() || phase == "down") press(true);
    if (phase.empty() || phase == "up") press(false);
    return DevAnswer::Ok({{"key", name}});
}

DevAnswer Text(DevDriver& dev, const DevLine& line) {
    Expect(!line.args.empty(), "text TEXT");
    engine::InputEvent e;
    e.kind = Kind::Text;
    // The whole text travels in one event, not as a series of key presses.
    e.text = DevLineText(line);
    dev.target().Inject(e);
    dev.Step();
    return DevAnswer::Ok({{"text", e.text}});
}

DevAnswer State(DevDriver& dev, const DevLine& line) {
    Expect(line.args.empty(), "state");
    Json state = {{"scene", dev.target().sceneName()}};
    // Unlike "ui", this line works without a probe and then leaves the windows out.
    if (dev.probe()) state["windows"] = dev.probe()->OpenWindows();
    state["errors"] = dev.target().errors();
    // Module fields follow in order of registration. One without a value is left out, and one
    // named like a field above, such as "scene", replaces its value.
    for (const auto& [name, field] : DevCommands::StateFields())
        if (auto value = field(dev)) state[name] = std::move(*value);
    return DevAnswer::Ok(std::move(state));
}

DevAnswer Ui(DevDriver& dev, const DevLine& line) {
    Expect(line.args.empty(), "ui");
    // Made an array up front, so a screen without nodes answers [] and not null.
    Json nodes = Json::array();
    // Rectangles are converted to the driver's coordinates, so a script can tap a point taken from
    // them as it is.
    for (const auto& node : NeedProbe(dev).VisibleNodes())
        nodes.push_back({{"path", node.path},
                         {"text", node.text},
                         {"rect", RectJson(dev.RectFromEngine(node.rect))},
                         {"interactable", node.interactable}});
    return DevAnswer::Ok({{"nodes", std::move(nodes)}});
}

DevAnswer Screenshot(DevDriver& dev, const DevLine& line) {
    Expect(!line.args.empty(), "screenshot FILE");
    const std::string file = DevLineText(line);
    std::string error;
    if (!NeedProbe(dev).Screenshot(file, &error)) return DevAnswer::Fail("screenshot: " + error);
    return DevAnswer::Ok({{"file", file}});
}

DevAnswer Clipboard(DevDriver& dev, const DevLine& line) {
    // A bare "clipboard" reads. After a write the text is read back from the target, so the answer
    // shows what it holds.
    if (line.args.empty()) return DevAnswer::Ok({{"text", dev.target().clipboard()}});
    dev.target().SetClipboard(DevLineText(line));
    return DevAnswer::Ok({{"text", dev.target().clipboard()}});
}

DevAnswer Focus(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 1 && (line.args[0] == "on" || line.args[0] == "off"),
           "focus on|off");
    const bool focused = line.args[0] == "on";
    dev.target().SetFocus(focused);
    dev.Step();
    return DevAnswer::Ok({{"focused", focused}});
}

DevAnswer Clock(DevDriver& dev, const DevLine& line) {
    // The plus sign is required, marking the number as a shift and not a time of day: "clock
    // +3600" moves one hour on, "clock 3600" is refused.
    Expect(line.args.size() == 1 && line.args[0].starts_with('+'), "clock +SECONDS");
    const float seconds = DevNumber(line.args[0], "+seconds");
    if (seconds < 0.f) throw std::invalid_argument("the clock only moves forward");
    dev.target().ShiftWallClock(seconds);
    return DevAnswer::Ok({{"shifted", seconds}});
}

DevAnswer Drawing(DevDriver& dev, const DevLine& line) {
    Expect(line.args.size() == 1 && (line.args[0] == "on" || line.args[0] == "off"), "drawing on|off");
    dev.target().SetDrawing(line.args[0] == "on");
    // Read back from the target rather than echoed from the line.
    return DevAnswer::Ok({{"drawing", dev.target().drawing()}});
}

// Built on first use and not changed afterwards, so the handler pointers FindBuiltinLine gives out
// stay valid while the process runs.
const std::map<std::string, DevLineHandler>& Lines() {
    static const std::map<std::string, DevLineHandler> lines = {
        {"step", Step},
        {"wait", Wait},
        {"until", Until},
        {"tap", Tap},
        {"click", Click},
        {"drag", Drag},
        {"touch", Touch},
        {"wheel", Wheel},
        {"button", Button},
        {"key", Key},
        {"text", Text},
        {"state", State},
        {"ui", Ui},
        {"screenshot", Screenshot},
        {"clipboard", Clipboard},
        {"focus", Focus},
        {"clock", Clock},
        {"drawing", Drawing},
    };
    return lines;
}

}  // namespace

// Null for a word that is not built in, which callers must check before calling through it.
const DevLineHandler* FindBuiltinLine(const std::string& command) {
    const auto& lines = Lines();
    const auto it = lines.find(command);
    return it == lines.end() ? nullptr : &it->second;
}

// Sorted by name, as the map keeps its keys in order.
std::vector<std::string> BuiltinLineNames() {
    std::vector<std::string> names;
    for (const auto& [name, handler] : Lines()) names.push_back(name);
    return names;
}
