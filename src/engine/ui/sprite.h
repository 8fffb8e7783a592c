#pragma once
// Sprite: a named sub-rectangle of a texture, with optional nine-slice
// borders. Shared (std::shared_ptr): a sprite keeps its texture alive, so it
// outlives the bundle or file it came from.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Texture;

class Sprite {
public:
    // `rect` in texture pixels from the bottom left; an empty rect takes the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          std::string name = {}, glm::vec4 border = glm::vec4(0.f));

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Rect rect() const { return rect_; }
    // Left, bottom, right, top, in pixels.
    glm::vec4 border() const { return border_; }
    void SetBorder(glm::vec4 b) { border_ = b; }
    // The sprite's rectangle in 0..1 texture coordinates.
    Rect uv() const;
    glm::vec2 size() const { return rect_.size(); }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    std::string name_;
    glm::vec4 border_{0.f};
};

}  // namespace engine
