#include "engine/core/object.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextObjectId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : life_(std::make_shared<detail::Life>()), name_(std::move(name)), id_(NextObjectId()) {
    life_->object = this;
}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() {
    // Refs share the Life block and outlive us; they must read null from now on.
    life_->object = nullptr;
}

}  // namespace engine
