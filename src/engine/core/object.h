#pragma once
// Object: the identity of everything that lives in a scene (nodes and
// components). Ref<T>: a weak handle to one. A Ref reads null once its object
// is destroyed and throws DeadReferenceError, rather than crashing, when it
// is followed. Objects are owned by their node (components) or parent node
// (nodes); nobody else holds owning pointers to them.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object dies.
struct Life {
    Object* object = nullptr;
};
}  // namespace detail

class DeadReferenceError : public std::runtime_error {
public:
    DeadReferenceError() : std::runtime_error("followed a reference to a destroyed object") {}
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object with the same name and no subscribers of its own.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the process; never reused.
    std::uint64_t id() const { return id_; }

    // True between Destroy() and the end of the frame that carries it out.
    bool isDestroying() const { return destroying_; }

    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    friend class Node;
    friend class World;
    void MarkDestroying() { destroying_ = true; }

private:
    std::shared_ptr<detail::Life> life_;
    std::string name_;
    std::uint64_t id_;
    bool destroying_ = false;
};

// Maps objects of an original subtree to their copies while a subtree is copied.
class RefRemap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(T& object) { Reset(&object); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) throw DeadReferenceError();
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        life_ = object ? static_cast<const Object*>(object)->life() : nullptr;
    }

    // Points a copied reference at the copy of its target, when the target was copied too.
    void Remap(const RefRemap& remap) {
        if (Object* to = remap.Find(get())) Reset(dynamic_cast<T*>(to));
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
