#pragma once
// HCUIManager: the holder of the coloring level's UI parts - the palette
// strip, the back button, the select-an-entry message - reached through its
// static instance() while the scene lives. It holds references only; the
// scene's canvas owns the nodes and the parts keep their own behaviour.

#include <engine/core/component.h>
#include <engine/core/object.h>

class HCDecorsList;
namespace engine {
class Node;
}

class HCUIManager : public engine::Cloneable<HCUIManager> {
  public:
    static HCUIManager* instance() { return instance_; }

    engine::Ref<HCDecorsList> decorsList;
    engine::Ref<engine::Node> backButton;
    engine::Ref<engine::Node> selectItemMessage;

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline HCUIManager* instance_ = nullptr;
};
