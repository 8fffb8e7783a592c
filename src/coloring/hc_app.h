#pragma once
// HCApp: the root of the coloring level's scene. On creation it starts the
// services the level uses - the player's profile, the item catalogue the
// cake is built from, the bundle manager its parts download through - and
// the designer's inventory and saved-cakes store, which the designer opened
// from here relies on, so the scene also opens on its own (a developer's or
// a test's way in). It holds nothing; each service keeps itself.

#include <engine/core/component.h>

class HCApp : public engine::Cloneable<HCApp> {
  public:
    void Awake() override;
};
