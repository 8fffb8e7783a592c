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
            // Carried by the template, so that the decoration's number pivot is wired to it.
            m.AddComponent(root, "CakeDecor");
            item.body = m.AddNode("Pivot", root);
            m.SetReference(root, "pivot", item.body);
            m.SetReference(root, "heightEnd", m.AddNode("End", root, {0, height + 0.01f, 0}));
            break;
        }
        case ItemKind::Garniture:
            item.body = m.AddNode("Pivot", root);
            m.SetReference(root, "pivot", item.body);
            break;
        case ItemKind::Ribbon: {
            const int scale = m.AddNode("Scale", root);
            item.body = m.AddNode("Rotate", scale);
            m.AddComponent(root, "CakeRibbon");
            m.SetReference(root, "scaleNode", scale);
            m.SetReference(root, "rotateNode", item.body);
            break;
        }
        default:
            // Bases, plates and tables get their part component from the live cake.
            if (RulesFor(kind).templateCarries) m.AddComponent(root, RulesFor(kind).component);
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

int AddPiece(ItemBuild& item, const std::string& name, int material, MeshPart mesh,
             glm::vec3 numberAt) {
    if (item.kind == ItemKind::Decor) {
        if (item.whole < 0)
            return item.whole = AddWhole(item, name, material, std::move(mesh), numberAt);
        AddTrim(item, item.whole, material, std::move(mesh));
        return item.whole;
    }
    ItemModel& m = item.model;
    const int node = m.AddNode(name, item.body);
    m.AddMesh(node, material, std::move(mesh));
    m.SetTag(node, RulesFor(item.kind).pieceTags.front());
    m.SetMeshCollider(node);
    m.AddComponent(node, "CakePiece");
    m.SetReference(node, "numberPivot",
                   m.AddNode(name + "Number", node, numberAt - WorldOf(m, node)));
    ++item.pieces;
    return node;
}

int AddWhole(ItemBuild& item, const std::string& name, int material, MeshPart mesh,
             glm::vec3 numberAt, const std::string& tag) {
    ItemModel& m = item.model;
    // The tier puts CakeBase on a base, so a base has nowhere to keep a whole number pivot: bases
    // are made of pieces.
    if (item.kind == ItemKind::Base)
        throw std::logic_error(m.name() + ": a base is made of pieces");
    // A garnish keeps its collider on the pivot itself.
    const int node = item.kind == ItemKind::Garniture ? item.body : m.AddNode(name, item.body);
    m.AddMesh(node, material, std::move(mesh));
    item.numberMaterial = material;
    m.SetTag(node, tag.empty() ? RulesFor(item.kind).wholeTags.front() : tag);
    m.SetMeshCollider(node);
    // A garnish's label sits on its snap, the pivot's last child (FinishItem keeps it last).
    const bool garnish = item.kind == ItemKind::Garniture;
    const int number = m.AddNode(garnish ? "Snap" : "Number", node, numberAt - WorldOf(m, node));
    m.SetReference(0, "numberPivot", number);
    // A topping's snap is its label's place too, so the tier need not probe for one.
    if (garnish || item.kind == ItemKind::Topping) m.SetReference(0, "snap", number);
    return node;
}

void FinishItem(ItemBuild& item) {
    if (item.kind != ItemKind::Garniture) return;
    auto& children = item.model.node(item.body).children;
    const auto snap = std::find_if(children.begin(), children.end(),
                                   [&](int c) { return item.model.nodes()[c].name == "Snap"; });
    if (snap != children.end()) std::rotate(snap, snap + 1, children.end());
}

void AddTrim(ItemBuild& item, int node, int material, MeshPart mesh) {
    item.model.AddMesh(node, material, std::move(mesh));
}

}  // namespace content
