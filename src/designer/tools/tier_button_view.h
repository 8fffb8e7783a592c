#pragma once
// The round tier button that the tier lists of the layer constructor and the
// random challenge editor copy once per tier: a card with the tier's number,
// and an accent ring that marks the chosen tier. The list owns the hidden
// button it is built under; its manager wires the copies.

namespace engine {
class Button;
class Node;
}  // namespace engine

// A hidden button `side` canvas units across named "LayerButton" under `list`.
engine::Button& BuildTierButton(engine::Node& list, float side);
