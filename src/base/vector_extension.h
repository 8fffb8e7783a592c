#pragma once
// Vector and transform utilities shared by the game.

#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/node.h"

class VectorExtension {
  public:
    static glm::vec3 MulComponents(glm::vec3 a, glm::vec3 b) { return a * b; }
    // Each component equal within a millionth of its magnitude (or a few of
    // the smallest floats near zero).
    static bool Approximately(glm::vec3 a, glm::vec3 b);
    // Both rounded to `precision` decimals first.
    static bool Approximately(glm::vec3 a, glm::vec3 b, int precision);
    static glm::vec3 SetY(glm::vec3 v, float newY) { return {v.x, newY, v.z}; }
};

class TransformExtension {
  public:
    // True when the component's node carries any of the tags.
    template <class... Tags>
    static bool CompareTags(const engine::Component& component, const Tags&... tags) {
        return (component.node().CompareTag(std::string_view(tags)) || ...);
    }
    static void SetLocalX(engine::Transform& transform, float x) {
        glm::vec3 p = transform.localPosition();
        p.x = x;
        transform.SetLocalPosition(p);
    }
    // The first T on the component's node or below it, inactive ones included;
    // null when there is no component.
    template <class T>
    static T* GetComponentInChildrenIfNotNull(const engine::Component* component) {
        return component ? component->GetComponentInChildren<T>(true) : nullptr;
    }
};
