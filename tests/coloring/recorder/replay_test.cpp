// The recorder on a small live cake: what a fill records, how a recording
// replays (stepped and continuous, paused and stopped), the autofill, the
// curves built from the records, a new take and the time-lapse clip.

#include <engine/core/clip_player.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/physics/collider.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../../cake/live/live_fixture.h"
#include "../bare_entries.h"
#include "app/profile.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_part_fill.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/recorder/hc_playback_helper.h"
#include "coloring/recorder/hc_record.h"

namespace {

constexpr int kPieces = 4;
// Pieces to color: four on the lower tier, three on the upper one (its piece 1 is hidden).
constexpr int kVisible = kPieces + kPieces - 1;

class ReplayTest : public caketest::LiveCakeTest {
  protected:
    void TearDown() override {
        Profile::isPlaytest = false;
        Profile::playtestCake.reset();
        caketest::LiveCakeTest::TearDown();
        Profile::Reset();
    }

    // Two tiers of one base of four pieces, delivered and ready for taps.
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

        engine::Node& root = engine::Scenes().persistentScene().root();
        engine::Node& rig = root.AddChild("GameCamera");
        engine::Node& pivot = rig.AddChild("Pivot");
        auto& camera = pivot.AddChild("Camera").AddComponent<engine::Camera>();
        engine::Node& turntable = root.AddChild("CakePivot");
        game = &rig.AddComponent<GameCamera>();
        game->pivot = pivot;
        game->camera = camera;
        game->cakePivot = turntable;

        auto& model = turntable.AddChild("Cake").AddComponent<CakeModel>();
        engine::Node& ui = root.AddChild("UI");
        auto& holder = ui.AddComponent<HCUIManager>();
        auto& strip = ui.AddChild("Strip").AddComponent<HCDecorsList>();
        strip.makeEntry = MakeBareEntry;
        holder.decorsList = strip;
        editor = &root.AddChild("Controller").AddComponent<HCSilhouetteEditor>();
        editor->cakeModel = model;
        editor->platePivot = root.AddChild("PlatePivot");
        editor->environmentPivot = root.AddChild("Environment");
        Frames(2);
        list = &strip;
        cake_ = &model;
        for (int i = 0; i < 2; ++i) {
            CakeLayer& layer = *cake_->GetLayer(i);
            CakeBase& base = PutBase(layer, caketest::TierBody("body", kPieces, {1, 0.8f, 0.8f, 1}, {1, 1, 1, 1}));
            base.layerIndex = i;
            Frames(1);
            for (int hidden : layer.layerInfo->hiddenBaseParts) base.DisablePart(hidden);
        }
        Frames(4);
        ASSERT_TRUE(editor->isLoaded);
        ASSERT_EQ(BaseEntry().count(), kVisible);
    }

    HCListItem& BaseEntry() { return *list->item(list->IndexOfBase(*cake_->cakeInfo->layerInfos[0])); }
    int BaseIndex() { return list->IndexOfBase(*cake_->cakeInfo->layerInfos[0]); }
    CakeBase& Base(int tier) { return *cake_->GetLayer(tier)->cakeBase; }
    int OutlinedPieces() {
        int n = 0;
        for (int t = 0; t < 2; ++t)
            for (const auto& piece : Base(t).children())
                n += piece && piece->node().activeSelf() && piece->isOutline() ? 1 : 0;
        return n;
    }

    // One base record per visible piece, in tier order, each with its own camera yaw.
    std::shared_ptr<HCRecordsList> PieceRecords() {
        auto records = std::make_shared<HCRecordsList>();
        for (int t = 0; t < 2; ++t)
            for (int p = 0; p < kPieces; ++p) {
                if (t == 1 && p == 1) continue;
                auto r = std::make_shared<HCBaseRecord>();
                r->layerIndex = t;
                r->partIndex = p;
                r->cameraAngles = {30.f, 20.f * static_cast<float>(records->records.size()), 0.f};
                r->cameraDistance = game->distance;
                records->records.push_back(r);
            }
        return records;
    }

    // The background entry stands for the sky here: coloring it leaves only the bases.
    void ColorTheSky() { list->DecreaseBackgroundCount(false); }

    GameCamera* game = nullptr;
    HCSilhouetteEditor* editor = nullptr;
    HCDecorsList* list = nullptr;
    CakeModel* cake_ = nullptr;
};

// A tap while recording appends one record naming the piece it filled; without recording, or for a
// tap that fills nothing, nothing is appended.
TEST_F(ReplayTest, AFillWhileRecordingAppendsOneRecordOfThePiece) {
    Open();
    list->SelectItem(BaseIndex());
    auto tapPiece = [&](int tier, int piece) {
        const engine::Node& n = Base(tier).children()[piece]->node();
        const glm::vec3 v = game->camera->WorldToViewportPoint(n.GetComponent<engine::Collider>()->bounds().center);
        return editor->TouchAt({v.x * engine::Screen::width(), v.y * engine::Screen::height()});
    };
    editor->recording = false;
    bool filled = false;
    for (int p = 0; p < kPieces && !filled; ++p) filled = tapPiece(0, p);
    ASSERT_TRUE(filled);
    EXPECT_TRUE(editor->recordsList->records.empty()) << "nothing is recorded with the switch off";

    editor->recording = true;
    editor->recordsList = std::make_shared<HCRecordsList>();
    game->SetAngles({30.f, 180.f, 0.f});
    Frames(1);
    for (int p = 0; p < kPieces; ++p)
        if (Base(0).children()[p]->isOutline() && tapPiece(0, p)) break;
    ASSERT_EQ(editor->recordsList->records.size(), 1u);
    auto* record = dynamic_cast<HCBaseRecord*>(editor->recordsList->records[0].get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->layerIndex, 0);
    EXPECT_FALSE(Base(0).children()[record->partIndex]->isOutline()) << "the record names the piece it filled";
    EXPECT_NEAR(record->cameraAngles.y, game->angles.y, 1e-3f) << "with the camera of the moment";
    EXPECT_FALSE(editor->TouchAt({1.f, 1.f}));
    EXPECT_EQ(editor->recordsList->records.size(), 1u);
}

// Stepped replay at the default pace: record i is selected at 0.1 i + 0.05 s and filled at
// 0.1 (i + 1) s; the end steps (the win) come once after the last step's wait.
TEST_F(ReplayTest, ASteppedReplayFillsOneRecordAStepAndWinsAtTheEnd) {
    Open();
    ColorTheSky();
    editor->SetRecordList(PieceRecords());
    editor->PlayRecordList();
    EXPECT_TRUE(editor->CanPauseRecord());
    Frames(4);  // 0.067 s: the first entry is selected, nothing filled yet
    EXPECT_EQ(list->SelectedIndex(), BaseIndex());
    EXPECT_EQ(BaseEntry().count(), kVisible);
    Frames(3);  // 0.117 s
    EXPECT_EQ(BaseEntry().count(), kVisible - 1);
    Frames(6);  // 0.217 s
    EXPECT_EQ(BaseEntry().count(), kVisible - 2);
    EXPECT_FALSE(editor->isCompleted);
    Frames(30);  // 0.717 s
    EXPECT_EQ(OutlinedPieces(), 0);
    Frames(4);
    EXPECT_FALSE(editor->IsRecordPlaying());
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_TRUE(editor->isCompleted) << "the end steps ran the after-fill step";
}

// Records whose positions name nothing on the cake (a tier below zero, a piece below -1) still
// turn the camera to their view, and color nothing.
TEST_F(ReplayTest, ARecordThatNamesNothingOnlyMovesTheCamera) {
    Open();
    auto records = std::make_shared<HCRecordsList>();
    auto noTier = std::make_shared<HCBaseRecord>();
    noTier->layerIndex = -1;
    noTier->partIndex = 0;
    noTier->cameraAngles = {30.f, 60.f, 0.f};
    noTier->cameraDistance = game->distance;
    auto noPiece = std::make_shared<HCBaseRecord>();
    noPiece->cameraDistance = game->distance;
    noPiece->layerIndex = 0;
    noPiece->partIndex = -5;
    noPiece->cameraAngles = {30.f, 90.f, 0.f};
    records->records = {noTier, noPiece};
    editor->SetRecordList(records);
    editor->PlayRecordList();
    Frames(4);  // 0.067 s: the first step's entry would be picked by now
    EXPECT_EQ(list->SelectedIndex(), -1) << "no tier, no entry to pick";
    Frames(30);
    EXPECT_FALSE(editor->IsRecordPlaying());
    EXPECT_NEAR(game->destAngles.y, 90.f, 0.5f) << "the camera went to the last record's view";
    EXPECT_EQ(BaseEntry().count(), kVisible);
    EXPECT_EQ(OutlinedPieces(), kVisible);
}

// Pausing a stepped replay holds only its closing wait: the fills go on, the end steps wait for the
// resume. Stopping leaves the scheduled fills running but never runs the end steps.
TEST_F(ReplayTest, PauseHoldsTheEndStepsAndStopDropsThem) {
    Open();
    ColorTheSky();
    editor->SetRecordList(PieceRecords());
    editor->PlayRecordList();
    Frames(10);
    editor->PauseRecordPlaying();
    EXPECT_TRUE(editor->CanResumeRecord());
    EXPECT_FALSE(editor->CanPauseRecord());
    Frames(60);
    EXPECT_EQ(OutlinedPieces(), 0) << "the scheduled fills went on";
    EXPECT_TRUE(editor->IsRecordPlaying());
    EXPECT_FALSE(editor->isCompleted);
    editor->ResumeRecordPalying();
    Frames(40);  // what was left of the wait when it paused
    EXPECT_FALSE(editor->IsRecordPlaying());
    EXPECT_TRUE(editor->isCompleted);

    editor->ResetCakeColoring();
    ColorTheSky();
    editor->PlayRecordList();
    Frames(10);
    editor->StopRecordList();
    EXPECT_FALSE(editor->IsRecordPlaying());
    Frames(60);
    EXPECT_EQ(OutlinedPieces(), 0);
    EXPECT_FALSE(editor->isCompleted) << "a stopped replay runs no end steps";
}

// Continuous replay unwraps the yaw from the camera's own (170, -170, -150 from 160 become 170,
// 190, 210) and fills every record, also when more fall due than the camera has steps left.
TEST_F(ReplayTest, AContinuousReplayKeysTheShortWayAndCarriesOutEveryFill) {
    Open();
    ColorTheSky();
    game->continiousCameraMovement = true;
    game->SetAngles({30.f, 160.f, 0.f});
    auto records = PieceRecords();
    const float yaws[] = {170.f, -170.f, -150.f};
    for (int i = 0; i < 3; ++i) records->records[i]->cameraAngles.y = yaws[i];
    for (std::size_t i = 3; i < records->records.size(); ++i) records->records[i]->cameraAngles.y = -150.f;
    editor->SetRecordList(records);
    // A step shorter than a frame: several fills fall due on each camera step.
    editor->autoPlayInterval = 0.005f;
    editor->PlayRecordList();
    ASSERT_TRUE(game->paramsCurves);
    std::vector<float> keyed;
    for (const auto& key : game->paramsCurves->curveAnglesY.keys()) keyed.push_back(key.value);
    EXPECT_EQ(keyed, (std::vector<float>{160.f, 170.f, 190.f, 210.f}));
    Frames(20);
    EXPECT_EQ(OutlinedPieces(), 0);
    EXPECT_FALSE(editor->IsRecordPlaying());
    EXPECT_TRUE(editor->isCompleted) << "the end steps ran once the last fill was carried out";
}

// The pacing curve has one key per record: a record at the camera's yaw gets 0.1, one half a turn
// away 1, and one three quarters of a turn away counts as a quarter turn, 0.55.
TEST_F(ReplayTest, ThePacingCurveLengthensStepsThatTurnFarther) {
    Open();
    game->SetAngles({30.f, 40.f, 0.f});
    auto records = std::make_shared<HCRecordsList>();
    for (float yaw : {40.f, 220.f, 310.f, -140.f}) {
        auto r = std::make_shared<HCPlateRecord>();
        r->cameraAngles = {30.f, yaw, 0.f};
        records->records.push_back(r);
    }
    editor->SetRecordList(records);
    editor->FillAnimCurveBasedOnRecordList();
    const auto& keys = editor->playbackCurve.keys();
    ASSERT_EQ(keys.size(), 4u);
    const float expected[] = {0.1f, 1.f, 0.55f, 1.f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(keys[i].time, i / 4.f);
        EXPECT_NEAR(keys[i].value, expected[i], 1e-5f) << i;
        EXPECT_TRUE(keys[i].weightedIn && keys[i].weightedOut);
        EXPECT_FLOAT_EQ(keys[i].inWeight, 0.5f);
    }
}

// Autofill colors each piece and waits one interval after it, turning the camera by itself, and
// wins; an entry whose count no outlined part can lower ends the loop instead of spinning.
TEST_F(ReplayTest, AutofillColorsPieceByPieceAndStopsAtAnEntryItCannotLower) {
    Open();
    editor->StartAutofill();
    EXPECT_TRUE(game->autoMode);
    EXPECT_EQ(BaseEntry().count(), kVisible - 1) << "the first piece at once";
    Frames(7);
    EXPECT_EQ(BaseEntry().count(), kVisible - 2) << "the next after one interval";
    Frames(60);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_FALSE(game->autoMode);
    EXPECT_TRUE(editor->isCompleted);

    editor->ResetCakeColoring();
    BaseEntry().SetCount(BaseEntry().count() + 2);
    editor->StartAutofill();
    Frames(90);
    EXPECT_EQ(OutlinedPieces(), 0);
    EXPECT_EQ(BaseEntry().count(), 2) << "left with a count that nothing lowers";
    EXPECT_FALSE(game->autoMode) << "the routine left its loop";
    EXPECT_FALSE(editor->isCompleted);
}

// A piece colored before the autofill still takes its interval, as does the hidden one, and lowers
// nothing: the counts stay exact and the last piece empties the palette.
TEST_F(ReplayTest, AutofillGivesAPieceColoredBeforeItsIntervalAndCountsItOnce) {
    Open();
    CakeBase& lower = Base(0);
    ASSERT_TRUE(HCPartFill::FillPiece(*cake_, list, lower, &lower.children()[1]->node(), {0.5f, 0.5f}));
    ASSERT_EQ(BaseEntry().count(), kVisible - 1);
    editor->StartAutofill();
    EXPECT_EQ(BaseEntry().count(), kVisible - 2) << "piece 0 at once";
    Frames(7);
    EXPECT_EQ(BaseEntry().count(), kVisible - 2) << "the interval of piece 1, colored before";
    Frames(6);
    EXPECT_EQ(BaseEntry().count(), kVisible - 3) << "piece 2 one interval later";
    Frames(60);
    EXPECT_EQ(OutlinedPieces(), 0);
    EXPECT_EQ(BaseEntry().count(), 0);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_TRUE(editor->isCompleted);
}

// A new take outlines every part again with full counts, closes the won state, and keeps the
// recording.
TEST_F(ReplayTest, ANewTakeRestoresTheUncoloredCakeAndKeepsTheRecording) {
    Open();
    editor->SetRecordList(PieceRecords());
    editor->OnPassButtonClick();
    ASSERT_TRUE(editor->isCompleted);
    editor->ResetCakeColoring();
    EXPECT_FALSE(editor->isCompleted);
    EXPECT_EQ(OutlinedPieces(), kVisible);
    EXPECT_EQ(BaseEntry().count(), kVisible);
    EXPECT_FALSE(list->IsEmpty());
    EXPECT_EQ(editor->recordsList->records.size(), static_cast<std::size_t>(kVisible));
    for (const auto& tier : cake_->cakeInfo->layerInfos)
        for (bool flag : tier->isPiecesColorized) EXPECT_FALSE(flag);
}

// The playback component fills record i's part on its event and selects the next part's entry half
// a second later; an index past the list does nothing.
TEST_F(ReplayTest, ThePlaybackEventFillsAndSelectsTheNextEntryLater) {
    Open();
    editor->SetRecordList(PieceRecords());
    editor->CheckAndSetupAnimation(true);
    auto* helper = game->GetComponent<HCPlaybackHelper>();
    ASSERT_NE(helper, nullptr);
    ASSERT_EQ(helper->objects.size(), static_cast<std::size_t>(kVisible));
    list->SelectItem(list->IndexOfBackground());
    helper->FillItemSelectNext(2);
    EXPECT_EQ(BaseEntry().count(), kVisible - 1);
    EXPECT_FALSE(Base(0).children()[2]->isOutline());
    Frames(25);
    EXPECT_EQ(list->SelectedIndex(), list->IndexOfBackground());
    Frames(10);
    EXPECT_EQ(list->SelectedIndex(), BaseIndex());
    helper->FillItemSelectNext(kVisible);
    helper->FillItem(-1);
    EXPECT_EQ(BaseEntry().count(), kVisible - 1);

    // The whole base: every piece still outlined, one count each; the hidden one is none.
    helper->FillItem(&Base(1));
    EXPECT_EQ(BaseEntry().count(), kVisible - 1 - (kPieces - 1));
}

// However the cake gets colored - taps, autofill, a stepped or continuous replay, the clip - the
// description ends with the same flags, so progress and previews agree with the cake on screen:
// every visible piece set, the hidden one not.
TEST_F(ReplayTest, EveryFillPathRaisesTheFlagsThatSaveThePieces) {
    const std::vector<bool> lower(kPieces, true);
    const std::vector<bool> upper = {true, false, true, true};
    auto flags = [&](int tier) {
        std::vector<bool> f = cake_->cakeInfo->layerInfos[tier]->isPiecesColorized;
        f.resize(kPieces, false);
        return f;
    };
    struct Path {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Path> paths = {
        {"taps",
         [&] {
             list->SelectItem(BaseIndex());
             for (int t = 0; t < 2; ++t)
                 for (int p = 0; p < kPieces; ++p) {
                     const engine::Node& n = Base(t).children()[p]->node();
                     if (!n.activeSelf()) continue;
                     for (int turn = 0; turn < 8 && Base(t).children()[p]->isOutline(); ++turn) {
                         game->SetAngles({30.f, 45.f * static_cast<float>(turn), 0.f});
                         Frames(1);
                         const glm::vec3 v =
                             game->camera->WorldToViewportPoint(n.GetComponent<engine::Collider>()->bounds().center);
                         editor->TouchAt({v.x * engine::Screen::width(), v.y * engine::Screen::height()});
                     }
                 }
         }},
        {"autofill", [&] { editor->StartAutofill(); }},
        {"stepped replay",
         [&] {
             editor->SetRecordList(PieceRecords());
             editor->PlayRecordList();
         }},
        {"continuous replay",
         [&] {
             game->continiousCameraMovement = true;
             editor->SetRecordList(PieceRecords());
             editor->PlayRecordList();
         }},
        {"clip",
         [&] {
             editor->SetRecordList(PieceRecords());
             editor->BuildCameraCurves();
             editor->PrepareAnimation();
             game->GetComponent<HCPlaybackHelper>()->Play();
         }},
    };
    Open();
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        editor->ResetCakeColoring();
        game->continiousCameraMovement = false;
        ASSERT_EQ(flags(0), std::vector<bool>(kPieces, false));
        path.run();
        Frames(90);
        EXPECT_EQ(OutlinedPieces(), 0);
        EXPECT_EQ(BaseEntry().count(), 0);
        EXPECT_EQ(flags(0), lower);
        EXPECT_EQ(flags(1), upper);
    }
}

// The time-lapse clip carries the camera curves and one event per record at the end of its step:
// playing it colors the whole recording.
TEST_F(ReplayTest, TheTimeLapseClipFillsEveryRecordThroughItsEvents) {
    Open();
    ColorTheSky();
    editor->SetRecordList(PieceRecords());
    editor->BuildCameraCurves();
    editor->PrepareAnimation();
    auto* player = game->GetComponent<engine::ClipPlayer>();
    ASSERT_NE(player, nullptr);
    auto clip = player->clip("Temp");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->events().size(), static_cast<std::size_t>(kVisible));
    EXPECT_NEAR(clip->events()[0].time, 0.1f, 1e-5f);
    EXPECT_NEAR(clip->events().back().time, 0.1f * kVisible, 1e-4f);
    EXPECT_EQ(clip->events()[0].name, "FillItemSelectNext");
    auto* helper = game->GetComponent<HCPlaybackHelper>();
    ASSERT_NE(helper, nullptr);
    helper->Play();
    Frames(60);
    EXPECT_EQ(OutlinedPieces(), 0);
    EXPECT_EQ(BaseEntry().count(), 0);
}

}  // namespace
