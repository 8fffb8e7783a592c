// The decoration-placement level on a small live cake: markers show for the
// picked decoration, a decoration let go close enough to its marker snaps in,
// and filling the last marker wins.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <gtest/gtest.h>

#include "../cake/live/live_fixture.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/item_defs.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "coloring/placement/hc_decor_marker.h"
#include "coloring/placement/hc_editor.h"
#include "designer/modes/decor_random_mode.h"
#include "designer/touch/cake_touch_controller.h"

namespace {

class PlacementLevelTest : public caketest::LiveCakeTest {
  protected:
    // A cake whose description holds two berries (id 7) and a walnut (id 8).
    void Open() {
        CakeModel& cake = MakeCake({{0.2f, 1.f}}, false);
        engine::Node& root = engine::Scenes().persistentScene().root();
        engine::Node& marker = root.AddChild("Marker");
        engine::Node& content = marker.AddChild("Content");
        marker.AddComponent<HCDecorMarker>().content = content;
        auto level = cake.cakeInfo;
        int instance = 1;
        for (auto [id, x] : {std::pair{7, 0.05f}, {7, -0.05f}, {8, 0.f}}) {
            auto d = std::make_shared<DecorInfo>(id, glm::vec3(x, 0.2f, 0.1f), glm::vec3(0.f, 30.f, 0.f), 0, instance++);
            d->scale = glm::vec3(1.2f);
            d->pivot = glm::vec3(0.f, 45.f, 0.f);
            level->decorInfos.push_back(d);
        }
        level->lastDecorInstanceId = instance;
        touch = &cake.node().AddComponent<CakeTouchController>();
        editor = &root.AddChild("HCEditor").AddComponent<HCEditor>();
        editor->cakeModel = cake;
        editor->levelCake = level;
        editor->sourceDecorMarker = marker;
        editor->platePivot = root.AddChild("PlatePivot");
        editor->environmentPivot = root.AddChild("Environment");
        Frames(3);
        cake_ = &cake;
    }
    // A decoration of `id` let go at a cake-local point.
    CakeDecor& Loose(int id, glm::vec3 at) {
        CakeDecor& decor = PutPart<CakeDecor>(cake_->node(), caketest::Dome("berry", {1, 0, 0, 1}), false);
        decor.decorInfo = std::make_shared<DecorInfo>(id, at, glm::vec3(0.f), 0, 50 + id);
        decor.transform().SetLocalPosition(at);
        Frames(1);
        return decor;
    }
    std::vector<bool> Visible() {
        std::vector<bool> v;
        for (auto& m : editor->decorMarkers) v.push_back(m->isVisible);
        return v;
    }

    HCEditor* editor = nullptr;
    CakeModel* cake_ = nullptr;
    CakeTouchController* touch = nullptr;
};

TEST_F(PlacementLevelTest, TheLevelPlacesDecorationsWithoutMultiselection) {
    Open();
    ASSERT_EQ(editor->decorMarkers.size(), 3u);
    EXPECT_EQ(editor->decorMarkers[1]->transform().localPosition(), glm::vec3(-0.05f, 0.2f, 0.1f));
    EXPECT_EQ(touch->mode(), CakeTouchController::Mode::DecorPlacement);
    EXPECT_FALSE(touch->isMultiselectionAvailable());
    EXPECT_TRUE(touch->isActive());
    EXPECT_EQ(editor->currentEditMode, editor->decorRandomMode.get());
}

// Only the first unfilled marker of the picked decoration shows; once it is filled the next one does.
TEST_F(PlacementLevelTest, MarkersShowForThePickedDecorationOneAtATime) {
    Open();
    editor->ShowDecorMarkers(7);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
    editor->decorMarkers[0]->SetFilled();
    editor->decorMarkers[0]->SetVisible(true);
    EXPECT_FALSE(editor->decorMarkers[0]->content->activeSelf()) << "a filled marker ignores being shown";
    editor->ShowDecorMarkers(7);
    EXPECT_TRUE(editor->decorMarkers[1]->isVisible);
    EXPECT_TRUE(editor->decorMarkers[1]->content->activeSelf());
    editor->HideDecorMarkers();
    EXPECT_FALSE(editor->decorMarkers[1]->isVisible);
    editor->showAllMarkers = true;
    editor->decorMarkers[0]->isFilled = false;
    editor->ShowDecorMarkers(7);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false}));
}

// 0.015 from the marker snaps in and glides to the target place; 0.016 does not; another kind
// never does. Filling the last marker wins.
TEST_F(PlacementLevelTest, ADecorationCloseToItsMarkerSnapsIn) {
    Open();
    editor->ShowDecorMarkers(7);
    CakeDecor& far = Loose(7, glm::vec3(0.05f + 0.016f, 0.2f, 0.1f));
    editor->CheckDecorMarkers(far);
    EXPECT_FALSE(far.isPlaced);
    CakeDecor& other = Loose(8, glm::vec3(0.05f, 0.2f, 0.1f));
    editor->CheckDecorMarkers(other);
    EXPECT_FALSE(other.isPlaced);

    CakeDecor& near = Loose(7, glm::vec3(0.05f, 0.2f + 0.015f, 0.1f));
    touch->AddDecorToSelection(near);
    editor->CheckDecorMarkers(near);
    EXPECT_TRUE(near.isPlaced);
    EXPECT_TRUE(editor->decorMarkers[0]->isFilled);
    EXPECT_FALSE(touch->IsSelcted(near));
    Seconds(0.6f);
    EXPECT_LT(glm::distance(near.transform().localPosition(), glm::vec3(0.05f, 0.2f, 0.1f)), 1e-5f);
    EXPECT_NEAR(near.transform().localEulerAngles().y, 30.f, 1e-3f);
    EXPECT_LT(glm::distance(near.pivot->transform().localScale(), glm::vec3(1.2f)), 1e-5f);
    EXPECT_FALSE(editor->isWon);

    editor->decorMarkers[1]->SetFilled();
    editor->ShowDecorMarkers(8);
    CakeDecor& walnut = Loose(8, glm::vec3(0.f, 0.2f, 0.1f));
    editor->CheckDecorMarkers(walnut);
    EXPECT_TRUE(editor->isWon);
}

// Picking in the palette hands the decoration to the touch controller; clearing the pick takes it back.
TEST_F(PlacementLevelTest, ThePickGoesToTheTouchController) {
    Open();
    auto def = std::make_shared<DecorDef>(7, "berry", "berry", "Fruit", "", false, false, ThumbnailSize::Medium, std::vector<std::string>{}, false);
    editor->OnDecorSelect(def, nullptr, false);
    EXPECT_EQ(touch->decorId(), 7);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
    editor->ClearSelection();
    EXPECT_EQ(touch->decorId(), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false}));
}

}  // namespace
