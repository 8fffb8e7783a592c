/*
 * Turns a notification permission into the name of its enumerator.
 */
#include "platform/notifications.h"

namespace platform {

const char* ToString(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::NotRequested:
            return "NotRequested";
        case NotificationPermission::RequestPending:
            return "RequestPending";
        case NotificationPermission::Allowed:
            return "Allowed";
        case NotificationPermission::Denied:
            return "Denied";
        case NotificationPermission::DeniedDontAskAgain:
            return "DeniedDontAskAgain";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about an unhandled enumerator.
    return "NotRequested";
}

}  // namespace platform
