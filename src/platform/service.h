#pragma once
// Service: what every platform interface shares. The platform calls Update()
// once a frame on the main thread so that providers can advance their own
// timers (an ad that has loaded, a notification that is due) without a
// thread of their own. A provider posts its answers with its life token, so
// that one replaced or destroyed before they are due answers nobody.

#include <memory>

namespace platform {

class Service {
  public:
    virtual ~Service() = default;
    virtual void Update() {}

  protected:
    const std::shared_ptr<void>& life() const { return life_; }

  private:
    std::shared_ptr<void> life_ = std::make_shared<char>(0);
};

}  // namespace platform
