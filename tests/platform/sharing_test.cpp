/*
 * Shares files through DesktopSharing and checks both the copy on disk and the result handed to
 * the callback. Share makes the request, runs one Frame so the queued answer arrives, and returns
 * it to the test. Copies are expected under data/shared in the fixture's root.
 */
#include <string>

#include "platform/desktop/desktop_sharing.h"
#include "platform_fixture.h"

using namespace platform;

class SharingTest : public PlatformTest {
  protected:
    ShareResult Share(DesktopSharing& sharing, const std::string& path) {
        std::optional<ShareResult> result;
        // The lambda writes to a local by reference, so the answer has to arrive before Share
        // returns.
        sharing.ShareFile(path, "image/png", [&](const ShareResult& r) { result = r; });
        EXPECT_FALSE(result) << "answered inside the call";
        Frame(sharing);
        EXPECT_TRUE(result) << "the answer always comes";
        return result.value_or(ShareResult{});
    }
};

TEST_F(SharingTest, CopiesTheFileIntoTheShareFolderByItsNameOnly) {
    std::filesystem::create_directories(root / "tmp" / "deep");
    std::ofstream(root / "tmp" / "deep" / "Image.png") << "picture";
    // Group and others may read the source, so a copy that inherited its rights would fail the
    // owner-only check below.
    std::filesystem::permissions(root / "tmp" / "deep" / "Image.png", std::filesystem::perms(0644));
    DesktopSharing sharing(queue, dataDir);
    const auto result = Share(sharing, (root / "tmp" / "deep" / "Image.png").string());
    EXPECT_EQ(result.status, ShareStatus::Shared);
    EXPECT_EQ(std::filesystem::status(result.target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the copy is owner-only, whatever the source's rights";
    EXPECT_EQ(result.target, (root / "data" / "shared" / "Image.png").string());
    EXPECT_EQ(ReadAll(result.target), "picture");

    // Sharing again replaces the copy; sharing the copy itself leaves it as it is.
    std::ofstream(root / "tmp" / "deep" / "Image.png") << "second";
    // "second" is one letter shorter than "picture": overwriting without truncating would leave
    // "seconde".
    EXPECT_EQ(ReadAll(Share(sharing, (root / "tmp" / "deep" / "Image.png").string()).target),
              "second");
    EXPECT_EQ(Share(sharing, result.target).status, ShareStatus::Shared);
    EXPECT_EQ(ReadAll(result.target), "second");
}

TEST_F(SharingTest, NothingToShareFailsThroughTheCallback) {
    DesktopSharing sharing(queue, dataDir);
    // The root exists but is a directory, so testing for existence alone would not reject it.
    for (const std::string& path :
         {(root / "missing.png").string(), root.string(), std::string()}) {
        const auto result = Share(sharing, path);
        EXPECT_EQ(result.status, ShareStatus::Failed) << path;
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.target.empty());
    }
}
