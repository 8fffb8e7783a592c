#pragma once
// The share sheet: hands a file (a picture, a text file) to whatever the
// player picks. The answer always comes, on the main thread during a
// platform update: shared (with the receiving target), dismissed or failed.

#include <functional>
#include <string>

#include "platform/service.h"

namespace platform {

enum class ShareStatus { Shared, Dismissed, Failed };

struct ShareResult {
    ShareStatus status = ShareStatus::Failed;
    std::string target;  // what received it
    std::string error;
};

class ShareService : public Service {
  public:
    virtual void ShareFile(const std::string& path, const std::string& mimeType,
                           std::function<void(const ShareResult&)> done) = 0;
};

}  // namespace platform
