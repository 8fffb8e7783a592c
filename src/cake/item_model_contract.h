#pragma once
// The contract between an item's model and the live cake: which tags,
// colliders and components the nodes' glTF `extras` carry, and where each
// kind keeps its origin, pivot, snap and scale nodes. The content tool
// refuses a model that breaks it, and the live cake may check a model the
// same way before it builds a part from it.
//
// Extras of a node (all optional):
//   "tag":        the node's tag ("CakePiece", "Topping", ...)
//   "layer":      a render layer name ("IgnoreRaycast" keeps rays off it)
//   "collider":   {"type": "mesh"} over the node's own mesh, or
//                 {"type": "box", "center": [x, y, z], "size": [x, y, z]},
//                 vectors in glTF's space like the node's translation
//   "components": [{"type": "CakePiece", "numberPivot": "NodeName"}, ...];
//                 fields that name a node use its name, unique in the model
//
// A free function over plain model data; it keeps no state.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ModelData;
}

enum class ItemKind { Base, Topping, Ribbon, Decor, Garniture, Plate, Table, Background };

struct ItemKindRules {
    const char* folder;      // "Bases": the bundle path's kind folder
    const char* component;   // the part component of the kind's root ("" for bases)
    std::vector<std::string> wholeTags;
    std::vector<std::string> pieceTags;
    int maxPieces;
};

const ItemKindRules& RulesFor(ItemKind kind);

// Every way `model` breaks the contract for an item `name` of `kind`; empty when it keeps it.
// `shapeHeight` is the tier height a base, topping or ribbon is made for (0: not checked).
std::vector<std::string> CheckItemModel(ItemKind kind, const engine::ModelData& model, std::string_view name,
                                        float shapeHeight = 0.f);
