#pragma once
// Space conventions: left-handed, Y up, +Z forward, metres, degrees, 32-bit
// floats. Euler angles apply Z, then X, then Y; +90 about Y takes +Z to +X;
// +X (pitch) looks down. Lerp clamps; rounding is half to even.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <string_view>

namespace engine {

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from Euler degrees (Z, then X, then Y).
glm::quat EulerToQuat(glm::vec3 degrees);
// Euler degrees in 0..360 of a rotation, inverse of EulerToQuat.
glm::vec3 QuatToEuler(glm::quat q);

glm::quat AngleAxis(float degrees, glm::vec3 axis);
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
// Rotation whose forward is `forward` and whose up is as near `up` as it can be.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

inline glm::vec3 Forward(glm::quat q) { return q * glm::vec3(0, 0, 1); }
inline glm::vec3 Up(glm::quat q) { return q * glm::vec3(0, 1, 0); }
inline glm::vec3 Right(glm::quat q) { return q * glm::vec3(1, 0, 0); }

float Clamp01(float t);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
float LerpAngle(float a, float b, float t);
float DeltaAngle(float current, float target);  // -180..180
float Repeat(float t, float length);
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float Sign(float v);  // sign(0) = +1
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);  // degrees, sign by left-handed rule
float Angle(glm::vec3 from, glm::vec3 to);
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal);
glm::vec3 Reflect(glm::vec3 v, glm::vec3 normal);
bool Approximately(float a, float b);
// The most `m` stretches a length: the longest of its three axes.
float MaxScale(const glm::mat4& m);

// Half to even, in 32-bit floats: RoundToInt(6.5) = 6, RoundTo(2.675f, 2) = 2.68f.
int RoundToInt(float v);
float RoundHalfEven(float v);
float RoundTo(float v, int digits);

// Axis-aligned box.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.f; }
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    void Encapsulate(glm::vec3 p);
    void Encapsulate(const Bounds& b);
    bool Contains(glm::vec3 p) const;
    bool Intersects(const Bounds& b) const;
    // The box around this one transformed by `m`.
    Bounds Transformed(const glm::mat4& m) const;
};

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 At(float d) const { return origin + direction * d; }
};

// Entry and exit parameters of the line origin + t * dir through the box from `lo` to `hi`, the
// slab test; false when it misses the box.
bool ClipToBox(glm::vec3 origin, glm::vec3 dir, glm::vec3 lo, glm::vec3 hi, float& t0, float& t1);

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& r) const { return r.xMax() > x && r.x < xMax() && r.yMax() > y && r.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

// Colors are linear-free RGBA floats as authored (sRGB); the renderer converts.
using Color = glm::vec4;
Color ColorFromHex(unsigned rgba);
// Value of one hexadecimal digit, or -1.
int HexDigit(char c);
// HTML colors: #RGB, #RGBA, #RRGGBB, #RRGGBBAA and named colors ("red", "cyan", ...).
bool ParseHtmlColor(std::string_view text, Color& out);
std::string ColorToHex(Color c, bool withAlpha = false);  // upper case, no '#'

}  // namespace engine
