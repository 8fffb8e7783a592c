/*
 * Runs script lines against the game: RunScript parses each raw line, Run finds its handler, and
 * the handler calls back into the frame and input methods here. Touch and Wheel queue events on
 * the target and then call Step, since queued input is taken up by the next frame; Tap and Drag
 * are built from Touch. Positions stay in script pixels, the remembered pointer included, and are
 * flipped just before injection. Exceptions from parsing or from a handler end up as failed
 * answers, so one bad line does not stop the script.
 */
#include "dev/dev_driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "dev/dev_builtin_lines.h"
#include "dev/dev_commands.h"

float DevNumber(const std::string& word, const char* what) {
    float value = 0.f;
    const char* end = word.data() + word.size();
    // std::from_chars accepts no leading plus, so one is stepped over: "+90" gives 90.
    const char* begin = word.data() + (!word.empty() && word.front() == '+' ? 1 : 0);
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // "12px" stops short of the end, and "inf" and "nan", which from_chars does parse, are caught
    // by the finite check.
    if (ec != std::errc() || ptr != end || word.empty() || !std::isfinite(value))
        throw std::invalid_argument(std::string("expected ") + what + ", got \"" + word + "\"");
    return value;
}

// A leading plus is refused here, unlike in DevNumber, and "2.5" fails because parsing stops at
// the point.
int DevInteger(const std::string& word, const char* what) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || word.empty())
        throw std::invalid_argument(std::string("expected ") + what + ", got \"" + word + "\"");
    return value;
}

DevDriver::DevDriver(DevTarget& target, DevProbe* probe) : target_(target), probe_(probe) {}

DevAnswer DevDriver::Run(const DevLine& line) {
    if (target_.quitRequested()) return DevAnswer::Fail("the game has quit");
    try {
        // Built-in lines are looked up first, so they win over a registered line of the same name.
        if (const auto* builtin = FindBuiltinLine(line.command)) return (*builtin)(*this, line);
        if (const auto* handler = DevCommands::Find(line.command)) return (*handler)(*this, line);
    } catch (const std::exception& e) {
        return DevAnswer::Fail(line.command + ": " + e.what());
    }
    std::string known;
    for (const auto& name : BuiltinLineNames()) known += (known.empty() ? "" : ", ") + name;
    for (const auto& name : DevCommands::Names()) known += ", " + name;
    return DevAnswer::Fail("unknown line \"" + line.command + "\"; known lines: " + known);
}

bool DevDriver::RunScript(std::istream& script, std::ostream& answers, std::ostream& log) {
    bool allOk = true;
    int number = 0;
    for (std::string raw; std::getline(script, raw);) {
        // Blank lines and comments count too, so the number in the log matches the line in the
        // script.
        ++number;
        DevAnswer answer;
        try {
            const auto line = ParseDevLine(raw);
            if (!line) continue;
            answer = Run(*line);
        } catch (const std::exception& e) {
            answer = DevAnswer::Fail(e.what());
        }
        // One write for the whole line: a process killed between writes leaves a whole answer or none of it.
        answers << answer.ToLine() + '\n' << std::flush;
        if (!answer.ok) {
            allOk = false;
            log << "frostory-dev: line " << number << " failed: " << answer.error << '\n';
        }
    }
    return allOk;
}

void DevDriver::Step(int frames) {
    for (int i = 0; i < frames && !target_.quitRequested(); ++i) target_.Step();
}

// The condition is tested before the first frame, so one that already holds costs no frames, and
// again after each frame, the last included. The frame count is reported on failure as well.
bool DevDriver::RunUntil(const std::function<bool()>& done, int maxFrames, int* framesRun) {
    int frames = 0;
    bool reached = done();
    while (!reached && frames < maxFrames && !target_.quitRequested()) {
        target_.Step();
        ++frames;
        reached = done();
    }
    if (framesRun) *framesRun = frames;
    return reached;
}

glm::vec2 DevDriver::ToEngine(glm::vec2 topLeft) const {
    return {topLeft.x, static_cast<float>(target_.screenSize().y) - topLeft.y};
}

glm::vec2 DevDriver::FromEngine(glm::vec2 bottomLeft) const {
    return {bottomLeft.x, static_cast<float>(target_.screenSize().y) - bottomLeft.y};
}

// A rectangle's origin moves from its bottom edge to its top edge, hence yMax: on a 960 high
// screen, y 100 and height 50 become y 810.
engine::Rect DevDriver::RectFromEngine(const engine::Rect& r) const {
    return {r.x, static_cast<float>(target_.screenSize().y) - r.yMax(), r.width, r.height};
}

void DevDriver::Touch(int finger, engine::InputEvent::Kind kind, glm::vec2 at) {
    engine::InputEvent e;
    e.kind = kind;
    e.id = finger;
    e.position = ToEngine(at);
    target_.Inject(e);
    pointer_ = at;
    pointerSet_ = true;
    Step();
}

glm::vec2 DevDriver::pointer() const {
    return pointerSet_ ? pointer_ : glm::vec2(target_.screenSize()) * 0.5f;
}

void DevDriver::Tap(glm::vec2 at) {
    Touch(0, engine::InputEvent::Kind::TouchDown, at);
    Touch(0, engine::InputEvent::Kind::TouchUp, at);
}

// Both events go into the same frame, so a wheel line costs one frame where a tap costs two.
void DevDriver::Wheel(glm::vec2 at, float steps) {
    // The pinch centres on the mouse, so the mouse goes to the wheel's place first.
    engine::InputEvent move;
    move.kind = engine::InputEvent::Kind::MouseMove;
    move.position = ToEngine(at);
    target_.Inject(move);
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Wheel;
    e.amount = steps;
    e.position = move.position;
    target_.Inject(e);
    pointer_ = at;
    pointerSet_ = true;
    Step();
}

void DevDriver::Drag(glm::vec2 from, glm::vec2 to, float seconds) {
    // 0.4 s makes 24 moves, 26 frames with the down and the up; a duration of zero still makes one
    // move.
    const int moves = std::max(1, static_cast<int>(std::lround(seconds / kStepSeconds)));
    Touch(0, engine::InputEvent::Kind::TouchDown, from);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        Touch(0, engine::InputEvent::Kind::TouchMove, from + (to - from) * t);
    }
    Touch(0, engine::InputEvent::Kind::TouchUp, to);
}

std::optional<DevUiNode> DevDriver::FindNode(const std::string& nameOrPath) const {
    if (!probe_ || nameOrPath.empty()) return std::nullopt;
    const auto nodes = probe_->VisibleNodes();
    const auto endsWith = [](const std::string& path, const std::string& tail) {
        // The tail must follow a slash: "Close" matches "container/Close" but not
        // "container/AutoClose".
        return path.size() > tail.size() &&
               path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
               path[path.size() - tail.size() - 1] == '/';
    };
    for (const auto& node : nodes)
        if (node.path == nameOrPath) return node;
    const DevUiNode* any = nullptr;
    // Nodes come back to front, so walking in reverse meets the topmost first; a match that is not
    // interactable is kept only as a fallback.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->name != nameOrPath && !endsWith(it->path, nameOrPath)) continue;
        if (it->interactable) return *it;
        if (!any) any = &*it;
    }
    if (any) return *any;
    return std::nullopt;
}
