#include "content/label_fit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/banner_space.h"
#include "cake/live/outline_number.h"
#include "camera/game_camera.h"
#include "content/label_check.h"
#include "content/surface_probe.h"
#include "engine/core/math.h"

namespace content {
namespace {

// The eye's height above the part, in degrees, and the coloring camera's opening pitch, where
// the labels first show.
constexpr float kViewPitch = 30.f, kOpeningPitch = 55.f;
// How high over a plate the eye stands when the camera is tilted as low as it goes: about level
// with the plate's top or a little over it. Outside a table's edge it may stand a little lower
// than the table top, whose edge then hides the foot of the plate's leg. The leg's number shows
// only while the eye stands about level with the top: higher, the top soon hides the leg.
constexpr float kLowPitches[] = {0.f, 6.f};
constexpr float kLegPitches[] = {-4.f, 0.f, 3.f};
constexpr float kLegPitch = 0.f;
// A leg's number fills a little less of its free box than the others: the eye that looks at it
// stands near the ground, and the fit's pictures, seen from far off, show the ground's line under
// it a little lower than the camera does.
constexpr float kLegFill = 0.75f;
// A leg's number keeps room to grow with the plate under a larger cake, by half again and a little
// more: a board's feet are tall enough to fill to the largest a label may be, and would grow no
// further. It is fitted no larger than this share of that largest.
constexpr float kLegAtMost = 0.65f;
// The share of its rim a plate's number fills where the plate stands larger than the least it
// was fitted at.
constexpr float kGrownPlateFill = 0.65f;
// Cells across the part's longer side on the picture the fit is made on.
constexpr int kCells = 80;
// A tier's number box fewer cells high than this is looked for again on pictures this many times
// finer.
constexpr float kFewCells = 2.5f;
constexpr int kFiner = 3;
constexpr int kPad = 2;
constexpr float kMaxScale = 1.f;
// How much thinner than it is wide a decoration is when it counts as flat.
constexpr float kFlat = 0.4f;
// A tier's label lies in the tier, so it rises toward the rim as the eye looks down: it stays a
// little smaller, clear of what stands on the rim.
constexpr float kMaxBaseScale = 0.75f;
// How deep under a ribbon's face and under a tier's side their labels lie, in metres: deeper, a
// label seen from the opening view's height would rise toward the drips and the rim.
constexpr float kRibbonInset = 0.001f, kBaseInset = 0.002f;
// A number kept clear of its part's trim stands nearer it where it keeps this share of the most
// room.
constexpr float kNearlyTheMostRoom = 0.97f;
// A tier's number gives up at most this share of its size to stand clear of its part's lines.
constexpr float kShrinkToClear = 0.8f;
// Half a number's box, in ems: a decoration's or garnish's number is one digit, a tier's or the
// scene's may be two; the digits are 0.7 em high.
constexpr float kHalfWidthOneDigit = 0.3f, kHalfWidthTwoDigits = 0.5f, kHalfHeight = 0.35f;

glm::mat4 LocalMatrix(const ItemNode& n) {
    return glm::translate(glm::mat4(1.f), n.position) *
           glm::mat4_cast(engine::EulerToQuat(n.euler)) * glm::scale(glm::mat4(1.f), n.scale);
}

std::vector<glm::mat4> WorldMatrices(const ItemModel& m) {
    std::vector<glm::mat4> world(m.nodes().size(), glm::mat4(1.f));
    // Parents come before their children.
    for (std::size_t i = 0; i < m.nodes().size(); ++i) {
        const ItemNode& n = m.nodes()[i];
        world[i] = (n.parent >= 0 ? world[n.parent] : glm::mat4(1.f)) * LocalMatrix(n);
    }
    return world;
}

int Resolve(const ItemModel& m, int from, const std::string& path) {
    std::istringstream parts(path);
    std::string name;
    int at = from;
    while (at >= 0 && std::getline(parts, name, '/')) {
        int next = -1;
        for (int c : m.nodes()[at].children)
            if (m.nodes()[c].name == name) next = c;
        at = next;
    }
    return at;
}

bool Below(const ItemModel& m, int node, int root) {
    for (int n = node; n >= 0; n = m.nodes()[n].parent)
        if (n == root) return true;
    return false;
}

bool IsPiece(const ItemNode& n) {
    if (!n.extras.contains("components")) return false;
    for (const auto& c : n.extras["components"])
        if (c == "CakePiece") return true;
    return false;
}

// The picture of the item as the eye sees it, cell by cell: whether the part is what shows, and
// the depths of the part's nearest and farthest faces there.
struct Picture {
    int nx = 0, ny = 0;
    float cell = 0.f;
    bool fromPoint = false;
    glm::vec2 origin{0.f};
    std::vector<float> front, back;
    std::vector<char> own;

    int Index(int x, int y) const { return y * nx + x; }
    glm::vec2 Center(int x, int y) const { return origin + (glm::vec2(x, y) + 0.5f) * cell; }
};

struct Triangle {
    glm::vec3 a, b, c;  // picture x, y and depth
    int node;           // the item's node it belongs to, or -1 for what the item stands against
    bool own;
    // Which surface the ink tells it by (its node, its mesh and the piece its mesh marks), and
    // which way it faces.
    std::uint32_t surface = 0;
    glm::vec3 normal{0.f};
};

// Calls `cover(cell index, depth)` for each cell of `p` whose centre `t` covers.
template <class Cover>
void Rasterise(const Picture& p, const Triangle& t, Cover&& cover) {
    const glm::vec2 lo = glm::min(glm::min(glm::vec2(t.a), glm::vec2(t.b)), glm::vec2(t.c));
    const glm::vec2 hi = glm::max(glm::max(glm::vec2(t.a), glm::vec2(t.b)), glm::vec2(t.c));
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - p.origin.x) / p.cell)));
    const int y0 = std::max(0, static_cast<int>(std::floor((lo.y - p.origin.y) / p.cell)));
    const int x1 = std::min(p.nx - 1, static_cast<int>(std::floor((hi.x - p.origin.x) / p.cell)));
    const int y1 = std::min(p.ny - 1, static_cast<int>(std::floor((hi.y - p.origin.y) / p.cell)));
    if (x0 > x1 || y0 > y1) return;  // off the picture
    const glm::vec2 a(t.a), b(t.b), c(t.c);
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-14f) return;
    // Along a row only the cells near the triangle can pass the test below. Each edge's side of
    // a centre is worked out in double, and a cell is passed by only when it lies farther out
    // than any rounding in the test could bring it in (a few millionths of the square of the
    // triangle's extent, against a slack of ten), and a cell more, so the span leaves out no
    // cell the test would take: the picture is the one the whole box would give.
    const double extent = std::max(hi.x - lo.x, hi.y - lo.y) + p.cell;
    const double slack = 1e-5 * extent * extent, side = area > 0.f ? 1.0 : -1.0;
    const glm::dvec2 corners[3] = {a, b, c};
    for (int y = y0; y <= y1; ++y) {
        const double qy = p.Center(x0, y).y;
        double from = x0, to = x1;
        for (int e = 0; e < 3 && from <= to; ++e) {
            // The edge opposite corner e is k * q.x + m inside, along this row.
            const glm::dvec2 u = corners[(e + 1) % 3], w = corners[(e + 2) % 3];
            const double k = side * (u.y - w.y), m = side * (u.x * (w.y - qy) - w.x * (u.y - qy));
            if (k == 0.0) {
                if (m < -slack) from = to + 1;
                continue;
            }
            const double at = ((-slack - m) / k - p.origin.x) / p.cell - 0.5;
            if (k > 0.0)
                from = std::max(from, std::floor(at) - 1.0);
            else
                to = std::min(to, std::ceil(at) + 1.0);
        }
        if (!(from <= to)) continue;
        for (int x = static_cast<int>(from); x <= static_cast<int>(to); ++x) {
            const glm::vec2 q = p.Center(x, y);
            const float wa = ((b.x - q.x) * (c.y - q.y) - (b.y - q.y) * (c.x - q.x)) / area;
            if (wa < 0) continue;
            const float wb = ((c.x - q.x) * (a.y - q.y) - (c.y - q.y) * (a.x - q.x)) / area;
            const float wc = 1.f - wa - wb;
            if (wb < 0 || wc < 0) continue;
            // Seen from a point, depth goes as the inverse across the picture.
            cover(p.Index(x, y), p.fromPoint ? 1.f / (wa / t.a.z + wb / t.b.z + wc / t.c.z)
                                             : wa * t.a.z + wb * t.b.z + wc * t.c.z);
        }
    }
}

// What shows nearest in each cell of a picture of the whole item: the node whose face it is,
// counted from 1, or 0 where nothing of the item does. It is the same whichever part the picture
// is drawn for, so the camera's pictures from one eye share it.
using Sight = std::vector<std::uint16_t>;

// The nearest face's surface in each cell, when asked for.
struct Surfaces {
    std::vector<std::uint32_t> surface;
    std::vector<glm::vec3> normal;
};

Sight See(const Picture& p, const std::vector<Triangle>& triangles, Surfaces* surfaces = nullptr) {
    std::vector<float> nearest(p.own.size(), std::numeric_limits<float>::max());
    Sight seen(p.own.size(), 0);
    if (surfaces) {
        surfaces->surface.assign(p.own.size(), 0);
        surfaces->normal.assign(p.own.size(), glm::vec3(0.f));
    }
    for (const Triangle& t : triangles)
        Rasterise(p, t, [&](int i, float depth) {
            if (depth < nearest[i]) {
                nearest[i] = depth;
                seen[i] = static_cast<std::uint16_t>(t.node + 1);
                if (surfaces) surfaces->surface[i] = t.surface, surfaces->normal[i] = t.normal;
            }
        });
    return seen;
}

// The sights of the camera's pictures of one item, by the eye's place and line of sight and the
// picture's frame: two screens may put the eye in one place and frame it differently, and a
// sight's cells only mean anything in the frame they were drawn in.
class Sights {
  public:
    using Frame = std::pair<glm::vec2, glm::vec2>;
    const Sight* Find(glm::vec3 from, glm::vec3 forward, const Frame& frame, int cells) const {
        const auto found = byEye_.find(Key(from, forward, frame, cells));
        return found == byEye_.end() ? nullptr : &found->second;
    }
    const Sight& Add(glm::vec3 from, glm::vec3 forward, const Frame& frame, int cells,
                     Sight seen) {
        return byEye_.insert_or_assign(Key(from, forward, frame, cells), std::move(seen))
            .first->second;
    }

  private:
    // The exact eye and frame: one a rounding away sees a picture that may differ.
    using EyeKey = std::array<std::uint32_t, 11>;
    static EyeKey Key(glm::vec3 from, glm::vec3 forward, const Frame& frame, int cells) {
        const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
        return {bits(from.x),           bits(from.y),           bits(from.z),
                bits(forward.x),        bits(forward.y),        bits(forward.z),
                bits(frame.first.x),    bits(frame.first.y),    bits(frame.second.x),
                bits(frame.second.y),   static_cast<std::uint32_t>(cells)};
    }
    std::map<EyeKey, Sight> byEye_;
};

// A view of the part: the eye's directions, and the picture it sees. A view from far off maps
// the world straight onto its picture; one from a point (`from`, the coloring camera's) maps it
// as the camera does, by the tangents of the angles off its line of sight.
struct View {
    glm::vec3 right, up, forward;
    Picture picture;
    std::vector<glm::vec2> edge;   // the cells just outside what the part shows
    std::vector<glm::vec2> lines;  // on a view from far off, those along its own lines inside it
    std::optional<glm::vec3> from;

    // `w` along the eye's right, up and forward.
    glm::vec3 ToEye(glm::vec3 w) const {
        const glm::vec3 d = from ? w - *from : w;
        return {glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward)};
    }
    glm::vec3 Project(glm::vec3 q) const { return from ? glm::vec3(q.x / q.z, q.y / q.z, q.z) : q; }
    glm::vec3 ToPicture(glm::vec3 w) const { return Project(ToEye(w)); }
    // The point that shows at picture point `c`, `depth` along the line of sight.
    glm::vec3 FromPicture(glm::vec2 c, float depth) const {
        const glm::vec2 across = from ? c * depth : c;
        return (from ? *from : glm::vec3(0.f)) + right * across.x + up * across.y + forward * depth;
    }
    bool Shows(int x, int y) const {
        return x >= 0 && y >= 0 && x < picture.nx && y < picture.ny &&
               picture.own[picture.Index(x, y)];
    }
    // Whether the part shows at picture point `c`.
    bool ShowsAt(glm::vec2 c) const {
        return Shows(static_cast<int>(std::floor((c.x - picture.origin.x) / picture.cell)),
                     static_cast<int>(std::floor((c.y - picture.origin.y) / picture.cell)));
    }
    // The largest box of the number's shape (half size `half` at scale 1) round `c` that nothing
    // but the part stands in, as a scale; at most `enough`, past which the search stops.
    // With `inner`, nor the part's own lines.
    float Room(glm::vec2 c, glm::vec2 half, float enough, bool inner = false) const {
        float s = enough;
        for (const auto* cells : {&edge, inner ? &lines : nullptr})
            if (cells)
                for (const glm::vec2& q : *cells) {
                    const glm::vec2 d =
                        glm::max(glm::abs(q - c) - 0.5f * picture.cell, glm::vec2(0.f));
                    s = std::min(s, std::max(d.x / half.x, d.y / half.y));
                }
        return s;
    }
};

// The eye's directions for a look along `forward`, the picture's up toward the world's.
View Facing(glm::vec3 forward) {
    View v;
    v.forward = glm::normalize(forward);
    v.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.forward));
    v.up = glm::cross(v.forward, v.right);
    return v;
}

// The ink draws a line between two surfaces of the part, where the part meets the item's other
// parts, and where its surface folds more sharply than this (the cosine between the normals, at
// which the crease's ink begins).
constexpr float kCreaseCos = 0.8f;

// Finds the cells of the part beside one of its own lines: where the surface it shows gives way
// to another of its surfaces or folds.
void InnerLines(View& v, const Surfaces& surfaces) {
    const Picture& p = v.picture;
    const auto differ = [&](int i, int j) {
        return surfaces.surface[i] != surfaces.surface[j] ||
               glm::dot(surfaces.normal[i], surfaces.normal[j]) < kCreaseCos;
    };
    for (int y = 0; y < p.ny; ++y)
        for (int x = 0; x < p.nx; ++x) {
            if (!v.Shows(x, y)) continue;
            const int i = p.Index(x, y);
            bool line = false;
            for (const glm::ivec2 d :
                 {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)})
                if (v.Shows(x + d.x, y + d.y) && differ(i, p.Index(x + d.x, y + d.y))) line = true;
            if (line) v.lines.push_back(p.Center(x, y));
        }
}

// Draws the item and what it stands against on `v`'s picture; a view from a point leaves out
// what lies round or behind it. `frame` is the picture's extent, or, when empty, the part's own;
// it is `cells` wide or high, whichever is longer. A picture with a fixed frame takes what shows
// nearest from `sights` when that eye's is there, and leaves it there for the next part. Without
// `depths` the picture says only where the part shows. What `standing` holds, in the item's
// measure, stands in front of the item as what it stands against does.
void Draw(View& v, const ItemBuild& item, const std::vector<glm::mat4>& world,
          const std::function<bool(int)>& ownNode,
          std::optional<std::pair<glm::vec2, glm::vec2>> frame, int cells, Sights* sights = nullptr,
          bool depths = true, bool innerLines = false, const MeshPart* standing = nullptr) {
    constexpr float kNear = 0.05f;
    const ItemModel& m = item.model;
    if (m.nodes().size() >= std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("an item's label fit counts its nodes in 16 bits");
    const bool shared = sights && frame && v.from;
    const Sight* seen = shared ? sights->Find(*v.from, v.forward, *frame, cells) : nullptr;
    std::vector<Triangle> triangles;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    const auto add = [&](const MeshPart& mesh, const glm::mat4& to, int node, bool own,
                         std::uint32_t submesh) {
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(to)));
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            glm::vec3 corners[3], normal(0.f);
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t i = mesh.indices[t + k];
                corners[k] = v.ToEye(glm::vec3(to * glm::vec4(mesh.positions[i], 1.f)));
                if (i < mesh.normals.size()) normal += turn * mesh.normals[i];
            }
            const std::uint32_t piece =
                mesh.pieces.size() > mesh.indices[t] ? mesh.pieces[mesh.indices[t]] : 0u;
            const std::uint32_t surface =
                (static_cast<std::uint32_t>(node + 1) << 12) | (submesh << 8) | piece;
            normal = glm::length(normal) > 0.f ? glm::normalize(normal) : normal;
            // Seen from a point, what lies behind the eye is cut off.
            glm::vec3 kept[4];  // a triangle cut by a plane keeps three or four corners
            std::size_t count = 0;
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 a = corners[k], b = corners[(k + 1) % 3];
                const bool aIn = !v.from || a.z >= kNear, bIn = !v.from || b.z >= kNear;
                if (aIn) kept[count++] = a;
                if (aIn != bIn) kept[count++] = a + (b - a) * ((kNear - a.z) / (b.z - a.z));
            }
            for (std::size_t k = 0; k < count; ++k) {
                kept[k] = v.Project(kept[k]);
                if (own) {
                    lo = glm::min(lo, glm::vec2(kept[k]));
                    hi = glm::max(hi, glm::vec2(kept[k]));
                }
            }
            for (std::size_t k = 2; k < count; ++k)
                triangles.push_back({kept[0], kept[k - 1], kept[k], node, own, surface, normal});
        }
    };
    // What the number keeps clear of is drawn first, so that it shows where it lies in the part's
    // own faces: there the part reads as covered.
    if (!seen)
        for (const auto& [node, mesh] : item.labelClearOf) add(mesh, world[node], -1, false, 0u);
    // With the sight known, only the part's own faces are left to draw, for their depths.
    for (std::size_t n = 0; n < m.nodes().size(); ++n) {
        const bool own = ownNode(static_cast<int>(n));
        if (seen && !(own && depths)) continue;
        const auto& submeshes = m.nodes()[n].submeshes;
        std::uint32_t submesh = 0;
        for (const auto& [slot, mesh] : submeshes) {
            // Such a joined piece stands in front of the part as what it stands against does.
            const bool joined = item.numberOnFirstPiece && slot != item.numberMaterial;
            add(mesh, world[n], joined ? -1 : static_cast<int>(n), own && !joined, submesh++ & 15u);
        }
    }
    if (!seen)
        for (const MeshPart& mesh : item.against) add(mesh, glm::mat4(1.f), -1, false, 0u);
    if (!seen && standing) add(*standing, glm::mat4(1.f), -1, false, 0u);
    if (frame) std::tie(lo, hi) = *frame;
    Picture& p = v.picture;
    p.fromPoint = v.from.has_value();
    p.cell = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(cells);
    if (!(p.cell > 0.f)) return;
    p.origin = lo - glm::vec2(kPad * p.cell);
    p.nx = static_cast<int>(std::ceil((hi.x - lo.x) / p.cell)) + 2 * kPad;
    p.ny = static_cast<int>(std::ceil((hi.y - lo.y) / p.cell)) + 2 * kPad;
    const std::size_t count = static_cast<std::size_t>(p.nx) * p.ny;
    p.own.assign(count, 0);
    Sight drawn;
    // A view from far off is the fit's own look at the part: it finds the part's inner lines; a
    // view from a point finds them when asked.
    Surfaces surfaces;
    const bool inner = (!v.from || innerLines) && depths;
    if (!seen) {
        drawn = See(p, triangles, inner ? &surfaces : nullptr);
        seen = shared ? &sights->Add(*v.from, v.forward, *frame, cells, std::move(drawn)) : &drawn;
    }
    std::vector<char> ownAt(m.nodes().size() + 1, 0);  // by the sight's count from 1
    for (std::size_t n = 0; n < m.nodes().size(); ++n) ownAt[n + 1] = ownNode(static_cast<int>(n));
    for (std::size_t i = 0; i < count; ++i) p.own[i] = ownAt[(*seen)[i]];
    if (depths) {
        p.front.assign(count, std::numeric_limits<float>::max());
        p.back.assign(count, -std::numeric_limits<float>::max());
        for (const Triangle& t : triangles)
            if (t.own)
                Rasterise(p, t, [&](int i, float depth) {
                    p.front[i] = std::min(p.front[i], depth);
                    p.back[i] = std::max(p.back[i], depth);
                });
    }
    for (int y = 0; y < p.ny; ++y)
        for (int x = 0; x < p.nx; ++x)
            if (!v.Shows(x, y) &&
                (v.Shows(x - 1, y) || v.Shows(x + 1, y) || v.Shows(x, y - 1) || v.Shows(x, y + 1)))
                v.edge.push_back(p.Center(x, y));
    if (inner) InnerLines(v, surfaces);
}

// The item seen from `side` (horizontal, out of the part), `pitch` degrees from above.
View Look(const ItemBuild& item, const std::vector<glm::mat4>& world,
          const std::function<bool(int)>& ownNode, glm::vec3 side, float pitchDegrees,
          int cells = kCells) {
    const float pitch = glm::radians(pitchDegrees);
    View v = Facing(-(side * std::cos(pitch) + glm::vec3(0, 1, 0) * std::sin(pitch)));
    Draw(v, item, world, ownNode, std::nullopt, cells);
    return v;
}

glm::vec3 Turned(glm::vec3 side, float degrees) {
    const float a = glm::radians(degrees);
    return {side.x * std::cos(a) + side.z * std::sin(a), 0.f,
            -side.x * std::sin(a) + side.z * std::cos(a)};
}

// Whether the part, seen from `side`, is much thinner front to back than it is wide or high.
bool Flat(glm::vec3 lo, glm::vec3 hi, glm::vec3 side) {
    const glm::vec3 size = hi - lo;
    const float deep = std::abs(side.x) * size.x + std::abs(side.z) * size.z;
    const float wide = std::abs(side.z) * size.x + std::abs(side.x) * size.z;
    return deep < kFlat * std::min(wide, size.y);
}

// Puts the label's pivot at `at` (item space) and sizes it.
void Place(ItemModel& m, int pivot, const std::vector<glm::mat4>& world, glm::vec3 at,
           float scale) {
    const int parent = m.nodes()[pivot].parent;
    const glm::mat4 toParent = glm::inverse(parent >= 0 ? world[parent] : glm::mat4(1.f));
    m.node(pivot).position = glm::vec3(toParent * glm::vec4(at, 1.f));
    m.AddComponent(pivot, "OutlineNumberScaler");
    m.node(pivot).extras["scale"] = std::round(scale * 1000.f) / 1000.f;
}

// How far over the tier's top a glaze's number lies, in metres: a hair, so that the top's face
// stands between the number and any eye below it.
constexpr float kOverTheTop = 0.0001f;

// A glaze's number, at `at` in the glaze, goes as far down the opening view's line of sight
// (`main`'s) as the tier's top at `top`, while it is still in the glaze: the opening view sees it
// where it was, and an eye below the top, which sees the glaze edge-on or from under its rim, has
// the tier's top between it and the number, which hides there rather than stand on the rim's
// line.
glm::vec3 OnTheTiersTop(glm::vec3 at, const View& main, float top) {
    const float down = -main.forward.y;
    const float drop = at.y - (top + kOverTheTop);
    if (down <= 0.f || drop <= 0.f) return at;
    const glm::vec3 deep = at + main.forward * (drop / down);
    return main.ShowsAt(glm::vec2(main.ToPicture(deep))) ? deep : at;
}

void Fit(ItemBuild& item, int holder, int pivot, const std::vector<glm::mat4>& world,
         float standsAt) {
    ItemModel& m = item.model;
    const bool whole = !IsPiece(m.nodes()[holder]);
    const bool glaze = whole && item.kind == ItemKind::Topping;
    const bool ribbon = item.kind == ItemKind::Ribbon;
    const std::function<bool(int)> ownNode = [&](int n) { return whole || Below(m, n, holder); };
    const glm::vec3 numberAt = glm::vec3(world[pivot][3]);
    // A plate's leg, which the opening view hides under the top, and whether its number is
    // fitted to the low views alone.
    const bool plateLeg =
        item.kind == ItemKind::Plate && m.nodes()[holder].extras.value("tag", "") == "PlateLeg";
    const bool leg = plateLeg && item.legNumberSeenLow;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (std::size_t n = 0; n < m.nodes().size(); ++n)
        if (ownNode(static_cast<int>(n)))
            for (const auto& [slot, mesh] : m.nodes()[n].submeshes)
                for (const glm::vec3& v : mesh.positions) {
                    const glm::vec3 w = glm::vec3(world[n] * glm::vec4(v, 1.f));
                    lo = glm::min(lo, w);
                    hi = glm::max(hi, w);
                }
    if (lo.x > hi.x) return;
    // Which way the eye looks from: the side the number was put on.
    glm::vec3 side(0.f);
    switch (item.kind) {
        case ItemKind::Decor:
            side = numberAt - (lo + hi) * 0.5f;
            // One that reads from its faces is looked at square on to the face it was put on.
            if (item.numberFromFaces) side = {0.f, 0.f, side.z};
            break;
        case ItemKind::Plate:
        case ItemKind::Table:
        case ItemKind::Background:
            side = {0, 0, -1};
            break;
        default:
            side = numberAt;
            break;  // out from the tier's axis
    }
    side.y = 0.f;
    if (glm::length(side) < 1e-4f)
        side = item.kind == ItemKind::Garniture ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, -1);
    side = glm::normalize(side);
    // The views the label must read from: a decoration stands anywhere, turned any way; a tier's
    // part turns with the cake a little either way; the scene stays behind it.
    std::vector<std::pair<float, float>> turns;  // yaw, pitch
    switch (item.kind) {
        case ItemKind::Decor: {
            // A flat piece seen edge-on is a line that no number fits on at any size: its label
            // reads from its faces, front and back. So does a plump sugar star's, thick as it is,
            // whose edge screen hides its label from its sides: sized for those views too, it
            // shrank for views that never show it.
            const bool fromFaces = item.numberFromFaces || Flat(lo, hi, side);
            const std::vector<float> yaws =
                fromFaces ? std::vector<float>{-30.f, 0.f, 30.f, 150.f, 180.f, 210.f}
                          : std::vector<float>{0.f, 90.f, 180.f, 270.f};
            for (float yaw : yaws)
                for (float pitch : {15.f, 50.f}) turns.push_back({yaw, pitch});
            // A number below a detail on the top is seen under it from the opening view's
            // height, where the detail comes nearest to it.
            if (item.numberOnAxis)
                for (float yaw : yaws) turns.push_back({yaw, kOpeningPitch});
            break;
        }
        case ItemKind::Plate:
            // The cake hides its middle: its number reads on the rim in front, sized to the rim
            // the opening view shows. A lower eye sees that rim narrower, and the number, which
            // keeps its size, reaches over the plate's edge or the cake's foot there; the
            // opening view is where the player looks for it. A plate whose faces are tall enough
            // keeps its numbers on them down to the lowest tilt, and a leg that is a face of its
            // own shows its number from low down alone.
            if (leg) {
                for (const float pitch : kLegPitches) turns.push_back({0.f, pitch});
                break;
            }
            turns = {{0.f, kOpeningPitch}};
            if (item.numberSeenLow && !plateLeg)
                for (const float pitch : kLowPitches) turns.push_back({0.f, pitch});
            break;
        case ItemKind::Table:
        case ItemKind::Background:
            turns = {{0.f, 15.f}, {0.f, 35.f}};
            break;
        case ItemKind::Garniture:
            // A ring of garnishes shows all round at once: those at the cake's sides are seen
            // edge-on along the rim.
            for (float yaw : {-75.f, -40.f, 0.f, 40.f, 75.f})
                for (float pitch : {15.f, 50.f}) turns.push_back({yaw, pitch});
            break;
        default:
            // A glaze's label lies on its top, which a low eye sees edge-on.
            for (float yaw : {-30.f, 0.f, 30.f})
                for (float pitch : {glaze ? 35.f : 10.f, ribbon ? 50.f : kOpeningPitch})
                    turns.push_back({yaw, pitch});
            break;
    }
    const bool oneDigit = item.kind == ItemKind::Decor || item.kind == ItemKind::Garniture;
    const glm::vec2 half =
        glm::vec2(oneDigit ? kHalfWidthOneDigit : kHalfWidthTwoDigits, kHalfHeight) *
        OutlineNumber::kEmSize;
    // The candidates: what the main view shows of the part, each at a point just inside it, no
    // deeper than half the part's thinner side, so that a band's point stays in the band. On a
    // tier it stays nearer the side: a ribbon's in the band's proud face, a base's a little
    // under its side. Deeper, the label would rise off the band or over the rim as the eye looks
    // down, and the tier's top and what stands on it would hide it from the eye.
    float inset = 0.5f * std::min({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    if (item.kind == ItemKind::Ribbon) inset = std::min(inset, kRibbonInset);
    if (item.kind == ItemKind::Base) inset = std::min(inset, kBaseInset);
    // When a topping, ribbon or garnish stands near a base's label, the tier lifts or lowers the
    // label to the middle height of its piece: a base's label goes there when it can, so that it
    // stays where it was fitted, clear of the drips above and the ribbon below.
    const bool middleOnly = item.kind == ItemKind::Base;
    // A plate's number seen from low down lies deep enough in its face for the low views, and no
    // deeper than they need: seen from the opening view's height, a deeper point moves over the
    // rim the more as the camera's rays tilt across the screen. The shallowest depth that keeps
    // the most room wins. A leg's stands nearer its face still: the low views look at it from
    // under the table's edge and from over it, past the top's rim, and a point deep in the leg
    // slides behind the edge or the rim by as much more as it lies deeper.
    const std::vector<float> depthShares = item.kind != ItemKind::Plate || !item.numberSeenLow
                                               ? std::vector<float>{1.f}
                                           : leg ? std::vector<float>{0.2f, 0.4f, 0.7f, 1.f}
                                                 : std::vector<float>{0.4f, 0.7f, 1.f};
    float depthShare = 1.f;
    const float middle = (lo.y + hi.y) * 0.5f;
    // A number kept clear of some of its part's own trim (a ribbon's loops and tails) stands, of
    // the spots with nearly the most room, at the one nearest that trim's middle: a bow's knot,
    // which the eye sees square on, where farther round the band turns away and its number runs
    // off it.
    std::optional<glm::vec3> keptClearOf;
    {
        glm::vec3 clearLo(std::numeric_limits<float>::max()), clearHi(-clearLo);
        for (const auto& [node, mesh] : item.labelClearOf)
            if (ownNode(node))
                for (const glm::vec3& v : mesh.positions) {
                    const glm::vec3 w = glm::vec3(world[node] * glm::vec4(v, 1.f));
                    clearLo = glm::min(clearLo, w);
                    clearHi = glm::max(clearHi, w);
                }
        if (clearLo.x <= clearHi.x) keptClearOf = (clearLo + clearHi) * 0.5f;
    }
    float best = 0.f;
    glm::vec3 bestAt = numberAt;
    // Finds the largest box on pictures `cells` across (best and bestAt; best 0 when none fits)
    // and answers the pictures' cell size.
    const float most =
        std::min(item.kind == ItemKind::Base ? kMaxBaseScale : kMaxScale, item.numberAtMost);
    const bool shrinksToClear = item.kind == ItemKind::Base || item.kind == ItemKind::Ribbon ||
                                item.kind == ItemKind::Topping;
    const auto search = [&](int cells) {
        best = 0.f;
        bestAt = numberAt;
        const bool plate = item.kind == ItemKind::Plate;
        const float mainPitch = leg ? kLegPitch : glaze || plate ? kOpeningPitch : kViewPitch;
        const View main = Look(item, world, ownNode, side, mainPitch, cells);
        if (main.picture.nx == 0) return 0.f;
        std::vector<View> views;
        for (const auto& [yaw, pitch] : turns)
            views.push_back(Look(item, world, ownNode, Turned(side, yaw), pitch, cells));
        views.push_back(main);
        const Picture& p = main.picture;
        // The part's upright axis, for a number that keeps to it: the column of the main
        // picture it runs down, when the part shows there.
        const glm::vec3 axis = (lo + hi) * 0.5f;
        const int axisColumn =
            static_cast<int>(std::floor((glm::dot(axis, main.right) - p.origin.x) / p.cell));
        bool onAxis = false;
        for (int y = 0; y < p.ny && item.numberOnAxis; ++y)
            onAxis = onAxis || main.Shows(axisColumn, y);
        // Whether the points go down to the tier's top, for a glaze's number.
        bool sunk = false;
        // Where the label may go on the pass, and the point.
        const auto candidate = [&](int pass, int x, int y) -> std::optional<glm::vec3> {
            if (!main.Shows(x, y)) return std::nullopt;
            const int i = p.Index(x, y);
            const glm::vec2 c = p.Center(x, y);
            if (onAxis) {
                if (x != axisColumn) return std::nullopt;
                const float up = (c.y - axis.x * main.up.x - axis.z * main.up.z) / main.up.y;
                return glm::vec3(axis.x, up, axis.z);
            }
            const float depth =
                p.front[i] + std::min(0.5f * (p.back[i] - p.front[i]), inset * depthShare);
            glm::vec3 at = main.right * c.x + main.up * c.y + main.forward * depth;
            if (sunk) at = OnTheTiersTop(at, main, *item.pouredOn);
            if (pass == 0 && middleOnly && std::abs(at.y - middle) > p.cell) return std::nullopt;
            return at;
        };
        // The room round `at` in every view, past `beaten`, with or without the part's own
        // lines; 0 when a view does not show the part there or it is no more than `beaten`.
        const auto room = [&](glm::vec3 at, float beaten, bool lines) {
            // Uncapped, so that among boxes that all fit the widest wins: the part's middle.
            float score = std::numeric_limits<float>::max();
            for (const View& v : views) {
                const glm::vec3 q = v.ToPicture(at);
                score = v.ShowsAt(glm::vec2(q))
                            ? std::min(score, v.Room(glm::vec2(q), half, score, lines))
                            : 0.f;
                if (score <= beaten) return 0.f;
            }
            return score;
        };
        int found = 0;
        float foundShare = 1.f;
        for (int pass = 0; pass < 2 && best <= 0.f; ++pass)
            for (const float share : depthShares) {
                depthShare = share;
                for (int y = 0; y < p.ny; ++y)
                    for (int x = 0; x < p.nx; ++x)
                        if (const auto at = candidate(pass, x, y))
                            if (const float score = room(*at, best, false); score > best)
                                best = score, bestAt = *at, found = pass, foundShare = share;
            }
        depthShare = foundShare;
        if (best <= 0.f) return p.cell;
        // Half a cell of the pictures, in the number's size: as fine as they tell room apart.
        const float halfCell = 0.5f * p.cell / std::min(half.x, half.y);
        // Where the number settles from the spot found: near a trim it keeps clear of, and off
        // the part's lines.
        // The size the part's outline leaves the number at the spot found, held to the most the
        // part may show.
        const auto fullSize = [&] { return std::min(best, most / (item.numberFill * standsAt)); };
        const auto settle = [&] {
            // When the number keeps clear of a trim, it takes the spot nearest that trim among
            // those with nearly the most room.
            if (keptClearOf) {
                const float least = kNearlyTheMostRoom * best;
                float nearest = glm::distance(bestAt, *keptClearOf);
                for (int y = 0; y < p.ny; ++y)
                    for (int x = 0; x < p.nx; ++x)
                        if (const auto at = candidate(found, x, y)) {
                            const float away = glm::distance(*at, *keptClearOf);
                            if (away >= nearest) continue;
                            if (const float score = room(*at, std::nextafter(least, 0.f), false);
                                score > 0.f)
                                nearest = away, bestAt = *at, best = score;
                        }
            }
            // The label keeps the size the part's outline leaves it, and goes where the part's own
            // lines (its creases, its pieces' borders) leave it the most room in every view among
            // the places it fits at that size, so that its digits stay off them where the part has
            // such a place. It moves no farther than its width: off the middle, what stands round
            // the part, which these pictures do not hold, may cover it. Where it moves to, the
            // outline leaves it a cell more than it needs, as the pictures are no finer.
            const float full = fullSize();
            const float spare = full + halfCell;
            const glm::vec2 from(glm::dot(bestAt, main.right), glm::dot(bestAt, main.up));
            float clearest = room(bestAt, 0.f, true);
            for (int y = 0; y < p.ny && clearest < full; ++y)
                for (int x = 0; x < p.nx; ++x)
                    if (glm::length(p.Center(x, y) - from) <= 2.f * half.x * full)
                        if (const auto at = candidate(found, x, y))
                            if (const float clear = room(*at, clearest, true);
                                clear > clearest && room(*at, spare, false) > 0.f)
                                clearest = clear, bestAt = *at;
            // A tier's number that finds no spot near where its lines leave it its full size (a
            // band's seam, a quilted panel's) steps off them at a smaller size where it can keep
            // most of it: the seam running through its digits reads as part of the number.
            if (shrinksToClear && clearest < full) {
                float fits = clearest;
                glm::vec3 fitsAt = bestAt;
                for (int y = 0; y < p.ny; ++y)
                    for (int x = 0; x < p.nx; ++x)
                        if (glm::length(p.Center(x, y) - from) <= 2.f * half.x * full)
                            if (const auto at = candidate(found, x, y)) {
                                const float clear =
                                    std::min(room(*at, fits, true),
                                             room(*at, fits + halfCell, false) - halfCell);
                                if (clear > fits) fits = clear, fitsAt = *at;
                            }
                if (fits >= kShrinkToClear * full) best = std::min(fits, full), bestAt = fitsAt;
            }
        };
        settle();
        // A glaze's number goes down to the tier's top where, sought again near where it
        // settled, every view still leaves it room for its size and keeps it as clear of the
        // part's lines, to within half a cell, as finely as the pictures tell rooms apart: up on
        // the rim, the ink of the rim's edge runs through it seen from low down. The other views
        // see it from a little aside, nearer the gaps between the drips, so the very spot may not
        // do where one beside it does.
        if (glaze && item.pouredOn) {
            const float size = fullSize();
            const float clear = std::min(size, room(bestAt, 0.f, true));
            const float settled = best;
            const glm::vec3 settledAt = bestAt;
            const glm::vec2 near(glm::dot(bestAt, main.right), glm::dot(bestAt, main.up));
            const float reach = 2.f * half.x * best;
            sunk = true;
            best = 0.f;
            for (int y = 0; y < p.ny; ++y)
                for (int x = 0; x < p.nx; ++x)
                    if (glm::length(p.Center(x, y) - near) <= reach)
                        if (const auto at = candidate(found, x, y))
                            if (const float score = room(*at, best, false); score > best)
                                best = score, bestAt = *at;
            if (best > 0.f) settle();
            if (best + halfCell < size || room(bestAt, 0.f, true) + halfCell < clear)
                sunk = false, best = settled, bestAt = settledAt;
        }
        return p.cell;
    };
    // On a short tier's side or a narrow band the box is only a few cells high, too coarse to find
    // its middle: it is looked for again on finer pictures.
    const float cell = search(kCells);
    const bool tierSide = item.kind == ItemKind::Base || item.kind == ItemKind::Ribbon;
    if (tierSide && best > 0.f && 2.f * half.y * best < kFewCells * cell) search(kCells * kFiner);
    if (best <= 0.f) return;
    Place(m, pivot, world, bestAt,
          std::min(leg ? kLegAtMost * most : most,
                   best * item.numberFill * (leg ? kLegFill : 1.f) * standsAt));
    // The rim round the cake grows with the plate, which stands larger under a larger cake, and
    // the game lets the number grow with it. The ink round the rim keeps its width on screen
    // while such a plate is framed from farther, so a grown number fills a smaller share of its
    // rim: it grows from the stand where, that size, it would fill that share.
    if (item.kind == ItemKind::Plate) {
        m.node(pivot).extras["growsFrom"] =
            std::round(standsAt * item.numberFill / kGrownPlateFill * 1000.f) / 1000.f;
        m.node(pivot).extras["atMost"] = most;
    }
}

// ---- the scene behind the cake --------------------------------------------
// The scene stands scaled with the cake's bottom tier, and the coloring camera frames the cake:
// in the scene's own measure the opening view looks down on it at 55 degrees along one line
// through the cake, from nearer or farther with the cake's height, and the scene stands at from
// its own size to a few times it (the scene says how near, how far and how large). Its labels
// grow in step with it, the cake's numberScale aside, so a label fitted in the scene's measure
// stands as high on the screen, and as far inside its part, whatever size the scene stands at:
// it reads smallest seen from the farthest.
constexpr int kOpeningEyes = 4;
// The pictures of the scene are seen from the camera, a cell to every two of the phone's pixels
// (kPhone, the screen the game is laid out for).
constexpr int kScreenCells = 480;
// Where the scene shows at the opening, in pixels from the top left: below the top buttons, and
// above the palette strip, clear of the hint button in the lower right; over the cake's top, or
// beside the cake where it does not stand in front. A number of the scene's stands wholly below
// the top controls' row on every screen (HintScreen::controlsRow): there it reads as part of the
// picture, not of the chrome.
constexpr float kBelowButtons = 100.f, kBelowControls = 110.f, kAboveCake = 168.f,
                kAboveStrip = 696.f;
// The scene's parts all take its one palette entry: two of its numbers closer than this on the
// screen read as one part's number said twice.
constexpr float kScenePairApart = 135.f;
constexpr float kHintButtonLeft = 424.f, kHintButtonTop = 588.f;
// What of the cake stands in front of the scene below its top, in the scene's measure: a
// column round its plate.
constexpr float kCakeRadius = 0.15f, kCakeFoot = -0.05f, kCakeTop = 1.f;

// A hint on a part of the scene flies the coloring camera to the pose the camera's own rule gives
// (GameCamera::ScenePartHintPose, held in its limits and moved to show the number in the room the
// controls leave), looking from 15 degrees above; anywhere under the top buttons and over the
// strip, and where the cake and what it stands on do not hide it, a player finds its number. The
// camera's limits grow with the distance it opens at. The cake stands lower or higher over the
// scene as it is short or tall, and a tall cake stands on a larger scene: the nearest camera is
// taken over the lowest cake on the scene at its own size, the farthest over the highest on the
// largest scene, and both over a cake framed by its height and another framed by its width. A
// cake that opens near may still stand its rig high, where the eye looks down past the table's
// top onto less of the scene behind it: the nearest camera is taken over the highest cake too.
constexpr int kHintEyes = 6;
constexpr glm::vec2 kRigHeights{0.02f, 0.09f};
// The screens a hint's view is foreseen on, each with the room its framing leaves the cake with
// a banner showing under the strip (in pixels from the top left) and the banner's height: the
// phone the labels are laid out for; the tablet, whose camera pans less far aside and so looks
// at a part beside the cake from nearer the middle, past more of the table; and the tall phone,
// which sees as wide as the phone and higher. The pictures are drawn as wide and as high as the
// phone's: a number they show, every one of these screens shows.
// `controlsRow` is where the top controls' row ends: the buttons and a fifth of their height
// under them.
// Without a banner the strip stands lower, and the room reaches down to it (`roomBottomBare`).
struct HintScreen {
    glm::vec2 size;
    float roomLeft, roomTop, roomRight, roomBottom;
    float bannerPixels;
    float controlsRow;
    float roomBottomBare;

    // The game camera's lens on this screen.
    GameCamera::Lens lens() const { return GameCamera::LensFor(size); }
};
constexpr HintScreen kHintScreens[] = {
    {{540.f, 960.f}, 19.2f, 86.4f, 520.8f, 707.04f, 75.f, 99.84f, 782.4f},
    {{768.f, 1024.f}, 20.48f, 92.16f, 747.52f, 727.55f, 107.f, 106.5f, 834.56f},
    {{540.f, 1200.f}, 19.2f, 86.4f, 520.8f, 947.04f, 75.f, 99.84f, 1022.4f}};
constexpr int kHintScreenCount = static_cast<int>(std::size(kHintScreens));
// The phone the scene's numbers are laid out for: the opening's pixels above are its pixels.
constexpr const HintScreen& kPhone = kHintScreens[0];
// Each screen's hint eyes: the six cameras that opened nearest and farthest, and the two that
// opened midway.
constexpr int kEyesPerScreen = kHintEyes + 2;
// A scene's label lies this far in under its face, and stands this high on the screen at most
// where it can; it grows past the others' only to read from far off, as on the sky.
constexpr float kSceneInset = 0.002f, kSceneLabelPixels = 16.f, kMaxSceneScale = 3.f;
// A hint flies to a part to show it plainly: where every hint's view shows the label, it grows
// to stand this high there, as far as the opening views have room for it inside its part and
// under the controls' row. The hint's own view needs no room kept: the camera moves to show the
// number whole.
constexpr float kHintLabelPixels = 16.f;
// Nor does it grow past this in the phone's hint views: a number that large stops reading as the
// part's and comes up against the screen's edges.
constexpr float kHintLabelMostPixels = 30.f;
// The opening views stand for the phone's with its banner; on each screen a number of the scene
// keeps this many pixels under the controls' row for the framing they do not foresee.
constexpr float kControlsSpare = 6.f;
// A label that must stand over the cake's top stands as high as it can, but this far under the
// controls' row at least; among those places, where it has the most room (a share of the room
// counts for as many pixels).
constexpr float kUnderControls = 55.f, kRoomWeight = 1.f;
// The number of the part a hint flies to first goes where it grows the most toward its size in
// the hint's views, and among such places where it has the most room: the share of that size it
// reaches outweighs any room.
constexpr float kGrowthWeight = 1000.f;
// The hint's views are foreseen for the label's size at most this many times, until the size
// chosen differs from the one foreseen by no more than this share of it.
constexpr int kForeseeRounds = 3;
constexpr float kForeseeSlack = 0.1f;
// The scene's labels are fitted for the scene at its own size behind a cake of numberScale 1, and
// grow in step with the scene from there, up to this many times their size.
constexpr float kSceneGrowsFrom = 1.f, kSceneGrowsAtMost = 4.f;

// Whether the segment from `from` to `to` runs through `box`.
bool Crosses(const engine::Bounds& box, glm::vec3 from, glm::vec3 to) {
    float enter, leave;
    return engine::ClipToBox(from, to - from, box.min(), box.max(), enter, leave) && enter <= 1.f &&
           leave >= 0.f;
}

// Whether the segment from `from` to `to` runs through the triangle `a`, `b`, `c`.
bool Crosses(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 from, glm::vec3 to) {
    const auto hit = CrossTriangle(from, to - from, a, b, c);
    return hit && hit->x > 0.f && hit->x < 1.f;
}

// A level's cake and its plate as they stand in front of the scene: the colliders the game's
// numbers hide behind, in the scene's measure, each with its box.
class CakeShape {
  public:
    explicit CakeShape(const std::vector<std::pair<engine::ColliderShape, engine::ShapePlacement>>&
                           colliders) {
        for (const auto& [shape, placement] : colliders)
            parts_.push_back({shape, placement, shape.WorldBounds(placement)});
    }
    // Whether the segment from `from` to `to` runs into one of them, as the game casts it.
    bool Blocks(glm::vec3 from, glm::vec3 to) const {
        const float length = glm::distance(from, to);
        if (length <= 0.f) return false;
        const engine::Ray ray{from, (to - from) / length};
        engine::ShapeHit hit;
        for (const Part& part : parts_)
            if (Crosses(part.box, from, to) &&
                part.shape.Raycast(part.placement, ray, length, hit))
                return true;
        return false;
    }

  private:
    struct Part {
        engine::ColliderShape shape;
        engine::ShapePlacement placement;
        engine::Bounds box;
    };
    std::vector<Part> parts_;
};

// What stands in front of a scene with its cakes, as triangles gathered in runs, each with its
// box: a sight line is tested against the triangles of the runs whose box it enters.
class InFront {
  public:
    explicit InFront(const std::vector<glm::vec3>& corners) : corners_(corners) {
        for (std::size_t at = 0; at + 3 <= corners.size(); at += 3 * kRun) {
            const std::size_t end = std::min(corners.size() - corners.size() % 3, at + 3 * kRun);
            engine::Bounds box{corners[at], glm::vec3(0.f)};
            for (std::size_t k = at; k < end; ++k) box.Encapsulate(corners[k]);
            runs_.push_back({box, at, end});
        }
    }
    // The label's em in the scene's measure, at the size the views are foreseen for.
    void SetEm(float em) { em_ = em; }
    // Whether it hides the label at `at` from `eye`, or the `cake` does: the label faces the
    // eye, and any of the points the game looks for the eye from that they cover hides it.
    bool Hides(glm::vec3 eye, glm::vec3 at, const CakeShape* cake = nullptr) const {
        if (runs_.empty() && !cake) return false;
        const glm::vec3 forward = glm::normalize(at - eye);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), forward));
        const glm::vec3 up = glm::cross(forward, right);
        for (const glm::vec2 p : kSightPoints) {
            const glm::vec3 from = at + (right * p.x + up * p.y) * em_;
            if (Covers(from, eye) || (cake && cake->Blocks(from, eye))) return true;
        }
        return false;
    }

  private:
    bool Covers(glm::vec3 from, glm::vec3 to) const {
        for (const Run& run : runs_) {
            if (!Crosses(run.box, from, to)) continue;
            for (std::size_t k = run.begin; k < run.end; k += 3)
                if (Crosses(corners_[k], corners_[k + 1], corners_[k + 2], from, to)) return true;
        }
        return false;
    }

    static constexpr std::size_t kRun = 16;
    // A two-digit number's, as the labels are sized for.
    inline static const std::array<glm::vec2, OutlineNumber::kSightPointCount> kSightPoints = OutlineNumber::SightPoints("88");
    struct Run {
        engine::Bounds box;
        std::size_t begin, end;
    };
    const std::vector<glm::vec3>& corners_;
    std::vector<Run> runs_;
    float em_ = OutlineNumber::kEmSize;
};

// Whether the sight line from `eye` to `at` passes the cake by, and what stands in front of the
// scene with it.
bool PassesTheCake(glm::vec3 eye, glm::vec3 at, const InFront& inFront) {
    constexpr int kSteps = 24;
    for (int k = 0; k <= kSteps; ++k) {
        const glm::vec3 q = eye + (at - eye) * (static_cast<float>(k) / kSteps);
        if (q.y >= kCakeFoot && q.y <= kCakeTop && glm::length(glm::vec2(q.x, q.z)) < kCakeRadius)
            return false;
    }
    return !inFront.Hides(eye, at);
}

// Whether a point at `at` seen from `eye` shows on the screen where the opening view shows the
// scene.
bool InOpeningFrame(glm::vec3 eye, glm::vec3 at, glm::vec2 p, const InFront& inFront) {
    if (p.x < 0.f || p.x > kPhone.size.x || p.y > kAboveStrip || p.y < kBelowControls) return false;
    if (p.y <= kAboveCake) return true;
    if (p.x > kHintButtonLeft && p.y > kHintButtonTop) return false;
    return PassesTheCake(eye, at, inFront);
}

// How far a label whose middle shows at `p`, and whose digits reach `half` pixels from it at
// its size, may grow at the opening: up to the controls' row over it (`below`), and, low on the
// right, to the hint button's left or top edge (its corner at `button`), whichever leaves it
// more. Only its middle is kept out of the button's corner by the frame: a grown number beside
// it ran in under the button.
float RoomAmongTheControls(glm::vec2 p, glm::vec2 half, float below = kBelowControls,
                           glm::vec2 button = {kHintButtonLeft, kHintButtonTop}) {
    const float aside = std::max((button.x - p.x) / half.x, (button.y - p.y) / half.y);
    return std::min((p.y - below) / half.y, aside);
}

// A screen as the camera's pictures of the scene fall on it, in its pixels from the top left:
// the lens's half height as a tangent, and the frame where the scene shows, under the controls
// and over the strip, clear of the hint button's corner in the lower right where it stands.
struct ScreenFrame {
    const HintScreen* screen = nullptr;
    float tanHalfHeight = 0.f;
    float top = 0.f, bottom = 0.f;
    glm::vec2 hintButton{std::numeric_limits<float>::max()};

    // The screen point of picture point `c`.
    glm::vec2 Pixels(glm::vec2 c) const {
        const glm::vec2 size = screen->size;
        const float tanX = tanHalfHeight * size.x / size.y;
        return {(1.f + c.x / tanX) * size.x * 0.5f, (1.f - c.y / tanHalfHeight) * size.y * 0.5f};
    }
    // Pixels on the screen to a unit of the picture.
    float PerTangent() const { return screen->size.y * 0.5f / tanHalfHeight; }
    // The picture's corners, as tangents off the line of sight.
    std::pair<glm::vec2, glm::vec2> Extent() const {
        const glm::vec2 half(tanHalfHeight * screen->size.x / screen->size.y, tanHalfHeight);
        return {-half, half};
    }
    bool Holds(glm::vec2 p) const {
        return p.x >= 0.f && p.x <= screen->size.x && p.y >= top && p.y <= bottom &&
               !(p.x > hintButton.x && p.y > hintButton.y);
    }
    // How far digits whose middle shows at `seen`, reaching `halfOnScreen` pixels from it, may
    // grow before they run off the screen's sides or under the frame.
    float RoomOnScreen(glm::vec2 seen, glm::vec2 halfOnScreen) const {
        return std::min(std::min(seen.x, screen->size.x - seen.x) / halfOnScreen.x,
                        (bottom - seen.y) / halfOnScreen.y);
    }
    // How big a label at `depth`, whose digits stand `halfHeight` high from their middle at size
    // 1, must be for them to stand `pixels` high on the screen.
    float SizeFor(float pixels, float depth, float halfHeight) const {
        return pixels * depth / (2.f * halfHeight * PerTangent());
    }
};

// How many of `screen`'s pixels stand for one of the phone's: the phone's margins, in its
// canvas's units, stand as many units on every screen.
float PhonePixel(const HintScreen& screen) {
    return BannerSpace::PixelsPerUnit(screen.size.x, screen.size.y) /
           BannerSpace::PixelsPerUnit(kPhone.size.x, kPhone.size.y);
}

// The frame of `screen` with the strip's top at `strip`, from `top` down; with `spare`, it stops
// as far over the strip as the opening's on the phone.
ScreenFrame FrameOn(const HintScreen& screen, float top, float strip, bool spare = true) {
    ScreenFrame f;
    f.screen = &screen;
    f.tanHalfHeight = screen.lens().tanHalfHeight;
    f.top = top;
    f.bottom = strip - (spare ? (kPhone.roomBottom - kAboveStrip) * PhonePixel(screen) : 0.f);
    return f;
}

// The frame a hint's view shows the scene in on `screen`, its banner showing: the phone's under
// its buttons, as many of the canvas's units down on every other, and down to the strip, which
// is all a number there must stay above.
ScreenFrame HintFrameOn(const HintScreen& screen) {
    return FrameOn(screen, kBelowButtons * PhonePixel(screen), screen.roomBottom, false);
}

bool InHintFrame(glm::vec3 eye, glm::vec3 at, glm::vec2 p, const InFront& inFront,
                 const ScreenFrame& frame) {
    return frame.Holds(p) && PassesTheCake(eye, at, inFront);
}

// The camera's view from `at` along `forward`, of the whole of the screen `frame` stands for.
View FromCamera(const ItemBuild& item, const std::vector<glm::mat4>& world,
                const std::function<bool(int)>& ownNode, glm::vec3 at, glm::vec3 forward,
                Sights& sights, const ScreenFrame& frame, bool depths = true) {
    View v = Facing(forward);
    v.from = at;
    Draw(v, item, world, ownNode, frame.Extent(), kScreenCells, &sights, depths);
    return v;
}

glm::vec3 PitchedDown(float degrees) {
    return {0.f, -std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))};
}

// The picture a hint's pose is seen in on `screen`.
GameCamera::HintView HintPicture(const HintScreen& screen = kPhone) {
    const glm::vec2 size = screen.size;
    const GameCamera::Lens lens = screen.lens();
    GameCamera::HintView view;
    view.aspect = lens.aspect;
    view.tanHalfHeight = lens.tanHalfHeight;
    view.panOffset = GameCamera::BannerPanOffset(
        screen.bannerPixels / BannerSpace::PixelsPerUnit(size.x, size.y), size.y);
    view.room = {screen.roomLeft / size.x, 1.f - screen.roomBottom / size.y,
                 (screen.roomRight - screen.roomLeft) / size.x,
                 (screen.roomBottom - screen.roomTop) / size.y};
    return view;
}

// The room the controls leave the cake on `screen`, with the banner showing or without, in the
// canvas's units.
GameCameraAdjuster::Room RoomOn(const HintScreen& screen, bool banner) {
    const glm::vec2 size = screen.size;
    const float perUnit = BannerSpace::PixelsPerUnit(size.x, size.y);
    const float bottom = banner ? screen.roomBottom : screen.roomBottomBare;
    return {(screen.roomRight - screen.roomLeft) / perUnit, (bottom - screen.roomTop) / perUnit,
            (0.5f * size.y - 0.5f * (screen.roomTop + bottom)) / perUnit, size.y / perUnit};
}

// The game's framing of the level's cake `cake` at its opening on `screen`, with the banner
// showing or without: the camera's lens there, the cake's box fitted into the room the controls
// leave, and the distance the camera frames it at.
struct Framing {
    GameCamera::Lens lens;
    GameCameraAdjuster::AdjustParams fit;
    float framedAt = 0.f;
};

Framing FramingOn(const ItemBuild::FramedCake& cake, const HintScreen& screen, bool banner) {
    Framing f;
    f.lens = screen.lens();
    f.fit = GameCameraAdjuster::FitBox(cake.box, RoomOn(screen, banner), f.lens.aspect,
                                       f.lens.fieldOfView, true, cake.openingPitch);
    f.framedAt = GameCamera::FramedDistance(f.fit, true, false);
    return f;
}

// The camera of the level whose cake is `cake` as it opens on `screen` with its banner showing, by
// the game's own framing: the box fitted into the room the controls leave, the rig at the box's
// middle, the rest distance and the limits that follow; in the scene's measure.
SceneHintCamera FramedCamera(const ItemBuild::FramedCake& cake, const HintScreen& screen,
                             std::string_view sceneId) {
    const Framing framing = FramingOn(cake, screen, true);
    const float s = cake.sceneScale;
    SceneHintCamera camera;
    camera.sceneId = sceneId;
    camera.sceneScale = s;
    camera.framedAt = framing.framedAt / s;
    camera.opensAt = (framing.framedAt + cake.cameraOffset) / s;
    camera.rigHeight = framing.fit.pos / s;
    camera.panSide = GameCamera::PanSideShareFor(framing.lens.aspect);
    camera.panUp =
        GameCamera::PanUpShareFor(framing.fit, framing.framedAt, framing.lens.fieldOfView);
    return camera;
}

// The view the level's camera rests at once its cake `cake` has opened on `screen`, with the
// banner showing or without, in the scene's measure: the box fitted into the room, the rest
// distance, and the rig where the game stands it, at the box's middle over a banner, else where
// the cake as drawn stands in the room's middle; the banner lowers the eye by a share of the
// distance.
// Its frame stands under the controls' row and over the strip.
struct RestView : ScreenFrame {
    View view;
    bool banner = true;
    std::shared_ptr<const CakeShape> cake;

    // Whether a point at `at` that shows at `p` stands in the frame, in sight past the cake and
    // what stands in front of the scene.
    bool InFrame(glm::vec3 at, glm::vec2 p, const InFront& inFront) const {
        return Holds(p) && !inFront.Hides(*view.from, at, cake.get());
    }
};

RestView RestingView(const ItemBuild::FramedCake& cake, const HintScreen& screen, bool banner) {
    const glm::vec2 size = screen.size;
    const Framing framing = FramingOn(cake, screen, banner);
    const GameCameraAdjuster::AdjustParams& fit = framing.fit;
    const float distance = framing.framedAt + cake.cameraOffset;
    const float rig = banner ? fit.pos
                             : GameCamera::OpeningRigHeightFor(cake.drawn, fit.pos, fit.roomRise,
                                                               cake.openingPitch, distance,
                                                               framing.lens.fieldOfView, 0.f);
    const float lowered = banner ? HintPicture(screen).panOffset * distance : 0.f;
    const float strip = banner ? screen.roomBottom : screen.roomBottomBare;
    RestView r;
    // A number under the controls' row reads as the picture's (its digits' own height kept).
    static_cast<ScreenFrame&>(r) = FrameOn(screen, screen.controlsRow, strip);
    r.view = Facing(PitchedDown(cake.openingPitch));
    r.view.from = (glm::vec3(0.f, rig, 0.f) - distance * r.view.forward + lowered * r.view.up) /
                  cake.sceneScale;
    r.banner = banner;
    const float k = PhonePixel(screen);
    r.hintButton = {size.x - (kPhone.size.x - kHintButtonLeft) * k,
                    strip - (kPhone.roomBottom - kHintButtonTop) * k};
    return r;
}

// Tilted as low as it goes, the camera looks across the table's top from about its height, from
// as near and as far as the cakes on it open, over the lowest and the highest rig: the top is a
// thin band there and the table's front shows under it. A table's number that lies deep enough in
// its top shows on that front, clear of the top's edge; these are the views a table's number is
// fitted for there, with the table's own lines, seen in `frame`.
std::vector<View> LowTiltViews(const ItemBuild& item, const std::vector<glm::mat4>& world,
                               const std::function<bool(int)>& ownNode, const ScreenFrame& frame) {
    std::vector<View> views;
    if (item.kind != ItemKind::Table) return views;
    const glm::vec3 forward = PitchedDown(GameCamera::kLowestPitch);
    for (const float distance : {item.seenFrom.x, item.seenFrom.y})
        for (const float rig : {kRigHeights.x, kRigHeights.y}) {
            View v = Facing(forward);
            v.from = glm::vec3(0.f, rig, 0.f) - forward * distance;
            Draw(v, item, world, ownNode, frame.Extent(), kScreenCells, nullptr, true, true);
            views.push_back(std::move(v));
        }
    return views;
}
// How deep in its top a table's number may lie, in the table's measure: at the top's face, as
// the scene's, or down to about half the top's thickness, where the low views see it on the
// table's front.
constexpr float kTableDepths[] = {0.f, 0.008f, 0.015f};

}  // namespace

SceneHintPose SceneHintEye(const SceneHintCamera& camera, glm::vec3 at, glm::vec3 local,
                           glm::vec2 numberHalf, const GameCamera::HintView* view) {
    // The camera's rule reads the world, where the scene stands `camera.sceneScale` times its
    // own measure; only the number's place in its part keeps the part's measure.
    const float s = camera.sceneScale;
    const glm::vec3 rig(0.f, camera.rigHeight * s, 0.f);
    const float framedAt = (camera.framedAt > 0.f ? camera.framedAt : camera.opensAt) * s;
    const GameCamera::HintLimits limits =
        GameCamera::PlayLimits(framedAt, camera.opensAt * s, camera.panSide, camera.panUp,
                               camera.panUp < GameCamera::kPanUpShare, camera.sceneId);
    const GameCamera::HintView seen = view ? *view : HintPicture();
    const GameCamera::HintPose pose = GameCamera::ScenePartHintEnd(
        at * s, local, GameCamera::kNumberRim * numberHalf, rig, glm::vec3(0.f), limits, seen);
    return {(rig + GameCamera::PoseOffset(pose, seen.panOffset)) / s, pose.pitch};
}

namespace {

// The place `choose` finds with the `low` views, where it is found as early among the passes as
// without them and as large; else the place found without. Deeper in its part the label stands
// farther from the eye: it grows by as much (`depth`, how far the opening view sees a point), so
// that the opening view shows it no smaller.
template <class Choose, class Depth>
auto ChosenForTheLowTilt(const Choose& choose, const Depth& depth, const std::vector<View>& low) {
    auto chosen = choose(std::vector<View>{});
    if (low.empty() || !chosen) return chosen;
    auto seenLow = choose(low);
    if (!seenLow || seenLow->pass > chosen->pass || seenLow->scale < chosen->scale) return chosen;
    seenLow->scale =
        std::max(seenLow->scale, chosen->scale * depth(seenLow->at) / depth(chosen->at));
    return seenLow;
}

// A part of the scene takes its label where the player looks: in the opening view, on the
// part's largest stretch that every opening view shows above the cake or beside its plate, and
// that the view a hint on it flies to shows too; a part the opening view does not show, where
// the hint's view shows it.
// Answers where the label goes and its size, kept apart from the scene's labels at `placed`
// where it can be.
std::optional<std::pair<glm::vec3, float>> FitScenePart(ItemBuild& item, int holder, int pivot,
                                                        const std::vector<glm::mat4>& world,
                                                        const std::vector<glm::vec3>& placed,
                                                        bool hintedFirst, Sights& sights) {
    ItemModel& m = item.model;
    const std::function<bool(int)> ownNode = [&](int n) { return Below(m, n, holder); };
    InFront inFront(item.inFront);
    const bool framed = !item.framedCakes.empty();
    // Each screen's hint views, in its own frame.
    std::array<ScreenFrame, kHintScreenCount> hintFrames;
    for (int k = 0; k < kHintScreenCount; ++k) hintFrames[k] = HintFrameOn(kHintScreens[k]);
    // The opening's views and the low ones, on the phone.
    const ScreenFrame openingFrame = FrameOn(kPhone, kBelowButtons, kPhone.roomBottom);
    // The opening views: where the scene knows its levels' cameras, the view each rests at on
    // every screen, with the banner and without, and the phone's with its banner offers the
    // points; else views that the scene's nearest and farthest openings bound.
    std::vector<RestView> resting;
    std::vector<View> opening;
    if (framed) {
        for (const ItemBuild::FramedCake& cake : item.framedCakes) {
            const auto shape = std::make_shared<const CakeShape>(cake.colliders);
            for (const HintScreen& screen : kHintScreens)
                for (const bool banner : {true, false}) {
                    RestView r = RestingView(cake, screen, banner);
                    r.cake = shape;
                    // The cake stands in front of the scene there: the number keeps clear of it.
                    Draw(r.view, item, world, ownNode, r.Extent(), kScreenCells, &sights, true,
                         false, &cake.standing);
                    resting.push_back(std::move(r));
                }
        }
    } else {
        for (int k = 0; k < kOpeningEyes; ++k) {
            const float distance = glm::mix(item.seenFrom.x, item.seenFrom.y,
                                            static_cast<float>(k) / (kOpeningEyes - 1));
            opening.push_back(FromCamera(item, world, ownNode,
                                         -PitchedDown(kOpeningPitch) * distance,
                                         PitchedDown(kOpeningPitch), sights, openingFrame));
        }
    }
    // The opening views that show the part; the one that shows the most of it offers the points.
    // Every resting view that shows it holds the label; a few cells in every few tell whether it
    // does.
    std::vector<const View*> showing;
    std::vector<const RestView*> restShowing;
    const View* main = nullptr;
    const RestView* mainRest = nullptr;
    int most = 0;
    for (const View& v : opening) {
        int shown = 0;
        for (int y = 0; y < v.picture.ny; ++y)
            for (int x = 0; x < v.picture.nx; ++x)
                if (v.Shows(x, y) &&
                    InOpeningFrame(*v.from,
                                   v.FromPicture(v.picture.Center(x, y),
                                                 v.picture.front[v.picture.Index(x, y)]),
                                   openingFrame.Pixels(v.picture.Center(x, y)), inFront))
                    ++shown;
        if (shown == 0) continue;
        showing.push_back(&v);
        if (shown > most) most = shown, main = &v;
    }
    constexpr int kRestStride = 3;
    for (const RestView& r : resting) {
        const View& v = r.view;
        int shown = 0, framing = 0;
        for (int y = 0; y < v.picture.ny; y += kRestStride)
            for (int x = 0; x < v.picture.nx; x += kRestStride) {
                const glm::vec2 p = r.Pixels(v.picture.Center(x, y));
                if (p.y < r.top || p.y > r.bottom) continue;
                ++framing;
                if (v.Shows(x, y) &&
                    r.InFrame(v.FromPicture(v.picture.Center(x, y),
                                            v.picture.front[v.picture.Index(x, y)]),
                              p, inFront))
                    ++shown;
            }
        if (shown == 0) continue;
        // As the player sees it: a sliver of the part need not show its number.
        if (static_cast<float>(shown) >= kSceneShownShare * static_cast<float>(framing))
            restShowing.push_back(&r);
        if (r.screen != &kPhone || !r.banner) continue;
        showing.push_back(&v);
        if (shown > most) most = shown, main = &v, mainRest = &r;
    }
    // Where no place holds the label in every resting view, it goes where the phone's with the
    // banner hold it.
    bool everyRest = true;
    const bool ground = m.nodes()[holder].name == "Ground";
    std::map<std::tuple<int, int, int, int, int>, View> hintViews;
    // The number's place in its part, where the pivot goes for a label at `at`.
    const int parent = m.nodes()[pivot].parent;
    const glm::mat4 toParent = glm::inverse(parent >= 0 ? world[parent] : glm::mat4(1.f));
    // A two-digit number's half size: the camera's rule keeps it whole in the room the controls
    // leave, and the label is sized by it.
    const glm::vec2 half = glm::vec2(kHalfWidthTwoDigits, kHalfHeight) * OutlineNumber::kEmSize;
    // The hint's eyes on each screen: the cameras of the levels in front of the scene where it
    // knows them, else those that the scene's opening distances and sizes bound.
    const int hintEyes = framed ? static_cast<int>(item.framedCakes.size()) : kHintEyes;
    const int eyesPerScreen = framed ? hintEyes : kEyesPerScreen;
    // The hint's view from the camera that opened nearest or farthest (`eye` 0 or 1, and 2 or 3
    // for the same over a cake framed by its width; 4 and 5 nearest over the highest cake), or
    // midway (6, and 7 for the narrow cake), on
    // the phone; the same on each other screen, eyesPerScreen further on for each. With `depths`
    // when it offers the points.
    const auto eyeCamera = [&](int screenEye) {
        const int eye = screenEye % eyesPerScreen;
        const HintScreen& screen = kHintScreens[screenEye / eyesPerScreen];
        if (framed) return FramedCamera(item.framedCakes[eye], screen, m.name());
        const bool midway = eye >= kHintEyes, raised = !midway && eye >= 4;
        const int farthest = raised ? 0 : eye % 2;
        SceneHintCamera camera;
        camera.sceneId = m.name();
        camera.opensAt = midway     ? 0.5f * (item.seenFrom.x + item.seenFrom.y)
                         : farthest ? item.seenFrom.y
                                    : item.seenFrom.x;
        camera.rigHeight = midway   ? 0.5f * (kRigHeights.x + kRigHeights.y)
                           : raised ? kRigHeights.y
                                    : kRigHeights[farthest];
        camera.sceneScale = midway     ? 0.5f * (1.f + item.largestScale)
                            : farthest ? item.largestScale
                                       : 1.f;
        const bool wide = midway ? eye == kHintEyes : raised ? eye == 4 : eye < 2;
        camera.panUp = wide ? GameCamera::kPanUpShare : GameCamera::kPanUpShareByWidth;
        camera.panSide = GameCamera::PanSideShareFor(screen.lens().aspect);
        return camera;
    };
    // The size of the label the hint's views are foreseen for. It stands that size in the
    // scene's measure whatever size the scene stands at, and the game's camera backs off from a
    // number too large for the room the controls leave, so the views depend on it: the label is
    // chosen again for the views of the size it was last given.
    float foreseen = 1.f;
    // Where the hint's `camera` ends for a label at `at`, seen in `seen`.
    const auto poseIn = [&](const SceneHintCamera& camera, glm::vec3 at,
                            const GameCamera::HintView& seen) {
        return SceneHintEye(camera, at, glm::vec3(toParent * glm::vec4(at, 1.f)),
                            half * foreseen * camera.sceneScale, &seen);
    };
    // Where the hint's `camera`, eye `eye` of its screen's, ends for a label at `at`.
    const auto hintPose = [&](const SceneHintCamera& camera, glm::vec3 at, int eye) {
        return poseIn(camera, at, HintPicture(kHintScreens[eye / eyesPerScreen]));
    };
    // Where the hint's view, eye `eye`, is seen from for a label at `at`.
    const auto hintEye = [&](glm::vec3 at, int eye) {
        return hintPose(eyeCamera(eye), at, eye).from;
    };
    // The hint's view from eye `eye`, on its screen, in the screen's frame.
    const auto hintView = [&](glm::vec3 at, int eye, bool depths) -> const View& {
        const SceneHintPose pose = hintPose(eyeCamera(eye), at, eye);
        const int screen = eye / eyesPerScreen;
        // Eyes within a few centimetres of each other see the same picture at this size: one
        // view serves them all, where a view per candidate point cost minutes a build.
        const glm::ivec3 key = glm::round(pose.from * 25.f);
        const auto id = std::make_tuple(key.x, key.y, key.z,
                                        static_cast<int>(std::round(pose.pitch)), screen);
        auto found = hintViews.find(id);
        if (found == hintViews.end())
            found = hintViews
                        .emplace(id, FromCamera(item, world, ownNode, pose.from,
                                                PitchedDown(pose.pitch), sights,
                                                hintFrames[screen], depths))
                        .first;
        else if (depths && found->second.picture.front.empty())
            found->second = FromCamera(item, world, ownNode, *found->second.from,
                                       found->second.forward, sights, hintFrames[screen], true);
        return found->second;
    };
    // How far ahead of the eye a hint's `pose` sees a label at `at`.
    const auto hintDepth = [](const SceneHintPose& pose, glm::vec3 at) {
        return glm::dot(at - pose.from, glm::normalize(PitchedDown(pose.pitch)));
    };
    // How large a label at `q` in the opening view from `eye` may be for its digits to stand
    // under the controls' row on every screen. A screen's banner lowers the camera by a share of
    // its distance, which lifts the scene toward the row: a wider screen's banner, taller for its
    // height, lifts it further than the phone's the opening views stand for. A taller screen
    // sees higher.
    const GameCamera::HintView phone = HintPicture(kPhone);
    const auto underControls = [&](glm::vec3 q, glm::vec3 eye) {
        float most = std::numeric_limits<float>::max();
        for (int k = 0; k < kHintScreenCount; ++k) {
            const HintScreen& screen = kHintScreens[k];
            // The resting views see each screen as it is.
            if (framed && everyRest && &screen != &kPhone) continue;
            const float lifted =
                q.y - (HintPicture(screen).panOffset - phone.panOffset) * glm::length(eye) / q.z;
            const float y = hintFrames[k].Pixels({0.f, lifted}).y;
            const float halfHigh = half.y / q.z * hintFrames[k].PerTangent();
            most = std::min(most, (y - screen.controlsRow - kControlsSpare) / halfHigh);
        }
        return most;
    };
    // The largest a label at `at` may be for its digits to stand kHintLabelMostPixels high at
    // most in every hint's view the fit foresees, on every screen, with its banner showing and
    // without.
    const auto hintMost = [&](glm::vec3 at) {
        float most = std::numeric_limits<float>::max();
        for (int screenEye = 0; screenEye < kHintScreenCount * eyesPerScreen; ++screenEye) {
            const HintScreen& screen = kHintScreens[screenEye / eyesPerScreen];
            for (const bool banner : {true, false}) {
                GameCamera::HintView seen = HintPicture(screen);
                if (!banner) seen.panOffset = 0.f;
                const float depth = hintDepth(poseIn(eyeCamera(screenEye), at, seen), at);
                if (depth <= 0.f) continue;
                most = std::min(most, hintFrames[screenEye / eyesPerScreen].SizeFor(
                                          kHintLabelMostPixels, depth, half.y));
            }
        }
        return most;
    };
    // How big a label at `at` must be to stand kHintLabelPixels high in the view a hint flies to
    // on the phone from the farthest of its cameras: a label found where only some of them show
    // it still grows for the rest, as the cakes on the scene open from anywhere between.
    const auto hintSize = [&](glm::vec3 at) {
        float size = 0.f;
        for (int eye = 0; eye < eyesPerScreen; ++eye) {
            const float depth = hintDepth(hintPose(eyeCamera(eye), at, eye), at);
            if (depth <= 0.f) continue;
            size = std::max(size, hintFrames[0].SizeFor(kHintLabelPixels, depth, half.y));
        }
        return size;
    };
    // Whether a label at `at` stands apart from the scene's labels placed so far, in every
    // opening view that shows them.
    const auto apart = [&](glm::vec3 at) {
        for (const View* v : showing)
            for (const glm::vec3& other : placed) {
                const glm::vec3 q = v->ToPicture(at), o = v->ToPicture(other);
                if (q.z > 0.f && o.z > 0.f &&
                    glm::distance(openingFrame.Pixels(glm::vec2(q)),
                                  openingFrame.Pixels(glm::vec2(o))) < kScenePairApart)
                    return false;
            }
        return true;
    };
    // Passes 0 and 1 ask for every view and a label that reads; 2 and 3 ask for the hint's view
    // only from the cameras that opened midway, as most of the scene's cakes' cameras do; 4 and 5
    // for the hint's view from the one of those that frames its cake by its height, over the
    // cake's top; 6 and 7 let the hint's view go; 8 and 9 take what room there is; the first of
    // each pair keeps the label apart from the scene's others. Where every camera of passes 0 and
    // 1 shows it, the label grows to stand kHintLabelPixels high in the hint's views. A part
    // the opening view does not show offers the points that the hint's view of the scene's middle
    // shows, and failing those (a part low behind the cake), each point that a view from the front
    // shows.
    std::optional<View> fromFront;
    const int sources = main ? 1 : 2;
    // The hint's eyes on each screen that a label found in `pass` must show in.
    const auto passEyes = [&](int pass) -> std::pair<int, int> {
        if (!main || pass < 2 || (framed && pass < 6)) return {0, hintEyes};
        if (pass < 6) return {kHintEyes, kHintEyes + (pass < 4 ? 2 : 1)};
        return {0, 0};
    };
    struct Chosen {
        glm::vec3 at;
        float scale;
        float kept;  // its size before it grows for the hint's views
        int pass;
        float most;  // the largest the room in every view leaves it
    };
    // The label's place and size where the hint's views on the first `screens` screens show it,
    // no higher on the screen at the opening than `highest` pixels from the top, and where the
    // `low` views show it clear of the part's lines, deeper in the part where they need it.
    const auto choose = [&](int screens, float highest,
                            const std::vector<View>& low) -> std::optional<Chosen> {
        for (int step = 0; step < 10 * sources; ++step) {
            const int pass = step / sources, source = step % sources;
            if (source == 1 && !fromFront) {
                fromFront = Facing(PitchedDown(GameCamera::kScenePartHintPitch));
                Draw(*fromFront, item, world, ownNode, std::nullopt, kScreenCells);
            }
            const View& offering = source == 1 ? *fromFront
                                   : main      ? *main
                                               : hintView({0.f, 1.f, 1.f}, 0, true);
            const bool keepApart = pass % 2 == 0;
            // Asked to read in one camera's hint alone, the label stands over the cake's top, where
            // no cake wider than the column hides it at the opening.
            const bool oneHint = main && (pass == 4 || pass == 5);
            const bool growsFirst = main && hintedFirst && pass < 2;
            const Picture& p = offering.picture;
            float best = 0.f, bestScale = 0.f, bestKept = 0.f, bestMost = 0.f;
            glm::vec3 bestAt(0.f);
            // With the low views, each cell offers a point at each depth.
            const int depths = low.empty() ? 1 : static_cast<int>(std::size(kTableDepths));
            for (int y = 0; y < p.ny; ++y)
                for (int xd = 0; xd < p.nx * depths; ++xd) {
                    const int x = xd / depths, d = xd % depths;
                    if (!offering.Shows(x, y)) continue;
                    const glm::vec2 c = p.Center(x, y);
                    const int i = p.Index(x, y);
                    const glm::vec3 at = offering.FromPicture(
                        c, p.front[i] + std::min(0.5f * (p.back[i] - p.front[i]),
                                                 kSceneInset + kTableDepths[d]));
                    // Every view that offers points is the phone's.
                    const glm::vec2 seenAt = openingFrame.Pixels(c);
                    if ((offering.from &&
                         !(mainRest ? mainRest->InFrame(at, seenAt, inFront)
                           : main   ? InOpeningFrame(*offering.from, at, seenAt, inFront)
                                    : InHintFrame(*offering.from, at, seenAt, inFront,
                                                  hintFrames[0]))) ||
                        (keepApart && !apart(at)) || (oneHint && seenAt.y > kAboveCake) ||
                        (main && seenAt.y < highest))
                        continue;
                    // There the higher the better: a cake wider than the column leaves the scene
                    // only a band over its top.
                    const float rank =
                        oneHint
                            ? kPhone.size.y - std::max(seenAt.y, kBelowControls + kUnderControls)
                            : 0.f;
                    // Each view the label must read in, for the hint's the scale the scene stands
                    // at in it, and whether it is the phone's, which the label grows for.
                    // A hint's view is shared by eyes a few centimetres apart, but what stands
                    // in the way of the label is seen from the eye the hint ends at: a table's
                    // leg hides a number from one and not from the next.
                    // Each is seen in its screen's frame; the opening's and the low views on the
                    // phone's.
                    std::vector<std::tuple<const View*, float, const ScreenFrame*, glm::vec3>> views;
                    const bool restHolds = framed && everyRest;
                    if (!restHolds)
                        for (const View* v : showing)
                            views.push_back({v, 0.f, &openingFrame, *v->from});
                    // The low views count for the room, not for how far the label grows.
                    for (const View& v : low) views.push_back({&v, -1.f, &openingFrame, *v.from});
                    const auto [from, to] = passEyes(pass);
                    for (int screen = 0; screen < screens; ++screen)
                        for (int eye = screen * eyesPerScreen + from;
                             eye < screen * eyesPerScreen + to; ++eye)
                            views.push_back({&hintView(at, eye, false), eyeCamera(eye).sceneScale,
                                             &hintFrames[screen], hintEye(at, eye)});
                    // `room` keeps the label inside its part in every view; `grows` is what the
                    // opening views let it grow to for the hint's, where a plain number matters
                    // more than one kept inside a sliver of ground seen edge on.
                    float room = std::numeric_limits<float>::max(), least = 0.f, shown = 0.f;
                    float grows = room;
                    for (const auto& [v, sceneScale, frame, eyeAt] : views) {
                        const bool hint = sceneScale > 0.f, lowTilt = sceneScale < 0.f;
                        const bool phone = hint && frame == &hintFrames[0];
                        const glm::vec3 q = v->ToPicture(at);
                        const glm::vec2 seen = frame->Pixels(glm::vec2(q));
                        // A low view that does not show the number (off the screen, under the
                        // strip or behind the cake) does not hold it.
                        if (lowTilt && (q.z <= 0.f || !InOpeningFrame(eyeAt, at, seen, inFront)))
                            continue;
                        if (q.z <= 0.f ||
                            !(hint ? InHintFrame(eyeAt, at, seen, inFront, *frame)
                                   : InOpeningFrame(eyeAt, at, seen, inFront)) ||
                            !v->ShowsAt(glm::vec2(q))) {
                            room = 0.f;
                            break;
                        }
                        // Nor may the digits run off the screen's sides or under the strip, nor up
                        // into the controls' row or under the hint button at the opening.
                        const glm::vec2 halfOnScreen = half / q.z * frame->PerTangent();
                        const float onScreen = frame->RoomOnScreen(seen, halfOnScreen);
                        const float inPart = v->Room(glm::vec2(q), half / q.z, room, lowTilt);
                        room = std::min({room, inPart, onScreen});
                        if (!hint && !lowTilt) {
                            const float controls = std::min(
                                underControls(q, *v->from), RoomAmongTheControls(seen, halfOnScreen));
                            room = std::min(room, controls);
                            grows = std::min(grows,
                                             kNumberFill * std::min({inPart, onScreen, controls}));
                        }
                        least = std::max(least, frame->SizeFor(kReadableHeight, q.z, half.y));
                        // The label stands as far off as the eye the hint ends at sees it,
                        // not the one of the shared view's.
                        if (phone)
                            shown = std::max(
                                shown, frame->SizeFor(kHintLabelPixels,
                                                      glm::dot(at - eyeAt, v->forward), half.y));
                        if (!oneHint && !growsFirst && room <= best) break;
                    }
                    // Each resting view on its own screen: in its frame, in sight, inside the
                    // part and under the controls' row.
                    for (std::size_t k = 0; restHolds && k < restShowing.size() && room > 0.f &&
                                            (oneHint || growsFirst || room > best);
                         ++k) {
                        const RestView& r = *restShowing[k];
                        const glm::vec3 q = r.view.ToPicture(at);
                        const glm::vec2 seen = r.Pixels(glm::vec2(q));
                        if (q.z <= 0.f || !r.InFrame(at, seen, inFront) ||
                            !r.view.ShowsAt(glm::vec2(q))) {
                            room = 0.f;
                            break;
                        }
                        const glm::vec2 halfOnScreen = half / q.z * r.PerTangent();
                        const float onScreen = r.RoomOnScreen(seen, halfOnScreen);
                        const float under = RoomAmongTheControls(
                            seen, halfOnScreen, r.screen->controlsRow + kControlsSpare,
                            r.hintButton);
                        const float inPart = r.view.Room(glm::vec2(q), half / q.z, room);
                        room = std::min({room, inPart, onScreen, under});
                        grows = std::min(grows, kNumberFill * std::min({inPart, onScreen, under}));
                        least = std::max(least, r.SizeFor(kReadableHeight, q.z, half.y));
                    }
                    if (room <= 0.f || (pass < 8 && room * kNumberFill < least)) continue;
                    // A part the opening does not show grows only as far as its hint's view has
                    // room.
                    if (!main) grows = room * kNumberFill;
                    // Among the highest, the most room.
                    const float score =
                        oneHint ? rank + kRoomWeight * room
                        : growsFirst && shown > 0.f
                            ? kGrowthWeight *
                                      std::min(1.f, std::min(grows, kMaxSceneScale) / shown) +
                                  room
                            : room;
                    if (score <= best) continue;
                    best = score, bestAt = at, bestMost = room * kNumberFill;
                    const float nearest =
                        (showing.empty() ? std::get<0>(views.front()) : showing.front())
                            ->ToPicture(at)
                            .z;
                    // Read in only some of the hint's views, the label grows for them only on the
                    // part a hint flies to first, the first of the scene's parts: kept from the
                    // room the others leave it, a grown pattern's number comes up against its
                    // lines on a wider screen. The ground's number over the cake's top, moved
                    // for the other screens' hints, stands up against a tablet's top buttons
                    // there, and keeps its size.
                    bestKept = std::min(
                        std::clamp(openingFrame.SizeFor(kSceneLabelPixels, nearest, half.y), least,
                                   kMaxSceneScale),
                        room * kNumberFill);
                    bestScale = std::max(
                        bestKept, pass < 2 ? std::min({shown, grows, kMaxSceneScale})
                                  : pass < 6 && hintedFirst && !(oneHint && ground && screens > 1)
                                      ? std::min({hintSize(at), grows, kMaxSceneScale})
                                      : 0.f);
                }
            if (best > 0.f) {
                return Chosen{bestAt, bestScale, bestKept, pass, bestMost};
            }
        }
        return std::nullopt;
    };
    // Whether the hint's views on every other screen show a label chosen for the phone's.
    const auto onEveryScreen = [&](const Chosen& c) {
        const auto [from, to] = passEyes(c.pass);
        for (int screen = 1; screen < kHintScreenCount; ++screen)
            for (int eye = screen * eyesPerScreen + from; eye < screen * eyesPerScreen + to;
                 ++eye) {
                const View& v = hintView(c.at, eye, false);
                const glm::vec3 q = v.ToPicture(c.at);
                if (q.z <= 0.f ||
                    !InHintFrame(hintEye(c.at, eye), c.at, hintFrames[screen].Pixels(glm::vec2(q)), inFront,
                                 hintFrames[screen]) ||
                    !v.ShowsAt(glm::vec2(q)))
                    return false;
            }
        return true;
    };
    // The place the phone's hints show stands where the other screens' show it too. The ground
    // outdoors lies low behind the table: where one of them hides its number there (a tablet's
    // hint, panning less far aside, sees the table in front of a number beside it), the label
    // goes where every screen's hints show it, if anywhere does; no higher at the opening than
    // the phone's place, where a wider screen's top buttons would stand over it.
    const std::vector<View> low = LowTiltViews(item, world, ownNode, openingFrame);
    const auto chooseEverywhere = [&] {
        std::optional<Chosen> chosen =
            ChosenForTheLowTilt([&](const std::vector<View>& lows) { return choose(1, 0.f, lows); },
                                [&](glm::vec3 at) { return main ? main->ToPicture(at).z : 1.f; },
                                low);
        if (chosen && ground && !onEveryScreen(*chosen)) {
            const float highest =
                main ? openingFrame.Pixels(glm::vec2(main->ToPicture(chosen->at))).y : 0.f;
            if (const auto everywhere = choose(kHintScreenCount, highest, {});
                everywhere && everywhere->pass < 6)
                // Moved for the other screens, it keeps the size it had where its room allows.
                chosen =
                    Chosen{everywhere->at,
                           std::max(everywhere->scale, std::min(chosen->kept, everywhere->most)),
                           everywhere->kept, everywhere->pass, everywhere->most};
        }
        return chosen;
    };
    std::optional<Chosen> chosen = chooseEverywhere();
    if (!chosen && framed) {
        everyRest = false;
        chosen = chooseEverywhere();
    }
    float largest = foreseen;
    for (int round = 1; chosen && round < kForeseeRounds &&
                        std::abs(chosen->scale - foreseen) > kForeseeSlack * chosen->scale;
         ++round) {
        foreseen = chosen->scale;
        inFront.SetEm(OutlineNumber::kEmSize * foreseen);
        largest = std::max(largest, foreseen);
        chosen = chooseEverywhere();
    }
    // A size that moves the hint's views so that they ask for another does not settle: the
    // views are foreseen for the largest it took, and the label grows no larger than that, which
    // the game's camera keeps whole in the room as it foresaw.
    if (chosen && std::abs(chosen->scale - foreseen) > kForeseeSlack * chosen->scale) {
        foreseen = std::max(largest, chosen->scale);
        inFront.SetEm(OutlineNumber::kEmSize * foreseen);
        chosen = chooseEverywhere();
        if (chosen) chosen->scale = std::min(chosen->scale, foreseen);
    }
    // A hint on the table flies by the table's own rule, which these views do not foresee: only
    // the scene's numbers are held to the most. The most takes back what the number grew for the
    // hint's views, never the size the opening reads it at: beside the plate, where the hint's eye
    // comes closest, it would leave a speck at rest on every level in front of the scene, and the
    // hint's camera keeps a number that large whole in its room, as the views above foresee.
    if (chosen)
        return std::make_pair(chosen->at,
                              item.kind == ItemKind::Background
                                  ? std::max(chosen->kept,
                                             std::min(chosen->scale, hintMost(chosen->at)))
                                  : chosen->scale);
    return std::nullopt;
}

}  // namespace

void FitLabels(ItemBuild& item, float standsAt) {
    ItemModel& m = item.model;
    const std::vector<glm::mat4> world = WorldMatrices(m);
    // The scene's labels, by holder: where each goes, its size and its pivot. They are fitted
    // twice, the second time each kept apart from where all the others went, so that the first
    // fitted does not take the one place that would suit both.
    std::map<int, std::pair<std::pair<glm::vec3, float>, int>> scene;
    Sights sights;
    // A hint on the scene flies to its first part the player has not colored: the first of its
    // parts.
    int firstPiece = -1;
    for (int round = 0; round < (item.kind == ItemKind::Background ? 2 : 1); ++round)
        for (std::size_t n = 0; n < m.nodes().size(); ++n) {
            const auto& extras = m.nodes()[n].extras;
            if (!extras.contains("numberPivot") || !extras["numberPivot"].is_string()) continue;
            const int holder = static_cast<int>(n);
            const int pivot = Resolve(m, holder, extras["numberPivot"].get<std::string>());
            if (pivot < 0) continue;
            // A table is seen as the scene is, round the plate and the cake, most of its front
            // below the palette strip.
            if (item.kind != ItemKind::Background && item.kind != ItemKind::Table) {
                Fit(item, holder, pivot, world, standsAt);
                continue;
            }
            std::vector<glm::vec3> others;
            for (const auto& [h, fitted] : scene)
                if (h != holder) others.push_back(fitted.first.first);
            const bool hintedFirst = firstPiece < 0 || firstPiece == holder;
            if (firstPiece < 0) firstPiece = holder;
            if (const auto fitted =
                    FitScenePart(item, holder, pivot, world, others, hintedFirst, sights))
                scene[holder] = {*fitted, pivot};
        }
    for (const auto& [holder, fitted] : scene) {
        const int pivot = fitted.second;
        Place(m, pivot, world, fitted.first.first, fitted.first.second);
        m.node(pivot).extras["growsFrom"] = kSceneGrowsFrom;
        m.node(pivot).extras["atMost"] =
            std::round(fitted.first.second * kSceneGrowsAtMost * 1000.f) / 1000.f;
    }
}

}  // namespace content
