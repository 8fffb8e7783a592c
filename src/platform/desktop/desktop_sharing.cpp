/*
 * Shares a file by copying it into one folder and handing back the copy's path. The copying
 * happens during the call; only the answer waits for the queue, and success and failure alike end
 * in that one posted callback.
 */
#include "platform/desktop/desktop_sharing.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "platform/desktop/files.h"
#include "platform/main_thread_queue.h"

namespace platform {

namespace fs = std::filesystem;

DesktopSharing::DesktopSharing(MainThreadQueue& queue, const std::string& dataDir)
    : queue_(queue), folder_(dataDir + "/shared") {}

void DesktopSharing::ShareFile(const std::string& path, const std::string& /*mimeType*/,
                               std::function<void(const ShareResult&)> done) {
    ShareResult result;
    std::error_code ec;
    // Only the name travels: whatever folders the source sits in, the copy lands in ours.
    const fs::path name = fs::path(path).filename();
    // A path ending in a slash has an empty file name and is refused, as are folders and missing
    // files.
    if (name.empty() || !fs::is_regular_file(path, ec)) {
        result.error = "nothing to share at " + path;
    } else {
        const fs::path target = fs::path(folder_) / name;
        if (!MakePrivateDirectories(folder_))
            ec = std::make_error_code(std::errc::permission_denied);
        std::error_code same;
        // Copying a file onto itself is an error, so a file already in the folder skips the copy
        // and still counts as shared. The separate `same` keeps these checks from overwriting a
        // folder error held in `ec`.
        const bool alreadyThere = fs::exists(target, same) && fs::equivalent(path, target, same);
        if (!ec && !alreadyThere)
            fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec);
        // What the player shares is theirs until they send it: owner-only, whatever the umask.
        if (!ec)
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::replace, ec);
        if (ec) {
            result.error = "could not copy " + path + ": " + ec.message();
        } else {
            result.status = ShareStatus::Shared;
            result.target = target.string();
            engine::Log::Info("DesktopSharing: shared {}", result.target);
        }
    }
    if (!result.error.empty()) engine::Log::Warning("DesktopSharing: {}", result.error);
    queue_.Post(life(), [done = std::move(done), result] {
        if (done) done(result);
    });
}

}  // namespace platform
