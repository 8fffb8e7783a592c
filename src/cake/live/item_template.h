#pragma once
// The components an item model asks for in its node extras, added when the
// model is copied into the scene. A node's extras may hold:
//   "components": names among "CakePiece", "CakeTopping", "CakeRibbon", "CakeDecor",
//                 "CakeBackground", "ExtraOutline", "HintOverride", "OutlineNumberScaler"
//   "scale": (OutlineNumberScaler) the factor for the labels below the node
//   "growsFrom", "atMost": (OutlineNumberScaler) the stand the labels grow from, in step,
//                 where the item stands larger, and the largest factor they grow to
//   "overrideAngle", "angleOffset": (HintOverride) the hint's sideways view
//   "numberPivot": path below the node of the number's pivot
//   "extraOutlines": paths, from the model's root, of the strokes this leaf owns
//   "neighbors": (ExtraOutline) paths, from the model's root, of its parts
//   "snap", "scaleNode", "rotateNode", "center": paths below the node
//   "highlightHint", "clickThrough": booleans of topping and ribbon
// Tags, layers and colliders are the model importer's own extras.

#include <memory>

namespace engine {
class JsonNode;
class ModelData;
class Node;
}  // namespace engine

class ItemTemplate {
  public:
    // Copies `model` under `parent` with its components.
    static engine::Node& Instantiate(const std::shared_ptr<const engine::ModelData>& model,
                                     engine::Node& parent);
};
