#pragma once
// DebugObject: a scene object that shows only in debug mode. On its first
// frame it sets its object active exactly while the profile is in debug mode
// and follows every later change until it is destroyed. The game keeps debug
// mode off, so such objects stay hidden for players.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Tortavia {

class DebugObject : public engine::Cloneable<DebugObject> {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnDebugModeChanged(bool debugMode);
    bool subscribed_ = false;
};

}  // namespace Tortavia
