#pragma once
// OutlineObjectUpdater: runs the selection pulse of every registered part
// once per physics step, so that only parts that can be selected pay for it.
// Every scene controller that owns a cake adds one to its node; parts
// register on their first frame and unregister when destroyed.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <vector>

class OutlineObject;

class OutlineObjectUpdater : public engine::Cloneable<OutlineObjectUpdater> {
  public:
    static inline OutlineObjectUpdater* Instance = nullptr;

    void RegisterObject(OutlineObject* outlineObject) {
        outlineObjects.emplace_back(outlineObject);
    }
    void UnregisterObject(OutlineObject* outlineObject);
    const std::vector<engine::Ref<OutlineObject>>& objects() const { return outlineObjects; }

    void Start() override { Instance = this; }
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    std::vector<engine::Ref<OutlineObject>> outlineObjects;
};
