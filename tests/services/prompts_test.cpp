/*
 * Covers the rating prompt from the decision to show it through to the review request, then
 * watermark blending and the sharing of files. The rating fixture replaces the score, the rated
 * flag and the window opener with its own fields, so tests set the first two and read back which
 * windows were opened and how often the dialog closed. The watermark tests work on small images
 * built in memory and need no engine. The sharing test runs frames after each request, because the
 * answer arrives through a callback.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/desktop/desktop_review.h"
#include "services/analytics/game_event.h"
#include "services/rating/rate_app_dialog.h"
#include "services/service_host.h"
#include "services/sharing/sharing.h"
#include "services_fixture.h"

using services_test::ServicesTest;

namespace {

class RatingTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto& host = ServiceHost::Get();
        host.score = [this] { return score; };
        host.isAppRated = [this] { return rated; };
        host.setAppRated = [this](bool v) { rated = v; };
        host.currentScene = "LevelList";
        // openWindow is static and outlives the test, while the lambda points at this fixture.
        // TearDown therefore resets it before the fixture is destroyed.
        RateAppDialog::openWindow = [this](const std::string& name) { opened.push_back(name); };
    }
    void TearDown() override {
        RateAppDialog::openWindow = nullptr;
        ServicesTest::TearDown();
    }
    // Rating goes on the node before the dialog. Callers use dialog.rating as soon as this
    // returns, in one test without running a frame first, so the link between the two must exist
    // by then.
    RateAppDialog& Dialog() {
        auto& node = Persistent("RateAppDialog");
        node.AddComponent<Rating>();
        auto& dialog = node.AddComponent<RateAppDialog>();
        dialog.close = [this] { ++closed; };
        return dialog;
    }
    float score = 1;
    bool rated = false;
    int closed = 0;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(RatingTest, ThePromptComesEveryFourPointsInTheLobbyUntilRated) {
    struct Step {
        float score;
        const char* scene;
        bool shown;
    };
    // A refusal outside the lobby does not use up the prompt: the same 4.0 succeeds in the next
    // step. After that 4.3 and 7.9 are too close to the last prompt, and 8.0 is four points on.
    const Step steps[] = {{3.9f, "LevelList", false}, {4.0f, "HCSilhouetteLevel", false},
                          {4.0f, "LevelList", true},  {4.3f, "LevelList", false},
                          {7.9f, "LevelList", false}, {8.0f, "LevelList", true}};
    for (const auto& s : steps) {
        score = s.score;
        ServiceHost::Get().currentScene = s.scene;
        EXPECT_EQ(RateAppDialog::TryToShowWindow(), s.shown) << s.score << " " << s.scene;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"RateAppDialog", "RateAppDialog"}));
    EXPECT_FLOAT_EQ(RateAppDialog::PrevLevel(), 8.0f);
    rated = true;
    // 20 is 12 points past the last prompt, so the score alone would allow another. The rated flag
    // is what stops it.
    score = 20;
    EXPECT_FALSE(RateAppDialog::TryToShowWindow());
}

TEST_F(RatingTest, StarsEnableSubmitAndOnlyFiveLeadToTheReview) {
    std::vector<int> ratings;
    const services_test::BusListening listening(GameEventType::RateApp, [&](const GameEvent& e) {
        ratings.push_back(e.Get<std::int32_t>("Rating"));
    });
    auto& dialog = Dialog();
    dialog.OnSubmitButtonClick();  // no star yet: the button does nothing
    EXPECT_TRUE(ratings.empty());

    // Stars tapped as the player does.
    for (int v = 1; v <= 5; ++v) {
        auto& star = dialog.node().AddChild("Star" + std::to_string(v)).AddComponent<RatingItem>();
        star.value = v;
        // The stars are registered in ascending order, so index i holds value i + 1 and items[2]
        // is the three-star button.
        dialog.rating->items.push_back(&star);
    }
    Frame();
    dialog.rating->items[2]->FireOnClick();
    EXPECT_EQ(dialog.rating->filled, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(dialog.rating->items[2]->fill);
    EXPECT_FALSE(dialog.rating->items[3]->fill);
    // Choosing a lower rating must also empty the stars above it, not just fill those up to it.
    dialog.rating->SetRating(1);
    EXPECT_EQ(dialog.rating->filled, (std::vector<bool>{true, false, false, false, false}));
    dialog.rating->SetRating(4);
    EXPECT_TRUE(dialog.submitInteractable);
    dialog.OnSubmitButtonClick();
    EXPECT_EQ(ratings, std::vector<int>{4});
    EXPECT_EQ(opened, std::vector<std::string>{"RateMessage"});
    EXPECT_TRUE(rated);
    // With four stars the dialog waits behind the message window and closes only once that window
    // reports itself hidden.
    EXPECT_EQ(closed, 0);
    dialog.OnRateMessageHidden();
    EXPECT_EQ(closed, 1);

    dialog.rating->SetRating(5);
    dialog.OnSubmitButtonClick();
    Seconds(0.5);
    EXPECT_EQ(closed, 2);  // the review flow ran and the dialog closed after it
    // Still the single window from the four-star answer: five stars go to the review without
    // opening a message.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RatingTest, AReviewErrorIsLoggedAndTheDialogStaysOpen) {
    // The failure is set before the dialog submits. The cast is to a reference, so another kind of
    // review service would throw std::bad_cast here instead of giving a null pointer.
    dynamic_cast<platform::DesktopReview&>(platformPtr->review())
        .FailRequests(platform::ReviewError::InternalError);
    auto& dialog = Dialog();
    dialog.rating->SetRating(5);
    dialog.OnSubmitButtonClick();
    Seconds(1);
    EXPECT_EQ(closed, 0);
    // The app counts as rated even though the request failed, so the periodic prompt will not come
    // back after an error.
    EXPECT_TRUE(rated);
    EXPECT_TRUE(Logged("RateAppDialog Request Error: ", engine::LogLevel::Error));
}

// ---- sharing ----------------------------------------------------------------

namespace {

// Appends four bytes per pixel in the order red, green, blue, alpha, giving w * h * 4 bytes in
// total.
engine::Image Filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    engine::Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {r, g, b, a});
    return img;
}

}  // namespace

TEST(Watermark, IsBlendedOverTheBottomRightCornerAndClipped) {
    auto picture = Filled(10, 8, 0, 0, 255, 255);
    auto mark = Filled(3, 2, 255, 0, 0, 255);
    // Byte 3 is the alpha of the first stored pixel. Rows are stored from the bottom up, so that
    // pixel is the bottom-left one.
    mark.pixels[3] = 0;  // its bottom-left pixel is transparent
    // The last two arguments are the margins from the right and bottom edges. The mark starts at x
    // = 10 - 2 - 3 = 5 and y = 1.
    Sharing::AddWaterMark(picture, mark, 2, 1);
    // Region: x 5..7, y 1..2.
    EXPECT_EQ(picture.At(5, 1)[2], 255);  // transparent watermark pixel: unchanged
    EXPECT_EQ(picture.At(6, 1)[0], 255);  // opaque: replaced
    EXPECT_EQ(picture.At(7, 2)[0], 255);
    EXPECT_EQ(picture.At(8, 1)[0], 0);
    EXPECT_EQ(picture.At(6, 0)[0], 0);

    // Half over transparent stays straight-alpha correct; both transparent stays transparent.
    auto clear = Filled(2, 1, 0, 0, 0, 0);
    auto half = Filled(1, 1, 200, 100, 50, 128);
    auto none = Filled(1, 1, 10, 10, 10, 0);
    // A one-pixel mark with margin 0 lands on x = 2 - 0 - 1 = 1, and the next one, with margin 1,
    // on x = 0. The red value must stay 200: scaling it by the alpha would give about 100.
    Sharing::AddWaterMark(clear, half, 0, 0);
    Sharing::AddWaterMark(clear, none, 1, 0);
    EXPECT_EQ(clear.At(1, 0)[0], 200);
    EXPECT_EQ(clear.At(1, 0)[3], 128);
    EXPECT_EQ(clear.At(0, 0)[3], 0);

    // A watermark larger than the picture is clipped, not written outside it.
    auto small = Filled(2, 2, 0, 0, 0, 255);
    // With a right margin of 1 the mark would span x from -4 to 0 and y from 1 to 5. Only the
    // pixel at (0, 1) lies inside the 2 x 2 picture.
    Sharing::AddWaterMark(small, Filled(5, 5, 255, 255, 255, 255), 1, 1);
    EXPECT_EQ(small.pixels.size(), 16u);
    EXPECT_EQ(small.At(0, 1)[0], 255);  // covered: its right edge is one pixel in
    EXPECT_EQ(small.At(1, 1)[0], 0);
    EXPECT_EQ(small.At(0, 0)[0], 0);  // below its bottom edge
}

TEST(Watermark, ScalesWithThePictureWidth) {
    const auto mark = Filled(240, 72, 1, 2, 3, 255);
    // Size and margins grow in proportion to a picture 1080 wide. At 540 everything halves: 240
    // becomes 120, 36 becomes 18 and 28 becomes 14.
    for (const auto& [width, size, right, bottom] : std::vector<std::tuple<int, int, int, int>>{
             {1080, 240, 36, 28}, {2160, 480, 72, 56}, {540, 120, 18, 14}}) {
        int ox = 0, oy = 0;
        const auto scaled = Sharing::ScaledWatermark(mark, width, ox, oy);
        EXPECT_EQ(scaled.width, size) << width;
        EXPECT_EQ(ox, right);
        EXPECT_EQ(oy, bottom);
    }
}

TEST_F(ServicesTest, ASharedScreenshotIsImagePngAndTheAnswerAlwaysComes) {
    std::vector<std::pair<bool, std::string>> answers;
    auto record = [&](bool shared, const std::string& target) {
        answers.emplace_back(shared, target);
    };
    Sharing::ShareImage(Filled(1080, 1920, 250, 240, 230, 255), true, record);
    Frames(2);
    // Exactly one answer per request. The ASSERT also guards the indexing below, which would be
    // out of range if none had come.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(std::filesystem::path(answers[0].second).filename(), "Image.png");
    EXPECT_TRUE(std::filesystem::exists(answers[0].second));

    // An empty picture cannot be written: the answer still comes, as a failure.
    engine::Image empty;
    Sharing::ShareImage(empty, false, record);
    Frames(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].first);

    // A text file never leaves the temporary folder, whatever its name says.
    Sharing::ShareTextFile("cake", "../../escape", "txt");
    Frames(2);
    EXPECT_FALSE(std::filesystem::exists(root / "escape.txt"));
}
