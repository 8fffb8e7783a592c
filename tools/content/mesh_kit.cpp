#include "content/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <tuple>

namespace content {
namespace {

constexpr float kPi = 3.14159265358979f;

// The mean of a path's or outline's points.
template <typename Point>
Point Centroid(const std::vector<Point>& points) {
    Point centre(0.f);
    for (const auto& p : points) centre += p;
    return centre / float(points.size());
}

// Recipes ask for the roundness an item wants close up; a cake of 300 pieces
// must still draw within about 60,000 triangles, so the kit spends a little
// less of it around each axis where the curve is small enough not to show it.
int Around(int segments) {
    return std::max(5, static_cast<int>(std::lround(float(segments) * 0.7f)));
}

// How deep a chord may cut into the round it stands for, in screen terms: at the coloring
// camera's closest zoom a part comes within about kClosestEye of the eye, where a pixel of the
// 540 x 960 frame (30 degrees tall) spans kClosestPixel, and a corner of its outline stays within
// kChordPixels of its circle there. Small parts (cherries, pearls, berries) fill the closest views
// most, so the rule holds for them as for a tier; scenery, seen from across the room, is round
// enough with kScenery segments. Paths bend with their own, looser rule (kPathStray): their
// curves are long and gentle.
constexpr float kClosestEye = 0.3f;
constexpr float kClosestPixel = 2.f * 0.26795f * kClosestEye / 960.f;  // tan(15 degrees)
constexpr float kChordPixels = 0.75f, kChordDepth = kChordPixels * kClosestPixel;
constexpr float kPathStray = 0.0003f, kSceneryRadius = 0.2f;
// A round wider than half the closest view (a tier, a plate) shows there only the part of its rim
// that faces the eye, seen from 25 degrees above and so foreshortened to less than half: its
// chords may cut about two pixels deep.
constexpr float kWiderThanTheView = 0.045f, kWideChordDepth = 0.0003f;
constexpr int kScenery = 16, kMostSegments = 64;
// Rings of a domed face between its rim and its middle: enough for a smooth swell at the closest
// zoom, where a sugar star fills a third of the screen.
constexpr int kDomeRings = 5;
// How deep a rosette's ridges are, and how steeply a piped kiss's may rise from their valleys
// (the tangent of a flank to the round).
constexpr float kRidgeDepth = 0.16f, kRidgeSlope = 0.27f;

// Segments a full turn of `radius` needs so that no chord cuts deeper than it may; `seenWhole`
// holds a round wider than the view to the same rule as a small part.
int SegmentsFor(float radius, int least, float depth = kChordDepth, bool seenWhole = false) {
    if (radius > kSceneryRadius) return std::max(least, kScenery);
    if (radius > kWiderThanTheView && !seenWhole) depth = std::max(depth, kWideChordDepth);
    if (radius <= depth) return least;
    const float step = 2.f * std::acos(1.f - depth / radius);
    const int n = static_cast<int>(std::ceil(2.f * kPi / step));
    return std::clamp(n, least, std::max(least, kMostSegments));
}

float Widest(const Profile& profile) {
    float r = 0.f;
    for (const auto& p : profile) r = std::max(r, p.x);
    return r;
}

// Adds triangle (a, b, c), turned so that its face points along `outward`.
void Tri(MeshPart& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    if (a == b || b == c || a == c) return;
    const glm::vec3 face =
        glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(face, face) < 1e-20f) return;  // no area: a crease's seam or a pole
    if (glm::dot(face, outward) < 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t Vertex(MeshPart& m, glm::vec3 p) {
    m.positions.push_back(p);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Joins consecutive rings of vertex indices (a ring of one index is a pole);
// `outward(ring, j)` says which way the faces look.
void Stitch(MeshPart& m, const std::vector<std::vector<std::uint32_t>>& rings, bool closedRings,
            const std::function<glm::vec3(std::size_t, std::size_t)>& outward) {
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const auto& lo = rings[i];
        const auto& hi = rings[i + 1];
        const std::size_t n = std::max(lo.size(), hi.size());
        const std::size_t spans = closedRings ? n : n - 1;
        auto at = [n](const std::vector<std::uint32_t>& r, std::size_t j) {
            return r.size() == 1 ? r[0] : r[j % n];
        };
        for (std::size_t j = 0; j < spans; ++j) {
            const std::uint32_t a = at(lo, j), d = at(lo, j + 1), b = at(hi, j), c = at(hi, j + 1);
            const glm::vec3 out = outward(i, j);
            Tri(m, a, c, b, out);
            Tri(m, a, d, c, out);
        }
    }
}

// Revolves a profile: each (r, y) becomes the ring `ring(r, y)`; r = 0 is a pole.
MeshPart Revolve(const Profile& profile,
                 const std::function<std::vector<glm::vec3>(float, float, float)>& ring) {
    MeshPart m;
    std::vector<std::vector<std::uint32_t>> rings;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const float t = profile.size() > 1 ? float(i) / float(profile.size() - 1) : 0.f;
        std::vector<std::uint32_t> ids;
        if (profile[i].x <= 1e-6f) {
            ids.push_back(Vertex(m, {0.f, profile[i].y, 0.f}));
        } else {
            for (const glm::vec3& p : ring(profile[i].x, profile[i].y, t))
                ids.push_back(Vertex(m, p));
        }
        rings.push_back(std::move(ids));
    }
    // Faces look away from the axis, or along it where the profile runs flat.
    Stitch(m, rings, true, [&](std::size_t i, std::size_t j) {
        const auto& lo = rings[i];
        const auto& hi = rings[i + 1];
        const glm::vec3 p = m.positions[lo.size() == 1 ? hi[j % hi.size()] : lo[j % lo.size()]];
        const glm::vec2 d = profile[i + 1] - profile[i];
        // The profile's outward normal in (r, y) is (d.y, -d.x).
        const glm::vec2 n2(d.y, -d.x);
        const glm::vec3 radial = glm::length(glm::vec2(p.x, p.z)) > 1e-7f
                                     ? glm::normalize(glm::vec3(p.x, 0, p.z))
                                     : glm::vec3(0.f);
        return radial * n2.x + glm::vec3(0, n2.y, 0);
    });
    return m.SmoothNormals();
}

}  // namespace

MeshPart& MeshPart::Add(const MeshPart& other) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    normals.resize(positions.size(), glm::vec3(0, 1, 0));
    if (!pieces.empty() || !other.pieces.empty()) {
        pieces.resize(base, 0);
        pieces.insert(pieces.end(), other.pieces.begin(), other.pieces.end());
        pieces.resize(positions.size(), 0);
    }
    if (!uvs.empty() || !other.uvs.empty()) {
        uvs.resize(base, glm::vec2(0.f));
        uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
        uvs.resize(positions.size(), glm::vec2(0.f));
    }
    for (auto i : other.indices) indices.push_back(base + i);
    return *this;
}

MeshPart& MeshPart::MarkPiece(std::uint8_t piece) {
    pieces.assign(positions.size(), piece);
    return *this;
}

MeshPart& MeshPart::Transform(glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    const glm::vec3 r = glm::radians(euler);
    // Z, then X, then Y, as the engine turns.
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    for (auto& p : positions) p = position + q * (p * scale);
    for (auto& n : normals) n = glm::normalize(q * (n / scale));
    // A mirroring scale turns the faces inside out; swap two corners back.
    if (scale.x * scale.y * scale.z < 0.f)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
    return *this;
}

MeshPart& MeshPart::SmoothNormals(const std::vector<bool>& only) {
    std::vector<glm::vec3> sum(positions.size(), glm::vec3(0.f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]],
                        c = positions[indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) sum[indices[i + k]] += face;
    }
    normals.resize(positions.size(), glm::vec3(0, 1, 0));
    for (std::size_t v = 0; v < positions.size(); ++v) {
        if (!only.empty() && !only[v]) continue;
        const float len = glm::length(sum[v]);
        // A vertex that no face turns faces up, or, when only some are smoothed, keeps its own.
        if (len > 1e-20f)
            normals[v] = sum[v] / len;
        else if (only.empty())
            normals[v] = glm::vec3(0, 1, 0);
    }
    return *this;
}

MeshPart& MeshPart::DropInside(const MeshPart& solid) {
    // A point is inside a convex solid when it lies behind the plane of every one of its faces.
    std::vector<glm::vec4> planes;
    for (std::size_t i = 0; i + 2 < solid.indices.size(); i += 3) {
        const glm::vec3 a = solid.positions[solid.indices[i]],
                        b = solid.positions[solid.indices[i + 1]],
                        c = solid.positions[solid.indices[i + 2]];
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        planes.emplace_back(n, -glm::dot(n, a));
    }
    if (planes.empty()) return *this;
    constexpr float kClear = 1e-6f;  // a point on a face is not inside
    std::vector<bool> inside(positions.size());
    for (std::size_t v = 0; v < positions.size(); ++v)
        inside[v] = std::all_of(planes.begin(), planes.end(), [&](const glm::vec4& plane) {
            return glm::dot(glm::vec3(plane), positions[v]) + plane.w < -kClear;
        });
    std::vector<std::uint32_t> kept;
    std::vector<std::uint32_t> remap(positions.size(), 0);
    std::vector<bool> used(positions.size(), false);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (inside[indices[i]] && inside[indices[i + 1]] && inside[indices[i + 2]]) continue;
        for (int k = 0; k < 3; ++k) kept.push_back(indices[i + k]), used[indices[i + k]] = true;
    }
    MeshPart out;
    for (std::size_t v = 0; v < positions.size(); ++v) {
        if (!used[v]) continue;
        remap[v] = static_cast<std::uint32_t>(out.positions.size());
        out.positions.push_back(positions[v]);
        if (v < normals.size()) out.normals.push_back(normals[v]);
        if (v < pieces.size()) out.pieces.push_back(pieces[v]);
        if (v < uvs.size()) out.uvs.push_back(uvs[v]);
    }
    for (std::uint32_t i : kept) out.indices.push_back(remap[i]);
    *this = std::move(out);
    return *this;
}

glm::vec3 MeshPart::boundsMin() const {
    glm::vec3 lo(0.f);
    for (std::size_t i = 0; i < positions.size(); ++i)
        lo = i ? glm::min(lo, positions[i]) : positions[i];
    return lo;
}

glm::vec3 MeshPart::boundsMax() const {
    glm::vec3 hi(0.f);
    for (std::size_t i = 0; i < positions.size(); ++i)
        hi = i ? glm::max(hi, positions[i]) : positions[i];
    return hi;
}

std::vector<glm::vec3> Ring(float radius, float y, int count) {
    std::vector<glm::vec3> out;
    for (int j = 0; j < count; ++j) {
        const float a = 2.f * kPi * float(j) / float(count);
        out.push_back({radius * std::sin(a), y, radius * std::cos(a)});
    }
    return out;
}

std::vector<glm::vec3> SquareRing(float half, float corner, float y, int cornerPoints,
                                  int sidePoints) {
    std::vector<float> cornerAt, sideAt;
    for (int k = 0; k <= cornerPoints; ++k) cornerAt.push_back(float(k) / float(cornerPoints));
    for (int k = 1; k <= sidePoints; ++k) sideAt.push_back(float(k) / float(sidePoints + 1));
    return SquareRing(half, corner, y, cornerAt, sideAt);
}

std::vector<glm::vec3> SquareRing(float half, float corner, float y,
                                  const std::vector<float>& cornerAt,
                                  const std::vector<float>& sideAt) {
    corner = std::clamp(corner, 0.f, half);
    const float inner = half - corner;
    std::vector<glm::vec3> out;
    // Corners at (+,+), (+,-), (-,-), (-,+), walked with the angle from +Z towards +X.
    const glm::vec2 centres[4] = {
        {inner, inner}, {inner, -inner}, {-inner, -inner}, {-inner, inner}};
    for (int c = 0; c < 4; ++c) {
        for (const float f : cornerAt) {
            const float a = (float(c) + f) * 0.5f * kPi;
            out.push_back(
                {centres[c].x + corner * std::sin(a), y, centres[c].y + corner * std::cos(a)});
        }
        // Along the side to the next corner, whose first point follows.
        const glm::vec3 from = out.back();
        const float a = float(c + 1) * 0.5f * kPi;
        const glm::vec3 to{centres[(c + 1) % 4].x + corner * std::sin(a), y,
                           centres[(c + 1) % 4].y + corner * std::cos(a)};
        for (const float f : sideAt) out.push_back(glm::mix(from, to, f));
    }
    return out;
}

namespace {

// Revolves `profile` on exactly `segments` points around.
MeshPart Turned(const Profile& profile, int segments,
                const std::function<float(float, float)>& radial) {
    return Revolve(profile, [&](float r, float y, float t) {
        auto ring = Ring(r, y, segments);
        if (radial)
            for (int j = 0; j < segments; ++j) {
                const float a = 2.f * kPi * float(j) / float(segments);
                const float k = radial(a, t);
                ring[j].x *= k;
                ring[j].z *= k;
            }
        return ring;
    });
}

}  // namespace

MeshPart Lathe(const Profile& profile, int segments,
               const std::function<float(float, float)>& radial) {
    return Turned(profile, std::max(Around(segments), SegmentsFor(Widest(profile), 5)), radial);
}

MeshPart FineLathe(const Profile& profile) {
    return Turned(profile, SegmentsFor(Widest(profile), 5, kChordDepth, true), {});
}

MeshPart Lathe(const Profile& profile, const std::vector<float>& angles) {
    return Revolve(profile, [&](float r, float y, float) {
        std::vector<glm::vec3> ring;
        for (const float a : angles) ring.push_back({r * std::sin(a), y, r * std::cos(a)});
        return ring;
    });
}

MeshPart RoundedBlock(float half, float height, float corner, int cornerSegments) {
    const float bevel = std::min(0.012f, height * 0.2f);
    Profile p{{0, 0}};
    for (int k = 0; k <= 3; ++k) {
        const float a = 0.5f * kPi * float(k) / 3.f;
        p.push_back({half - bevel * 0.5f * (1 - std::sin(a)), bevel * 0.5f * (1 - std::cos(a))});
    }
    for (int k = 0; k <= 4; ++k) {
        const float a = 0.5f * kPi * float(k) / 4.f;
        p.push_back({half - bevel * (1 - std::cos(a)), height - bevel + bevel * std::sin(a)});
    }
    p.push_back({0, height});
    return Revolve(p, [&](float r, float y, float) {
        return SquareRing(r, std::max(0.f, corner - (half - r)), y, cornerSegments);
    });
}

MeshPart TurnedBall(float radius, int segments, glm::vec3 scale) {
    // Seen slantwise, a ball's outline runs across the cells of its grid from corner to corner,
    // and a cell's middle lies deeper inside the sphere than its edges' middles: the grid is cut
    // finer than a chord alone would need.
    constexpr float kCellDepth = 0.7f * kChordDepth;
    const int around =
        std::max(Around(segments), SegmentsFor(radius * std::max(scale.x, scale.z), 5, kCellDepth));
    // Rings from pole to pole as fine as the turn, for the roundest axis; an even count puts one
    // on the equator, the outline seen from the side.
    int rings = std::max(3, std::max(around / 2, SegmentsFor(radius * scale.y, 6, kCellDepth) / 2));
    rings += rings % 2;
    Profile p;
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * float(i) / float(rings);
        p.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    MeshPart m = Turned(p, around, {});
    for (auto& v : m.positions) v *= scale;
    return m.SmoothNormals();
}

MeshPart Ball(float radius, int segments, glm::vec3 scale) {
    const float widest = radius * std::max({scale.x, scale.y, scale.z});
    if (widest > kSceneryRadius) return TurnedBall(radius, segments, scale);
    // A fruit, a pearl or a snowman is all outline, from every side, and the closest zoom brings
    // it nearer than anything else, to about kBallEye: there the deepest point of any of its
    // triangles stays within kBallPixels of its sphere. Its triangles are an icosahedron's faces
    // cut into n x n and laid on the sphere, all of about one size: turned on rings, a ball spent
    // its triangles crowded at its poles, and its cells at the equator, long across their
    // diagonals, showed as corners on its outline close up.
    constexpr float kBallEye = 0.2f, kBallPixels = 1.f;
    constexpr float kBallDepth = kBallPixels * kClosestPixel * kBallEye / kClosestEye;
    const float depth =
        widest > kWiderThanTheView ? std::max(kBallDepth, kWideChordDepth) : kBallDepth;
    // A face of the icosahedron spans 1.1071 radians edge to edge; laid on the sphere its middle
    // swells by the ratio of the sphere to the face's distance (1 / 0.7947), so its cut triangles
    // span up to 1.323 / n there. A triangle's middle lies deepest, a third of its height in.
    constexpr float kFaceSpan = 1.323f;
    const float span = std::sqrt(3.f) * std::acos(std::max(-1.f, 1.f - depth / widest));
    // As fine as the turn a recipe asks for: no point deeper than the middle of a cell of that
    // turn on rings, at its equator, half a cell's diagonal from its corners.
    const float cell = std::sqrt(2.f) * kPi / float(Around(segments));
    const int asked = static_cast<int>(std::lround(kFaceSpan / (std::sqrt(3.f) * cell)));
    const int n = std::clamp(static_cast<int>(std::ceil(kFaceSpan / span)), std::max(1, asked),
                             std::max(asked, 14));
    const float phi = 0.5f * (1.f + std::sqrt(5.f));
    const glm::vec3 corners[12] = {{-1, phi, 0}, {1, phi, 0}, {-1, -phi, 0}, {1, -phi, 0},
                                   {0, -1, phi}, {0, 1, phi}, {0, -1, -phi}, {0, 1, -phi},
                                   {phi, 0, -1}, {phi, 0, 1}, {-phi, 0, -1}, {-phi, 0, 1}};
    constexpr int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Turned so that a corner stands at each pole: the ball is the same all round its upright axis
    // at any turn of five, as it was on rings.
    const glm::quat upright = glm::angleAxis(-std::atan(1.f / phi), glm::vec3(0, 0, 1));
    MeshPart m;
    // Points on the faces' shared edges and corners are one vertex, found by where they fall.
    std::map<std::tuple<long, long, long>, std::uint32_t> made;
    const auto point = [&](glm::vec3 on) {
        const glm::vec3 unit = upright * glm::normalize(on);
        const glm::vec3 key = glm::round(unit * 1e6f);
        const auto [it, added] =
            made.try_emplace({long(key.x), long(key.y), long(key.z)}, std::uint32_t(0));
        if (added) {
            it->second = Vertex(m, unit * radius * scale);
            m.normals.push_back(glm::normalize(unit / scale));
        }
        return it->second;
    };
    for (const auto& f : kFaces) {
        const glm::vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
        std::vector<std::vector<std::uint32_t>> rows;
        for (int i = 0; i <= n; ++i) {
            std::vector<std::uint32_t> row;
            for (int j = 0; j <= n - i; ++j)
                row.push_back(
                    point(a + (b - a) * (float(i) / float(n)) + (c - a) * (float(j) / float(n))));
            rows.push_back(std::move(row));
        }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n - i; ++j) {
                const std::uint32_t p = rows[i][j], q = rows[i + 1][j], r = rows[i][j + 1];
                Tri(m, p, q, r, m.positions[p] + m.positions[q] + m.positions[r]);
                if (j + 1 < n - i) {
                    const std::uint32_t t = rows[i + 1][j + 1];
                    Tri(m, q, t, r, m.positions[q] + m.positions[t] + m.positions[r]);
                }
            }
    }
    return m;
}

MeshPart JoinedRounds(const std::vector<MeshPart>& rounds) {
    MeshPart joined;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        MeshPart round = rounds[i];
        for (std::size_t j = 0; j < rounds.size(); ++j)
            if (j != i) round.DropInside(rounds[j]);
        joined.Add(round);
    }
    return joined;
}

MeshPart DimpledBall(float radius, float height, const std::vector<glm::vec2>& rim, float depth) {
    // The ball's top over a point of the plan.
    const auto top = [&](glm::vec2 xz) {
        return glm::vec3(
            xz.x, height * std::sqrt(std::max(0.f, 1.f - glm::dot(xz, xz) / (radius * radius))),
            xz.y);
    };
    // The skin runs from the rim down to the foot in rows as fine as a lathe's turn; each point
    // of the rim leads a column, so the rings follow the rim's shape and round off toward the foot.
    const float step = 2.f * kPi / float(SegmentsFor(radius, 6));
    float rimmost = 0.f;
    for (const glm::vec2& p : rim) rimmost = std::max(rimmost, glm::length(p));
    const int rows =
        std::max(3, int(std::ceil((kPi - std::asin(std::min(1.f, rimmost / radius))) / step)));
    MeshPart skin;
    std::vector<std::vector<std::uint32_t>> rings;
    for (int k = 0; k < rows; ++k) {
        std::vector<std::uint32_t> ring;
        for (const glm::vec2& p : rim) {
            if (k == 0) {
                ring.push_back(Vertex(skin, top(p)));
                continue;
            }
            const float from = std::asin(std::min(1.f, glm::length(p) / radius));
            const float polar = from + (kPi - from) * float(k) / float(rows);
            const float a = std::atan2(p.y, p.x);
            ring.push_back(
                Vertex(skin, {radius * std::sin(polar) * std::cos(a), height * std::cos(polar),
                              radius * std::sin(polar) * std::sin(a)}));
        }
        rings.push_back(std::move(ring));
    }
    rings.push_back({Vertex(skin, {0.f, -height, 0.f})});
    const auto facing = [&](glm::vec3 p) {
        return glm::normalize(
            glm::vec3(p.x / (radius * radius), p.y / (height * height), p.z / (radius * radius)));
    };
    Stitch(skin, rings, true, [&](std::size_t i, std::size_t j) {
        return facing(skin.positions[rings[i][j % rings[i].size()]]);
    });
    for (const glm::vec3& p : skin.positions) skin.normals.push_back(facing(p));
    // The dimple: a ring of the rim's shape half its size, sunk nearly to the floor, and the
    // middle: it sinks steeply from the rim and levels out into a round floor.
    constexpr float kRings[] = {0.f, 0.5f};
    MeshPart dimple;
    rings.clear();
    for (float s : kRings) {
        std::vector<std::uint32_t> ring;
        const float sink = depth * (1.f - std::pow(1.f - s, 3.f));
        for (const glm::vec2& p : rim)
            ring.push_back(Vertex(dimple, top((1.f - s) * p) - glm::vec3(0.f, sink, 0.f)));
        rings.push_back(std::move(ring));
    }
    rings.push_back({Vertex(dimple, {0.f, height - depth, 0.f})});
    Stitch(dimple, rings, true, [](std::size_t, std::size_t) { return glm::vec3(0, 1, 0); });
    // Apart from the skin, the dimple keeps its own normals along the rim: the fold stays sharp.
    // It is a piece of its own as well, so that the ink draws the rim unbroken wherever the eye
    // sees it from, and not in dashes where the fold turns just about the crease angle.
    return skin.Add(dimple.SmoothNormals().MarkPiece(1));
}

namespace {

// Puts points into `path` where it bends, on a smooth curve through the given points, until no
// span strays from its curve by more than a chord may: a loop of a dozen points sweeps round.
// `radius` holds one value per point and gets its own in between.
void Smoothen(std::vector<glm::vec3>& path, std::vector<float>& radius, bool closed) {
    constexpr float kSharpCorner = 1.3f;  // radians
    const std::size_t n = path.size();
    if (n < 3) return;
    auto at = [&](std::ptrdiff_t i) {
        if (closed)
            return path[static_cast<std::size_t>((i + std::ptrdiff_t(n)) % std::ptrdiff_t(n))];
        // Past an open end the path goes on straight.
        if (i < 0) return 2.f * path[0] - path[1];
        if (i >= std::ptrdiff_t(n)) return 2.f * path[n - 1] - path[n - 2];
        return path[static_cast<std::size_t>(i)];
    };
    auto turn = [&](std::ptrdiff_t i) {
        const glm::vec3 a = at(i) - at(i - 1), b = at(i + 1) - at(i);
        const float la = glm::length(a), lb = glm::length(b);
        if (la < 1e-9f || lb < 1e-9f) return 0.f;
        return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f));
    };
    std::vector<glm::vec3> out;
    std::vector<float> outRadius;
    const std::size_t spans = closed ? n : n - 1;
    for (std::size_t i = 0; i < spans; ++i) {
        const auto k = std::ptrdiff_t(i);
        const glm::vec3 p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
        // A span bent by an angle strays from its chord by about a quarter of its length times
        // half the angle; halving the span quarters that.
        // A sharp corner (a zigzag's) is meant as one.
        const float bend = std::max(turn(k), turn(k + 1));
        const float stray = bend < kSharpCorner ? glm::length(p2 - p1) * 0.125f * bend : 0.f;
        const int pieces =
            std::clamp(static_cast<int>(std::ceil(std::sqrt(stray / kPathStray))), 1, 2);
        for (int s = 0; s < pieces; ++s) {
            const float t = float(s) / float(pieces), t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f *
                          (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                           (3.f * p1 - p0 - 3.f * p2 + p3) * t3));
            outRadius.push_back(glm::mix(radius[i], radius[(i + 1) % n], t));
        }
    }
    if (!closed) {
        out.push_back(path.back());
        outRadius.push_back(radius.back());
    }
    path = std::move(out);
    radius = std::move(outRadius);
}

}  // namespace

MeshPart Sweep(const std::vector<glm::vec3>& givenPath, const std::vector<float>& givenRadius,
               int sides, bool closed) {
    MeshPart m;
    if (givenPath.size() < 2 || givenRadius.empty()) return m;
    std::vector<glm::vec3> path = givenPath;
    std::vector<float> radius;
    for (std::size_t i = 0; i < path.size(); ++i)
        radius.push_back(givenRadius[std::min(i, givenRadius.size() - 1)]);
    const float thickest = *std::max_element(radius.begin(), radius.end());
    sides = std::max({4, std::min(sides, Around(sides + 1)), SegmentsFor(thickest, 4)});
    Smoothen(path, radius, closed);
    const std::size_t n = path.size();
    auto rad = [&](std::size_t i) { return radius[i]; };
    auto tangent = [&](std::size_t i) {
        glm::vec3 prev = i > 0 ? path[i - 1] : (closed ? path[n - 1] : path[i]);
        glm::vec3 next = i + 1 < n ? path[i + 1] : (closed ? path[0] : path[i]);
        return glm::normalize(next - prev);
    };
    // A frame carried along the path, so the tube does not twist.
    glm::vec3 t = tangent(0);
    glm::vec3 ref = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 normal = glm::normalize(glm::cross(ref, t));
    std::vector<std::vector<std::uint32_t>> rings;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 ti = tangent(i);
        normal = glm::normalize(normal - ti * glm::dot(normal, ti));
        const glm::vec3 binormal = glm::cross(ti, normal);
        std::vector<std::uint32_t> ids;
        for (int s = 0; s < sides; ++s) {
            const float a = 2.f * kPi * float(s) / float(sides);
            ids.push_back(
                Vertex(m, path[i] + rad(i) * (std::cos(a) * normal + std::sin(a) * binormal)));
        }
        rings.push_back(std::move(ids));
    }
    if (closed) rings.push_back(rings.front());
    Stitch(m, rings, true, [&](std::size_t i, std::size_t j) {
        return m.positions[rings[i][j % sides]] - path[i % n];
    });
    if (!closed) {
        // Each open end is capped by a low dome: a ring drawn in, then a point.
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end ? n - 1 : 0;
            const glm::vec3 out = end ? tangent(i) : -tangent(i);
            std::vector<std::vector<std::uint32_t>> cap{rings[i], {}};
            for (int s = 0; s < sides; ++s) {
                const glm::vec3 p = m.positions[rings[i][s]];
                cap[1].push_back(Vertex(m, path[i] + (p - path[i]) * 0.72f + out * rad(i) * 0.28f));
            }
            cap.push_back({Vertex(m, path[i] + out * rad(i) * 0.4f)});
            Stitch(m, cap, true, [&](std::size_t, std::size_t) { return out; });
        }
    }
    return m.SmoothNormals();
}

MeshPart Band(const std::vector<glm::vec3>& path, float width, float thickness, bool closed,
              float roll) {
    MeshPart m;
    const std::size_t n = path.size();
    if (n < 2) return m;
    const glm::vec3 centre = Centroid(path);
    // The cross-section: a rounded rectangle in (out, up).
    std::vector<glm::vec2> section;
    // Rounded like a satin ribbon's edge, however deep the band reaches in.
    const float r = std::min({thickness * 0.5f, width * 0.25f, 0.00125f});
    // The top edge may roll over in a wider curve, in finer steps.
    const float top = roll > 0.f ? std::min({thickness, width * 0.3f, roll}) : r;
    const glm::vec2 radii[4] = {{top, top}, {r, r}, {r, r}, {r, r}};
    const glm::vec2 corners[4] = {{thickness - top, width * 0.5f - top},
                                  {r, width * 0.5f - r},
                                  {r, -width * 0.5f + r},
                                  {thickness - r, -width * 0.5f + r}};
    // The inner corners lie against what the band wraps: square will do there.
    for (int c = 0; c < 4; ++c) {
        const bool outer = c == 0 || c == 3;
        const int steps = c == 0 && roll > 0.f ? 8 : 2;
        for (int k = 0; k <= steps; ++k) {
            if (!outer && k != 1) continue;
            const float a = (float(c) + float(k) / float(steps)) * 0.5f * kPi;
            const glm::vec2 reach = outer ? radii[c] : radii[c] * std::sqrt(2.f);
            section.push_back(corners[c] + reach * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    std::vector<std::vector<std::uint32_t>> rings;
    std::vector<glm::vec3> outs;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 prev = i > 0 ? path[i - 1] : (closed ? path[n - 1] : path[i]);
        const glm::vec3 next = i + 1 < n ? path[i + 1] : (closed ? path[0] : path[i]);
        glm::vec3 out = glm::normalize(glm::cross(glm::vec3(0, 1, 0), next - prev));
        if (glm::dot(out, path[i] - centre) < 0.f) out = -out;
        outs.push_back(out);
        std::vector<std::uint32_t> ids;
        for (const auto& s : section)
            ids.push_back(Vertex(m, path[i] + out * s.x + glm::vec3(0, s.y, 0)));
        rings.push_back(std::move(ids));
    }
    if (closed) {
        rings.push_back(rings.front());
        outs.push_back(outs.front());
    }
    const std::size_t k = section.size();
    const glm::vec2 mid(thickness * 0.5f, 0.f);
    Stitch(m, rings, true, [&](std::size_t i, std::size_t j) {
        const glm::vec2 s = section[j % k] - mid;
        return outs[i] * s.x + glm::vec3(0, s.y, 0);
    });
    return m.SmoothNormals();
}

std::vector<glm::vec2> CircleOutline(float radius, int points) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2.f * kPi * float(i) / float(points);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

std::vector<glm::vec2> LeafOutline(float length, float width, int points) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points; ++i) {
        const float t = 2.f * kPi * float(i) / float(points);
        const float x = 0.5f * length * (1.f - std::cos(t));
        const float y = 0.5f * width * std::sin(t) * (0.7f + 0.3f * std::cos(t));
        out.push_back({x, y});
    }
    return out;
}

std::vector<glm::vec2> HeartOutline(float size, int points, float plump) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points; ++i) {
        const float t = 2.f * kPi * float(i) / float(points);
        const glm::vec2 heart(
            16.f * std::pow(std::sin(t), 3.f),
            13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t));
        // The oval the heart swells towards, as tall and as wide: going along with the heart at
        // the same pace, it fills the cleft from the middle out and rounds the point.
        const glm::vec2 oval(16.f * std::sin(t), 14.f * std::cos(t) - 3.f);
        out.push_back((glm::mix(heart, oval, plump) + glm::vec2(0, 2.f)) * (size / 34.f));
    }
    return out;
}

std::vector<glm::vec2> StarOutline(float outer, float inner, int tips) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < tips * 2; ++i) {
        const float a = kPi * 0.5f + kPi * float(i) / float(tips);
        const float r = i % 2 ? inner : outer;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

std::vector<glm::vec2> RoundedCorners(const std::vector<glm::vec2>& outline, float radius,
                                      int points) {
    const std::size_t n = outline.size();
    std::vector<glm::vec2> out;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p = outline[i];
        const glm::vec2 a = outline[(i + n - 1) % n] - p, b = outline[(i + 1) % n] - p;
        const float la = glm::length(a), lb = glm::length(b);
        const glm::vec2 u = a / la, v = b / lb;
        const float half = 0.5f * std::acos(std::clamp(glm::dot(u, v), -1.f, 1.f));
        if (half > 0.5f * kPi - 1e-3f) {  // no corner to round
            out.push_back(p);
            continue;
        }
        // The arc touches both edges, no further along either than a third of it.
        const float r = std::min(radius, std::tan(half) * std::min(la, lb) / 3.f);
        const float reach = r / std::tan(half);
        const glm::vec2 centre = p + glm::normalize(u + v) * (r / std::sin(half));
        const glm::vec2 from = p + u * reach - centre, to = p + v * reach - centre;
        const float a0 = std::atan2(from.y, from.x);
        float sweep = std::atan2(to.y, to.x) - a0;
        if (sweep > kPi) sweep -= 2.f * kPi;
        if (sweep < -kPi) sweep += 2.f * kPi;
        for (int k = 0; k < points; ++k) {
            const float a = a0 + sweep * float(k) / float(points - 1);
            out.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return out;
}

std::vector<glm::vec2> RoundedRectOutline(float width, float height, float corner,
                                          int cornerPoints) {
    std::vector<glm::vec2> out;
    const glm::vec2 c[4] = {{width * 0.5f - corner, height * 0.5f - corner},
                            {-width * 0.5f + corner, height * 0.5f - corner},
                            {-width * 0.5f + corner, -height * 0.5f + corner},
                            {width * 0.5f - corner, -height * 0.5f + corner}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= cornerPoints; ++i) {
            const float a = (float(k) + float(i) / float(cornerPoints)) * 0.5f * kPi;
            out.push_back(c[k] + corner * glm::vec2(std::cos(a), std::sin(a)));
        }
    return out;
}

std::vector<glm::vec2> Inward(const std::vector<glm::vec2>& outline) {
    const std::size_t n = outline.size();
    const glm::vec2 centre = Centroid(outline);
    // Along the bisector of its two edges' normals.
    std::vector<glm::vec2> inward(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
        auto edgeIn = [&](glm::vec2 from, glm::vec2 to) {
            glm::vec2 d = glm::normalize(to - from);
            glm::vec2 nrm(-d.y, d.x);
            if (glm::dot(nrm, centre - (from + to) * 0.5f) < 0.f) nrm = -nrm;
            return nrm;
        };
        glm::vec2 bis = edgeIn(a, b) + edgeIn(b, c);
        inward[i] = glm::length(bis) > 1e-6f ? glm::normalize(bis) : glm::normalize(centre - b);
    }
    return inward;
}

MeshPart RoundedExtrusion(const std::vector<glm::vec2>& outline, float depth, float bevel,
                          float dome) {
    MeshPart m;
    const std::size_t n = outline.size();
    if (n < 3) return m;
    const glm::vec2 centre = Centroid(outline);
    // Each corner moves inward as the edge rounds.
    const std::vector<glm::vec2> inward = Inward(outline);
    const float h = depth * 0.5f;
    // A thin petal or leaf rounds its edge in fewer steps than a chunky star; an even count, so
    // that the outline itself is one of the rings.
    const int steps = depth < 0.003f ? 2 : 4;
    // A domed face rises in a round cap as wide as the face's narrowest reach from its middle
    // (the notches of a star), over rings that shrink toward the middle. A cap that followed the
    // outline would fold down each notch in a valley and up each arm in a ridge; a round one
    // leaves the arms flat. It starts and ends level, so the face meets the rounded edge without
    // a crease and keeps a level middle for a number.
    const int domeRings = dome > 0.f ? kDomeRings : 0;
    float capRadius = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < n; ++i)
        capRadius = std::min(capRadius, glm::length(outline[i] + inward[i] * bevel - centre));
    const auto rise = [&](glm::vec2 p) {
        const float r = std::min(1.f, glm::length(p - centre) / capRadius);
        return dome * 0.5f * (1.f + std::cos(kPi * r));
    };
    std::vector<std::vector<std::uint32_t>> rings;
    std::vector<float> ringZ;
    // The normals are the rounded edge's own: the faces stay flat to their rim, with no facets
    // fanning out from the middle, and the edge turns smoothly from face to side.
    std::vector<glm::vec3> normals;
    // Whether a vertex lies on a dome, whose normal its faces give.
    std::vector<bool> domed;
    const auto faceRing = [&](int k, float side) {
        // The share of the way out to the rim that ring k keeps.
        const float out = 1.f - float(k) / float(domeRings + 1);
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 rim = outline[i] + inward[i] * bevel;
            const glm::vec2 p = centre + out * (rim - centre);
            ids.push_back(Vertex(m, {p.x, p.y, side * (h + rise(p))}));
            normals.push_back({0, 0, side});
            domed.push_back(true);
        }
        rings.push_back(std::move(ids));
        ringZ.push_back(side * (h + dome));
    };
    const auto pole = [&](float side) {
        rings.push_back({Vertex(m, {centre.x, centre.y, side * (h + dome)})});
        normals.push_back({0, 0, side});
        domed.push_back(domeRings > 0);
        ringZ.push_back(side * (h + dome));
    };
    pole(-1.f);
    for (int k = domeRings; k >= 1; --k) faceRing(k, -1.f);
    for (int s = 0; s <= steps; ++s) {
        const float a = kPi * float(s) / float(steps);
        const float z = -std::cos(a) * h;
        const float inset = bevel * (1.f - std::sin(a));
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 p = outline[i] + inward[i] * inset;
            ids.push_back(Vertex(m, {p.x, p.y, z}));
            normals.push_back(
                glm::normalize(glm::vec3(-inward[i] * (h * std::sin(a)), 0.f) +
                               glm::vec3(0, 0, -std::max(bevel, 1e-6f) * std::cos(a))));
            domed.push_back(false);
        }
        rings.push_back(std::move(ids));
        ringZ.push_back(z);
    }
    for (int k = 1; k <= domeRings; ++k) faceRing(k, 1.f);
    pole(1.f);
    const float reach = h + dome;
    Stitch(m, rings, true, [&](std::size_t i, std::size_t j) {
        const auto& r = rings[i].size() > 1 ? rings[i] : rings[i + 1];
        const glm::vec3 p = m.positions[r[j % r.size()]];
        const glm::vec3 side = glm::vec3(p.x - centre.x, p.y - centre.y, 0.f);
        const float zMid = (ringZ[i] + ringZ[i + 1]) * 0.5f;
        return glm::normalize(side) * 0.2f + glm::vec3(0, 0, zMid / reach);
    });
    m.normals = std::move(normals);
    if (domeRings == 0) return m;
    // A dome's normals come from its faces, averaged where they meet.
    m.SmoothNormals(domed);
    return m;
}

MeshPart SharpExtrusion(const std::vector<glm::vec2>& outline, float depth) {
    MeshPart m;
    const std::size_t n = outline.size();
    if (n < 3) return m;
    const glm::vec2 centre = Centroid(outline);
    const std::vector<glm::vec2> inward = Inward(outline);
    const float h = depth * 0.5f;
    // Each face and the side keep vertices of their own, so the ink finds one crease at each rim
    // at any distance instead of a turn spread over a few pixels.
    auto ring = [&](float z, auto normalAt) {
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < n; ++i) {
            ids.push_back(Vertex(m, {outline[i].x, outline[i].y, z}));
            m.normals.push_back(normalAt(i));
        }
        return ids;
    };
    for (const float side : {-1.f, 1.f}) {
        const glm::vec3 face(0, 0, side);
        const std::uint32_t middle = Vertex(m, {centre.x, centre.y, side * h});
        m.normals.push_back(face);
        Stitch(m, {{middle}, ring(side * h, [&](std::size_t) { return face; })}, true,
               [&](std::size_t, std::size_t) { return face; });
    }
    auto out = [&](std::size_t i) { return glm::vec3(-inward[i], 0.f); };
    const std::vector<std::vector<std::uint32_t>> band = {ring(-h, out), ring(h, out)};
    Stitch(m, band, true, [&](std::size_t, std::size_t j) {
        return glm::vec3((outline[j % n] + outline[(j + 1) % n]) * 0.5f - centre, 0.f);
    });
    return m;
}

namespace {

// A closed loop round the tier at height 0, walked by its length: where a distance along it
// lands, and which way is out there.
struct RimLoop {
    std::vector<glm::vec3> points, outs;
    std::vector<float> at;  // length walked to each point; the last entry is the whole loop

    explicit RimLoop(std::vector<glm::vec3> loop) : points(std::move(loop)) {
        const std::size_t n = points.size();
        at.push_back(0.f);
        for (std::size_t i = 0; i < n; ++i)
            at.push_back(at.back() + glm::length(points[(i + 1) % n] - points[i]));
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 along = points[(i + 1) % n] - points[(i + n - 1) % n];
            glm::vec3 out = glm::normalize(glm::vec3(along.z, 0.f, -along.x));
            if (glm::dot(out, points[i]) < 0.f) out = -out;
            outs.push_back(out);
        }
    }
    float length() const { return at.back(); }
    std::pair<glm::vec3, glm::vec3> operator()(float s) const {
        s -= length() * std::floor(s / length());
        const std::size_t n = points.size();
        const std::size_t i = std::min<std::size_t>(
            n - 1,
            static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), s) - at.begin()) - 1);
        const float span = at[i + 1] - at[i], t = span > 0.f ? (s - at[i]) / span : 0.f;
        return {glm::mix(points[i], points[(i + 1) % n], t),
                glm::normalize(glm::mix(outs[i], outs[(i + 1) % n], t))};
    }
};

// The point of the open polyline `line` nearest `p`.
glm::vec2 NearestOn(const std::vector<glm::vec2>& line, glm::vec2 p) {
    glm::vec2 nearest = line.front();
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec2 a = line[i], ab = line[i + 1] - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        const glm::vec2 on = a + t * ab, off = p - on;
        if (const float d = glm::dot(off, off); d < best) best = d, nearest = on;
    }
    return nearest;
}

// A fixed scatter in [0, 1): two runs give the same glaze.
float Scatter(int k, int salt) {
    const float v = std::sin(float(k) * 12.9898f + float(salt) * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}

}  // namespace

MeshPart Drips(float radius, float top, float thickness, int count, float minLength,
               float maxLength, bool square, glm::vec3 clearOf, float hug) {
    if (!square)
        return Drips(Ring(radius, 0.f, 256), top, thickness, count, minLength, maxLength, clearOf,
                     hug);
    // Walked from the middle of a corner, a whole number of drips to a side hang on the flat faces
    // and the corners fall between them, where the glaze is only its short skirt: a drip hung
    // round a corner turned edge-on at the outline and its ink tangled there into a dark knot.
    constexpr int kCornerPoints = 16;
    std::vector<glm::vec3> loop = SquareRing(radius, radius * 0.28f, 0.f, kCornerPoints);
    std::rotate(loop.begin(), loop.begin() + kCornerPoints / 2, loop.end());
    return Drips(loop, top, thickness, count, minLength, maxLength, clearOf, hug);
}

MeshPart Drips(const std::vector<glm::vec3>& loop, float top, float thickness, int count,
               float minLength, float maxLength, glm::vec3 clearOf, float hug) {
    if (hug <= 0.f) hug = thickness;
    MeshPart m;
    count = std::max(count, 3);
    const RimLoop rim(loop);
    const float sector = rim.length() / float(count);
    // Where along the rim the drips keep short: the rim's point most in the direction asked.
    float clearAt = -1.f;
    if (glm::length(glm::vec2(clearOf.x, clearOf.z)) > 0.f) {
        float most = -std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < rim.points.size(); ++i)
            if (const float d = glm::dot(rim.points[i], clearOf); d > most)
                most = d, clearAt = rim.at[i];
    }
    // The glaze covers the whole rim down to `skirt`, then each drip hangs from it: an arch up
    // to the next one, a neck, and a heavier rounded bulb at the end.
    const float skirt = minLength * 0.35f;
    // The arc that rounds a drip's waist on one side: its middle (out from the drip's middle,
    // depth) and radius, and the depths it runs between; none when `from` lies below `to`.
    struct Waist {
        glm::vec2 middle{0.f};
        float round = 0.f, from = 1.f, to = 0.f;
    };
    struct Drip {
        float from, centre, to;  // along the rim
        float neck, bulb, length, arch;
        Waist waist[2];
    };
    std::vector<Drip> drips;
    for (int k = 0; k < count; ++k) {
        Drip d;
        d.from = sector * float(k);
        d.to = d.from + sector;
        d.centre = d.from + sector * (0.5f + 0.3f * (Scatter(k, 1) - 0.5f));
        d.neck = sector * (0.1f + 0.06f * Scatter(k, 2));
        d.bulb = d.neck * (1.3f + 0.2f * Scatter(k, 3));
        d.arch = std::min(d.centre - d.from, d.to - d.centre) * 0.6f;
        const float shortest = skirt + d.arch + d.bulb * 1.6f;
        d.length =
            std::max(shortest, minLength + (maxLength - minLength) * std::pow(Scatter(k, 4), 1.3f));
        if (clearAt >= 0.f) {
            float off = std::abs(d.centre - clearAt);
            off = std::min(off, rim.length() - off);
            // A drip beside the label is a small one, no longer than the shortest asked: its
            // neck, bulb and arch shrink with it.
            if (off < sector) {
                const float f = std::min(1.f, (minLength - skirt) / (shortest - skirt));
                d.neck *= f;
                d.bulb *= f;
                d.arch *= f;
                d.length = std::max(skirt + d.arch + d.bulb * 1.6f, minLength);
            }
        }
        drips.push_back(d);
    }
    // The line the glaze runs down drip `d`'s `right` or left side, from the skirt to the bulb's
    // widest: the arch, then a neck that thins a little toward the bulb.
    constexpr float kNeckEnd = 0.88f;
    const auto lineAt = [&](const Drip& d, float y, bool right) {
        const float side = right ? d.to - d.centre : d.centre - d.from;
        const float archEnd = skirt + d.arch, bulbCentre = d.length - d.bulb;
        if (y <= skirt) return side;
        if (y <= archEnd) {
            const float e = (y - skirt) / d.arch;
            return side - (side - d.neck) * std::sqrt(std::max(0.f, 1.f - (1.f - e) * (1.f - e)));
        }
        const float t = std::min(1.f, (y - archEnd) / std::max(1e-5f, bulbCentre - archEnd));
        return d.neck * (1.f - (1.f - kNeckEnd) * t * t);
    };
    const auto bulbAt = [](const Drip& d, float y) {
        const float dy = y - (d.length - d.bulb);
        return std::sqrt(std::max(0.f, d.bulb * d.bulb - dy * dy));
    };
    // The bulb swells out of the line above it through a waist rounded by an arc that meets both
    // as a tangent, on a long drip's neck or up in a short drip's arch alike: where the two met
    // by a soft maximum, the waist came to a point a millimetre round, and the ink turned there
    // as at a corner. The arc's radius is kWaistRound of the neck's half-width, less where the
    // bulb leaves it no room.
    constexpr float kWaistRound = 1.3f;  // of the neck
    const auto waistOf = [&](const Drip& d, bool right) {
        Waist w;
        const float bulbCentre = d.length - d.bulb;
        // Where the line crosses the bulb's outline, which starts inside the line at its top.
        float lo = bulbCentre - d.bulb, hi = bulbCentre;
        if (lineAt(d, hi, right) >= d.bulb) return w;  // the bulb never swells past the line
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (lo + hi);
            (lineAt(d, mid, right) > bulbAt(d, mid) ? lo : hi) = mid;
        }
        const float crossing = std::acos(std::clamp((bulbCentre - lo) / d.bulb, -1.f, 1.f));
        std::vector<glm::vec2> line;
        constexpr int kSteps = 400;
        for (int i = 0; i <= kSteps; ++i) {
            const float y = skirt + (bulbCentre - skirt) * float(i) / float(kSteps);
            line.push_back({lineAt(d, y, right), y});
        }
        const auto fromLine = [&](glm::vec2 p) { return glm::distance(p, NearestOn(line, p)); };
        // The arc's middle lies out from the bulb's outline by its radius, at the angle (from the
        // bulb's top) where it is as far from the line too; it runs down the bulb from the
        // crossing.
        for (float round = kWaistRound * d.neck; round > 0.05f * d.neck; round *= 0.5f) {
            const auto middle = [&](float a) {
                return glm::vec2(0.f, bulbCentre) +
                       (d.bulb + round) * glm::vec2(std::sin(a), -std::cos(a));
            };
            float a0 = crossing, a1 = 0.5f * kPi;
            if (fromLine(middle(a1)) < round) continue;
            for (int i = 0; i < 40; ++i) {
                const float mid = 0.5f * (a0 + a1);
                (fromLine(middle(mid)) < round ? a0 : a1) = mid;
            }
            w.middle = middle(a1);
            w.round = round;
            w.from = NearestOn(line, w.middle).y;
            w.to = bulbCentre - d.bulb * std::cos(a1);
            return w;
        }
        return w;
    };
    for (Drip& d : drips)
        for (int side = 0; side < 2; ++side) d.waist[side] = waistOf(d, side == 1);
    // Half the width of drip `d` at depth `y` below the rim, on its `right` or left side: the wider
    // of its line and its bulb, and the waist's arc between them.
    auto halfWidth = [&](const Drip& d, float y, bool right) {
        const Waist& w = d.waist[right ? 1 : 0];
        if (y >= w.from && y <= w.to) {
            const float dy = y - w.middle.y;
            return w.middle.x - std::sqrt(std::max(0.f, w.round * w.round - dy * dy));
        }
        if (y >= d.length - d.bulb) return bulbAt(d, y);
        return std::max(lineAt(d, y, right), bulbAt(d, y));
    };
    // The glaze's lower edge, a line (along the rim, depth) down each drip's left side and up its
    // right, for how far each point is from it. Its points follow the edge by depth down the neck
    // and by angle round the bulb, where the edge turns fastest. Measured to the line and not to
    // its points, a vertex on the edge is on it: measured to points 2 mm apart, the drips' edges
    // stood anywhere from flush to fully proud, row by row, and their light broke into specks.
    std::vector<std::vector<glm::vec2>> lowerEdge;
    for (const Drip& d : drips) {
        constexpr int kNeckSteps = 48, kBulbSteps = 24;
        const float bulbCentre = d.length - d.bulb;
        std::vector<float> ys;
        for (int i = 0; i <= kNeckSteps; ++i)
            ys.push_back(skirt + (bulbCentre - skirt) * float(i) / float(kNeckSteps));
        for (int i = 1; i <= kBulbSteps; ++i)
            ys.push_back(bulbCentre + d.bulb * std::sin(0.5f * kPi * float(i) / float(kBulbSteps)));
        std::vector<glm::vec2> line;
        for (int side = 0; side < 2; ++side)
            for (std::size_t i = 0; i < ys.size(); ++i) {
                const float y = ys[side ? ys.size() - 1 - i : i];
                const float w = halfWidth(d, y, side == 1);
                line.push_back({side ? d.centre + w : d.centre - w, y});
            }
        lowerEdge.push_back(std::move(line));
    }
    auto toEdge = [&](float s, float y) {
        float best = 1e9f;
        for (const auto& line : lowerEdge) {
            // The point's place along the rim as near the line as the loop goes.
            float near = s - line.front().x;
            near -= rim.length() * std::round(near / rim.length());
            const glm::vec2 p(line.front().x + near, y);
            best = std::min(best, glm::distance(p, NearestOn(line, p)));
        }
        return best;
    };
    // Across each drip: its middle and, closer together, its edges, where the glaze rounds off.
    constexpr int kAcross = 4;
    float across[kAcross + 1];
    for (int c = 0; c <= kAcross; ++c)
        across[c] = std::sin(0.5f * kPi * (-1.f + 2.f * float(c) / float(kAcross)));
    // Off the rim the glaze stands as thick as it is, and it draws in to `hug` down the skirt.
    const auto standOff = [&](float y) {
        return glm::mix(thickness, hug, glm::smoothstep(0.f, skirt, y));
    };
    struct Edge {
        std::vector<std::uint32_t> chain, inner;  // edge vertices, and their neighbours inside
    };
    std::vector<Edge> edges;
    // Neighbouring drips meet over the rim and down the skirt: there they share their vertices,
    // so the glaze's normals run on from one drip to the next and no seam shows in its light.
    constexpr std::size_t kSharedRows = 4;  // the two rows over the rim, the rim and the skirt
    std::vector<std::uint32_t> firstLeft, lastRight;
    for (const Drip& d : drips) {
        const float bulbCentre = d.length - d.bulb;
        std::vector<float> depths{0.f, skirt};
        // Rows down the drip step each side's edge round by about equal turns, so they crowd
        // where it bends, through the arch, the waist and round the bulb, and its ink reads as a
        // curve however close the eye comes. Down a long straight neck they keep within 8 mm.
        constexpr float kTurn = glm::radians(15.f), kLongest = 0.008f, kShortest = 0.0003f;
        constexpr int kUpper = 480, kLower = 120;
        std::vector<float> ys;
        for (int i = 0; i <= kUpper; ++i)
            ys.push_back(skirt + (bulbCentre - skirt) * float(i) / float(kUpper));
        // Round the bulb's lower half by its angle: its edge turns fastest at the tip.
        for (int i = 1; i <= kLower; ++i)
            ys.push_back(bulbCentre + d.bulb * std::sin(0.5f * kPi * float(i) / float(kLower)));
        std::vector<float> turned(ys.size(), 0.f);  // the most either side has turned, to each
        for (int side = 0; side < 2; ++side) {
            float sum = 0.f;
            glm::vec2 last{0.f};
            for (std::size_t i = 1; i < ys.size(); ++i) {
                const glm::vec2 run{halfWidth(d, ys[i], side == 1) - halfWidth(d, ys[i - 1], side == 1),
                                    ys[i] - ys[i - 1]};
                if (glm::length(run) < 1e-9f) continue;
                const glm::vec2 dir = glm::normalize(run);
                if (i > 1 && glm::length(last) > 0.f)
                    sum += std::acos(std::clamp(glm::dot(last, dir), -1.f, 1.f));
                last = dir;
                turned[i] = std::max(turned[i], sum);
            }
        }
        for (std::size_t i = 1; i < turned.size(); ++i) turned[i] = std::max(turned[i], turned[i - 1]);
        const float total = turned.back();
        // Rows as samples: the skirt first and the tip last.
        std::vector<std::size_t> at{0};
        float from = 0.f;
        for (std::size_t i = 1; i + 1 < ys.size(); ++i) {
            // The last row stays half a step short of the tip, which closes the drip.
            if (total - turned[i] < 0.5f * kTurn) break;
            if (ys[i] - ys[at.back()] < kShortest) continue;
            if (turned[i] - from >= kTurn || ys[i] - ys[at.back()] >= kLongest) {
                at.push_back(i);
                from = turned[i];
            }
        }
        at.push_back(ys.size() - 1);
        // Where the edge bends hard between samples, as round a short drip's waist, a row goes in
        // on each side of one that still turns the edge too sharply.
        const auto point = [&](std::size_t i, int side) {
            return glm::vec2(i + 1 == ys.size() ? 0.f : halfWidth(d, ys[i], side == 1), ys[i]);
        };
        const auto bends = [&](std::size_t r) {
            float most = 0.f;
            for (int side = 0; side < 2; ++side) {
                const glm::vec2 a = point(at[r - 1], side), b = point(at[r], side),
                                c = point(at[r + 1], side);
                most = std::max(most, std::acos(std::clamp(
                                          glm::dot(glm::normalize(b - a), glm::normalize(c - b)),
                                          -1.f, 1.f)));
            }
            return most;
        };
        for (bool more = true; more;) {
            more = false;
            for (std::size_t r = 1; r + 1 < at.size(); ++r) {
                if (bends(r) <= kTurn * 1.2f) continue;
                for (std::size_t q : {r + 1, r}) {
                    const std::size_t mid = (at[q - 1] + at[q]) / 2;
                    if (mid == at[q - 1] || ys[mid] - ys[at[q - 1]] < kShortest ||
                        ys[at[q]] - ys[mid] < kShortest)
                        continue;
                    at.insert(at.begin() + static_cast<std::ptrdiff_t>(q), mid);
                    more = true;
                }
                if (more) break;
            }
        }
        for (std::size_t r = 1; r + 1 < at.size(); ++r) depths.push_back(ys[at[r]]);
        std::vector<std::vector<std::uint32_t>> rings;
        // A vertex of row `row` and column `c`: the one the drip before left where the two meet,
        // and round the loop the first drip's for the last.
        const auto place = [&](std::size_t row, int c, glm::vec3 p) {
            if (row < kSharedRows) {
                if (c == 0 && !lastRight.empty()) return lastRight[row];
                if (c == kAcross && &d == &drips.back() && !firstLeft.empty())
                    return firstLeft[row];
            }
            const std::uint32_t id = Vertex(m, p);
            if (row < kSharedRows && c == 0 && firstLeft.size() < kSharedRows)
                firstLeft.push_back(id);
            return id;
        };
        std::vector<float> ss;
        for (int c = 0; c <= kAcross; ++c)
            ss.push_back(d.centre +
                         across[c] * (across[c] < 0.f ? d.centre - d.from : d.to - d.centre));
        // Over the rim first: the glaze curls onto the top.
        for (int row = 0; row < 2; ++row) {
            std::vector<std::uint32_t> ids;
            for (int c = 0; c <= kAcross; ++c) {
                const auto [p, out] = rim(ss[c]);
                const float back = row == 0 ? -thickness * 1.5f : thickness * 0.35f;
                const float up = row == 0 ? thickness * 0.9f : thickness * 0.75f;
                ids.push_back(place(rings.size(), c, p + out * back + glm::vec3(0, top + up, 0)));
            }
            rings.push_back(std::move(ids));
        }
        for (float y : depths) {
            std::vector<std::uint32_t> ids;
            const float wl = halfWidth(d, y, false), wr = halfWidth(d, y, true);
            // The glaze gathers in the bulb.
            const float heavy = 1.f + 0.35f * glm::smoothstep(bulbCentre - d.bulb, bulbCentre, y);
            for (int c = 0; c <= kAcross; ++c) {
                const float s = d.centre + across[c] * (across[c] < 0.f ? wl : wr);
                // The drip's sides, from the skirt down, are on its edge.
                const bool onEdge = (c == 0 || c == kAcross) && y >= skirt;
                const float x =
                    onEdge ? 0.f : std::min(1.f, toEdge(s, y) / (standOff(y) * 0.8f));
                const float proud = standOff(y) * heavy * std::sqrt(1.f - (1.f - x) * (1.f - x));
                const auto [p, out] = rim(s);
                ids.push_back(
                    place(rings.size(), c, p + out * (proud + 0.0004f) + glm::vec3(0, top - y, 0)));
            }
            rings.push_back(std::move(ids));
        }
        std::vector<std::uint32_t> right(kSharedRows);
        for (std::size_t r = 0; r < kSharedRows; ++r) right[r] = rings[r][kAcross];
        lastRight = std::move(right);
        // The tip.
        const auto [tip, tipOut] = rim(d.centre);
        rings.push_back({Vertex(m, tip + tipOut * 0.0004f + glm::vec3(0, top - d.length, 0))});
        Stitch(m, rings, false, [&](std::size_t, std::size_t j) {
            return rim(ss[std::min(j, ss.size() - 1)]).second;
        });
        // The drip's edge, each side from the top of its arch down to the tip.
        for (int side = 0; side < 2; ++side) {
            Edge e;
            for (std::size_t r = 3; r + 1 < rings.size(); ++r) {
                e.chain.push_back(rings[r][side ? kAcross : 0]);
                e.inner.push_back(rings[r][side ? kAcross - 1 : 1]);
            }
            e.chain.push_back(rings.back()[0]);
            e.inner.push_back(rings[rings.size() - 2][kAcross / 2]);
            edges.push_back(std::move(e));
        }
    }
    m.SmoothNormals();
    // Where the glaze ends it turns down to the tier, edge-on to a camera in front: that is where
    // the outline look draws each drip's line.
    for (const Edge& e : edges)
        for (std::size_t i = 0; i < e.chain.size(); ++i) {
            const glm::vec3 p = m.positions[e.chain[i]];
            const glm::vec3 out = glm::normalize(glm::vec3(p.x, 0.f, p.z));
            const glm::vec3 along = m.positions[e.chain[std::min(i + 1, e.chain.size() - 1)]] -
                                    m.positions[e.chain[i > 0 ? i - 1 : 0]];
            glm::vec3 away = glm::cross(along, out);
            if (glm::dot(away, p - m.positions[e.inner[i]]) < 0.f) away = -away;
            if (glm::length(away) < 1e-9f) continue;
            m.normals[e.chain[i]] = glm::normalize(glm::normalize(away) + out * 0.2f);
        }
    return m;
}

namespace {

// A rosette whose ridges stand out by `depth` of its radius at the foot and by `tipward` of that at
// the tip, their crests always as far out as the deepest ridges' would be. With `foot` deeper than
// `depth`, they stand out that far where the kiss meets what it stands on and settle to `depth` a
// third of the way up.
MeshPart Ridged(float radius, float height, int ridges, float twist, int segments, float depth,
                float tipward, float foot = 0.f) {
    Profile p;
    // A chip of chocolate needs fewer rows than a piped kiss; a big twisted kiss more, so that
    // from one row to the next its ridges turn by no more than a sixth of their spacing.
    int rows = height < 0.01f ? 4 : 7;
    if (radius >= 0.013f)
        rows = std::max(rows, static_cast<int>(std::ceil(std::abs(twist) * float(ridges) / 60.f)));
    for (int i = 0; i <= rows; ++i) {
        const float t = float(i) / float(rows);
        // A piped kiss: full at the foot, drawn up into a soft tip.
        const float r =
            radius * std::pow(std::max(0.f, 1.f - t), 0.8f) * (0.85f + 0.15f * std::sin(t * kPi));
        p.push_back({i == rows ? 0.f : r, height * t});
    }
    const float twistRad = glm::radians(twist);
    // Every ridge gets a few points of its own around, or the ridges turn into flat facets; the
    // ridges, not chords of a circle, make its outline.
    const int around = std::max(Around(segments), ridges * 2);
    const float reach = (1.f + kRidgeDepth) / (1.f + std::max(depth, foot));
    return Turned(p, around, [&](float a, float t) {
        const float settled = std::max(0.f, 1.f - 3.f * t);
        const float d =
            depth * (1.f - (1.f - tipward) * t) + std::max(0.f, foot - depth) * settled * settled;
        return (1.f + d * std::cos(float(ridges) * (a + twistRad * t))) * reach;
    });
}

}  // namespace

MeshPart Rosette(float radius, float height, int ridges, float twist, int segments) {
    return Ridged(radius, height, ridges, twist, segments, kRidgeDepth, 1.f);
}

MeshPart PipedKiss(float radius, float height, int ridges, float twist, int segments) {
    // Its ridges stand out only as far as their count allows: where one stands in front of the
    // next along its sides, their faces would meet near the angle at which the ink draws a
    // crease, and the ink would find them by halves, laying a row of grey dashes along each
    // ridge. They are lit as deep ridges, so the colored kiss keeps its swirl, fading into the
    // tip, where they crowd into a few pixels and their light would turn as sharply as a crease.
    // Down at the foot, where the piping settles, they spread into the full scallops that make
    // its outline read as a meringue's from any side and in a small picture.
    MeshPart shape = Ridged(radius, height, ridges, twist, segments,
                            std::min(kRidgeDepth, kRidgeSlope / float(ridges)), 1.f, kRidgeDepth);
    shape.normals = Ridged(radius, height, ridges, twist, segments, kRidgeDepth, 0.f).normals;
    return shape;
}

MeshPart PipedSwirl(float radius, float height, int ridges, float twist, int segments) {
    // A soft mound: full and round at the shoulder, drawn up into a small rounded peak where the
    // bag lifted off. Its ridges are shallow enough in the mesh that the ink finds no crease along
    // them and draws the swirl's round outline alone. The groove between its coils is painted, on
    // a picture laid over it from above: lit as deep ridges, on the few rows a ring of swirls can
    // afford, the coils turned too far from one row to the next to wind more than a short way up,
    // and the spiral showed only faintly.
    constexpr int kRows = 6;
    Profile p;
    for (int i = 0; i <= kRows; ++i) {
        const float t = float(i) / float(kRows);
        const float mound = std::sqrt(std::max(0.f, 1.f - std::pow(t, 2.2f)));
        const float peak = 1.f - 0.35f * glm::smoothstep(0.55f, 1.f, t);
        p.push_back({i == kRows ? 0.f : radius * mound * peak, height * t});
    }
    const float twistRad = glm::radians(twist);
    const int around = std::max(Around(segments), ridges * 6);
    auto swirl = [&](float depth) {
        return Turned(p, around, [&](float a, float t) {
            const float d = depth * (1.f - t);
            return (1.f + d * std::cos(float(ridges) * (a + twistRad * t))) / (1.f + d);
        });
    };
    MeshPart shape = swirl(0.25f * kRidgeSlope / float(ridges));
    // The picture's middle is the peak and its rim the foot, a vertex as far out from the middle
    // as it is down from the peak: the coils the picture paints wind evenly up the swirl's side.
    for (const glm::vec3& v : shape.positions) {
        const glm::vec2 out(v.x, v.z);
        const float down = 1.f - std::clamp(v.y / height, 0.f, 1.f);
        const float across = glm::length(out);
        shape.uvs.push_back(glm::vec2(0.5f) +
                            (across > 1e-7f ? 0.5f * down * out / across : glm::vec2(0.f)));
    }
    return shape;
}

MeshPart PipedRosette(float radius, float height, int ridges, float twist, int segments) {
    // A round dome, full at the shoulder, whose star-tip scallops show at the foot and settle into
    // it by a third of its height.
    constexpr int kRows = 5;
    constexpr float kFootDepth = 0.14f, kSettled = 0.3f;
    Profile p;
    for (int i = 0; i <= kRows; ++i) {
        const float t = float(i) / float(kRows);
        const float dome = std::sqrt(std::max(0.f, 1.f - std::pow(t, 2.4f)));
        p.push_back({i == kRows ? 0.f : radius * dome, height * t});
    }
    const float twistRad = glm::radians(twist);
    const int around = std::max(Around(segments), ridges * 3);
    return Turned(p, around, [&](float a, float t) {
        const float settle = std::max(0.f, 1.f - t / kSettled);
        const float d = kFootDepth * settle * settle;
        return (1.f + d * std::cos(float(ridges) * (a + twistRad * t))) / (1.f + kFootDepth);
    });
}

}  // namespace content

namespace content {

MeshPart SquareLathe(const Profile& profile, float corner, int cornerSegments, int sidePoints) {
    return Revolve(profile, [&](float r, float y, float) {
        return SquareRing(r, std::max(0.f, std::min(corner, r)), y, cornerSegments, sidePoints);
    });
}

MeshPart SquareLathe(const Profile& profile, float corner, const std::vector<float>& cornerAt,
                     const std::vector<float>& sideAt) {
    return Revolve(profile, [&](float r, float y, float) {
        return SquareRing(r, std::max(0.f, std::min(corner, r)), y, cornerAt, sideAt);
    });
}

Profile TierBand(float r, float y0, float y1, float bevel, bool roundFoot, bool roundTop,
                 int steps) {
    Profile p{{0, y0}};
    if (roundFoot) {
        for (int k = 0; k <= steps; ++k) {
            const float a = 0.5f * kPi * float(k) / float(steps);
            // Out along the foot and round its edge to the side: the arc bulges outwards, so
            // the side's lowest vertices keep normals that face out and not into the tier.
            p.push_back({r - bevel + bevel * std::sin(a), y0 + bevel * (1 - std::cos(a))});
        }
    } else {
        p.push_back({r, y0});
        p.push_back({r, y0});  // a crease between neighbouring bands
    }
    if (roundTop) {
        for (int k = 0; k <= steps; ++k) {
            const float a = 0.5f * kPi * float(k) / float(steps);
            p.push_back({r - bevel * (1 - std::cos(a)), y1 - bevel + bevel * std::sin(a)});
        }
    } else {
        p.push_back({r, y1});
        p.push_back({r, y1});
    }
    p.push_back({0, y1});
    return p;
}

Profile WithRows(const Profile& profile, std::size_t from, int rows) {
    Profile out(profile.begin(), profile.begin() + std::ptrdiff_t(from) + 1);
    for (int r = 1; r < rows; ++r)
        out.push_back(glm::mix(profile[from], profile[from + 1], float(r) / float(rows)));
    out.insert(out.end(), profile.begin() + std::ptrdiff_t(from) + 1, profile.end());
    return out;
}

Profile Smoothed(const Profile& profile, int perSegment) {
    const std::ptrdiff_t n = std::ptrdiff_t(profile.size());
    if (n < 3 || perSegment < 2) return profile;
    // Past an end the curve leans on a mirror of the next point: across the axis for an end on
    // it (the tangent there runs square to the axis), else through the end itself.
    const auto at = [&](std::ptrdiff_t i) {
        if (i >= 0 && i < n) return profile[std::size_t(i)];
        const glm::vec2 end = profile[i < 0 ? 0 : std::size_t(n - 1)];
        const glm::vec2 next = profile[i < 0 ? 1 : std::size_t(n - 2)];
        return end.x <= 1e-6f ? glm::vec2(-next.x, next.y) : 2.f * end - next;
    };
    Profile out;
    for (std::ptrdiff_t i = 0; i + 1 < n; ++i) {
        const glm::vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int k = 0; k < perSegment; ++k) {
            // Catmull-Rom: through p1 at t = 0 and p2 at t = 1.
            const float t = float(k) / float(perSegment), t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                                  (3.f * p1 - p0 - 3.f * p2 + p3) * t3));
        }
    }
    out.push_back(profile.back());
    return out;
}

namespace {

// The plan of a heart-shaped tier at unit reach: two round lobes at the back (+Z), the point at
// the front (-Z), the cleft and the point rounded off as a pastry cook's tin rounds them. Walked
// with the angle from +Z towards +X, as Ring is; `byCurve` spends more of the points where the
// outline turns sharply, for a body that stays smooth at its point and cleft.
std::vector<glm::vec2> HeartPlan(int points, bool byCurve) {
    // The kit's heart, densely (its y becomes the tier's z), then evenly along its length; the
    // lobes and the point end up about as far from the axis.
    constexpr int kDense = 720;
    std::vector<glm::vec2> raw = HeartOutline(34.f, kDense);
    for (glm::vec2& p : raw) p.y += 0.5f;
    auto resample = [](const std::vector<glm::vec2>& loop, const std::vector<float>& weight,
                       int count) {
        const std::size_t n = loop.size();
        std::vector<float> at{0.f};
        for (std::size_t i = 0; i < n; ++i)
            at.push_back(at.back() + glm::length(loop[(i + 1) % n] - loop[i]) * 0.5f *
                                         (weight[i] + weight[(i + 1) % n]));
        std::vector<glm::vec2> out;
        std::size_t i = 0;
        for (int k = 0; k < count; ++k) {
            const float s = at.back() * float(k) / float(count);
            while (at[i + 1] < s) ++i;
            const float span = at[i + 1] - at[i], t = span > 0.f ? (s - at[i]) / span : 0.f;
            out.push_back(glm::mix(loop[i], loop[(i + 1) % n], t));
        }
        return out;
    };
    std::vector<glm::vec2> loop = resample(raw, std::vector<float>(raw.size(), 1.f), kDense);
    // Rounds the point and the cleft: a few passes of a moving average along the outline, wider
    // towards the point (half way round from the cleft), which a tin rounds more. The window
    // widens smoothly, its end points weighed by the share of them it reaches: widened a whole
    // point at a time, it stepped the outline sideways there by a fraction of a millimetre, a
    // jog the columns either side showed as a kink.
    constexpr float kCleftReach = 20.f, kPointReach = 30.f;
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<glm::vec2> next(loop.size());
        for (int i = 0; i < kDense; ++i) {
            const float towardsPoint =
                0.5f * (1.f - std::cos(2.f * kPi * float(i) / float(kDense)));
            const float reach = kCleftReach + (kPointReach - kCleftReach) * towardsPoint;
            const int whole = static_cast<int>(reach);
            const float part = reach - float(whole);
            glm::vec2 sum(0.f);
            for (int k = -whole; k <= whole; ++k) sum += loop[(i + k + kDense) % kDense];
            sum +=
                part * (loop[(i + whole + 1) % kDense] + loop[(i - whole - 1 + kDense) % kDense]);
            next[i] = sum / (float(2 * whole + 1) + 2.f * part);
        }
        loop = std::move(next);
    }
    float reach = 0.f;
    for (const auto& p : loop) reach = std::max(reach, glm::length(p));
    for (auto& p : loop) p /= reach;
    // How much more of the points a unit of curvature draws, against a unit of length: at half,
    // the cleft and the point take enough of them from the nearly straight flanks that no column
    // turns by much more than round the lobes (about 10 degrees in 96). At a sixth, the cleft
    // turned by 20 degrees at a column, a kink in the foot line and the glaze's rim at the
    // closest zoom.
    constexpr float kCurveWeight = 0.5f;
    std::vector<float> weight(loop.size(), 1.f);
    if (byCurve)
        for (int i = 0; i < kDense; ++i) {
            const glm::vec2 a = loop[(i + kDense - 1) % kDense], b = loop[i],
                            c = loop[(i + 1) % kDense];
            const glm::vec2 u = glm::normalize(b - a), v = glm::normalize(c - b);
            const float turn = std::acos(std::clamp(glm::dot(u, v), -1.f, 1.f));
            const float curvature = turn / glm::length(c - a) * 2.f;  // per unit of reach
            weight[i] = 1.f + kCurveWeight * curvature;
        }
    // The parametric curve starts at the cleft and runs towards +X: as Ring, from +Z to +X.
    return resample(loop, weight, points);
}

}  // namespace

std::vector<glm::vec3> HeartRing(float reach, float y, int count) {
    std::vector<glm::vec3> out;
    for (const glm::vec2& p : HeartPlan(count, false)) out.push_back({p.x * reach, y, p.y * reach});
    return out;
}

MeshPart HeartLathe(const Profile& profile, int points) {
    const std::vector<glm::vec2> plan = HeartPlan(points, true);
    return Revolve(profile, [&](float r, float y, float) {
        std::vector<glm::vec3> ring;
        for (const glm::vec2& p : plan) ring.push_back({p.x * r, y, p.y * r});
        return ring;
    });
}

}  // namespace content

namespace content {

MeshPart PipedShell(float length, float width, int ridges, float twist, int around) {
    constexpr float kDepth = 0.14f;              // of the width, along the tail
    constexpr float kRidgesEnd = 0.6f;           // of the length, where the head begins
    constexpr int kTailRows = 8, kHeadRows = 5;  // the head is a round dome
    const float centre = length - width;
    Profile p{{0.f, 0.f}};
    for (int i = 1; i <= kTailRows; ++i) {
        const float u = float(i) / float(kTailRows);
        p.push_back({width * std::sin(0.5f * kPi * u), centre * u});
    }
    for (int i = 1; i <= kHeadRows; ++i) {
        const float a = 0.5f * kPi * float(i) / float(kHeadRows);
        p.push_back({i == kHeadRows ? 0.f : width * std::cos(a), centre + width * std::sin(a)});
    }
    const float turn = glm::radians(twist);
    return Revolve(p, [&](float r, float y, float) {
        const float t = y / length;
        auto ring = Ring(r, y, around);
        const float d = kDepth * (1.f - glm::smoothstep(0.5f * kRidgesEnd, kRidgesEnd, t));
        for (int j = 0; j < around; ++j) {
            const float a = 2.f * kPi * float(j) / float(around);
            const float k = (1.f + d * std::cos(float(ridges) * (a + turn * t))) / (1.f + d);
            ring[j].x *= k;
            ring[j].z *= k;
        }
        return ring;
    });
}

}  // namespace content
