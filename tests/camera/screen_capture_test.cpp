/*
 * Checks the pictures taken from cameras and the screenshots written to disk, using a real engine
 * with an invisible window. The fixture builds the scene, keeps plain pointers into it and
 * collects the log messages, which the screenshot test reads to tell a reported success from a
 * failure. The image tests compare raw pixel bytes, four to a pixel, with the bottom row first.
 * Banner state is static and outlives a test, so the fixture's destructor resets it.
 */
#include "camera/screen_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/banner_space.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/support/temp_dir.h"
#include "engine/text/date_time.h"

namespace cameratest {
namespace {

// A real (offscreen) window of 540 x 960 and a camera that clears to a
// half-transparent color over its lower half and another above: the two
// halves tell the banner's rows from the rest.
class ScreenCaptureTest : public ::testing::Test {
  protected:
    ScreenCaptureTest() {
        engine::EngineOptions options;
        options.visible = false;
        options.audio = false;
        options.fixedStep = 1.f / 64.f;
        engine_ = std::make_unique<engine::Engine>(options);
        auto& root = engine::Scenes().persistentScene().root();
        auto& low = root.AddChild("Low").AddComponent<engine::Camera>();
        low.backgroundColor = {1.f, 0.f, 0.f, 0.5f};
        low.rect = {0, 0, 1, 0.5f};
        lowCamera = &low;
        auto& node = root.AddChild("Game");
        game = &node.AddComponent<engine::Camera>();
        game->backgroundColor = {0.f, 0.f, 1.f, 0.f};
        game->rect = {0, 0, 1, 1};
        shooter = &node.AddComponent<ScreenshotCamera>();
        shooter->gameCamera = *game;
        // The handler captures this and fills messages, so the subscription is kept and has to be
        // removed before the fixture's members go.
        log = engine::Log::OnMessage().Add(
            [this](const engine::LogEntry& e) { messages.push_back(e); });
    }
    ~ScreenCaptureTest() override {
        engine::Log::OnMessage().Remove(log);
        BannerSpace::SetBannerHidden();
        // The scene goes with the engine, so lowCamera, game and shooter are invalid after this
        // line.
        engine_.reset();
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Camera* lowCamera = nullptr;
    engine::Camera* game = nullptr;
    ScreenshotCamera* shooter = nullptr;
    engine::Subscription log;
    std::vector<engine::LogEntry> messages;
};

TEST_F(ScreenCaptureTest, TheScreenImageIsTheWholeOpaqueFrameAndCutsTheBannerRowsAway) {
    EXPECT_EQ(ScreenshotCamera::instance(), shooter);
    // The argument asks for the banner rows to be cut; with no banner shown nothing is cut and the
    // size is the camera's own.
    auto full = shooter->GetScreenImage(true);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width(), game->pixelWidth());
    EXPECT_EQ(full->height(), game->pixelHeight());
    const auto& px = full->pixels();
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(px[3], 255) << "opaque though the camera clears to transparent";

    // The banner's height comes in canvas units: 150 of them are 72 pixels at 540 wide.
    BannerSpace::SetBannerShown(150.f);
    auto cut = shooter->GetScreenImage(true);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), full->width());
    EXPECT_EQ(cut->height(), full->height() - 72);
    // Four bytes to a pixel: a 540 pixel wide row takes 2160 bytes.
    const std::size_t row = static_cast<std::size_t>(full->width()) * 4;
    // The last row in the buffer is the top of the picture. It has to survive the cut unchanged,
    // which shows that the rows were taken from the bottom, where the banner lies.
    const auto topFull = std::vector<std::uint8_t>(px.end() - row, px.end());
    const auto& cp = cut->pixels();
    EXPECT_EQ(std::vector<std::uint8_t>(cp.end() - row, cp.end()), topFull) << "same top row";
    EXPECT_EQ(shooter->GetScreenImage(false)->height(), full->height())
        << "previews keep the whole frame";

    // Without the fix the alpha of the game camera's clear color, 0, reaches the image.
    shooter->fixTransparency = false;
    EXPECT_EQ(shooter->GetScreenImage(false)->pixels()[3], 0);
}

TEST_F(ScreenCaptureTest, APreviewIs512SquareAndEachCallGivesItsOwnPicture) {
    auto& node = engine::Scenes().persistentScene().root().AddChild("Preview");
    auto& cam = node.AddComponent<engine::Camera>();
    cam.backgroundColor = {0.2f, 0.8f, 0.3f, 1.f};
    auto& saver = node.AddComponent<SavePreviewCamera>();
    saver.previewCamera = cam;
    // The camera is switched off by the time a frame has run; GetPreview still renders from it and
    // leaves it disabled.
    engine_->RunFrame();
    EXPECT_FALSE(cam.enabled());
    auto a = saver.GetPreview();
    auto b = saver.GetPreview();
    ASSERT_TRUE(a && b);
    // This compares pointers: two separate images whose pixels are equal, so a caller may keep one
    // while asking for the next.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->width(), 512);
    EXPECT_EQ(a->height(), 512);
    EXPECT_EQ(a->pixels(), b->pixels());
    EXPECT_FALSE(cam.enabled());
}

TEST_F(ScreenCaptureTest, AScreenshotIsNamedByAppSizeDateAndTimeAndOnlyReportedWhenWritten) {
    // The parts are read as local time and converted with the clock's own offset, so the expected
    // name does not depend on the time zone of the machine.
    engine_->clock().FreezeWallClock(engine::DateTime::FromParts(2024, 3, 5, 9, 5, 3)
                                         ->ToWallTime(engine_->clock().LocalOffsetMinutes()));
    engine_->RunFrame();
    auto& shot =
        engine::Scenes().persistentScene().root().AddChild("Shooter").AddComponent<ScreenShooter>();
    shot.applicationId = "app.id";
    EXPECT_EQ(shot.FileName(), "Screenshot_app.id_540x960_2024-03-05_09-05-03.png");
    // The date has no part in these two flags and stays in the name.
    shot.addBundleId = shot.addTime = false;
    EXPECT_EQ(shot.FileName(), "Screenshot_540x960_2024-03-05.png");

    engine::testing::TempDir dir;
    ASSERT_TRUE(shot.DoScreenShot(dir.path().string()));
    EXPECT_TRUE(std::filesystem::exists(dir / "Screenshot_540x960_2024-03-05.png"));
    EXPECT_EQ(messages.back().message,
              "Screenshot created: " + (dir / "Screenshot_540x960_2024-03-05.png").string());

    // Dropping the earlier success message leaves only what the failing call logs.
    messages.clear();
    // Neither folder exists in the temporary directory, so the file cannot be written there.
    EXPECT_FALSE(shot.DoScreenShot((dir / "missing" / "folder").string()));
    for (const auto& m : messages)
        EXPECT_EQ(m.message.find("Screenshot created"), std::string::npos);
    // An empty list would pass the loop above unnoticed and make back() undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace cameratest
