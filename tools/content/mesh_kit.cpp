#include "content/mesh_kit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace content {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds triangle (a, b, c), turned so that its face points along `outward`.
void Tri(MeshPart& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    if (a == b || b == c || a == c) return;
    const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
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
        auto at = [n](const std::vector<std::uint32_t>& r, std::size_t j) { return r.size() == 1 ? r[0] : r[j % n]; };
        for (std::size_t j = 0; j < spans; ++j) {
            const std::uint32_t a = at(lo, j), d = at(lo, j + 1), b = at(hi, j), c = at(hi, j + 1);
            const glm::vec3 out = outward(i, j);
            Tri(m, a, c, b, out);
            Tri(m, a, d, c, out);
        }
    }
}

// Revolves a profile: each (r, y) becomes the ring `ring(r, y)`; r = 0 is a pole.
MeshPart Revolve(const Profile& profile, const std::function<std::vector<glm::vec3>(float, float, float)>& ring) {
    MeshPart m;
    std::vector<std::vector<std::uint32_t>> rings;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const float t = profile.size() > 1 ? float(i) / float(profile.size() - 1) : 0.f;
        std::vector<std::uint32_t> ids;
        if (profile[i].x <= 1e-6f) {
            ids.push_back(Vertex(m, {0.f, profile[i].y, 0.f}));
        } else {
            for (const glm::vec3& p : ring(profile[i].x, profile[i].y, t)) ids.push_back(Vertex(m, p));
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
        const glm::vec3 radial = glm::length(glm::vec2(p.x, p.z)) > 1e-7f ? glm::normalize(glm::vec3(p.x, 0, p.z))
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
    for (auto i : other.indices) indices.push_back(base + i);
    return *this;
}

MeshPart& MeshPart::Transform(glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    const glm::vec3 r = glm::radians(euler);
    // Z, then X, then Y, as the engine turns.
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    for (auto& p : positions) p = position + q * (p * scale);
    for (auto& n : normals) n = glm::normalize(q * (n / scale));
    // A mirroring scale turns the faces inside out; swap two corners back.
    if (scale.x * scale.y * scale.z < 0.f)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    return *this;
}

MeshPart& MeshPart::SmoothNormals() {
    std::vector<glm::vec3> n(positions.size(), glm::vec3(0.f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) n[indices[i + k]] += face;
    }
    for (auto& v : n) {
        const float len = glm::length(v);
        v = len > 1e-20f ? v / len : glm::vec3(0, 1, 0);
    }
    normals = std::move(n);
    return *this;
}

glm::vec3 MeshPart::boundsMin() const {
    glm::vec3 lo(0.f);
    for (std::size_t i = 0; i < positions.size(); ++i) lo = i ? glm::min(lo, positions[i]) : positions[i];
    return lo;
}

glm::vec3 MeshPart::boundsMax() const {
    glm::vec3 hi(0.f);
    for (std::size_t i = 0; i < positions.size(); ++i) hi = i ? glm::max(hi, positions[i]) : positions[i];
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

std::vector<glm::vec3> SquareRing(float half, float corner, float y, int cornerPoints) {
    corner = std::clamp(corner, 0.f, half);
    const float inner = half - corner;
    std::vector<glm::vec3> out;
    // Corners at (+,+), (+,-), (-,-), (-,+), walked with the angle from +Z towards +X.
    const glm::vec2 centres[4] = {{inner, inner}, {inner, -inner}, {-inner, -inner}, {-inner, inner}};
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= cornerPoints; ++k) {
            const float a = (float(c) + float(k) / float(cornerPoints)) * 0.5f * kPi;
            out.push_back({centres[c].x + corner * std::sin(a), y, centres[c].y + corner * std::cos(a)});
        }
    }
    return out;
}

MeshPart Lathe(const Profile& profile, int segments, const std::function<float(float, float)>& radial) {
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

MeshPart Ball(float radius, int segments, glm::vec3 scale) {
    Profile p;
    const int rings = std::max(3, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * float(i) / float(rings);
        p.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    MeshPart m = Lathe(p, segments);
    for (auto& v : m.positions) v *= scale;
    return m.SmoothNormals();
}

MeshPart Sweep(const std::vector<glm::vec3>& path, const std::vector<float>& radius, int sides, bool closed) {
    MeshPart m;
    const std::size_t n = path.size();
    if (n < 2) return m;
    auto rad = [&](std::size_t i) { return radius.size() == 1 ? radius[0] : radius[std::min(i, radius.size() - 1)]; };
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
            ids.push_back(Vertex(m, path[i] + rad(i) * (std::cos(a) * normal + std::sin(a) * binormal)));
        }
        rings.push_back(std::move(ids));
    }
    if (closed) rings.push_back(rings.front());
    Stitch(m, rings, true, [&](std::size_t i, std::size_t j) {
        return m.positions[rings[i][j % sides]] - path[i % n];
    });
    if (!closed) {
        for (int end = 0; end < 2; ++end) {
            const std::size_t i = end ? n - 1 : 0;
            const glm::vec3 out = end ? tangent(i) : -tangent(i);
            const std::uint32_t c = Vertex(m, path[i] + out * rad(i) * 0.35f);
            for (int s = 0; s < sides; ++s) Tri(m, c, rings[i][s], rings[i][(s + 1) % sides], out);
        }
    }
    return m.SmoothNormals();
}

MeshPart Band(const std::vector<glm::vec3>& path, float width, float thickness, bool closed) {
    MeshPart m;
    const std::size_t n = path.size();
    if (n < 2) return m;
    glm::vec3 centre(0.f);
    for (const auto& p : path) centre += p;
    centre /= float(n);
    // The cross-section: a rounded rectangle in (out, up).
    std::vector<glm::vec2> section;
    const float r = std::min(thickness * 0.5f, width * 0.25f);
    const glm::vec2 corners[4] = {{thickness - r, width * 0.5f - r}, {r, width * 0.5f - r}, {r, -width * 0.5f + r},
                                  {thickness - r, -width * 0.5f + r}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= 2; ++k) {
            const float a = (float(c) + float(k) / 2.f) * 0.5f * kPi;
            section.push_back(corners[c] + r * glm::vec2(std::cos(a), std::sin(a)));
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
        for (const auto& s : section) ids.push_back(Vertex(m, path[i] + out * s.x + glm::vec3(0, s.y, 0)));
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

std::vector<glm::vec2> HeartOutline(float size, int points) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points; ++i) {
        const float t = 2.f * kPi * float(i) / float(points);
        const float x = 16.f * std::pow(std::sin(t), 3.f);
        const float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
        out.push_back(glm::vec2(x, y + 2.f) * (size / 34.f));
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

std::vector<glm::vec2> RoundedRectOutline(float width, float height, float corner, int cornerPoints) {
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

MeshPart RoundedExtrusion(const std::vector<glm::vec2>& outline, float depth, float bevel) {
    MeshPart m;
    const std::size_t n = outline.size();
    if (n < 3) return m;
    glm::vec2 centre(0.f);
    for (const auto& p : outline) centre += p;
    centre /= float(n);
    // Each corner moves inward along the bisector of its two edges' normals.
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
    const float h = depth * 0.5f;
    const int steps = 4;
    std::vector<std::vector<std::uint32_t>> rings;
    std::vector<float> ringZ;
    rings.push_back({Vertex(m, {centre.x, centre.y, -h})});
    ringZ.push_back(-h);
    for (int s = 0; s <= steps; ++s) {
        const float a = kPi * float(s) / float(steps);
        const float z = -std::cos(a) * h;
        const float inset = bevel * (1.f - std::sin(a));
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 p = outline[i] + inward[i] * inset;
            ids.push_back(Vertex(m, {p.x, p.y, z}));
        }
        rings.push_back(std::move(ids));
        ringZ.push_back(z);
    }
    rings.push_back({Vertex(m, {centre.x, centre.y, h})});
    ringZ.push_back(h);
    Stitch(m, rings, true, [&](std::size_t i, std::size_t j) {
        const auto& r = rings[i].size() > 1 ? rings[i] : rings[i + 1];
        const glm::vec3 p = m.positions[r[j % r.size()]];
        const glm::vec3 side = glm::vec3(p.x - centre.x, p.y - centre.y, 0.f);
        const float zMid = (ringZ[i] + ringZ[i + 1]) * 0.5f;
        return glm::normalize(side) * 0.2f + glm::vec3(0, 0, zMid / h);
    });
    return m.SmoothNormals();
}

MeshPart Drips(float radius, float top, float thickness, int count, float minLength, float maxLength, bool square) {
    MeshPart m;
    const int columns = std::max(24, count * 6);
    std::vector<glm::vec3> rim = square ? SquareRing(radius, radius * 0.28f, 0.f, columns / 8) : Ring(radius, 0.f, columns);
    const std::size_t n = rim.size();
    // Drip lengths: evenly spread drips, each a rounded bump, of lengths that
    // follow a fixed pattern so two runs give the same glaze.
    auto length = [&](float u) {
        float best = 0.f;
        for (int k = 0; k < count; ++k) {
            const float centreU = (float(k) + 0.5f) / float(count);
            float d = std::abs(u - centreU);
            d = std::min(d, 1.f - d) * float(count);
            const float w = 0.32f + 0.1f * float((k * 7) % 3);
            const float bump = d < w ? std::sqrt(1.f - (d / w) * (d / w)) : 0.f;
            const float len = minLength + (maxLength - minLength) * float((k * 5 + 3) % 7) / 6.f;
            best = std::max(best, bump * len);
        }
        return std::max(best, minLength * 0.35f);
    };
    const float rowsT[] = {0.f, 0.15f, 0.35f, 0.55f, 0.72f, 0.86f, 0.95f, 1.f};
    std::vector<std::vector<std::uint32_t>> rings;
    // Over the rim first: the glaze curls onto the top.
    for (int row = 0; row < 2; ++row) {
        std::vector<std::uint32_t> ids;
        for (std::size_t j = 0; j < n; ++j) {
            const glm::vec3 out = glm::normalize(glm::vec3(rim[j].x, 0, rim[j].z));
            const float back = row == 0 ? -thickness * 1.5f : thickness * 0.35f;
            const float up = row == 0 ? thickness * 0.9f : thickness * 0.75f;
            ids.push_back(Vertex(m, rim[j] + out * back + glm::vec3(0, top + up, 0)));
        }
        rings.push_back(std::move(ids));
    }
    for (float t : rowsT) {
        std::vector<std::uint32_t> ids;
        for (std::size_t j = 0; j < n; ++j) {
            const glm::vec3 out = glm::normalize(glm::vec3(rim[j].x, 0, rim[j].z));
            const float len = length(float(j) / float(n));
            const float proud = thickness * std::sqrt(std::max(0.f, 1.f - std::pow(t, 6.f)));
            ids.push_back(Vertex(m, rim[j] + out * (proud + 0.0004f) + glm::vec3(0, top - len * t, 0)));
        }
        rings.push_back(std::move(ids));
    }
    Stitch(m, rings, true, [&](std::size_t, std::size_t j) {
        return glm::normalize(glm::vec3(rim[j % n].x, 0, rim[j % n].z));
    });
    return m.SmoothNormals();
}

MeshPart Rosette(float radius, float height, int ridges, float twist, int segments) {
    Profile p;
    const int rows = 7;
    for (int i = 0; i <= rows; ++i) {
        const float t = float(i) / float(rows);
        // A piped kiss: full at the foot, drawn up into a soft tip.
        const float r = radius * std::pow(std::max(0.f, 1.f - t), 0.8f) * (0.85f + 0.15f * std::sin(t * kPi));
        p.push_back({i == rows ? 0.f : r, height * t});
    }
    const float twistRad = glm::radians(twist);
    return Lathe(p, segments, [&](float a, float t) {
        return 1.f + 0.16f * std::cos(float(ridges) * (a + twistRad * t));
    });
}

}  // namespace content

namespace content {

MeshPart SquareLathe(const Profile& profile, float corner, int cornerSegments) {
    return Revolve(profile, [&](float r, float y, float) {
        return SquareRing(r, std::max(0.f, std::min(corner, r)), y, cornerSegments);
    });
}

Profile TierBand(float r, float y0, float y1, float bevel, bool roundFoot, bool roundTop) {
    Profile p{{0, y0}};
    const int steps = 3;
    if (roundFoot) {
        for (int k = 0; k <= steps; ++k) {
            const float a = 0.5f * kPi * float(k) / float(steps);
            p.push_back({r - bevel * std::cos(a), y0 + bevel * (1 - std::sin(a))});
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

}  // namespace content
