#include "engine/render/drawable.h"

#include "engine/render/render_registry.h"

namespace engine {

Drawable::~Drawable() {
    if (registered_) RenderRegistry::Remove(RenderRegistry::Get().drawables, this);
}

void Drawable::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().drawables, this);
    registered_ = true;
}

void Drawable::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Get().drawables, this);
    registered_ = false;
}

}  // namespace engine
