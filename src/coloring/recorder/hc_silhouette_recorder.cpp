// The coloring level's developer tools for time-lapse videos: the autofill
// that colors the whole cake in palette order, the replay of a recording
// with a stepped or a continuous camera, the pacing and camera curves built
// from the records, and the reset for a new take. Nothing in the game calls
// them; a developer tool or a test does.

#include <engine/core/ease.h>
#include <engine/core/engine.h>
#include <engine/core/clip_player.h>
#include <engine/core/clock.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/core/transform.h>
#include <engine/render/camera.h>
#include <engine/ui/canvas.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/decor_group_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_part_fill.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/recorder/hc_playback_helper.h"
#include "coloring/recorder/hc_record.h"

namespace {
constexpr const char* kWinWindow = "WinWindowWithAnimation";
constexpr float kUiFadeSeconds = 0.5f;
// The shortest step of the pacing curve, as a share of the interval (a record that faces the
// camera's own yaw), and the weight of its keys.
constexpr float kShortestStep = 0.1f;
constexpr float kPacingKeyWeight = 0.5f;

// Yaw in degrees. Without a camera the unwrapping and pacing below measure from 0.
float CurrentYaw() {
    GameCamera* camera = GameCamera::instance();
    return camera ? camera->angles.y : 0.f;
}

// Looks the palette up afresh on each call. The continuous replay's callbacks use it, because they
// run long after they were made and hold only a weak reference to the editor, no palette pointer.
HCDecorsList* Strip() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}
}  // namespace

// A missing list gives the JSON of an empty one, so a caller gets a valid document either way.
std::string HCSilhouetteEditor::recordsJson() const { return recordsList ? recordsList->ToJSON() : HCRecordsList().ToJSON(); }

void HCSilhouetteEditor::SetRecordList(std::shared_ptr<HCRecordsList> list) { recordsList = std::move(list); }

// ---- autofill

void HCSilhouetteEditor::StartAutofill() { StartRoutine(AutofillRoutine(autoPlayInterval)); }

// One piece an interval, each through the one fill, as a touch would. Every piece of a part takes
// its interval, a piece colored before (or hidden) too, so the pace of a take does not depend on what
// was colored already; the one fill lowers the entry only for a piece it colors now.
engine::Routine HCSilhouetteEditor::AutofillObject(OutlineObject& object, float interval) {
    // The routine sleeps between pieces and the part can be destroyed meanwhile, so the loop tests
    // this reference before it touches the part again. The plain `object` reference is used only
    // before the first wait.
    engine::Ref<OutlineObject> target(object);
    // The fade of a piece lasts as long as the wait after it, so one piece has finished fading
    // when the next one starts.
    object.fadeDuration = interval;
    if (!object.HasChildren()) {
        if (cakeModel)
            HCPartFill::FillPiece(*cakeModel, Palette(), object, nullptr,
                                  HCPartFill::ViewportOf(object.transform().position()));
        co_await engine::Seconds{interval};
        co_return;
    }
    // The count is taken once, so pieces added during the run are not visited. The check against
    // the current size inside the loop covers the opposite case, a child list that got shorter
    // during a wait. An empty slot is passed over and takes no interval.
    const int parts = static_cast<int>(object.children().size());
    for (int j = 0; j < parts && target && cakeModel; ++j) {
        const auto& children = target->children();
        if (j >= static_cast<int>(children.size())) break;
        OutlineObject* piece = children[static_cast<std::size_t>(j)].get();
        if (!piece) continue;
        HCPartFill::FillPiece(*cakeModel, Palette(), *target, &piece->node(),
                              HCPartFill::ViewportOf(piece->transform().position()));
        co_await engine::Seconds{interval};
    }
}

engine::Routine HCSilhouetteEditor::AutofillRoutine(float interval) {
    HCDecorsList* list = Palette();
    if (!list || !cakeModel || !cakeModel->cakeInfo) co_return;
    UpdateCakeSelection();
    list->SelectFirstItem(false);
    if (GameCamera* camera = GameCamera::instance()) camera->autoMode = true;

    using Kind = HCListItem::Kind;
    // Each round takes whatever entry is first in the palette at that moment. The loop moves on
    // only because the fills lower the entry's count until it leaves the front; it ends when no
    // entry is left. Palette and cake are fetched again each round because either may have gone
    // during the waits.
    for (;;) {
        list = Palette();
        HCListItem* entry = list ? list->GetFirstItem() : nullptr;
        if (!entry || !cakeModel) break;
        CakeModel& model = *cakeModel;
        int fills = 0;
        switch (entry->kind()) {
            case Kind::Decor: {
                auto info = static_cast<HCDecorItem*>(entry)->decorInfo;
                if (!info) break;
                // The part loops go by index and read the size again on each pass, since the
                // routine is suspended inside them and an iterator would not survive a change of
                // the vector.
                for (std::size_t i = 0; i < model.cakeDecors.size(); ++i) {
                    CakeDecor* decor = model.cakeDecors[i].get();
                    if (!decor || !decor->decorInfo || !decor->isOutline() || !decor->decorInfo->Match(info.get()))
                        continue;
                    // A decor in a group (id other than 0) is colored together with its whole
                    // group: the members fill at the same moment, from the viewport point of the
                    // decor that was found, and share one interval. A group of five therefore
                    // takes as long as a single piece. Members are picked by group id alone and
                    // are not matched against the entry. A decor without a group, or whose group
                    // is not found, is filled piece by piece.
                    std::shared_ptr<DecorGroupInfo> group;
                    if (decor->decorInfo->groupId != 0 && model.cakeInfo->TryGetDecorGroup(decor->decorInfo->groupId, group) &&
                        group) {
                        const glm::vec2 at = HCPartFill::ViewportOf(decor->transform().position());
                        for (const auto& ref : model.cakeDecors) {
                            CakeDecor* member = ref.get();
                            if (!member || !member->decorInfo || member->decorInfo->groupId != group->id ||
                                !member->isOutline())
                                continue;
                            member->fadeDuration = interval;
                            HCPartFill::FillAll(model, list, *member, at);
                            member->decorInfo->isColorized = true;
                        }
                        ++fills;
                        co_await engine::Seconds{interval};
                    } else {
                        ++fills;
                        co_await AutofillObject(*decor, interval);
                    }
                    // After a wait the palette has to be fetched again, because the next group
                    // fill is handed this pointer.
                    list = Palette();
                    if (!list || !cakeModel) co_return;
                }
                break;
            }
            case Kind::Garniture: {
                auto info = static_cast<HCGarnitureItem*>(entry)->garnitureInfo;
                if (!info) break;
                for (std::size_t l = 0; l < model.cakeLayers.size(); ++l) {
                    CakeLayer* layer = model.cakeLayers[l].get();
                    if (!layer) continue;
                    for (std::size_t g = 0; g < layer->cakeGarnitures.size(); ++g) {
                        CakeGarniture* garniture = layer->cakeGarnitures[g].get();
                        if (!garniture || !garniture->garnitureInfo || !garniture->isOutline() ||
                            !garniture->garnitureInfo->Match(info.get()))
                            continue;
                        // Counted before the wait. Only zero or not zero matters: the count tells
                        // the check after the switch that this entry had something to fill.
                        ++fills;
                        co_await AutofillObject(*garniture, interval);
                        if (!Palette() || !cakeModel) co_return;
                    }
                }
                break;
            }
            case Kind::Base:
            case Kind::Ribbon:
            case Kind::Topping: {
                // The kind and the info are copied out of the entry before the first wait. The
                // fills can take the entry off the palette while later tiers are still to be
                // compared, so `entry` must not be read again inside the loop.
                const Kind kind = entry->kind();
                auto info = static_cast<HCLayerElementItem*>(entry)->layerInfo;
                if (!info) break;
                for (std::size_t l = 0; l < model.cakeLayers.size(); ++l) {
                    CakeLayer* layer = model.cakeLayers[l].get();
                    if (!layer || !layer->layerInfo) continue;
                    const LayerInfo& tier = *layer->layerInfo;
                    OutlineObject* part = nullptr;
                    // The three kinds share one item type and differ in which part of the tier is
                    // filled and which match function decides. Each tier that matches is filled in
                    // turn, so one entry can cover several tiers.
                    bool matches = false;
                    if (kind == Kind::Base) {
                        part = layer->cakeBase.get();
                        matches = LayerInfoExtensions::BaseMatch(tier, info.get());
                    } else if (kind == Kind::Ribbon) {
                        part = layer->cakeRibbon.get();
                        matches = LayerInfoExtensions::RibbonMatch(tier, info.get());
                    } else {
                        part = layer->cakeTopping.get();
                        matches = LayerInfoExtensions::ToppingMatch(tier, info.get());
                    }
                    if (!part || !part->isOutline() || !matches) continue;
                    ++fills;
                    co_await AutofillObject(*part, interval);
                    if (!Palette() || !cakeModel) co_return;
                }
                break;
            }
            case Kind::Plate:
            case Kind::Table:
            case Kind::Background: {
                const Kind kind = entry->kind();
                // These parts exist once per cake, so there is nothing to match. A missing plate
                // or table, or a part that is not outlined, adds no fill and so ends the run at
                // the check below.
                OutlineObject* part = kind == Kind::Plate   ? static_cast<OutlineObject*>(model.cakePlate.get())
                                      : kind == Kind::Table ? static_cast<OutlineObject*>(model.cakeTable.get())
                                                            : static_cast<OutlineObject*>(model.cakeBackground.get());
                if (part && part->isOutline()) {
                    ++fills;
                    co_await AutofillObject(*part, interval);
                } else if (!part && kind == Kind::Background) {
                    // Without a background of its own the sky stands for it, as for a touch.
                    ++fills;
                    HCPartFill::FillSky(model, list);
                    co_await engine::Seconds{interval};
                }
                break;
            }
        }
        // An entry with a count but no outlined part to lower it would come round again at once.
        if (fills == 0) {
            engine::Log::Warning("HCSilhouetteEditor: autofill stops at an entry with a count and no part left to fill");
            // This leaves the outer loop, while the breaks inside the switch only end the switch.
            // The camera still gets its mode back and `OnFill` still runs.
            break;
        }
    }
    if (GameCamera* camera = GameCamera::instance()) camera->autoMode = false;
    OnFill();
}

// ---- replay

float HCSilhouetteEditor::RecordStep(int index, int count) const {
    // The share runs from 0 to (count - 1) / count and never reaches 1.
    // `FillAnimCurveBasedOnRecordList` places its keys at the same shares, so each record reads
    // its own key. With 4 records, record 1 reads the curve at 0.25; a factor of 0.55 there and an
    // interval of 2 seconds give a step of 1.1 seconds. An empty curve means an even pace.
    const float share = count > 0 ? static_cast<float>(index) / static_cast<float>(count) : 0.f;
    const float factor = playbackCurve.empty() ? 1.f : playbackCurve.Evaluate(share);
    return autoPlayInterval * factor;
}

void HCSilhouetteEditor::RecordArrays(std::vector<glm::vec3>& angles, std::vector<glm::vec3>& pan,
                                      std::vector<float>& dist, std::vector<float>& durations) const {
    // The four arrays are parallel, with one entry per record. They are emptied first, so without
    // a list the caller gets empty arrays and not old values.
    angles.clear();
    pan.clear();
    dist.clear();
    durations.clear();
    if (!recordsList) return;
    const auto& records = recordsList->records;
    const int n = static_cast<int>(records.size());
    float previousYaw = CurrentYaw();
    for (int i = 0; i < n; ++i) {
        const HCRecord& r = *records[static_cast<std::size_t>(i)];
        glm::vec3 a = r.cameraAngles;
        // The shorter way round from the previous step, so that the curve never spins back.
        if (a.y - previousYaw >= 180.f)
            a.y -= 360.f;
        else if (a.y - previousYaw <= -180.f)
            a.y += 360.f;
        // The adjusted yaw is carried on, not the recorded one, so the turns add up. From 350, a
        // record at 10 becomes 370; the next at 20 is compared with 370, differs by -350 and
        // becomes 380. Compared with the raw 10 it would stay 20 and the curve would swing back a
        // full turn.
        previousYaw = a.y;
        angles.push_back(a);
        pan.push_back(r.cameraPan);
        dist.push_back(r.cameraDistance);
        durations.push_back(RecordStep(i, n));
    }
}

void HCSilhouetteEditor::PlayRecordList() {
    // A replay in progress goes on; only the newer one is kept.
    recordPlayRoutine = StartRoutine(PlayRecordListRoutine());
}

engine::Routine HCSilhouetteEditor::ReplayWait(float seconds) {
    // Counts down only in frames where the replay is not paused, so a pause of any length does not
    // shorten what is left. With zero seconds it returns without waiting a frame.
    float left = seconds;
    while (left > 0.f) {
        co_await engine::NextFrame();
        if (isPlayingRecord) left -= engine::Time().deltaTime();
    }
}

engine::Routine HCSilhouetteEditor::PlayRecordListRoutine() {
    isPlayingRecord = true;
    if (!recordsList) recordsList = std::make_shared<HCRecordsList>();
    // The replay works on the records as they are now; a new list set meanwhile is the next take's.
    const std::vector<std::shared_ptr<HCRecord>> records = recordsList->records;
    const int n = static_cast<int>(records.size());
    GameCamera* camera = GameCamera::instance();
    // Remembered for the whole replay, so that stop, pause and resume address the camera only if
    // this replay is driven by it, even if the camera's setting is changed meanwhile.
    replayContinuous_ = camera && camera->continiousCameraMovement;

    if (!replayContinuous_) {
        // All records are handed out at once, each with its own delay, and the wait below covers
        // their sum. Steps of 1, 0.5 and 1.5 seconds start at 0, 1 and 1.5, and the wait is 3. The
        // start time advances even when a record cannot be applied, so the others keep their
        // places.
        float start = 0.f;
        for (int i = 0; i < n; ++i) {
            const float step = RecordStep(i, n);
            HCDecorsList* list = Palette();
            if (list && cakeModel) records[static_cast<std::size_t>(i)]->Apply(*cakeModel, *list, step, start);
            start += step;
        }
        co_await ReplayWait(start);
    } else {
        std::vector<glm::vec3> angles, pan;
        std::vector<float> dist, durations;
        RecordArrays(angles, pan, dist, durations);
        // The queues and the completion flag are shared because the camera's callback needs them
        // after this block and may be copied; every copy must take from the same queues.
        auto selections = std::make_shared<std::deque<RecordTrigger>>();
        auto fills = std::make_shared<std::deque<RecordTrigger>>();
        float start = 0.f;
        for (int i = 0; i < n; ++i) {
            const float step = durations[static_cast<std::size_t>(i)];
            // The entry is selected halfway through the step and the part is filled at its end,
            // when the camera arrives. Steps of 2 and 1 seconds give selections at 1 and 2.5 and
            // fills at 2 and 3, with a total of 3.
            selections->push_back({records[static_cast<std::size_t>(i)], start + step / 2.f});
            fills->push_back({records[static_cast<std::size_t>(i)], start + step});
            start += step;
        }
        const float total = start;
        // Without the rebuild the camera is not given these arrays and relies on curves built
        // earlier, while the triggers are still timed from the records.
        if (rebuildCameraCurves) camera->BuildParamsCurves(angles, pan, dist, durations);
        auto complete = std::make_shared<bool>(false);
        engine::Ref<HCSilhouetteEditor> self(*this);
        auto runSelection = [self](const RecordTrigger& t) {
            HCDecorsList* list = Strip();
            if (self && self->cakeModel && list) t.record->SelectNow(*self->cakeModel, *list);
        };
        auto runFill = [self](const RecordTrigger& t) {
            HCDecorsList* list = Strip();
            if (self && self->cakeModel && list) t.record->ApplyNow(*self->cakeModel, *list);
        };
        camera->ToParamsContinious(total, [selections, fills, complete, total, runSelection, runFill](float t) {
            if (*complete) return;
            // At the end of the movement whatever is still due is carried out, in record order.
            const bool last = t >= total;
            // Normally one call carries out at most one selection and one fill, so triggers that
            // fall due together are spread over several calls. At the end the loop empties both
            // queues. That relies on no trigger lying later than `total`: the last fill time is
            // the same sum as the total, so it compares as due.
            do {
                if (!selections->empty() && selections->front().time <= t) {
                    // Copied before the pop, which destroys the queue's front element.
                    const RecordTrigger trigger = selections->front();
                    selections->pop_front();
                    runSelection(trigger);
                }
                if (!fills->empty() && fills->front().time <= t) {
                    const RecordTrigger trigger = fills->front();
                    fills->pop_front();
                    runFill(trigger);
                }
            } while (last && (!selections->empty() || !fills->empty()));
            // Testing the fills is enough: a record's selection is never due after its fill and is
            // checked first, so no selection can be left once the fills are gone. With no records
            // this is true on the first call.
            if (fills->empty()) *complete = true;
        });
        while (!*complete) co_await engine::NextFrame();
    }
    isPlayingRecord = false;
    recordPlayRoutine = {};
    OnFill();
}

void HCSilhouetteEditor::StopRecordList() {
    if (!IsRecordPlaying()) return;
    // Stopping the routine skips its closing lines, so the flag and the handle are cleared here.
    // `OnFill` is not called on this path.
    recordPlayRoutine.Stop();
    recordPlayRoutine = {};
    isPlayingRecord = false;
    if (replayContinuous_)
        if (GameCamera* camera = GameCamera::instance()) camera->StopContiniouesParams();
}

void HCSilhouetteEditor::PauseRecordPlaying() {
    if (!CanPauseRecord()) return;
    // The flag alone holds the stepped replay's countdown. In a continuous replay the triggers
    // hang on the camera's callback, so the camera has to be paused too. The routine handle is
    // kept, unlike in a stop.
    isPlayingRecord = false;
    if (replayContinuous_)
        if (GameCamera* camera = GameCamera::instance()) camera->PauseContiniousParams();
}

void HCSilhouetteEditor::ResumeRecordPalying() {
    if (!CanResumeRecord()) return;
    isPlayingRecord = true;
    if (replayContinuous_)
        if (GameCamera* camera = GameCamera::instance()) camera->ResumeContiniousParams();
}

// ---- curves

void HCSilhouetteEditor::FillAnimCurveBasedOnRecordList() {
    const float interval = autoPlayInterval;
    const int n = recordsList ? static_cast<int>(recordsList->records.size()) : 0;
    // Every record is measured against the camera's yaw at the time of this call, not against the
    // record before it. Where the camera stands when the curve is built therefore changes the
    // pacing.
    const float yaw = CurrentYaw();
    engine::Curve curve;
    for (int i = 0; i < n; ++i) {
        float a = std::fabs(recordsList->records[static_cast<std::size_t>(i)]->cameraAngles.y - yaw);
        a = std::fmod(a, 360.f);
        // Takes the shorter way round, from 0 to 180 degrees. Yaws of 350 and 10 differ by 340,
        // which becomes 20; that is a ninth of the half turn, so the step is 0.1 + 0.9 / 9 = 0.2
        // of the interval. A full half turn takes the whole interval.
        const float delta = a < 180.f ? a : 360.f - a;
        const float t = std::clamp(delta / 180.f, 0.f, 1.f);
        const float step = kShortestStep * interval + (interval - kShortestStep * interval) * t;
        engine::CurveKey key;
        key.time = static_cast<float>(i) / static_cast<float>(n);
        // Stored as a share of the interval, because `RecordStep` multiplies by the interval
        // again. A later change of `autoPlayInterval` thus scales the pace without a new curve.
        key.value = interval != 0.f ? step / interval : 0.f;
        key.weightedIn = key.weightedOut = true;
        key.inWeight = key.outWeight = kPacingKeyWeight;
        curve.AddKey(key);
    }
    // Without records this sets an empty curve, which `RecordStep` reads as an even pace.
    playbackCurve = curve;
}

void HCSilhouetteEditor::BuildCameraCurves() {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return;
    std::vector<glm::vec3> angles, pan;
    std::vector<float> dist, durations;
    // The durations come from the pacing curve, so that curve has to be filled first; after a
    // change to it or to the records the camera curves must be built again.
    RecordArrays(angles, pan, dist, durations);
    camera->BuildParamsCurves(angles, pan, dist, durations);
}

void HCSilhouetteEditor::BuildCameraCurvesBasic() {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return;
    std::vector<glm::vec3> angles, pan;
    std::vector<float> dist, durations;
    RecordArrays(angles, pan, dist, durations);
    camera->BuildParamsCurvesBasic(angles, pan, dist, durations);
}

// ---- a new take

void HCSilhouetteEditor::ResetCakeColoring() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    CakeModel& model = *cakeModel;
    CakeInfo& cake = *model.cakeInfo;
    // The cake data is cleared before the palette is set up from it and the counts are taken.
    cake.SetUncolorized();
    if (HCDecorsList* list = Palette()) {
        list->Clear();
        list->Setup(cake);
        SetItemCounts(*list);
    }
    // Accepts null, so the calls below need no checks for parts a cake or tier does not have. The
    // outline is reset while hidden and shown again afterwards.
    auto reset = [](OutlineObject* part) {
        if (!part) return;
        part->HideSelection(true);
        part->HideOutline();
        part->ResetOutline();
        part->ShowOutline();
        part->CheckNumber();
    };
    for (const auto& d : model.cakeDecors) reset(d.get());
    for (const auto& layer : model.cakeLayers) {
        if (!layer) continue;
        reset(layer->cakeBase.get());
        // The outline comes back on every piece; the tier's hidden ones stay out of the coloring.
        if (layer->cakeBase && layer->layerInfo)
            for (int hidden : layer->layerInfo->hiddenBaseParts) layer->cakeBase->DisablePart(hidden);
        reset(layer->cakeRibbon.get());
        reset(layer->cakeTopping.get());
        for (const auto& g : layer->cakeGarnitures) reset(g.get());
    }
    reset(model.cakePlate.get());
    reset(model.cakeTable.get());
    reset(model.cakeBackground.get());
    if (GameCamera* camera = GameCamera::instance()) camera->FireStartComplete();
    if (engine::CanvasGroup* group = uiComponents.get()) {
        // Input is accepted again at once, while the visible fade back to full opacity takes half
        // a second.
        group->interactable = true;
        group->blocksRaycasts = true;
        Tweens().To(group->alpha, 1.f, kUiFadeSeconds).Ease(engine::Ease::OutQuad).LinkTo(*group);
    }
    if (Window* win = WindowsManager::GetOpenedWindow(kWinWindow)) win->Close();
    isCompleted = false;
    // The tier bodies are uncolored again: with shadows waiting for them, filled parts wait too.
    CheckIsBasesColored();
}

void HCSilhouetteEditor::ResetCamera() {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !cakeModel || !cakeModel->cakeInfo) return;
    const CakeInfo& cake = *cakeModel->cakeInfo;
    if (cake.overrideCamera) camera->SetAngles(cake.cameraAngles);
    if (cake.overridePan) camera->SetPan(cake.cameraPan);
    // The cake's own angles and pan are set before the start view is shown. The flag depends on
    // the angle override alone: a cake that overrides only the pan still passes true.
    camera->ShowStart(!cake.overrideCamera);
}

// ---- the time-lapse clip

HCPlaybackHelper& HCSilhouetteEditor::FindOrAddPlaybackHelper() {
    // An existing helper anywhere in the scene is preferred, so repeated calls reuse it. A new one
    // goes on the camera's node, or on the editor's own node if there is no camera.
    engine::Scene* scene = node().scene();
    if (scene)
        if (auto* helper = scene->root().GetComponentInChildren<HCPlaybackHelper>(true)) return *helper;
    GameCamera* camera = GameCamera::instance();
    engine::Node& host = camera ? camera->node() : node();
    return host.AddComponent<HCPlaybackHelper>();
}

void HCSilhouetteEditor::PrepareAnimation() {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return;
    engine::ClipPlayer& player = camera->CreateAnimation();
    HCPlaybackHelper& helper = FindOrAddPlaybackHelper();
    // Must be set before `SetupAnimationEvents`, which finds the clip through this player.
    helper.animation = player;
    helper.silhouetteEditor = *this;
    helper.decorsList = Palette();
    SetupAnimationEvents(helper);
}

// Record i is filled as the camera arrives at its view: at the end of its paced step, where the
// clip's camera keys for it lie too.
void HCSilhouetteEditor::SetupAnimationEvents(HCPlaybackHelper& playbackHelper) {
    const int n = recordsList ? static_cast<int>(recordsList->records.size()) : 0;
    std::vector<engine::ClipEvent> events;
    std::vector<engine::Ref<OutlineObject>> objects;
    engine::Ref<HCPlaybackHelper> helper(playbackHelper);
    float time = 0.f;
    for (int i = 0; i < n; ++i) {
        // Added before the target is looked up, so a record without a target still takes its time
        // and the later events stay in place. Steps of 1 and 0.5 seconds put the events at 1 and
        // 1.5.
        time += RecordStep(i, n);
        OutlineObject* target = cakeModel ? recordsList->records[static_cast<std::size_t>(i)]->GetTargetObject(*cakeModel)
                                          : nullptr;
        // A null target is stored as well: the event passes the record's index, so slot i must
        // belong to record i.
        objects.emplace_back(target);
        if (!target) continue;
        engine::ClipEvent event;
        event.time = time;
        event.name = HCPlaybackHelper::kFillEvent;
        event.call = [helper, i] {
            if (helper) helper->FillItemSelectNext(i);
        };
        events.push_back(std::move(event));
    }
    playbackHelper.objects = std::move(objects);
    // The events go on the clip the camera made; a clip is fixed once added, so it is added anew.
    engine::ClipPlayer* player = playbackHelper.animation.get();
    if (!player) return;
    const std::string name = player->defaultClip();
    auto current = player->clip(name);
    // Works on a copy of the current clip, which keeps its camera keys, or on a new clip of the
    // same name if the player has none. Adding it under that name makes it the one the player
    // holds.
    auto clip = std::make_shared<engine::AnimationClip>(current ? *current : engine::AnimationClip(name));
    for (auto& e : events) clip->AddEvent(std::move(e));
    player->AddClip(clip, name);
}

void HCSilhouetteEditor::CheckAndSetupAnimation(bool fillObjList) {
    HCPlaybackHelper& helper = FindOrAddPlaybackHelper();
    // A player already set is kept, then one on the helper's node is used, and only then is one
    // added. No clip or event is made here.
    if (!helper.animation) {
        engine::ClipPlayer* player = helper.GetComponent<engine::ClipPlayer>();
        helper.animation = player ? *player : helper.node().AddComponent<engine::ClipPlayer>();
    }
    helper.silhouetteEditor = *this;
    helper.decorsList = Palette();
    if (fillObjList) SetupObjectList(helper);
}

void HCSilhouetteEditor::SetupObjectList(HCPlaybackHelper& playbackHelper) {
    // One slot per record, null where the target is not found, the same layout as
    // `SetupAnimationEvents` leaves but without touching the clip.
    std::vector<engine::Ref<OutlineObject>> objects;
    if (recordsList)
        for (const auto& record : recordsList->records)
            objects.emplace_back(cakeModel && record ? record->GetTargetObject(*cakeModel) : nullptr);
    playbackHelper.objects = std::move(objects);
}

void HCSilhouetteEditor::InsertAnimationEvents() {
    engine::Scene* scene = node().scene();
    // Only looks for a helper and never adds one, so without an earlier setup this does nothing.
    HCPlaybackHelper* helper = scene ? scene->root().GetComponentInChildren<HCPlaybackHelper>(true) : nullptr;
    if (helper) SetupAnimationEvents(*helper);
}
