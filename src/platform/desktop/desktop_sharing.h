#pragma once
// DesktopSharing: the share sheet of a desktop build copies the file into
// the "shared" folder of the data folder, under its own file name, and
// reports that copy's path as the target, for the game to show. Owned by `Platform`.

#include <string>

#include "platform/sharing.h"

namespace platform {

class MainThreadQueue;

class DesktopSharing : public ShareService {
  public:
    DesktopSharing(MainThreadQueue& queue, const std::string& dataDir);

    void ShareFile(const std::string& path, const std::string& mimeType,
                   std::function<void(const ShareResult&)> done) override;

    const std::string& folder() const { return folder_; }

  private:
    MainThreadQueue& queue_;
    std::string folder_;
};

}  // namespace platform
