// The coloring level's controller on a small live cake: what restoring a
// saved cake counts, and what a touch fills.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/physics/collider.h>
#include <engine/render/camera.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/screen.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/slider.h>
#include <engine/ui/text.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../cake/live/live_fixture.h"
#include "app/profile.h"
#include "app/sound/sound_manager.h"
#include "app/ui/hideable_panel.h"
#include "bare_entries.h"
#include "cake/live/outline_look.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_side_panel.h"
#include "coloring/hints/hc_silhoutte_hint_button.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/win/coloring_windows.h"

namespace {

constexpr int kPieces = 4;

class ColoringLevelTest : public caketest::LiveCakeTest {
  protected:
    void TearDown() override {
        Profile::isPlaytest = false;
        Profile::playtestCake.reset();
        caketest::LiveCakeTest::TearDown();
        Profile::Reset();
    }

    // Two tiers of one base of four pieces; the upper one hides its piece 1.
    void Open() {
        auto cake = std::make_shared<CakeInfo>();
        for (int i = 0; i < 2; ++i) {
            auto tier = std::make_shared<LayerInfo>();
            tier->baseId = 1;
            tier->height = caketest::kHeight;
            cake->layerInfos.push_back(tier);
        }
        cake->layerInfos[1]->hiddenBaseParts = {1};
        cake->plateId = 0;
        Profile::isPlaytest = true;
        Profile::playtestCake = cake;
        // A win opens the win window, as in the game.
        RegisterColoringWindows();

        engine::Node& root = engine::Scenes().persistentScene().root();
        engine::Node& rig = root.AddChild("GameCamera");
        engine::Node& pivot = rig.AddChild("Pivot");
        engine::Node& cam = pivot.AddChild("Camera");
        auto& camera = cam.AddComponent<engine::Camera>();
        engine::Node& turntable = root.AddChild("CakePivot");
        auto& game = rig.AddComponent<GameCamera>();
        game.pivot = pivot;
        game.camera = camera;
        game.cakePivot = turntable;

        auto& model = turntable.AddChild("Cake").AddComponent<CakeModel>();
        engine::Node& ui = root.AddChild("UI");
        auto& holder = ui.AddComponent<HCUIManager>();
        auto& strip = ui.AddChild("Strip").AddComponent<HCDecorsList>();
        strip.makeEntry = MakeBareEntry;
        holder.decorsList = strip;
        engine::Node& hintNode = ui.AddChild("HintButton");
        hint = &hintNode.AddComponent<HCSilhoutteHintButton>();
        hint->countLabel = hintNode.AddChild("Count").AddComponent<engine::Text>();
        hint->adIcon = hintNode.AddChild("AdIcon");
        holder.hintButton = *hint;
        engine::Node& skipNode = ui.AddChild("SkipPanel");
        skipNode.AddComponent<engine::RectTransform>();
        skipNode.AddComponent<engine::CanvasGroup>();
        auto& side = skipNode.AddComponent<HideableCanvasGroup>();
        side.initHidden = true;
        skip = &skipNode.AddComponent<HCSkipPanel>();
        skip->mainPanel = side;
        holder.skipPanel = *skip;
        holder.timerSlider = ui.AddChild("Timer").AddComponent<engine::Slider>();
        editor = &root.AddChild("Controller").AddComponent<HCSilhouetteEditor>();
        editor->cakeModel = model;
        editor->platePivot = root.AddChild("PlatePivot");
        editor->environmentPivot = root.AddChild("Environment");
        Frames(2);
        ASSERT_EQ(model.LayersCount(), 2);
        list = &strip;
        cake_ = &model;
    }

    // The tier bodies arrive, as their bundles would.
    void Deliver() {
        for (int i = 0; i < 2; ++i) {
            CakeLayer& layer = *cake_->GetLayer(i);
            CakeBase& base =
                PutBase(layer, caketest::TierBody("body", kPieces, {1, 0.8f, 0.8f, 1}, {1, 1, 1, 1}));
            base.layerIndex = i;
            Frames(1);
            for (int hidden : layer.layerInfo->hiddenBaseParts) base.DisablePart(hidden);
        }
        Frames(4);
        ASSERT_TRUE(editor->isLoaded);
    }

    HCListItem& BaseEntry() { return *list->item(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0])); }

    // Taps the middle of a tier's body.
    bool TapTier(int tier) {
        GameCamera& camera = *GameCamera::instance();
        const glm::vec3 at = camera.camera->WorldToViewportPoint(
            cake_->GetLayer(tier)->cakeBase->node().transform().position() + glm::vec3(0.f, caketest::kHeight * 0.5f, 0.f));
        return editor->TouchAt({at.x * engine::Screen::width(), at.y * engine::Screen::height()});
    }
    // Taps every outlined piece of both tiers from its middle, turning the cake between rounds
    // until the base entry is empty.
    void TapEveryBasePiece() {
        GameCamera& camera = *GameCamera::instance();
        for (int round = 0; round < 8 && BaseEntry().count() > 0; ++round) {
            camera.SetAngles({30.f, 45.f * round, 0.f});
            Frames(1);
            for (int t = 0; t < 2; ++t)
                for (const auto& piece : cake_->GetLayer(t)->cakeBase->children()) {
                    if (!piece->isOutline() || !piece->node().activeSelf()) continue;
                    const glm::vec3 v = camera.camera->WorldToViewportPoint(
                        piece->node().GetComponent<engine::Collider>()->bounds().center);
                    editor->TouchAt({v.x * engine::Screen::width(), v.y * engine::Screen::height()});
                }
        }
    }
    int HintedPieces() const {
        int n = 0;
        for (const auto& tier : cake_->cakeInfo->layerInfos)
            for (bool flag : tier->isPiecesHinted) n += flag ? 1 : 0;
        return n;
    }

    HCSilhouetteEditor* editor = nullptr;
    HCSilhoutteHintButton* hint = nullptr;
    HCSkipPanel* skip = nullptr;
    HCDecorsList* list = nullptr;
    CakeModel* cake_ = nullptr;
};

// A pass marks every flag of a tier, hidden pieces too; the restore counts only visible ones,
// so the entry the two tiers share keeps the lower tier's pieces.
TEST_F(ColoringLevelTest, RestoringSkipsHiddenPiecesWhenCounting) {
    Open();
    auto& upper = *cake_->cakeInfo->layerInfos[1];
    upper.isPiecesColorized.assign(upper.isPiecesColorized.size(), true);
    Deliver();
    EXPECT_EQ(BaseEntry().count(), kPieces) << "the lower tier's four pieces are left";
    EXPECT_FALSE(list->IsEmpty());
    const auto& upperPieces = cake_->GetLayer(1)->cakeBase->children();
    ASSERT_EQ(upperPieces.size(), std::size_t(kPieces));
    for (int i : {0, 2, 3}) EXPECT_FALSE(upperPieces[i]->isOutline()) << "piece " << i << " shows colored";
    for (const auto& piece : cake_->GetLayer(0)->cakeBase->children()) EXPECT_TRUE(piece->isOutline());
}

TEST_F(ColoringLevelTest, CountsEveryVisiblePieceOfEveryTier) {
    Open();
    Deliver();
    EXPECT_EQ(BaseEntry().count(), kPieces + kPieces - 1);
}

// A touch on the cake with nothing selected picks the base entry and fills one piece of the tier under it, stores
// the flag, and lowers the entry once; a touch on empty sky fills nothing.
TEST_F(ColoringLevelTest, ATouchFillsOnePieceOfTheSelectedBase) {
    Open();
    Deliver();
    const int before = BaseEntry().count();
    GameCamera& camera = *GameCamera::instance();
    const glm::vec3 at = camera.camera->WorldToViewportPoint(cake_->GetLayer(0)->cakeBase->node().transform().position() +
                                                             glm::vec3(0.f, caketest::kHeight * 0.5f, 0.f));
    const glm::vec2 screen{at.x * engine::Screen::width(), at.y * engine::Screen::height()};
    EXPECT_FALSE(editor->TouchAt({1.f, 1.f})) << "the sky is not the first entry, so nothing is picked";
    EXPECT_EQ(list->SelectedIndex(), -1);
    EXPECT_EQ(BaseEntry().count(), before);
    // With nothing selected, a part of the first entry picks that entry and fills at once.
    ASSERT_TRUE(editor->TouchAt(screen));
    EXPECT_EQ(list->SelectedIndex(), list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]));
    EXPECT_EQ(BaseEntry().count(), before - 1);
    int colored = 0;
    for (const auto& tier : cake_->cakeInfo->layerInfos)
        for (bool flag : tier->isPiecesColorized) colored += flag ? 1 : 0;
    EXPECT_EQ(colored, 1);
}

// With the next entry not picked automatically, an entry that empties elsewhere (a group fill)
// leaves the selection alone; only emptying the selected entry drops it.
TEST_F(ColoringLevelTest, AnotherEntryEmptyingKeepsTheSelectionWithoutAutoSelect) {
    Profile::SetIsAutoSelectNext(false);
    Open();
    Deliver();
    const int base = list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]);
    list->SelectItem(base);
    ASSERT_NE(editor->baseId, 0);
    list->DecreaseBackgroundCount(false);
    EXPECT_NE(editor->baseId, 0);
    EXPECT_EQ(list->SelectedIndex(), base);
    while (list->item(base)->count() > 0) list->DecreaseCountInternal(base, false);
    EXPECT_EQ(editor->baseId, 0);
    EXPECT_FALSE(editor->layerInfo);
}

// Coloring every piece, and the sky for the background, empties the palette and wins: touches
// are refused from then on.
TEST_F(ColoringLevelTest, TheFillThatEmptiesThePaletteWins) {
    Open();
    Deliver();
    list->SelectItem(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]));
    TapEveryBasePiece();
    ASSERT_EQ(BaseEntry().count(), 0) << "every visible piece was reached";
    EXPECT_FALSE(editor->isCompleted);
    list->SelectItem(list->IndexOfBackground());
    ASSERT_TRUE(editor->TouchAt({2.f, engine::Screen::height() - 2.f}));
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_TRUE(editor->isCompleted);
    EXPECT_FALSE(editor->TouchAt({2.f, 2.f}));
}

// The fill of the level's last piece sounds as the last one, a base piece as much as any part;
// every fill before it sounds as an ordinary one.
TEST_F(ColoringLevelTest, TheLastBasePieceSoundsAsTheLevelsLast) {
    Open();
    Deliver();
    std::vector<std::string> sounds;
    // The event outlives the test: the handler goes with `sounds`.
    struct Listening {
        engine::Subscription heard;
        ~Listening() { SoundManager::OnSoundFXRequested().Remove(heard); }
    } listening{SoundManager::OnSoundFXRequested().Add([&sounds](std::string name) {
        if (name == SoundFX::GameColorItem0 || name == SoundFX::GameColorItemLast)
            sounds.push_back(std::move(name));
    })};
    list->DecreaseBackgroundCount(false);  // the sky: only the bases are left
    list->SelectItem(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]));
    TapEveryBasePiece();
    ASSERT_TRUE(list->IsEmpty());
    ASSERT_EQ(sounds.size(), std::size_t(kPieces + kPieces - 1));
    EXPECT_EQ(sounds.back(), SoundFX::GameColorItemLast);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(SoundFX::GameColorItem0)),
              kPieces + kPieces - 2);
}

// A hint costs one only for a part never hinted: the same part again is free, and so is a part
// hinted before once none are left.
TEST_F(ColoringLevelTest, AHintIsPaidOnlyForANewPart) {
    Profile::SetIsTutorialCompleted(true);
    Profile::SetHintsCount(3);
    Open();
    Deliver();
    hint->OnButtonClick();
    EXPECT_EQ(Profile::hintsCount(), 3) << "nothing selected: only the message";
    list->SelectItem(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]));
    hint->OnButtonClick();
    EXPECT_EQ(Profile::hintsCount(), 2);
    EXPECT_EQ(HintedPieces(), 1) << "the first uncolored piece is recorded";
    ASSERT_TRUE(editor->lastHintedObject);
    EXPECT_TRUE(editor->canRestoreCameraDistance);
    hint->OnButtonClick();
    EXPECT_EQ(Profile::hintsCount(), 2) << "the same part again is free";
    EXPECT_TRUE(skip->isCountingDown()) << "every hint starts the skip panel's countdown";

    Profile::SetHintsCount(0);
    editor->lastHintedObject = {};
    hint->OnButtonClick();
    EXPECT_EQ(Profile::hintsCount(), 0);
    EXPECT_TRUE(editor->lastHintedObject) << "a part hinted before is shown without an ad";
    Frames(40);
    EXPECT_EQ(hint->countLabel->text(), "+1");
}

// An ad that cannot be shown is rewarded like a watched one: a tenth of a second later one hint is
// stored and spent at once on a new part, the label shows infinity, and later hints are free.
TEST_F(ColoringLevelTest, AFailedAdGrantsTheHintAndMakesTheRestOfTheLevelFree) {
    Profile::SetIsTutorialCompleted(true);
    Profile::SetHintsCount(0);
    Open();
    Deliver();
    list->SelectItem(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]));
    ASSERT_FALSE(editor->IsHintObjectSecondTime());
    hint->OnRewardedFailed();
    EXPECT_FALSE(editor->lastHintedObject);
    Frames(12);
    EXPECT_EQ(Profile::hintsCount(), 1) << "the reward is stored, not spent";
    EXPECT_TRUE(hint->isAdWatched);
    EXPECT_EQ(HintedPieces(), 1);
    Frames(40);
    EXPECT_EQ(hint->countLabel->text(), "\u221E");
    ASSERT_TRUE(TapTier(0));
    hint->OnButtonClick();
    EXPECT_EQ(Profile::hintsCount(), 1);
    EXPECT_EQ(HintedPieces(), 2);
}

// Twelve seconds of game time after a hint the skip panel slides in; a selection before that
// stops the countdown and empties its bar.
TEST_F(ColoringLevelTest, TheSkipPanelComesTwelveSecondsAfterAHintUnlessThePlayerMovesOn) {
    Profile::SetIsTutorialCompleted(true);
    Profile::SetHintsCount(5);
    Open();
    Deliver();
    const int base = list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]);
    list->SelectItem(base);
    hint->OnButtonClick();
    Frames(60 * 6);
    EXPECT_GT(HCUIManager::instance()->timerSlider->value(), 0.3f);
    EXPECT_LT(HCUIManager::instance()->timerSlider->value(), 0.7f);
    list->ClearSelection();
    list->SelectItem(base);
    EXPECT_FALSE(skip->isCountingDown());
    EXPECT_EQ(HCUIManager::instance()->timerSlider->value(), 0.f);
    hint->OnButtonClick();
    Frames(60 * 13);
    EXPECT_TRUE(skip->IsShown());
    hint->OnButtonClick();
    EXPECT_FALSE(skip->isCountingDown()) << "a hint while the panel is shown starts nothing";
}

// A pass fills the first open piece of the selected entry; a pass of the whole cake leaves every
// count at zero, however much was colored already, and wins.
TEST_F(ColoringLevelTest, PassesFillForThePlayerAndThePassOfTheCakeWins) {
    Open();
    Deliver();
    list->SelectItem(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]));
    const int before = BaseEntry().count();
    editor->OnPassSelectedItemClick();
    EXPECT_EQ(BaseEntry().count(), before - kPieces) << "the first tier's open pieces";
    EXPECT_FALSE(cake_->GetLayer(0)->cakeBase->isOutline());
    ASSERT_TRUE(TapTier(1));
    editor->OnPassButtonClick();
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->RemainingPieces(), 0);
    EXPECT_TRUE(editor->isCompleted);
}

// Passing the selected entry colors every tier it stands for at once, stores that, and leaves
// the level open while other entries have parts.
TEST_F(ColoringLevelTest, PassingTheSelectedEntryColorsAllItsPartsButDoesNotWin) {
    Open();
    Deliver();
    list->SelectItem(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]));
    editor->OnPassCurrentButtonClick();
    EXPECT_EQ(BaseEntry().count(), 0);
    for (int t = 0; t < 2; ++t) {
        EXPECT_FALSE(cake_->GetLayer(t)->cakeBase->isOutline()) << "tier " << t;
        for (bool flag : cake_->cakeInfo->layerInfos[static_cast<std::size_t>(t)]->isPiecesColorized) EXPECT_TRUE(flag);
    }
    EXPECT_FALSE(list->IsEmpty()) << "the background is left";
    EXPECT_FALSE(editor->isCompleted);
}

TEST_F(ColoringLevelTest, TheSkipFinishesTheLevelAtOnce) {
    Open();
    Deliver();
    editor->OnSkipButtonClick();
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_TRUE(editor->isCompleted);
    for (const auto& piece : cake_->GetLayer(0)->cakeBase->children()) EXPECT_TRUE(piece->isFadeEffect() || !piece->isOutline());
}

// The selection pulse is timed from the player's last selection or fill, not from the level's
// start: a part picked 23 s in holds the steady selected color for a second, then swings.
TEST_F(ColoringLevelTest, TheSelectionPulseWaitsASecondAfterTheLastSelection) {
    Profile::SetSelectionHighlight(Profile::SelectionHighlightKind::Glowing);
    Open();
    Deliver();
    Seconds(23.f);
    list->SelectItem(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]));
    OutlineObject& piece = *cake_->GetLayer(0)->cakeBase->children()[0];
    const engine::Color selected = OutlineLook::Color("OutlineObject_Selected");
    auto swing = [&](float seconds) {
        float most = 0.f;
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            Frames(1);
            for (const auto& m : piece.selectionMaterials())
                most = std::max(most, glm::distance(m->GetColor("_BaseColor"), selected));
        }
        return most;
    };
    Seconds(0.5f);  // the selection's own blend in
    ASSERT_FALSE(piece.selectionMaterials().empty());
    EXPECT_LT(swing(0.45f), 0.002f) << "steady within the first second";
    Seconds(15.f);
    EXPECT_GT(swing(2.2f), 0.05f) << "pulsing at full strength";
    // A fill starts the wait again.
    ASSERT_TRUE(TapTier(1));
    EXPECT_LT(swing(0.9f), 0.002f) << "steady again after the fill";
}

// With shadows waiting for the tier bodies, a piece colored early casts none until the last body
// is colored; then every colored piece casts its shadow again.
TEST_F(ColoringLevelTest, ShadowsThatWaitForTheBasesComeBackWithTheLastOne) {
    Profile::SetColoringShadowMode(Profile::ColoringShadowMode::DisabledForColoringWaitBases);
    Open();
    Deliver();
    auto casts = [](const OutlineObject& part) {
        bool all = !part.meshRenders().empty();
        for (const engine::MeshRenderer* r : part.meshRenders())
            all = all && r->shadowCastingMode() == engine::ShadowCastingMode::On;
        return all;
    };
    ASSERT_TRUE(TapTier(0));
    Seconds(1.f);
    const OutlineObject* early = nullptr;
    for (const auto& piece : cake_->GetLayer(0)->cakeBase->children())
        if (!piece->isOutline()) early = piece.get();
    ASSERT_TRUE(early);
    EXPECT_FALSE(casts(*early)) << "other tier bodies are still uncolored";
    EXPECT_FALSE(editor->isAllBasesColored());
    editor->OnPassCurrentButtonClick();
    Seconds(1.f);
    EXPECT_TRUE(editor->isAllBasesColored());
    EXPECT_TRUE(casts(*early));
    for (int t = 0; t < 2; ++t)
        for (const auto& piece : cake_->GetLayer(t)->cakeBase->children())
            EXPECT_TRUE(!piece->node().activeSelf() || casts(*piece)) << "tier " << t;
}

}  // namespace
