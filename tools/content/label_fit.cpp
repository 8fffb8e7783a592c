#include "content/label_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "cake/live/outline_number.h"
#include "engine/core/math.h"

namespace content {
namespace {

// The eye's height above the part, in degrees, and the coloring camera's opening pitch, where
// the labels first show.
constexpr float kViewPitch = 30.f, kOpeningPitch = 55.f;
// Cells across the part's longer side on the picture the fit is made on.
constexpr int kCells = 80;
constexpr int kPad = 2;
// The share of the free box the digits take, leaving room for the halo and the ink line.
constexpr float kFill = 0.75f;
constexpr float kMaxScale = 1.f;
// How much thinner than it is wide a decoration is when it counts as flat.
constexpr float kFlat = 0.4f;
// A tier's label lies in the tier, so it rises toward the rim as the eye looks down: it stays a
// little smaller, clear of what stands on the rim.
constexpr float kMaxBaseScale = 0.75f;
// How deep under a ribbon's face and under a tier's side their labels lie, in metres: deeper, a
// label seen from the opening view's height would rise toward the drips and the rim.
constexpr float kRibbonInset = 0.001f, kBaseInset = 0.002f;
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
    glm::vec2 origin{0.f};
    std::vector<float> nearest, front, back;
    std::vector<char> own;

    int Index(int x, int y) const { return y * nx + x; }
    glm::vec2 Center(int x, int y) const { return origin + (glm::vec2(x, y) + 0.5f) * cell; }
};

struct Triangle {
    glm::vec3 a, b, c;  // picture x, y and depth
    bool own;
};

void Rasterise(Picture& p, const Triangle& t) {
    const glm::vec2 lo = glm::min(glm::min(glm::vec2(t.a), glm::vec2(t.b)), glm::vec2(t.c));
    const glm::vec2 hi = glm::max(glm::max(glm::vec2(t.a), glm::vec2(t.b)), glm::vec2(t.c));
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - p.origin.x) / p.cell)));
    const int y0 = std::max(0, static_cast<int>(std::floor((lo.y - p.origin.y) / p.cell)));
    const int x1 = std::min(p.nx - 1, static_cast<int>(std::floor((hi.x - p.origin.x) / p.cell)));
    const int y1 = std::min(p.ny - 1, static_cast<int>(std::floor((hi.y - p.origin.y) / p.cell)));
    const glm::vec2 a(t.a), b(t.b), c(t.c);
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-14f) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 q = p.Center(x, y);
            const float wa = ((b.x - q.x) * (c.y - q.y) - (b.y - q.y) * (c.x - q.x)) / area;
            const float wb = ((c.x - q.x) * (a.y - q.y) - (c.y - q.y) * (a.x - q.x)) / area;
            const float wc = 1.f - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float depth = wa * t.a.z + wb * t.b.z + wc * t.c.z;
            const int i = p.Index(x, y);
            if (depth < p.nearest[i]) {
                p.nearest[i] = depth;
                p.own[i] = t.own;
            }
            if (t.own) {
                p.front[i] = std::min(p.front[i], depth);
                p.back[i] = std::max(p.back[i], depth);
            }
        }
}

// A view of the part: the eye's directions, and the picture it sees.
struct View {
    glm::vec3 right, up, forward;
    Picture picture;
    std::vector<glm::vec2> edge;  // the cells just outside what the part shows

    glm::vec3 ToPicture(glm::vec3 w) const {
        return {glm::dot(w, right), glm::dot(w, up), glm::dot(w, forward)};
    }
    bool Shows(int x, int y) const {
        return x >= 0 && y >= 0 && x < picture.nx && y < picture.ny &&
               picture.own[picture.Index(x, y)];
    }
    // The largest box of the number's shape (half size `half` at scale 1) round `c` that nothing
    // but the part stands in, as a scale; at most `enough`, past which the search stops.
    float Room(glm::vec2 c, glm::vec2 half, float enough) const {
        float s = enough;
        for (const glm::vec2& q : edge) {
            const glm::vec2 d = glm::max(glm::abs(q - c) - 0.5f * picture.cell, glm::vec2(0.f));
            s = std::min(s, std::max(d.x / half.x, d.y / half.y));
        }
        return s;
    }
};

// The item seen from `side` (horizontal, out of the part), `pitch` degrees from above.
View Look(const ItemBuild& item, const std::vector<glm::mat4>& world,
          const std::function<bool(int)>& ownNode, glm::vec3 side, float pitchDegrees) {
    const ItemModel& m = item.model;
    View v;
    const float pitch = glm::radians(pitchDegrees);
    v.forward = -glm::normalize(side * std::cos(pitch) + glm::vec3(0, 1, 0) * std::sin(pitch));
    v.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.forward));
    v.up = glm::cross(v.forward, v.right);
    std::vector<Triangle> triangles;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (std::size_t n = 0; n < m.nodes().size(); ++n) {
        const bool own = ownNode(static_cast<int>(n));
        for (const auto& [slot, mesh] : m.nodes()[n].submeshes)
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                Triangle tri{};
                glm::vec3* corners[] = {&tri.a, &tri.b, &tri.c};
                for (int k = 0; k < 3; ++k) {
                    const glm::vec3 p = mesh.positions[mesh.indices[t + k]];
                    *corners[k] = v.ToPicture(glm::vec3(world[n] * glm::vec4(p, 1.f)));
                    if (own) {
                        lo = glm::min(lo, glm::vec2(*corners[k]));
                        hi = glm::max(hi, glm::vec2(*corners[k]));
                    }
                }
                tri.own = own;
                triangles.push_back(tri);
            }
    }
    for (const MeshPart& mesh : item.against)
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            triangles.push_back({v.ToPicture(mesh.positions[mesh.indices[t]]),
                                 v.ToPicture(mesh.positions[mesh.indices[t + 1]]),
                                 v.ToPicture(mesh.positions[mesh.indices[t + 2]]), false});
    Picture& p = v.picture;
    p.cell = std::max(hi.x - lo.x, hi.y - lo.y) / kCells;
    if (!(p.cell > 0.f)) return v;
    p.origin = lo - glm::vec2(kPad * p.cell);
    p.nx = static_cast<int>(std::ceil((hi.x - lo.x) / p.cell)) + 2 * kPad;
    p.ny = static_cast<int>(std::ceil((hi.y - lo.y) / p.cell)) + 2 * kPad;
    const std::size_t cells = static_cast<std::size_t>(p.nx) * p.ny;
    p.nearest.assign(cells, std::numeric_limits<float>::max());
    p.front.assign(cells, std::numeric_limits<float>::max());
    p.back.assign(cells, -std::numeric_limits<float>::max());
    p.own.assign(cells, 0);
    for (const Triangle& t : triangles) Rasterise(p, t);
    for (int y = 0; y < p.ny; ++y)
        for (int x = 0; x < p.nx; ++x)
            if (!v.Shows(x, y) &&
                (v.Shows(x - 1, y) || v.Shows(x + 1, y) || v.Shows(x, y - 1) || v.Shows(x, y + 1)))
                v.edge.push_back(p.Center(x, y));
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

void Fit(ItemBuild& item, int holder, int pivot, const std::vector<glm::mat4>& world,
         float standsAt) {
    ItemModel& m = item.model;
    const bool whole = !IsPiece(m.nodes()[holder]);
    const bool glaze = whole && item.kind == ItemKind::Topping;
    const bool ribbon = item.kind == ItemKind::Ribbon;
    const std::function<bool(int)> ownNode = [&](int n) { return whole || Below(m, n, holder); };
    const glm::vec3 numberAt = glm::vec3(world[pivot][3]);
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
            // A flat piece, a sugar star or heart, seen edge-on is a line that no number fits
            // on at any size: its label reads from its faces, front and back.
            const std::vector<float> yaws =
                Flat(lo, hi, side) ? std::vector<float>{-30.f, 0.f, 30.f, 150.f, 180.f, 210.f}
                                   : std::vector<float>{0.f, 90.f, 180.f, 270.f};
            for (float yaw : yaws)
                for (float pitch : {15.f, 50.f}) turns.push_back({yaw, pitch});
            break;
        }
        case ItemKind::Plate:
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
    const View main = Look(item, world, ownNode, side, glaze ? kOpeningPitch : kViewPitch);
    if (main.picture.nx == 0) return;
    std::vector<View> views;
    for (const auto& [yaw, pitch] : turns)
        views.push_back(Look(item, world, ownNode, Turned(side, yaw), pitch));
    views.push_back(main);
    const bool oneDigit = item.kind == ItemKind::Decor || item.kind == ItemKind::Garniture;
    const glm::vec2 half =
        glm::vec2(oneDigit ? kHalfWidthOneDigit : kHalfWidthTwoDigits, kHalfHeight) *
        OutlineNumber::kEmSize;
    const Picture& p = main.picture;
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
    const float middle = (lo.y + hi.y) * 0.5f;
    float best = 0.f;
    glm::vec3 bestAt = numberAt;
    for (int pass = 0; pass < 2 && best <= 0.f; ++pass)
        for (int y = 0; y < p.ny; ++y)
            for (int x = 0; x < p.nx; ++x) {
                if (!main.Shows(x, y)) continue;
                const int i = p.Index(x, y);
                const glm::vec2 c = p.Center(x, y);
                // Uncapped, so that among boxes that all fit the widest wins: the part's middle.
                float score = main.Room(c, half, std::numeric_limits<float>::max());
                if (score <= best) continue;
                const float depth = p.front[i] + std::min(0.5f * (p.back[i] - p.front[i]), inset);
                const glm::vec3 at = main.right * c.x + main.up * c.y + main.forward * depth;
                if (pass == 0 && middleOnly && std::abs(at.y - middle) > p.cell) continue;
                for (const View& v : views) {
                    const glm::vec3 q = v.ToPicture(at);
                    const int vx =
                        static_cast<int>(std::floor((q.x - v.picture.origin.x) / v.picture.cell));
                    const int vy =
                        static_cast<int>(std::floor((q.y - v.picture.origin.y) / v.picture.cell));
                    score =
                        v.Shows(vx, vy) ? std::min(score, v.Room(glm::vec2(q), half, score)) : 0.f;
                    if (score <= best) break;
                }
                if (score > best) best = score, bestAt = at;
            }
    if (best <= 0.f) return;
    const float scale =
        std::min(item.kind == ItemKind::Base ? kMaxBaseScale : kMaxScale, best * kFill * standsAt);
    const int parent = m.nodes()[pivot].parent;
    const glm::mat4 toParent = glm::inverse(parent >= 0 ? world[parent] : glm::mat4(1.f));
    m.node(pivot).position = glm::vec3(toParent * glm::vec4(bestAt, 1.f));
    m.AddComponent(pivot, "OutlineNumberScaler");
    m.node(pivot).extras["scale"] = std::round(scale * 1000.f) / 1000.f;
}

}  // namespace

void FitLabels(ItemBuild& item, float standsAt) {
    ItemModel& m = item.model;
    const std::vector<glm::mat4> world = WorldMatrices(m);
    for (std::size_t n = 0; n < m.nodes().size(); ++n) {
        const auto& extras = m.nodes()[n].extras;
        if (!extras.contains("numberPivot") || !extras["numberPivot"].is_string()) continue;
        const int pivot = Resolve(m, static_cast<int>(n), extras["numberPivot"].get<std::string>());
        if (pivot >= 0) Fit(item, static_cast<int>(n), pivot, world, standsAt);
    }
}

}  // namespace content
