#pragma once
// Event<Args...>: a multicast callback. Handlers run in subscription order
// over a snapshot, so a handler may add or remove handlers (itself included)
// or raise the event again. A handler removed during dispatch is not called
// afterwards. Member handlers are removed by (object, method); a handler whose
// owner object was destroyed is skipped and dropped. Copying an event copies
// no subscribers. An exception thrown by a handler leaves Invoke: the hook,
// routine or handler that raised the event catches and logs it.

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Returned by the function form of Add; removes exactly that handler.
struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        auto h = std::make_shared<Handler>();
        h->fn = [owner, method](Args... a) { (owner->*method)(a...); };
        h->key = Key(owner, method);
        if constexpr (std::is_base_of_v<Object, T>) h->life = static_cast<const Object*>(owner)->life();
        handlers_.push_back(std::move(h));
    }

    // Removes the most recently added matching handler, as one subscription undoes one add.
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        const auto key = Key(owner, method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if ((*it)->key == key && !(*it)->removed) {
                (*it)->removed = true;
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }

    // A function handler; `owner`, when given, ends it with that object.
    Subscription Add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        auto h = std::make_shared<Handler>();
        h->fn = std::move(fn);
        h->id = ++NextId();
        if (owner) h->life = owner->life();
        handlers_.push_back(h);
        return Subscription{h->id};
    }

    void Remove(Subscription s) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->id == s.id && s.id != 0) {
                (*it)->removed = true;
                handlers_.erase(it);
                return;
            }
        }
    }

    // Removes every handler owned by `owner` (member handlers and owned functions).
    void RemoveOwner(const void* owner) {
        std::erase_if(handlers_, [&](const std::shared_ptr<Handler>& h) {
            const bool match = h->key.object == owner ||
                               (h->life && h->life->object && static_cast<const void*>(h->life->object) == owner);
            if (match) h->removed = true;
            return match;
        });
    }

    void Clear() {
        for (auto& h : handlers_) h->removed = true;
        handlers_.clear();
    }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) {
            if (h->removed) continue;
            if (h->life && !h->life->object) {
                h->removed = true;
                continue;
            }
            h->fn(args...);
        }
        std::erase_if(handlers_, [](const std::shared_ptr<Handler>& h) { return h->removed; });
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

private:
    struct MethodKey {
        const void* object = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const {
            return object == o.object && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Handler {
        std::function<void(Args...)> fn;
        MethodKey key;
        std::uint64_t id = 0;
        std::shared_ptr<detail::Life> life;
        bool removed = false;
    };

    template <class T, class M>
    static MethodKey Key(T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::method));
        MethodKey k;
        k.object = owner;
        std::memcpy(k.method, &method, sizeof(M));
        return k;
    }
    static std::uint64_t& NextId() {
        static std::uint64_t id = 0;
        return id;
    }

    mutable std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace engine
