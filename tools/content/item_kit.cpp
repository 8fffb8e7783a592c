#include "content/item_kit.h"

#include <algorithm>
#include <stdexcept>

namespace content {

ItemBuild StartItem(ItemKind kind, const std::string& name, float height) {
    ItemBuild item{kind, ItemModel(name)};
    ItemModel& m = item.model;
    const int root = m.AddNode(name, -1);
    item.body = root;
    switch (kind) {
        case ItemKind::Decor: {
            item.body = m.AddNode("Pivot", root);
            m.AddNode("End", root, {0, height + 0.01f, 0});
            m.AddComponent(root, "CakeDecor", {{"pivot", "Pivot"}, {"heightEnd", "End"}});
            break;
        }
        case ItemKind::Garniture:
            item.body = m.AddNode("Pivot", root);
            m.AddComponent(root, "CakeGarniture", {{"pivot", "Pivot"}});
            break;
        case ItemKind::Ribbon: {
            const int scale = m.AddNode("Scale", root);
            item.body = m.AddNode("Rotate", scale);
            m.AddComponent(root, "CakeRibbon", {{"scaleNode", "Scale"}, {"rotateNode", "Rotate"}});
            break;
        }
        case ItemKind::Base:
            break;
        default:
            m.AddComponent(root, RulesFor(kind).component);
            break;
    }
    return item;
}

namespace {

glm::vec3 WorldOf(const ItemModel& m, int node) {
    glm::vec3 p(0.f);
    for (int n = node; n >= 0; n = m.nodes()[n].parent) p += m.nodes()[n].position;
    return p;
}

}  // namespace

int AddPiece(ItemBuild& item, const std::string& name, int material, MeshPart mesh, glm::vec3 numberAt) {
    ItemModel& m = item.model;
    const int node = m.AddNode(name, item.body);
    m.AddMesh(node, material, std::move(mesh));
    m.SetTag(node, RulesFor(item.kind).pieceTags.front());
    m.SetMeshCollider(node);
    const std::string number = name + "Number";
    m.AddNode(number, node, numberAt - WorldOf(m, node));
    m.AddComponent(node, "CakePiece", {{"numberPivot", number}});
    ++item.pieces;
    return node;
}

int AddWhole(ItemBuild& item, const std::string& name, int material, MeshPart mesh, glm::vec3 numberAt,
             const std::string& tag) {
    ItemModel& m = item.model;
    // The tier puts CakeBase on a base, so a base has nowhere to keep a whole number pivot: bases are made of pieces.
    if (item.kind == ItemKind::Base) throw std::logic_error(m.name() + ": a base is made of pieces");
    // A garnish keeps its collider on the pivot itself.
    const int node = item.kind == ItemKind::Garniture ? item.body : m.AddNode(name, item.body);
    m.AddMesh(node, material, std::move(mesh));
    m.SetTag(node, tag.empty() ? RulesFor(item.kind).wholeTags.front() : tag);
    m.SetMeshCollider(node);
    // A garnish's label sits on its snap, the pivot's last child (FinishItem keeps it last).
    const bool garnish = item.kind == ItemKind::Garniture;
    const std::string number = garnish ? "Snap" : "Number";
    m.AddNode(number, node, numberAt - WorldOf(m, node));
    auto& component = m.node(0).extras["components"][0];
    component["numberPivot"] = number;
    if (garnish) component["snap"] = number;
    return node;
}

void FinishItem(ItemBuild& item) {
    if (item.kind != ItemKind::Garniture) return;
    auto& children = item.model.node(item.body).children;
    const auto snap = std::find_if(children.begin(), children.end(),
                                   [&](int c) { return item.model.nodes()[c].name == "Snap"; });
    if (snap != children.end()) std::rotate(snap, snap + 1, children.end());
}

void AddTrim(ItemBuild& item, int node, int material, MeshPart mesh) { item.model.AddMesh(node, material, std::move(mesh)); }

}  // namespace content
