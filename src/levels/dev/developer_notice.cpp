/*
 * Passes each message to the one installed handler, or to the log while there is none.
 */
#include "levels/dev/developer_notice.h"

#include "engine/core/log.h"

namespace {
DeveloperNotice::Handler& Installed() {
    static DeveloperNotice::Handler handler;
    return handler;
}
}  // namespace

void DeveloperNotice::Show(const std::string& message) {
    if (Installed()) {
        Installed()(message);
        return;
    }
    engine::Log::Info("DeveloperNotice: {}", message);
}

// Replaces any earlier handler; an empty one brings back the log.
void DeveloperNotice::SetHandler(Handler handler) { Installed() = std::move(handler); }
