#pragma once
// Private to the renderer: what drawables hand in for one camera.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Material;
class Mesh;
class Drawable;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.f};
    unsigned layerMask = 1;
    bool castShadows = false;
    bool twoSidedShadows = false;
    bool visible = true;  // false: shadows only
    bool receiveShadows = true;
    bool overlay = false;  // redraws a mesh over its own look: after every plain draw of its queue
};

class DrawList {
public:
    void Add(const DrawItem& item) { items.push_back(item); }
    std::vector<DrawItem> items;
};

}  // namespace engine
