/*
 * Turns a review error into its name.
 */
#include "platform/review.h"

namespace platform {

const char* ToString(ReviewError error) {
    switch (error) {
        case ReviewError::NoError:
            return "NoError";
        case ReviewError::NoReviewFlow:
            return "NoReviewFlow";
        case ReviewError::ServiceUnavailable:
            return "ServiceUnavailable";
        case ReviewError::InternalError:
            // Leaves the switch, so InternalError and a value outside the enum share the final
            // return.
            break;
    }
    return "InternalError";
}

}  // namespace platform
