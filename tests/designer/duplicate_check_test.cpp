// The duplicate check and the instance-id repair: which placements count as
// the same, which repeat gets selected, and fresh ids that never collide.

#include <gtest/gtest.h>

#include "designer/tools/check_duplicates_button.h"
#include "tools_fixture.h"

namespace {

// Placements from this helper differ in item, instance id and position; the rotation and pivot are
// equal. The tiny distance rounds to 0, so it must not count as a difference.
std::shared_ptr<DecorInfo> At(int id, int instanceId, glm::vec3 pos) {
    auto d = std::make_shared<DecorInfo>(id, pos, glm::vec3(10.f, 20.f, 30.f), 0, instanceId);
    d->pivot = {0.f, 45.f, 0.f};
    d->distance = 0.0000001f;
    return d;
}

TEST(DecorCheck, PlacementsMatchAfterRoundingWhateverTheItem) {
    struct Case {
        glm::vec3 a, b;
        bool same;
    };
    const std::vector<Case> cases{
        {{1.00001f, 0.f, 0.f}, {1.00004f, 0.f, 0.f}, true},   // both 1.0000
        {{1.00004f, 0.f, 0.f}, {1.00006f, 0.f, 0.f}, false},  // 1.0000 and 1.0001
        {{0.f, 0.2f, 0.f}, {0.f, 0.2f, 0.f}, true},
    };
    // The two sides have different item ids and instance ids in each case, so a match shows that
    // the place alone decides.
    for (const auto& c : cases)
        EXPECT_EQ(CheckDuplicatesButton::DecorCheck(*At(1, 1, c.a), *At(2, 2, c.b)), c.same) << c.a.x << " " << c.b.x;
    auto turned = At(1, 2, {});
    turned->rot.y += 0.01f;
    EXPECT_FALSE(CheckDuplicatesButton::DecorCheck(*At(1, 1, {}), *turned));
    auto shifted = At(1, 2, {});
    // 0.001 survives the rounding while the 0.0000001 on the other side becomes 0, so the two are
    // different places.
    shifted->distance = 0.001f;
    EXPECT_FALSE(CheckDuplicatesButton::DecorCheck(*At(1, 1, {}), *shifted));
}

// Both buttons work on the one cake of the base fixture. They are created in the constructor,
// which relies on the base constructor having made that cake already.
class DuplicateCheckTest : public toolstest::ToolsTest {
  protected:
    DuplicateCheckTest() {
        check = &engine::CreateNode("Check").AddComponent<CheckDuplicatesButton>();
        check->cakeModel = *cake;
        fix = &engine::CreateNode("Fix").AddComponent<FixDecorsButton>();
        fix->cakeModel = *cake;
    }
    // Messages() is compared with a complete list, so a message left open would appear in the next
    // comparison as well.
    void CloseMessages() {
        WindowsManager::HideAllWindows(true);
        Frames(2);
    }
    CheckDuplicatesButton* check = nullptr;
    FixDecorsButton* fix = nullptr;
};

TEST_F(DuplicateCheckTest, RepeatsAreSelectedAndCountedTheFirstOfAPileStays) {
    touch->SetMode(CakeTouchController::Mode::DecorPlacement);
    check->OnCheckDuplicatesButtonClick();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"No duplicates found"}));
    CloseMessages();

    CakeDecor& first = LiveDecor(At(1, 1, {0.f, 0.1f, 0.f}), glm::vec4(1.f));
    LiveDecor(At(2, 2, {0.f, 0.2f, 0.f}), glm::vec4(1.f));
    CakeDecor& second = LiveDecor(At(3, 3, {0.f, 0.1f, 0.f}), glm::vec4(1.f));
    CakeDecor& third = LiveDecor(At(1, 4, {0.f, 0.1f, 0.f}), glm::vec4(1.f));
    // The first of the pile is selected beforehand. It must be gone from the result, which shows
    // that the check replaces the selection and does not add to it.
    touch->AddDecorToSelection(first);
    check->OnCheckDuplicatesButtonClick();
    // Three decorations share the place at 0.1 and the one at 0.2 stands alone. The first of the
    // three is the original, so 2 are counted, and they are selected in the order of the list.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Found 2 dublicates"}));
    ASSERT_EQ(touch->selectedDecors.size(), 2u);
    EXPECT_EQ(touch->selectedDecors[0].get(), &second);
    EXPECT_EQ(touch->selectedDecors[1].get(), &third);
    CloseMessages();

    // In another mode the check refuses and leaves what is selected alone.
    touch->SetMode(CakeTouchController::Mode::LayerSelection);
    touch->AddDecorToSelection(first);
    check->OnCheckDuplicatesButtonClick();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Only Decors and Garnitures supported"}));
    ASSERT_EQ(touch->selectedDecors.size(), 1u);
    EXPECT_EQ(touch->selectedDecors[0].get(), &first);
}

// The second garnish of the top tier repeats the first although its item differs. The first of the
// bottom tier is not compared with those above it.
TEST_F(DuplicateCheckTest, GarnishesAreComparedOnlyWithinTheirTier) {
    auto top = Tier(5), bottom = Tier(5);
    top->garnitureInfos = {Garniture(1, 0, 1), Garniture(2, 0, 2)};
    bottom->garnitureInfos = {Garniture(1, 1, 1), Garniture(1, 1, 2)};
    bottom->garnitureInfos[1]->angle = 360.f;  // no wrapping: another place
    EXPECT_EQ(CheckDuplicatesButton::FindGarnitureDuplicates(*cake->cakeInfo),
              (std::vector<std::shared_ptr<GarnitureInfo>>{top->garnitureInfos[1]}));
}

// The first holder of an id keeps it and later ones get new numbers. These start above both the
// counter and the highest id present: for 3, 3, 4 with the counter at 2 that is 5, as 3 and 4 are
// taken.
TEST_F(DuplicateCheckTest, RepeatedIdsGetFreshOnesAboveEveryIdInUse) {
    struct Case {
        std::vector<int> ids;
        int last;
        std::vector<int> fixed;
        int lastAfter;
        std::string message;
    };
    const std::vector<Case> cases{
        {{4, 4, 4}, 10, {4, 11, 12}, 12, "2 dublicated decor ids was fixed"},
        // The counter lags: 4 would only make a new repeat of the decoration already at 4.
        {{3, 3, 4}, 2, {3, 5, 4}, 5, "1 dublicated decor ids was fixed"},
        {{1, 5}, 2, {1, 5}, 2, "No duplicated Ids found"},
        {{}, 0, {}, 0, "No duplicated Ids found"},
    };
    for (const auto& c : cases) {
        // The cases share one cake, so its decorations and counter are set afresh for every case.
        cake->cakeInfo->decorInfos.clear();
        for (int id : c.ids) cake->cakeInfo->decorInfos.push_back(Decor(1, id));
        cake->cakeInfo->lastDecorInstanceId = c.last;
        fix->OnFixButtonClick();
        std::vector<int> now;
        for (auto& d : cake->cakeInfo->decorInfos) now.push_back(d->instanceId);
        EXPECT_EQ(now, c.fixed);
        // For ids 1 and 5 with the counter at 2 nothing repeats, so the counter stays at 2 even
        // though 5 is in use. It is raised as part of a repair, not by the check.
        EXPECT_EQ(cake->cakeInfo->lastDecorInstanceId, c.lastAfter) << "a repair-free cake keeps its counter";
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.message}));
        CloseMessages();
    }
}

}  // namespace
