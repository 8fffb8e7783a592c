#pragma once
// EditorApp: the root of the designer scenes when one is opened on its own.
// It prepares, once per process, what every designer scene needs before its
// controller starts: the item catalogue, the designer inventory, the
// saved-cakes store and the bundle manager. The first one survives scene changes; a later one removes
// itself. It holds no other state.

#include <engine/core/component.h>
#include <engine/core/object.h>

class EditorApp : public engine::Cloneable<EditorApp> {
  public:
    static EditorApp* instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline EditorApp* instance_ = nullptr;
};
