/*
 * Maps a privacy requirement to its enumerator's name; Unknown and out-of-range values share the
 * last return, so the result is never null.
 */
#include "platform/consent.h"

namespace platform {

const char* ToString(PrivacyOptionsRequirement requirement) {
    switch (requirement) {
        case PrivacyOptionsRequirement::NotRequired:
            return "NotRequired";
        case PrivacyOptionsRequirement::Required:
            return "Required";
        case PrivacyOptionsRequirement::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace platform
