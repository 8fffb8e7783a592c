// The number labels' occlusion: a label hides while something other than its
// own part stands between it and the camera, shows again once nothing does,
// and goes at once when the thing in front is another label, wherever their
// texts overlap on screen.

#include "cake/live/outline_number.h"

#include <engine/physics/box_collider.h>
#include <engine/render/camera.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cake/live/number_text_mesh.h"
#include "live_fixture.h"

using namespace engine;

namespace caketest {
namespace {

class OutlineNumberTest : public LiveCakeTest {
  protected:
    void SetUp() override {
        LiveCakeTest::SetUp();
        manager_ = &CreateNode("Numbers").AddComponent<OutlineNumberManager>();
        eye_ = &CreateNode("Camera");
        eye_->AddComponent<Camera>();
        LookFrom({0, 0, -1});
        OutlineNumberManager::camera = eye_->GetComponent<Camera>();
        OutlineNumberManager::colorNumberTarget = eye_;
    }
    void TearDown() override {
        OutlineNumberManager::camera = nullptr;
        OutlineNumberManager::colorNumberTarget = nullptr;
        LiveCakeTest::TearDown();
    }

    void LookFrom(glm::vec3 at) {
        eye_->transform().SetPosition(at);
        eye_->transform().LookAt({0, 0, 0});
    }
    // A part with a box of `size` at `at`, and its label, shown once the camera has arrived.
    OutlineNumber& Labelled(glm::vec3 at, float size, int number = 3) {
        Node& part = CreateNode("Part");
        part.transform().SetPosition(at);
        part.AddComponent<BoxCollider>().SetSize(glm::vec3(size));
        OutlineNumber& label = manager_->CreateNumber(part);
        label.SetColorNumber(number);
        return label;
    }
    void Arrive() {
        Frames(2);
        OutlineNumberManager::OnStartComplete.Invoke();
        Seconds(1.5f);
    }
    Node& Wall(glm::vec3 at) {
        Node& wall = CreateNode("Wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.02f});
        return wall;
    }
    // Frames until the label's visibility flips, then seconds until its text is gone.
    float SecondsToVanish(OutlineNumber& label) {
        for (int i = 0; i < 60 && label.visible(); ++i) Frames(1);
        EXPECT_FALSE(label.visible());
        int frames = 0;
        for (; frames < 120 && label.GetTextAlpha() > 0.f; ++frames) Frames(1);
        return frames / 60.f;
    }

    OutlineNumberManager* manager_ = nullptr;
    Node* eye_ = nullptr;
};

TEST_F(OutlineNumberTest, ALabelsWorldSizeIsItsPartsNumberScaleTimesTheScalerAboveIt) {
    Node& holder = CreateNode("Cake");
    holder.AddComponent<OutlineNumberScaler>().scale = 0.5f;
    holder.transform().SetLocalScale({3.f, 3.f, 3.f});
    Node& part = holder.AddChild("Part");
    part.transform().SetLocalScale({0.5f, 0.25f, 2.f});
    part.AddComponent<BoxCollider>().SetSize(glm::vec3(0.1f));
    OutlineNumber& scaled = manager_->CreateNumber(part);
    scaled.targetScale = 2.f;
    OutlineNumber& plain = Labelled({0.5f, 0, 0}, 0.1f);
    plain.node().parent()->transform().SetLocalScale(glm::vec3(4.f));
    plain.targetScale = 0.75f;
    auto near = [](glm::vec3 a, float b) {
        return std::abs(a.x - b) < 1e-4f && std::abs(a.y - b) < 1e-4f && std::abs(a.z - b) < 1e-4f;
    };
    Frames(1);
    EXPECT_TRUE(near(scaled.transform().lossyScale(), 1.f)) << scaled.transform().lossyScale().y;
    EXPECT_TRUE(near(plain.transform().lossyScale(), 0.75f));
    Arrive();
    ASSERT_TRUE(scaled.inited());
    EXPECT_TRUE(near(scaled.transform().lossyScale(), 1.f));
    EXPECT_TRUE(near(plain.transform().lossyScale(), 0.75f));
}

TEST_F(OutlineNumberTest, ALabelHidesWhileCoveredAndShowsAgainWhenUncovered) {
    OutlineNumber& label = Labelled({0, 0, 0}, 0.1f);
    // Its digits and their halo are drawn while it shows, and not once it has faded out.
    const auto drawn = [&label] {
        int enabled = 0, all = 0;
        for (const MeshRenderer* r : label.textMesh->node().GetComponentsInChildren<MeshRenderer>(true)) {
            ++all;
            enabled += r->enabled() ? 1 : 0;
        }
        EXPECT_EQ(all, 2);
        return enabled == all ? 1 : enabled == 0 ? 0 : -1;
    };
    Arrive();
    // Its own part, round the label, hides nothing.
    EXPECT_TRUE(label.visible());
    EXPECT_FLOAT_EQ(label.GetTextAlpha(), 1.f);
    EXPECT_EQ(drawn(), 1);

    Node& wall = Wall({0, 0, -0.5f});
    Seconds(1.f);
    EXPECT_FALSE(label.visible());
    EXPECT_FLOAT_EQ(label.GetTextAlpha(), 0.f);
    EXPECT_EQ(drawn(), 0);

    // The wall moves aside while the camera stands still.
    wall.transform().SetPosition({1, 0, -0.5f});
    Seconds(1.f);
    EXPECT_TRUE(label.visible());
    EXPECT_FLOAT_EQ(label.GetTextAlpha(), 1.f);
    EXPECT_EQ(drawn(), 1);

    // Back in front, then the camera goes round to where the wall covers nothing.
    wall.transform().SetPosition({0, 0, -0.5f});
    Seconds(1.f);
    EXPECT_FALSE(label.visible());
    LookFrom({0, 0, 1});
    Seconds(1.f);
    EXPECT_TRUE(label.visible());
    EXPECT_FLOAT_EQ(label.GetTextAlpha(), 1.f);
    // A label faces the camera's way wherever the camera went.
    const glm::vec3 facing = label.transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.z, -1.f, 1e-4f);

    // Nothing moves for a while: it stays as it is.
    Seconds(2.f);
    EXPECT_TRUE(label.visible());
}

// A label made once the camera has arrived is never started, and stays hidden; being kept so
// leaves its text's material as it is, so the renderer keeps what it made of it.
TEST_F(OutlineNumberTest, ALabelThatNeverStartsStaysHiddenWithItsMaterialUntouched) {
    Arrive();
    OutlineNumber& late = Labelled({0.3f, 0, 0}, 0.1f);
    late.FaceTarget();  // driven once before it has started, as a label made mid-frame is
    Frames(2);
    ASSERT_FALSE(late.inited());
    EXPECT_FALSE(late.visible());
    EXPECT_FLOAT_EQ(late.GetTextAlpha(), 0.f);
    const Material& text = *late.textMesh->sharedMaterials()[0];
    const std::uint64_t version = text.version();
    Frames(10);
    EXPECT_EQ(text.version(), version);
    EXPECT_FLOAT_EQ(late.GetTextAlpha(), 0.f);
    // Its card stays out of the other labels' way, though starting turned it on for a moment.
    EXPECT_FALSE(late.colliderObj->activeSelf());
}

TEST_F(OutlineNumberTest, BehindAnotherLabelALabelGoesAtOnceBehindAPartItFades) {
    // The front part is smaller than its label, so that the label's own collider is met first.
    OutlineNumber& front = Labelled({0.5f, 0, -0.2f}, 0.005f);
    OutlineNumber& back = Labelled({0, 0, 0.2f}, 0.005f);
    Arrive();
    ASSERT_TRUE(back.visible());
    front.node().parent()->parent()->transform().SetPosition({0, 0, -0.2f});
    EXPECT_LE(SecondsToVanish(back), 0.225f + 1.f / 60.f);
    EXPECT_TRUE(front.visible());

    OutlineNumber& alone = Labelled({0.5f, 0, 0.2f}, 0.1f);
    Arrive();
    ASSERT_TRUE(alone.visible());
    Wall({0.21f, 0, -0.5f});  // on its line of sight, clear of the others
    const float fade = SecondsToVanish(alone);
    EXPECT_GT(fade, 0.25f);
    EXPECT_LE(fade, 0.45f + 1.f / 60.f);
}

TEST_F(OutlineNumberTest, WhereTwoNumbersOverlapOnScreenTheNearerStaysAndTheFartherHides) {
    // Both at a third and two thirds of the way from the camera. The farther label is seen with
    // its middle beyond the end of the nearer one's text and the ray point at its left end just
    // over that text, too far out for a card no wider than one digit.
    constexpr float kEm = 0.024f, kSeen = 2.f / 3.f;
    const float halfWidth = NumberTextMesh::Width("13") * 0.5f;
    OutlineNumber& front = Labelled({0, 0, -0.2f}, 0.005f, 13);
    OutlineNumber& back = Labelled({0, 0, 0.2f}, 0.005f, 13);
    Node& backPart = *back.node().parent();
    float leftEnd = 0.f;
    for (const auto& p : back.points) leftEnd = std::min(leftEnd, p->transform().localPosition().x);
    const float apart = ((halfWidth - 0.06f) / kSeen - leftEnd) * kEm;
    ASSERT_GT(apart * kSeen, halfWidth * kEm);
    backPart.transform().SetPosition({apart, 0, 0.2f});
    Arrive();
    EXPECT_TRUE(front.visible());
    EXPECT_FALSE(back.visible());

    // Apart on screen, both show.
    backPart.transform().SetPosition({apart + 3 * kEm, 0, 0.2f});
    Seconds(1.f);
    EXPECT_TRUE(front.visible());
    EXPECT_TRUE(back.visible());
}

// The screen box of a label's digits, which the label check and the ink tests read, stands
// round the label's middle as wide for its height as its text lays out, and is none once the
// label is behind the eye, where a projected corner would land on the screen mirrored.
TEST_F(OutlineNumberTest, ALabelsDigitsBoxOnTheScreenFramesItsTextAndIsNoneBehindTheEye) {
    OutlineNumber& label = Labelled({0.05f, 0.02f, 0}, 0.005f, 12);
    Arrive();
    const Camera& eye = *OutlineNumberManager::camera;
    const auto box = label.DigitsOnScreen(eye);
    ASSERT_TRUE(box);
    const glm::vec3 middle = eye.WorldToScreenPoint(label.textMesh->node().transform().position());
    EXPECT_NEAR((box->lo.x + box->hi.x) * 0.5f, middle.x, 0.5f);
    EXPECT_NEAR((box->lo.y + box->hi.y) * 0.5f, middle.y, 0.5f);
    const glm::vec2 size = box->hi - box->lo;
    ASSERT_GT(size.y, 1.f);
    EXPECT_NEAR(size.x / size.y, NumberTextMesh::Width("12") / NumberTextMesh::kDigitHeight, 0.02f);

    eye_->transform().LookAt({0, 0, -2});
    EXPECT_FALSE(label.DigitsOnScreen(eye));
}

// A scene with more labels than a round tests takes turns over rounds: no frame tests more than
// its share of the budget, and every label still hides within the rounds it takes.
TEST_F(OutlineNumberTest, MoreLabelsThanARoundTestsTakeTurnsWithinTheBudgetAFrame) {
    constexpr int kSide = 25;  // 625 labels: three rounds of turns
    std::vector<OutlineNumber*> labels;
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y)
            labels.push_back(
                &Labelled({(x - kSide / 2) * 0.05f, (y - kSide / 2) * 0.05f, 0.f}, 0.005f));
    Arrive();
    const auto shown = [&] {
        return std::count_if(labels.begin(), labels.end(),
                             [](const OutlineNumber* l) { return l->visible(); });
    };
    ASSERT_EQ(shown(), kSide * kSide);
    Node& wall = CreateNode("Wall");
    wall.transform().SetPosition({0, 0, -0.5f});
    wall.AddComponent<BoxCollider>().SetSize({2.f, 2.f, 0.02f});
    constexpr long kShare = OutlineNumberManager::kTestsPerRound / OutlineNumber::kPhases;
    constexpr int kRounds = (kSide * kSide + OutlineNumberManager::kTestsPerRound - 1) /
                            OutlineNumberManager::kTestsPerRound;
    long before = shown(), most = 0;
    for (int frame = 0; frame < kRounds * OutlineNumber::kPhases + 1; ++frame) {
        Frames(1);
        most = std::max(most, before - static_cast<long>(shown()));
        before = shown();
    }
    EXPECT_LE(most, kShare);
    EXPECT_EQ(shown(), 0);
    wall.transform().SetPosition({5, 0, -0.5f});
    Seconds(1.f);
    EXPECT_EQ(shown(), kSide * kSide);
}

}  // namespace
}  // namespace caketest
