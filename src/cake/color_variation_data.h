#pragma once
// Color variations of powders and particle effects. A ColorVariationData is
// a tree: a variation with an id and a color code, and sub-variations of its
// own. The catalogue pack stores each tree flat (ColorVariationDataUnrecursive:
// the root first, then its sub-variations, then everything below each of them
// in order, every node naming its sub-variations by id); loading rebuilds the
// trees. Ids should be unique within one tree: a child is found as the first
// node with its id after its parent.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonNode;
}

class ColorVariationData {
  public:
    std::string id;
    std::string code;
    // A slot is null when the flat record named a sub-variation it does not hold.
    std::vector<std::shared_ptr<ColorVariationData>> colors;

    ColorVariationData() = default;
    ColorVariationData(std::string id, std::string code)
        : id(std::move(id)), code(std::move(code)) {}
    // "id", "c" and "cols", recursively.
    explicit ColorVariationData(const engine::JsonNode& json);

    // Every variation below this one: its sub-variations, then each one's own result, in order.
    std::vector<std::shared_ptr<ColorVariationData>> GetAllChildren() const;
};

class ColorVariationDataUnrecursive {
  public:
    struct Node {
        std::string id;
        std::string c;
        std::vector<std::string> m;

        Node() = default;
        Node(std::string id, std::string c, std::vector<std::string> m)
            : id(std::move(id)), c(std::move(c)), m(std::move(m)) {}
        explicit Node(const ColorVariationData& variant);
    };

    std::vector<Node> cols;

    ColorVariationDataUnrecursive() = default;
    explicit ColorVariationDataUnrecursive(const ColorVariationData& data);

    std::shared_ptr<ColorVariationData> ToRecursive() const;
    // One slot per id; each is the first node with that id at or after `startIndex`, with its own
    // sub-variations found after it, or null when there is none.
    std::vector<std::shared_ptr<ColorVariationData>> FindChildrenById(
        const std::vector<std::string>& ids, std::size_t startIndex) const;
};
