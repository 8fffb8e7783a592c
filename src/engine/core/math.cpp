/*
 * Stateless math on floats: turning, blending, rounding, boxing and colour conversion, with
 * results that depend only on the arguments. Angles cross the interface in degrees and become
 * radians just around the trigonometric calls. The angle helpers build on Repeat, which folds a
 * value into one period, and the blends on Clamp01. Decimal, integer and colour output all go
 * through RoundHalfEven, so a change to its tie rule shows in each of them. What must outlive a
 * call, such as the velocity of SmoothDamp, is held by the caller and passed by reference.
 */
#include "engine/core/math.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace engine {

// ---- rotations ----

glm::quat EulerToQuat(glm::vec3 degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * kDegToRad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(degrees.y * kDegToRad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(degrees.z * kDegToRad, glm::vec3(0, 0, 1));
    // Z is applied first, then X, then Y.
    return qy * qx * qz;
}

namespace {
// Folds an angle into 0..360, and the float noise just below 360 (or 0) onto 0.
float WrapDegrees(float a) {
    a = Repeat(a, 360.f);
    // Repeat can return exactly 360 for a tiny negative angle, so both ends collapse to 0 and a
    // resting angle does not flicker between 0 and 360.
    if (a > 360.f - 1e-4f || a < 1e-4f) return 0.f;
    return a;
}
}  // namespace

// Returns one of several equivalent triples, not necessarily the one given to EulerToQuat: asin
// limits x to -90..90, so (120, 0, 0) comes back as about (60, 180, 180), and -30 as 330.
glm::vec3 QuatToEuler(glm::quat q) {
    // With M = Ry * Rx * Rz: M[1][2] = -sin x, M[1][0] = cos x sin z,
    // M[1][1] = cos x cos z, M[0][2] = sin y cos x, M[2][2] = cos y cos x
    // (row, column). glm stores columns, so M[r][c] is m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x, y, z;
    // The limit is reached about a quarter of a degree from vertical. There cos x is nearly 0, and
    // the atan2 calls of the other branch would work on noise.
    if (std::abs(sx) > 0.99999f) {
        // Looking straight up or down: Y and Z turn about the same axis, so Z takes 0.
        x = std::asin(sx);
        z = 0.f;
        // Y takes over the whole turn: (90, 30, 10) comes back as about (90, 20, 0), the same
        // orientation.
        y = std::atan2(-m[0][2], m[0][0]);
    } else {
        x = std::asin(sx);
        z = std::atan2(m[0][1], m[1][1]);
        y = std::atan2(m[2][0], m[2][2]);
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const float len = glm::length(axis);
    // A zero axis has no direction to normalize, so the result is no rotation.
    if (len <= 0.f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf <= 0.f || lt <= 0.f) return glm::quat(1, 0, 0, 0);
    return glm::rotation(from / lf, to / lt);
}

// Builds a right-handed basis with Z on forward. Up is only a hint and need be neither unit length
// nor perpendicular, since Y is recomputed from Z and X. Forward (0, 0, 1) with up (0, 1, 0) gives
// the identity.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float len = glm::length(forward);
    if (len <= 0.f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / len;
    glm::vec3 x = glm::cross(up, z);
    // A zero up vector also ends here, since its cross product is zero.
    if (glm::dot(x, x) < 1e-12f) {
        // Forward is along up: keep world right as right, as a pure pitch would.
        x = glm::vec3(1, 0, 0);
        x = glm::normalize(x - z * glm::dot(x, z));
    } else {
        x = glm::normalize(x);
    }
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// ---- scalars ----

float Clamp01(float t) {
    // NaN fails both comparisons and is returned unchanged.
    return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    // The equality test avoids 0/0. The range may run downwards: from 10 to 0, the value 2.5 gives
    // 0.75.
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Repeat(float t, float length) {
    if (length <= 0.f) return 0.f;
    // floor rather than fmod keeps negative input in range: -30 over 360 gives 330. The clamp
    // absorbs rounding, so the result can equal length itself.
    return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

// Rises and falls over a period of twice the length: 7 with length 5 gives 5 - |7 - 5| = 3.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::abs(t - length);
}

// The shortest signed turn, above -180 and up to 180: 350 to 10 gives 20, 10 to 350 gives -20, and
// a half turn is positive.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: going from 350 to 10 ends at 370.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself on the last step prevents stepping back and forth around it.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// The caller keeps velocity between calls and passes it back unchanged. From 0 towards 10 at rest,
// with smoothTime 0.5, deltaTime 0.1 and no effective speed limit, one step gives about 0.62 and a
// velocity of about 10.7.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // A critically damped spring, integrated with a rational approximation of exp.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.f) == (output > originalTarget)) {
        output = originalTarget;
        // Output equals the target by now, so velocity becomes 0; the test on deltaTime avoids
        // 0/0.
        velocity = deltaTime > 0.f ? (output - originalTarget) / deltaTime : 0.f;
    }
    return output;
}

// Zero counts as positive, so the result is never 0. SignedAngle therefore gives +180 for exactly
// opposite vectors.
float Sign(float v) {
    return v >= 0.f ? 1.f : -1.f;
}

float Angle(glm::vec3 from, glm::vec3 to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.f;
    // Rounding can take the cosine of parallel vectors past 1, outside the domain of acos.
    const float c = std::clamp(glm::dot(from, to) / denom, -1.f, 1.f);
    return std::acos(c) * kRadToDeg;
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    // The same handedness as rotations: a turn of +a about `axis` gives +a.
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal) {
    const float n2 = glm::dot(normal, normal);
    if (n2 < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - normal * (glm::dot(v, normal) / n2);
}

// Needs a unit normal, unlike ProjectOnPlane: (1, -1, 0) on (0, 1, 0) gives (1, 1, 0), but on (0,
// 2, 0) it gives (1, 7, 0).
glm::vec3 Reflect(glm::vec3 v, glm::vec3 normal) {
    return v - 2.f * glm::dot(v, normal) * normal;
}

bool Approximately(float a, float b) {
    // The tolerance is relative, about 0.001 at 1000, so 0.00001 does not match 0. The tiny floor
    // lets two zeros pass the strict comparison below.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.f);
    return std::abs(b - a) < tolerance;
}

float MaxScale(const glm::mat4& m) {
    // The first three columns are the transformed axes; the fourth, the translation, plays no
    // part.
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                     glm::length(glm::vec3(m[2]))});
}

// ---- rounding ----

float RoundHalfEven(float v) {
    if (!std::isfinite(v)) return v;
    const float lower = std::floor(v);
    const float diff = v - lower;  // exact for every float
    if (diff < 0.5f) return lower;
    if (diff > 0.5f) return lower + 1.f;
    // A tie goes to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2.
    return std::fmod(lower, 2.f) == 0.f ? lower : lower + 1.f;
}

// The value must be finite and fit an int, as the cast is undefined otherwise.
int RoundToInt(float v) {
    return static_cast<int>(RoundHalfEven(v));
}

float RoundTo(float v, int digits) {
    // The scaling is done in single precision on purpose: 2.675f * 100 is
    // exactly 267.5 as a float, so it rounds to 268 and back to 2.68.
    float scale = 1.f;
    for (int i = 0; i < std::abs(digits); ++i) scale *= 10.f;
    if (digits >= 0) {
        const float scaled = v * scale;
        return RoundHalfEven(scaled) / scale;
    }
    // Negative digits round left of the point: 1234 with -2 gives 12.34, then 12, then 1200.
    const float scaled = v / scale;
    return RoundHalfEven(scaled) * scale;
}

// ---- bounds ----

void Bounds::Encapsulate(glm::vec3 p) {
    const glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = FromMinMax(lo, hi);
}

void Bounds::Encapsulate(const Bounds& b) {
    const glm::vec3 lo = glm::min(min(), b.min()), hi = glm::max(max(), b.max());
    *this = FromMinMax(lo, hi);
}

bool Bounds::Contains(glm::vec3 p) const {
    const glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Bounds are inclusive, so boxes that merely share a face intersect.
bool Bounds::Intersects(const Bounds& b) const {
    const glm::vec3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
           hi.z >= blo.z;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.f));
    const glm::mat3 r(m);
    // Absolute values add up each axis's largest reach, giving the axis-aligned box around the
    // turned one. Extents (1, 1, 1) turned 45 degrees about Y become about (1.41, 1, 1.41), so
    // repeated transforms can grow the box.
    const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    return {c, a * extents};
}

// Intersects the line's parameter ranges across the three pairs of faces. From (-5, 0, 0) along
// (2, 0, 0), a box from -1 to 1 gives t0 = 2 and t1 = 3, in multiples of dir. t0 is negative when
// the origin is inside, and neither output is written on a miss.
bool ClipToBox(glm::vec3 origin, glm::vec3 dir, glm::vec3 lo, glm::vec3 hi, float& t0, float& t1) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A line parallel to these faces never crosses them, and dividing could give 0/0 on a
        // face; only the origin's position decides.
        if (dir[i] == 0.f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - origin[i]) / dir[i];
        float b = (hi[i] - origin[i]) / dir[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    t0 = enter;
    t1 = exit;
    return true;
}

// ---- colors ----

Color ColorFromHex(unsigned rgba) {
    return Color(((rgba >> 24) & 0xFF) / 255.f, ((rgba >> 16) & 0xFF) / 255.f,
                 ((rgba >> 8) & 0xFF) / 255.f, (rgba & 0xFF) / 255.f);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};

// Names must be lower case, because ParseHtmlColor lowers its input before comparing.
constexpr std::array kNamedColors{
    NamedColor{"red", 0xFF0000FFu},      NamedColor{"cyan", 0x00FFFFFFu},
    NamedColor{"aqua", 0x00FFFFFFu},     NamedColor{"blue", 0x0000FFFFu},
    NamedColor{"darkblue", 0x0000A0FFu}, NamedColor{"lightblue", 0xADD8E6FFu},
    NamedColor{"purple", 0x800080FFu},   NamedColor{"yellow", 0xFFFF00FFu},
    NamedColor{"lime", 0x00FF00FFu},     NamedColor{"fuchsia", 0xFF00FFFFu},
    NamedColor{"magenta", 0xFF00FFFFu},  NamedColor{"white", 0xFFFFFFFFu},
    NamedColor{"silver", 0xC0C0C0FFu},   NamedColor{"grey", 0x808080FFu},
    NamedColor{"gray", 0x808080FFu},     NamedColor{"black", 0x000000FFu},
    NamedColor{"orange", 0xFFA500FFu},   NamedColor{"brown", 0xA52A2AFFu},
    NamedColor{"maroon", 0x800000FFu},   NamedColor{"green", 0x008000FFu},
    NamedColor{"olive", 0x808000FFu},    NamedColor{"navy", 0x000080FFu},
    NamedColor{"teal", 0x008080FFu},
};

}  // namespace

// Takes a colour name in any case, or # with 3, 4, 6 or 8 hex digits; digits without the # are
// looked up as a name and fail. On failure out keeps its value.
bool ParseHtmlColor(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower(text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& named : kNamedColors) {
            if (named.name == lower) {
                out = ColorFromHex(named.rgba);
                return true;
            }
        }
        return false;
    }
    const std::string_view digits = text.substr(1);
    int values[8];
    // This check must precede the loop, which would otherwise write past the eight values.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return false;
    }
    // Alpha stays 1 when the text has only 3 or 6 digits.
    float channel[4] = {1.f, 1.f, 1.f, 1.f};
    if (digits.size() <= 4) {
        // One digit a channel, doubled: #F80 is #FF8800.
        for (std::size_t i = 0; i < digits.size(); ++i) channel[i] = (values[i] * 17) / 255.f;
    } else {
        for (std::size_t i = 0; i < digits.size() / 2; ++i)
            channel[i] = (values[2 * i] * 16 + values[2 * i + 1]) / 255.f;
    }
    out = Color(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

// Writes no leading #, which ParseHtmlColor needs to read the digits back. Channels are clamped
// and then rounded: 0.5 becomes 127.5, then 128, written 80.
std::string ColorToHex(Color c, bool withAlpha) {
    auto byte = [](float v) { return static_cast<unsigned>(RoundToInt(Clamp01(v) * 255.f)); };
    if (withAlpha)
        return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return fmt::format("{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace engine
