#pragma once
// The tutorial's layer of the coloring level, and the gesture templates under "Tutorial/".

namespace engine {
class Node;
}
class HCUIManager;
class Tutorial;

// Adds the layer on top of `canvasRoot` and registers the gesture templates on first use.
Tutorial& BuildTutorialLayer(engine::Node& canvasRoot, HCUIManager& ui);
