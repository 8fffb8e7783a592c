/*
 * Checks one item model against the tag, collider, component and node-layout rules of its kind and
 * returns the breaches as readable messages. The kind picks a row from a static rule table, and
 * the model then goes through general checks on names, pieces, tags, components and references,
 * followed by checks on its measured bounds and its kind's node layout. Most checks add a message
 * and carry on, so one run can report several faults. Two findings end the run early: a root count
 * other than one, and a model without mesh vertices. Nothing is kept between calls except the
 * constant table.
 */
#include "cake/item_model_contract.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/assets/model_data.h"

namespace {

constexpr float kTolerance = 0.004f;  // metres: what an eye on a phone can tell apart

// Null means untagged, which differs from an empty tag: the tag check skips the first and reports
// the second as foreign to the kind. The pointer refers to the string text() hands out, so use it
// only while the model is alive.
const std::string* TagOf(const engine::ModelNode& node) {
    if (!node.extras.isObject() || !node.extras.Has("tag")) return nullptr;
    return &node.extras["tag"].text();
}

// Tests only that the key is present; the collider's type and measurements are not looked at.
bool HasCollider(const engine::ModelNode& node) {
    return node.extras.isObject() && node.extras.Has("collider");
}

// Compares the text of each entry exactly, so the match is case-sensitive. A node without extras
// or without a component list simply has no component.
bool Component(const engine::ModelNode& node, std::string_view type) {
    if (!node.extras.isObject() || !node.extras.Has("components")) return false;
    for (const auto& c : node.extras["components"].items())
        if (c.text() == type) return true;
    return false;
}

// The components a template may carry: the ones the live cake knows how to add from a model.
constexpr std::string_view kTemplateComponents[] = {
    "CakePiece",      "CakeTopping",  "CakeRibbon",         "CakeDecor",
    "CakeBackground", "ExtraOutline", "OutlineNumberScaler"};
// Fields that name another node by its path below the node that holds them.
constexpr std::string_view kReferenceFields[] = {
    "numberPivot", "snap", "scaleNode", "rotateNode", "pivot", "heightEnd", "center"};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// World-space bounds of everything below `root`, from the meshes' own bounds.
void Bounds(const engine::ModelData& m, int index, const glm::mat4& parent, glm::vec3& lo,
            glm::vec3& hi, bool& any) {
    // The recursion goes by node index and carries the parent's world matrix down, so the starting
    // call passes the identity matrix.
    const auto& n = m.nodes[index];
    // Scale applies first, then rotation, then translation. With scale 2 and translation 3 along
    // x, a point at x = 1 lands at 5; the reverse order would give 8.
    const glm::mat4 local = glm::translate(glm::mat4(1.f), n.position) *
                            glm::mat4_cast(n.rotation) * glm::scale(glm::mat4(1.f), n.scale);
    const glm::mat4 world = parent * local;
    if (n.mesh >= 0) {
        const auto& mesh = m.meshes[n.mesh];
        // Transforms each vertex instead of the corners of a box, so a turned mesh still gives
        // tight extents.
        for (const auto& p : mesh.positions) {
            const glm::vec3 w = glm::vec3(world * glm::vec4(p, 1.f));
            // The first vertex replaces the starting zeros. Otherwise the origin would count as
            // part of the model, and a base floating at y = 0.2 would seem to have its foot at 0.
            lo = any ? glm::min(lo, w) : w;
            hi = any ? glm::max(hi, w) : w;
            any = true;
        }
    }
    for (int c : n.children) Bounds(m, c, world, lo, hi, any);
}

// A quaternion and its negative are the same rotation, hence the absolute value of w. As w is the
// cosine of half the angle, a turn of up to about half a degree still passes.
bool IsIdentity(const engine::ModelNode& n, bool position = true) {
    return (!position || glm::length(n.position) < 1e-5f) &&
           std::abs(std::abs(n.rotation.w) - 1.f) < 1e-5f &&
           glm::length(n.scale - glm::vec3(1.f)) < 1e-5f;
}

}  // namespace

// The rows are indexed by the enum's value, so they must stay in the order of ItemKind, and a new
// kind needs its row at the same place. The table is built on the first call and lives until the
// program ends, so callers may keep the reference.
const ItemKindRules& RulesFor(ItemKind kind) {
    static const ItemKindRules rules[] = {
        {"Bases", "CakeBase", false, {"CakeTouch"}, {"CakePiece"}, 32},
        {"Toppings", "CakeTopping", true, {"Topping"}, {"ToppingPart"}, 40},
        {"Ribbons", "CakeRibbon", true, {"RibbonStrip", "RibbonBow"}, {"RibbonPart"}, 16},
        {"Decors", "CakeDecor", true, {"CakeDecor"}, {"DecorPart"}, 8},
        {"Garnitures", "CakeGarniture", false, {"Garniture"}, {"GarniturePart"}, 8},
        {"Plates", "CakePlate", false, {"Plate", "PlateLeg"}, {"Plate", "PlateLeg"}, 8},
        {"Tables", "CakeTable", false, {"Table"}, {"Table"}, 8},
        {"Backgrounds", "CakeBackground", true, {"Background"}, {"Background"}, 8},
    };
    return rules[static_cast<int>(kind)];
}

std::vector<std::string> CheckItemModel(ItemKind kind, const engine::ModelData& model,
                                        std::string_view name, float shapeHeight) {
    std::vector<std::string> errors;
    // Prefixes the item name, so messages from several models can be mixed, as in "Heart: has no
    // mesh".
    auto fail = [&](std::string text) { errors.push_back(fmt::format("{}: {}", name, text)); };
    const ItemKindRules& rules = RulesFor(kind);

    // The code below starts from roots[0] and takes it for the whole item, so nothing further can
    // be checked without exactly one root.
    if (model.roots.size() != 1) {
        fail(fmt::format("needs one root node, has {}", model.roots.size()));
        return errors;
    }
    const int root = model.roots[0];
    const auto& rootNode = model.nodes[root];
    if (rootNode.name != name)
        fail(fmt::format("root is named '{}', not the item's name", rootNode.name));
    // The bounds below are compared with heights in the item's own space; a moved or scaled root
    // would shift those numbers.
    if (!IsIdentity(rootNode)) fail("root must stand at the origin, unturned and unscaled");

    // Unique names keep the path lookup below unambiguous. A name used three times gives two
    // messages, one for each repeat.
    std::set<std::string> names;
    for (const auto& n : model.nodes)
        if (!names.insert(n.name).second) fail(fmt::format("node name '{}' is used twice", n.name));

    // Pieces: nodes with a CakePiece component; never one inside another.
    std::vector<int> pieces;
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        if (Component(model.nodes[i], "CakePiece")) pieces.push_back(static_cast<int>(i));
    // Climbs from each piece to the root, whose parent is negative. A piece inside two others is
    // reported once for each of them.
    for (int p : pieces)
        for (int up = model.nodes[p].parent; up >= 0; up = model.nodes[up].parent)
            if (Component(model.nodes[up], "CakePiece"))
                fail(fmt::format("piece '{}' is nested in piece '{}'", model.nodes[p].name,
                                 model.nodes[up].name));
    // The limit itself is allowed: a decoration with 8 pieces passes and one with 9 fails.
    if (static_cast<int>(pieces.size()) > rules.maxPieces)
        fail(fmt::format("has {} pieces, at most {}", pieces.size(), rules.maxPieces));

    const bool environment =
        kind == ItemKind::Plate || kind == ItemKind::Table || kind == ItemKind::Background;
    bool wholeTagged = false;
    for (const auto& n : model.nodes) {
        const std::string* tag = TagOf(n);
        if (!tag) continue;
        // A tag may be in both lists. "Plate" is both for plates, so it is accepted on a
        // single-part plate as well as on a piece.
        const bool whole = Contains(rules.wholeTags, *tag);
        const bool piece = Contains(rules.pieceTags, *tag);
        // "Cake" and "Number" are accepted for any kind, and being in neither list they need no
        // collider.
        if (!whole && !piece && *tag != "Cake" && *tag != "Number")
            fail(fmt::format("node '{}' has tag '{}', not one of its kind", n.name, *tag));
        // Set even if the same node fails a check below, so a missing collider is not also
        // reported as a missing tag.
        if (whole) wholeTagged = true;
        if (!pieces.empty() && whole && !piece && !environment)
            fail(fmt::format("node '{}' carries the whole tag '{}' in an item made of pieces",
                             n.name, *tag));
        if ((whole || piece) && !HasCollider(n))
            fail(fmt::format("tagged node '{}' has no collider", n.name));
    }
    // The loop above skips untagged nodes, so this is where a piece without a tag is caught.
    // "Cake" or "Number" does not count as a piece tag either.
    for (int p : pieces) {
        const auto& n = model.nodes[p];
        const std::string* tag = TagOf(n);
        if (!tag || !Contains(rules.pieceTags, *tag))
            fail(
                fmt::format("piece '{}' needs a piece tag and a collider on its own node", n.name));
        if (!HasCollider(n)) fail(fmt::format("piece '{}' has no collider", n.name));
    }
    // Looks only for the tag; a tagged node lacking its collider has already been reported above.
    if (pieces.empty() && !wholeTagged)
        fail("a whole item needs a node with its kind's tag and a collider");

    // Components the live cake would not know, and references that lead nowhere.
    auto below = [&](int from, const std::string& path) {
        // Walks the path one name at a time through direct children. From a node, "a/b" first
        // finds child "a", then start moves to 2 and "b" is sought below it. A name that is not
        // found turns the position to -1, which ends the loop and is returned.
        int at = from;
        std::size_t start = 0;
        while (at >= 0 && start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            int next = -1;
            for (int c : model.nodes[at].children)
                if (model.nodes[c].name == part) next = c;
            at = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    };
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const auto& n = model.nodes[i];
        if (!n.extras.isObject()) continue;
        // Checked on each node with extras, not just on the root.
        for (const auto& c : n.extras["components"].items())
            if (std::find(std::begin(kTemplateComponents), std::end(kTemplateComponents),
                          c.text()) == std::end(kTemplateComponents))
                fail(fmt::format("node '{}' carries {}, which a template cannot carry", n.name,
                                 c.text()));
        for (std::string_view field : kReferenceFields) {
            if (!n.extras.Has(field)) continue;
            const std::string path = n.extras[field].text();
            // The path starts at the node holding the field, so a reference can reach neither that
            // node itself nor its siblings.
            const int target = below(static_cast<int>(i), path);
            if (target < 0) {
                fail(fmt::format("{} of '{}' names '{}', which is not below it", field, n.name,
                                 path));
                continue;
            }
            // The other fields need only lead to an existing node; the number pivot has further
            // conditions.
            if (field != "numberPivot") continue;
            // The label overwrites the pivot's scale, and other colliders would hide it.
            const auto& pivot = model.nodes[target];
            if (pivot.mesh >= 0 || glm::length(pivot.scale - glm::vec3(1.f)) > 1e-5f)
                fail(fmt::format("number pivot '{}' must be an empty node of scale 1", pivot.name));
            if (pivot.parent < 0 || !HasCollider(model.nodes[pivot.parent]))
                fail(fmt::format("number pivot '{}' must be a direct child of a collider's node",
                                 pivot.name));
        }
    }

    if (kind == ItemKind::Base && Component(rootNode, "CakeBase"))
        fail("a base must not carry CakeBase; the tier adds it");
    // Applies to toppings, ribbons, decorations and backgrounds, the kinds whose row sets
    // templateCarries.
    if (rules.templateCarries && !Component(rootNode, rules.component))
        fail(fmt::format("root must carry {}", rules.component));

    glm::vec3 lo(0.f), hi(0.f);
    bool any = false;
    Bounds(model, root, glm::mat4(1.f), lo, hi, any);
    // Without a vertex the bounds mean nothing, so the layout checks of the kind are skipped too.
    if (!any) {
        fail("has no mesh");
        return errors;
    }
    switch (kind) {
        case ItemKind::Base:
            // Both directions count: a foot at 0.003 or -0.003 passes, one at 0.005 fails.
            if (std::abs(lo.y) > kTolerance)
                fail(fmt::format("base must stand on y = 0, its foot is at {:.3f}", lo.y));
            if (shapeHeight > 0.f && std::abs(hi.y - shapeHeight) > kTolerance)
                fail(fmt::format("base is {:.3f} tall, its shape {:.3f}", hi.y, shapeHeight));
            break;
        case ItemKind::Topping:
            // Only the highest point is tested, so a topping may hang down the sides of the tier.
            // On a tier of 0.5 a top at 0.497 passes and one at 0.49 fails.
            if (shapeHeight > 0.f && hi.y < shapeHeight - kTolerance)
                fail("topping must sit on top of its tier");
            break;
        case ItemKind::Ribbon: {
            // Nodes are found by position, not name: the scale node is the root's first child and
            // the rotate node that node's first child. Reordering children changes which nodes are
            // meant.
            const int scaleNode = rootNode.children.empty() ? -1 : rootNode.children[0];
            const int rotateNode = scaleNode < 0 || model.nodes[scaleNode].children.empty()
                                       ? -1
                                       : model.nodes[scaleNode].children[0];
            if (rotateNode < 0) fail("ribbon needs root > scale node > rotate node");
            break;
        }
        case ItemKind::Decor: {
            if (rootNode.children.empty() || !IsIdentity(model.nodes[rootNode.children[0]]))
                fail("decoration needs a pivot as first child, at identity");
            if (lo.y < -kTolerance)
                fail(fmt::format("decoration sinks {:.3f} below its foot", -lo.y));
            break;
        }
        case ItemKind::Garniture: {
            if (rootNode.children.empty()) {
                fail("garnish needs a pivot as first child");
                break;
            }
            const auto& pivot = model.nodes[rootNode.children[0]];
            // Height is left out of the test, so the pivot may sit at any y on the axis.
            if (glm::length(glm::vec2(pivot.position.x, pivot.position.z)) > 1e-5f)
                fail("garnish pivot must stand on the tier's axis");
            if (pivot.children.empty()) {
                fail("garnish pivot needs the snap as its last child");
                break;
            }
            // The snap is the pivot's last child, so a node added after it would be taken for the
            // snap.
            const auto& snap = model.nodes[pivot.children.back()];
            if (glm::length(glm::vec2(snap.position.x, snap.position.z)) < 1e-4f)
                fail("garnish snap must stand off the axis");
            break;
        }
        case ItemKind::Plate:
        case ItemKind::Table:
            if (std::abs(hi.y) > kTolerance && kind == ItemKind::Plate)
                fail(fmt::format("plate's top must be at y = 0, it is at {:.3f}", hi.y));
            break;
        case ItemKind::Background:
            break;
    }
    return errors;
}
