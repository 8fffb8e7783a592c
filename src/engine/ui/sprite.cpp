/*
 * Builds shared sprites from a texture and a pixel rectangle, and converts that rectangle to
 * texture coordinates on request.
 */
#include "engine/ui/sprite.h"

#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect,
                                       std::string name, glm::vec4 border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    if (rect.width <= 0.f || rect.height <= 0.f)
        rect =
            Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    // Read through the member, as the parameter was moved from above.
    s->name_ = name.empty() ? s->texture_->name() : std::move(name);
    s->border_ = border;
    return s;
}

Rect Sprite::uv() const {
    // Falls back to 1 to avoid dividing by zero. At width 256, x = 64 gives 0.25.
    const float w = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.f;
    const float h =
        texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.f;
    return Rect{rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
