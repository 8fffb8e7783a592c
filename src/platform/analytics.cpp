/*
 * Turns an availability value into its enumerator's name for text output. UnavailableOther and
 * values outside the enumeration reach the return after the switch, so the result is never null.
 */
#include "platform/analytics.h"

namespace platform {

const char* ToString(ServiceAvailability availability) {
    switch (availability) {
        case ServiceAvailability::Available:
            return "Available";
        case ServiceAvailability::UnavailableDisabled:
            return "UnavailableDisabled";
        case ServiceAvailability::UnavailableMissing:
            return "UnavailableMissing";
        case ServiceAvailability::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

}  // namespace platform
