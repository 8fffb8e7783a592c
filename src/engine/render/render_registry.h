#pragma once
// Private to the renderer: the enabled cameras, lights and drawables, in the
// order they were enabled. Components add themselves in OnEnable and leave
// in OnDisable or their destructor, so no entry outlives its component.

#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Drawable;
class Light;

struct RenderRegistry {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<Drawable*> drawables;

    static RenderRegistry& Get() {
        static RenderRegistry registry;
        return registry;
    }
    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

}  // namespace engine
