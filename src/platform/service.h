#pragma once
// Service: what every platform interface shares. The platform calls Update()
// once a frame on the main thread so that providers can advance their own
// timers (an ad that has loaded, a notification that is due) without a
// thread of their own.

namespace platform {

class Service {
public:
    virtual ~Service() = default;
    virtual void Update() {}
};

}  // namespace platform
