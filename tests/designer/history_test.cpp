// The undo history: list mechanics with a recording fake item, and a seeded
// run of mixed edits on a live cake, undone and redone, that must give back
// every field the history records.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "../cake/live/live_fixture.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_model.h"
#include "cake/live/cake_layer.h"
#include "cake/live/tier_parts.h"
#include "cake/live/cake_decor.h"
#include <engine/core/node.h>
#include "designer/history/cake_edit_history.h"
#include "designer/history/history_extensions.h"

namespace {

using namespace HistoryExtensions;

// Records what the history does to it, in one shared log.
class FakeItem : public IHistoryItem {
  public:
    // The log is held by reference, so several items built with the same vector write into one
    // sequence, and a test can check the order of calls across items as well as within one.
    FakeItem(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void Undo(CakeModel&) override { log_.push_back("undo " + name_); }
    void Redo(CakeModel&) override { log_.push_back("redo " + name_); }
    void Clear() override { log_.push_back("clear " + name_); }
    // The view points into name_, so it stays valid only while the item lives and its name is
    // unchanged.
    std::string_view Name() const override { return name_; }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Fixture with a loaded three-tier cake, an empty history, the log shared by the fake items and a
// count of change reports. The fake items ignore the cake, but Undo and Redo still need one to
// pass on.
class HistoryTest : public caketest::LiveCakeTest {
  protected:
    void SetUp() override {
        LiveCakeTest::SetUp();
        // Kept as a pointer because the cake exists only once SetUp runs, when a reference member
        // could no longer be bound.
        cake_ = &MakeCake({{0.2f, 1.f}, {0.25f, 1.25f}, {0.3f, 1.5f}});
        cake_->LoadLayers(true);
        // Subscribed before a test records anything, so changes counts from zero. The returned
        // subscription is not kept, as the counter runs for the whole test.
        history.OnHistoryChange.Add([this] { ++changes; });
    }
    std::shared_ptr<FakeItem> Fake(const std::string& name) { return std::make_shared<FakeItem>(name, log); }

    CakeModel* cake_ = nullptr;
    CakeEditHistory history;
    std::vector<std::string> log;
    int changes = 0;
};

TEST_F(HistoryTest, UndoAndRedoMoveTheSameItemsBetweenTheListsAndNameThem) {
    EXPECT_FALSE(history.undoAvailable());
    EXPECT_FALSE(history.redoAvailable());
    EXPECT_EQ(history.lastAction(), "");
    EXPECT_EQ(history.nextAction(), "");
    // With both lists empty these calls must neither throw nor raise a report, which the zero
    // count below checks.
    history.Undo(*cake_);
    history.Redo(*cake_);
    EXPECT_EQ(changes, 0) << "nothing to apply raises nothing";

    history.RegisterItem(Fake("A"));
    history.RegisterItem(Fake("B"));
    history.Undo(*cake_);
    EXPECT_EQ(history.lastAction(), "A");
    EXPECT_EQ(history.nextAction(), "B");
    // This takes the last item off the undo list, so lastAction falls back to the empty string
    // while A, the item undone most recently, becomes the next to redo.
    history.Undo(*cake_);
    EXPECT_EQ(history.lastAction(), "");
    EXPECT_EQ(history.nextAction(), "A");
    // A goes back and forth while B stays in the redo list. Ending on a redo leaves A applied and
    // B still waiting, the same position as after the first undo.
    history.Redo(*cake_);
    history.Undo(*cake_);
    history.Redo(*cake_);
    EXPECT_EQ(history.lastAction(), "A");
    EXPECT_EQ(history.nextAction(), "B");
    // Two registrations plus three undos and two redos make seven reports, one for each call that
    // did something. The two calls on the empty history add none.
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"undo B", "undo A", "redo A", "undo A", "redo A"}));
}

TEST_F(HistoryTest, RecordingClearsWhatCouldBeRedoneInTheOrderUndoneAndClearAlwaysReports) {
    for (auto name : {"A", "B", "C"}) history.RegisterItem(Fake(name));
    for (int i = 0; i < 3; ++i) history.Undo(*cake_);
    // Drops the three "undo" entries, so the next check sees only what registering D causes.
    log.clear();
    history.RegisterItem(Fake("D"));
    // C was undone first and A last, so clearing runs C, B, A, the reverse of the order in which
    // redo would have taken them. No "redo D" appears either: registering an item does not apply
    // it, so callers make the change themselves first.
    EXPECT_EQ(log, (std::vector<std::string>{"clear C", "clear B", "clear A"}));
    EXPECT_FALSE(history.redoAvailable());
    EXPECT_EQ(history.lastAction(), "D");

    log.clear();
    history.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"clear D"}));
    // Earlier registrations, undos and the first Clear have already raised the count, so the check
    // compares against this value instead of a fixed total.
    const int before = changes;
    history.Clear();
    EXPECT_EQ(changes, before + 1) << "clearing an empty history still reports once";
}

// Applies like FakeItem but throws part-way, as a step whose cake part went missing can.
class ThrowingItem : public FakeItem {
  public:
    using FakeItem::FakeItem;
    // Logging comes before the throw, so the log proves that the history really reached the item
    // and that the failure came from inside the step.
    void Undo(CakeModel& cake) override {
        FakeItem::Undo(cake);
        throw std::runtime_error("undo failed");
    }
    void Redo(CakeModel& cake) override {
        FakeItem::Redo(cake);
        throw std::runtime_error("redo failed");
    }
};

TEST_F(HistoryTest, AStepThatThrowsStillMovesToTheOtherListAndReports) {
    history.RegisterItem(Fake("A"));
    history.RegisterItem(std::make_shared<ThrowingItem>("B", log));
    const int before = changes;
    // The exception must reach the caller, yet the item must have changed lists by then. If it
    // stayed on the undo list, lastAction would still be B and A could not be reached by further
    // undos.
    EXPECT_THROW(history.Undo(*cake_), std::runtime_error);
    EXPECT_EQ(history.nextAction(), "B") << "the failed undo can be redone";
    EXPECT_EQ(history.lastAction(), "A");
    // Exactly one report in spite of the throw, so listeners learn that the available actions have
    // changed.
    EXPECT_EQ(changes, before + 1);
    EXPECT_THROW(history.Redo(*cake_), std::runtime_error);
    EXPECT_EQ(history.lastAction(), "B") << "the failed redo can be undone again";
    EXPECT_FALSE(history.redoAvailable());
    EXPECT_EQ(changes, before + 2);
    // A is absent: a failing step must not make the history go on to the next item.
    EXPECT_EQ(log, (std::vector<std::string>{"undo B", "redo B"}));
}

TEST_F(HistoryTest, ArraysOfTheWrongLengthAreRefusedBeforeAnythingIsRecorded) {
    const std::vector<int> ids{1, 2, 3};
    // Parentheses give element counts here, three vectors and two vectors. Their contents play no
    // part, as only the lengths are under test.
    const Vec3s three(3), two(2);
    struct Case {
        // Wrapped in a callable so that the call happens inside the try block below and not while
        // the table is being built.
        std::function<void()> record;
        std::string message;
    };
    // Each row has one array that does not match the three ids. Moving appears twice, with a short
    // array once among the positions and once among the rotations, because each pair has its own
    // message.
    const std::vector<Case> cases{
        {[&] { RegisterMultipleDecorsMoving(history, ids, two, three, three, three); },
         "Length of prevPos and newPos should match length of decorInstanceIds"},
        {[&] { RegisterMultipleDecorsMoving(history, ids, three, three, three, two); },
         "Length of prevRots and newRots should match length of decorInstanceIds"},
        {[&] { RegisterMultipleDecorsRotating(history, ids, three, two); },
         "Length of prevAngles and newAngles should match length of decorInstanceIds"},
        {[&] { RegisterMultipleDecorsScaling(history, ids, two, three); },
         "Length of prevScales and newScales should match length of decorInstanceIds"},
        {[&] { RegisterMultipleDecorsShifting(history, ids, {1.f, 2.f}, {1.f, 2.f, 3.f}); },
         "Length of prevDistances and newDistances should match length of decorInstanceIds"},
    };
    for (const auto& c : cases) {
        try {
            c.record();
            // Reached only when nothing was thrown. It marks the test as failed but lets the loop
            // go on, so one run can show each wrongly accepted case.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A refusal must leave no half-made item behind and raise no report, so the lengths have to be
    // checked before the history is touched.
    EXPECT_FALSE(history.undoAvailable());
    EXPECT_EQ(changes, 0);
}

// Undo reaches the live parts, not only their descriptions: a moved ribbon of an
// unchanged id slides back, and a decoration's first shift, from distance 0, puts
// its model back at the item's own resting height rather than at its foot.
TEST_F(HistoryTest, UndoMovesTheLiveRibbonAndAFirstShiftedDecoration) {
    // The ribbon is assembled by hand: the band is the node whose height the ribbon offset moves,
    // and the layer must point at the component for the history to find it.
    CakeLayer& layer = *cake_->GetLayer(0);
    engine::Node& ribbonNode = layer.node().AddChild("Ribbon");
    auto& ribbon = ribbonNode.AddComponent<CakeRibbon>();
    engine::Node& band = ribbonNode.AddChild("Band");
    ribbon.scaleNode = band;
    layer.cakeRibbon = &ribbon;

    // The same description object goes into the cake's list and onto the live decoration, so a
    // change made through either is seen by both.
    auto info = std::make_shared<DecorInfo>(3, glm::vec3(0.f), glm::vec3(0.f), 0, 7);
    cake_->cakeInfo->decorInfos.push_back(info);
    engine::Node& decorNode = cake_->node().AddChild("Decor");
    engine::Node& model = decorNode.AddChild("Pivot");
    // This height has to be in place before the frames run and before the shift below overwrites
    // it. It is the resting height that the undo must bring back, and by then the transform no
    // longer holds it.
    model.transform().SetLocalPosition({0.f, 0.03f, 0.f});
    auto& decor = decorNode.AddComponent<CakeDecor>();
    decor.decorInfo = info;
    cake_->cakeDecors.emplace_back(decor);
    Frames(2);
    ASSERT_EQ(decor.pivot.get(), &model);

    // The offset is written to the description, pushed to the live band and only then recorded,
    // since registering applies nothing by itself.
    layer.layerInfo->ribbonOffset = 0.02f;
    layer.UpdateRibbonProperties();
    RegisterRibbonMoving(history, 0, 0.f, 0.02f);
    info->distance = 0.05f;
    model.transform().SetLocalPosition({0.f, 0.05f, 0.f});
    RegisterDecorShifting(history, *info, 0.f, 0.05f);

    // The latest item goes first, so this undoes the decoration's shift. Putting the model at the
    // recorded distance 0 would give a height of 0, whereas the expected result is 0.03.
    history.Undo(*cake_);
    EXPECT_EQ(info->distance, 0.f);
    EXPECT_FLOAT_EQ(model.transform().localPosition().y, 0.03f) << "the item's own height";
    history.Undo(*cake_);
    // The ribbon id did not change, so the layer must still hold its ribbon after the undo; the
    // band checked next is the node made above.
    ASSERT_TRUE(layer.cakeRibbon);
    EXPECT_FLOAT_EQ(band.transform().localPosition().y, 0.f);
    // The ribbon move was undone last and is therefore redone first. The decoration's shift stays
    // in the redo list.
    history.Redo(*cake_);
    EXPECT_FLOAT_EQ(band.transform().localPosition().y, 0.02f);
}

// Every field the history records, of every tier, the decorations and the cake.
std::string Recorded(const CakeModel& cake) {
    const CakeInfo& c = *cake.cakeInfo;
    // The state becomes one text, so a single comparison covers all the listed fields and a
    // failure prints them readably. Four decimals are enough for the finest step the edits below
    // use, 0.5 * 0.001 = 0.0005. A field newly recorded by the history must be added here, or the
    // long test will not notice its loss.
    std::string s = fmt::format("plate {} table {} bg {} tiers {}\n", c.plateId, c.tableId, c.backgroundId, c.layerInfos.size());
    for (const auto& l : c.layerInfos)
        s += fmt::format("tier base {} top {} {:.4f} rib {} {:.4f} {:.4f} off {:.4f} {:.4f} {:.4f} rot {:.4f} tilt {:.4f} sc {:.4f} hg {:.4f}\n",
                         l->baseId, l->toppingId, l->toppingAngle, l->ribbonId, l->ribbonAngle, l->ribbonOffset, l->offset.x,
                         l->offset.y, l->offset.z, l->rotation, l->tilt, l->scale, l->height);
    for (const auto& l : c.layerInfos) {
        // Sorts a copy, leaving the cake's own list in its order. Garnishes are matched by
        // instance id, so a restored one may sit at another place in the list.
        auto garnishes = l->garnitureInfos;
        std::sort(garnishes.begin(), garnishes.end(), [](const auto& a, const auto& b) { return a->instanceId < b->instanceId; });
        for (const auto& g : garnishes)
            s += fmt::format("  garnish {} id {} tier {} a {:.4f} h {:.4f} sc {:.4f} {:.4f} {:.4f}\n", g->instanceId, g->id, g->relatedLayer,
                             g->angle, g->height, g->scale.x, g->scale.y, g->scale.z);
    }
    // Restored decorations join the end of the list; their order is no recorded field.
    auto decors = c.decorInfos;
    std::sort(decors.begin(), decors.end(), [](const auto& a, const auto& b) { return a->instanceId < b->instanceId; });
    for (const auto& d : decors)
        s += fmt::format("decor {} id {} pos {:.4f} {:.4f} {:.4f} rot {:.4f} {:.4f} {:.4f} piv {:.4f} {:.4f} {:.4f} sc {:.4f} {:.4f} {:.4f} d {:.4f}\n",
                         d->instanceId, d->id, d->pos.x, d->pos.y, d->pos.z, d->rot.x, d->rot.y, d->rot.z, d->pivot.x, d->pivot.y,
                         d->pivot.z, d->scale.x, d->scale.y, d->scale.z, d->distance);
    return s;
}

// Every live garnish shows what its description says: turned by its angle, lifted by its height, scaled.
std::string LiveGarnishesDisagree(const CakeModel& cake) {
    // Collects every mismatch instead of stopping at the first; an empty result means agreement.
    std::string s;
    for (int t = 0; t < cake.LayersCount(); ++t)
        for (const auto& g : cake.GetLayer(t)->cakeGarnitures) {
            // A garnish without a pivot or a description has nothing to compare, so it is passed
            // over and not reported.
            if (!g || !g->pivot || !g->garnitureInfo) continue;
            const engine::Transform& p = g->pivot->transform();
            const GarnitureInfo& info = *g->garnitureInfo;
            // Angles that differ by whole turns count as equal: a description of -45 read back as
            // 315 gives a difference of 360, and the remainder is 0.
            const float turn = std::remainder(p.localEulerAngles().y - info.angle, 360.f);
            if (std::abs(turn) > 1e-3f || std::abs(p.localPosition().y - info.height) > 1e-5f || glm::distance(p.localScale(), info.scale) > 1e-5f)
                s += fmt::format("garnish {} of tier {}; ", info.instanceId, t);
        }
    return s;
}

TEST_F(HistoryTest, ASeededRunOfMixedEditsUndoneAndRedoneGivesBackEveryRecordedField) {
    // One started garnish on every tier, from which the garnishes added later are copied at once.
    for (int t = 0; t < cake_->LayersCount(); ++t) {
        CakeLayer& layer = *cake_->GetLayer(t);
        // The description and the live part share this object. Instance id 1 marks the seed on
        // each tier; the edits below leave it alone, so a garnish to copy from remains.
        auto info = std::make_shared<GarnitureInfo>(9, 0.f, 0.f, t, 1);
        info->scale = glm::vec3(1.f);
        layer.layerInfo->garnitureInfos.push_back(info);
        // The counter starts at the seed's own id, so garnishes numbered from it later do not
        // collide with the seed.
        layer.layerInfo->lastGarnitureInstanceId = 1;
        CakeGarniture& seed = PutPart<CakeGarniture>(layer.node(), caketest::Rosette("rosette", {1, 1, 1, 1}), false);
        seed.garnitureInfo = info;
        layer.cakeGarnitures.emplace_back(seed);
    }
    Frames(2);
    // A fixed seed repeats the same run with the same build. The standard fixes the generator's
    // output but not how uniform_int_distribution uses it, nor the order in which the three
    // arguments in vec are evaluated, so another toolchain may produce a different run. The checks
    // on the run's size are therefore minimums.
    std::mt19937 rng(20261228);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Half steps from -45 to 45, which a float holds exactly.
    auto value = [&] { return static_cast<float>(pick(-90, 90)) * 0.5f; };
    auto vec = [&] { return glm::vec3(value(), value(), value()); };
    CakeInfo& info = *cake_->cakeInfo;
    // Goes up with each added decoration and is not lowered on removal, so ids stay unique and the
    // sort in Recorded has no ties.
    int nextInstance = 1;

    // The empty first name keeps both vectors aligned: names[i] is the item that leads from
    // states[i - 1] to states[i].
    std::vector<std::string> names{""};
    // One state per recorded item: a change is applied before it is recorded.
    std::vector<std::string> states{Recorded(*cake_)};
    // Runs inside each Register call and stores the cake as it is at that moment. An edit that has
    // not been made yet, or a second one made too early, would put the wrong state against the
    // item.
    const engine::Subscription recording = history.OnHistoryChange.Add([&] { states.push_back(Recorded(*cake_)); names.push_back(history.lastAction()); });
    for (int step = 0; step < 160; ++step) {
        // The count is read anew at each step because whole-cake changes add tiers.
        const int tier = pick(0, cake_->LayersCount() - 1);
        LayerInfo& l = *cake_->GetLayer(tier)->layerInfo;
        // The test for an empty list also protects pick, as a range from 0 to -1 breaks the
        // distribution's precondition. The raw pointer is meant for this step only.
        DecorInfo* decor = info.decorInfos.empty() ? nullptr : info.decorInfos[pick(0, (int)info.decorInfos.size() - 1)].get();
        // Whole-cake changes come first: a later one would swap the descriptions that
        // earlier decoration items share with the live cake for clones.
        CakeLayer& liveTier = *cake_->GetLayer(tier);
        // A garnish of this tier other than its seed, when there is one.
        std::vector<std::shared_ptr<GarnitureInfo>> others;
        for (const auto& g : l.garnitureInfos)
            if (g->instanceId != 1) others.push_back(g);
        std::shared_ptr<GarnitureInfo> garnish = others.empty() ? nullptr : others[pick(0, (int)others.size() - 1)];
        // Gives null when the garnish has no live part or no pivot yet; the edits below then
        // change the description alone.
        auto pivotOf = [&](const GarnitureInfo& g) -> engine::Transform* {
            CakeGarniture* live = liveTier.GetGarniture(g.instanceId);
            return live && live->pivot ? &live->pivot->transform() : nullptr;
        };
        // Garnish edits twice as often; the whole-cake change only comes first.
        static constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 14, 16, 17, 18};
        // Of the 22 entries the four garnish kinds take two each and kind 15 has none. The draw is
        // made in the first six steps as well, where its result is ignored.
        const int kind = kKinds[pick(0, int(std::size(kKinds)) - 1)];
        switch (step < 6 ? 15 : kind) {
            // The pattern for the simple cases: keep the old value, change the description, then
            // record both. The new id may equal the old one, which does no harm because states
            // grows by reports and not by steps.
            case 0: {
                const int prev = l.baseId;
                l.baseId = pick(1, 50);
                RegisterBaseChange(history, tier, prev, l.baseId);
                break;
            }
            case 1: {
                const int prev = l.toppingId;
                // Changing the topping also resets its angle, so the item needs the old angle to
                // undo fully. Going from angle 30 to a new topping at 0, undo must bring back 30
                // and redo must return to 0.
                const float angle = l.toppingAngle;
                l.toppingId = pick(0, 50);
                l.toppingAngle = 0.f;
                RegisterToppingChange(history, tier, prev, l.toppingId, angle);
                break;
            }
            case 2: {
                const float prev = l.toppingAngle;
                l.toppingAngle = value();
                RegisterToppingRotating(history, tier, prev, l.toppingAngle);
                break;
            }
            case 3: {
                const int prev = l.ribbonId;
                // As with the topping, but a ribbon loses both its angle and its offset when its
                // id changes.
                const float angle = l.ribbonAngle, offset = l.ribbonOffset;
                l.ribbonId = pick(0, 50);
                l.ribbonAngle = l.ribbonOffset = 0.f;
                RegisterRibbonChange(history, tier, prev, l.ribbonId, angle, offset);
                break;
            }
            case 4: {
                const float prev = l.ribbonOffset;
                l.ribbonOffset = value() * 0.01f;
                RegisterRibbonMoving(history, tier, prev, l.ribbonOffset);
                break;
            }
            case 5: {
                const float prev = l.ribbonAngle;
                l.ribbonAngle = value();
                RegisterRibbonRotating(history, tier, prev, l.ribbonAngle);
                break;
            }
            case 6: {
                const glm::vec3 prev = l.offset;
                l.offset = vec() * 0.01f;
                RegisterLayerMoving(history, *cake_->GetLayer(tier), prev, l.offset);
                break;
            }
            case 7: {
                // The rotation travels as y and the tilt as z. Below, x gets a random value that
                // has no field in the description, so it must not turn up in either of the two on
                // redo.
                const glm::vec3 prev{0.f, l.rotation, l.tilt};
                l.rotation = value();
                l.tilt = value() * 0.1f;
                RegisterLayerRotating(history, *cake_->GetLayer(tier), prev, {value(), l.rotation, l.tilt});
                break;
            }
            case 8: {
                CakeLayer& layer = *cake_->GetLayer(tier);
                const float prev = l.scale;
                // Here the live transform is changed first, to between 0.5 and 2.0, and
                // UpdateScaleParams must run before l.scale is read as the new value.
                layer.transform().SetLocalScale(static_cast<float>(pick(5, 20)) * 0.1f);
                layer.UpdateScaleParams();
                RegisterLayerScaling(history, layer, prev, l.scale);
                break;
            }
            case 9: {
                // Three items come from this one step. Each field is changed just before its own
                // registration; changing all three first would put the new table and background
                // into the state stored for the plate.
                const int prevPlate = info.plateId, prevTable = info.tableId;
                const std::string prevBg = info.backgroundId;
                info.plateId = pick(0, 9);
                RegisterPlateChange(history, prevPlate, info.plateId);
                info.tableId = pick(0, 9);
                RegisterTableChange(history, prevTable, info.tableId);
                info.backgroundId = fmt::format("bg{}", pick(0, 9));
                RegisterBackgroundChange(history, prevBg, info.backgroundId);
                break;
            }
            case 10: {
                auto added = std::make_shared<DecorInfo>(pick(1, 40), vec(), vec(), tier, nextInstance++);
                added->scale = glm::vec3(1.f);
                cake_->AddDecor(added, nullptr);
                RegisterDecorAdding(history, added);
                break;
            }
            case 11:
                if (decor) {
                    // Takes shared ownership before the removal, so the description outlives its
                    // place in the cake and the item can restore it.
                    auto removed = info.FindDecor(decor->instanceId);
                    cake_->RemoveDecor(decor->instanceId);
                    RegisterDecorDeleting(history, removed);
                }
                break;
            case 12:
                if (decor) {
                    const glm::vec3 prevPos = decor->pos, prevRot = decor->rot;
                    decor->pos = vec();
                    decor->rot = vec();
                    RegisterDecorMoving(history, *decor, prevPos, decor->pos, prevRot, decor->rot);
                }
                break;
            case 13:
                if (decor) {
                    const glm::vec3 prevPivot = decor->pivot, prevScale = decor->scale;
                    const float prevDistance = decor->distance;
                    decor->pivot = vec();
                    RegisterDecorRotating(history, *decor, prevPivot, decor->pivot);
                    decor->scale = vec();
                    // Uses the array form with a single element, so the run covers that path as
                    // well as the single-decoration calls around it.
                    RegisterMultipleDecorsScaling(history, std::vector<int>{decor->instanceId}, {prevScale}, {decor->scale});
                    decor->distance = value() * 0.01f;
                    RegisterDecorShifting(history, *decor, prevDistance, decor->distance);
                }
                break;
            case 14: {
                // Uses id 9 like the seeds, so the new garnish can be copied from the seed on its
                // tier.
                auto added = LayerInfoExtensions::MakeGarniture(l, 9, tier, value());
                added->scale = glm::vec3(1.f);
                liveTier.AddGarniture(added, nullptr);
                RegisterGarnitureAdding(history, added);
                break;
            }
            case 16:
                if (garnish) {
                    // The local shared pointer keeps the description alive after the garnish
                    // leaves the tier, ready to be handed to the item. The coin toss after it
                    // covers both the single and the multiple form.
                    liveTier.RemoveGarniture(garnish->instanceId);
                    if (pick(0, 1))
                        RegisterGarnitureDeleting(history, garnish);
                    else
                        RegisterMultipleGarnituresDeleting(history, {garnish});
                }
                break;
            case 17:
                if (garnish) {
                    // One field at a time, each recorded before the next changes.
                    const bool single = pick(0, 1);
                    engine::Transform* p = pivotOf(*garnish);
                    CakeGarniture* live = liveTier.GetGarniture(garnish->instanceId);
                    const float prevAngle = garnish->angle;
                    garnish->angle = value();
                    // The live pivot is changed along with the description, as
                    // LiveGarnishesDisagree compares the two after each undo and redo.
                    if (p) p->SetLocalEulerAngles({0.f, garnish->angle, 0.f});
                    if (single)
                        RegisterGarnitureRotating(history, tier, garnish->instanceId, prevAngle, garnish->angle);
                    else
                        RegisterMultipleGarnituresRotating(history, GarnitureInfos{garnish}, {prevAngle}, {garnish->angle});
                    const float prevHeight = garnish->height;
                    garnish->height = value() * 0.001f;
                    if (p) p->SetLocalPosition({0.f, garnish->height, 0.f});
                    if (single)
                        RegisterGarnitureShifting(history, tier, garnish->instanceId, prevHeight, garnish->height);
                    else
                        RegisterMultipleGarnituresShifting(history, GarnitureInfos{garnish}, {prevHeight}, {garnish->height});
                    const glm::vec3 prevScale = garnish->scale;
                    // Gives 0.5 to 5.0 on each axis, so no garnish is scaled to zero or mirrored.
                    garnish->scale = glm::abs(vec()) * 0.1f + 0.5f;
                    if (p) p->SetLocalScale(garnish->scale);
                    // The multiple form takes live garnishes, not descriptions, so without a live
                    // part the single form is used whatever the coin toss said.
                    if (!single && live)
                        RegisterMultipleGarnituresScaling(history, Garnitures{live}, {prevScale}, {garnish->scale});
                    else
                        RegisterGarnitureScaling(history, tier, garnish->instanceId, prevScale, garnish->scale);
                }
                break;
            case 18:
                if (garnish) {
                    auto copy = garnish->Clone();
                    // The clone carries its source's instance id and needs its own. The counter is
                    // advanced right after being read, or the next duplicate on this tier would
                    // get the same id.
                    copy->instanceId = l.GetNextGarnitureInstanceId();
                    l.IncrementGarnitureInstanceId();
                    copy->angle = -garnish->angle;
                    liveTier.AddGarniture(copy, nullptr);
                    RegisterGarnitureDuplicating(history, {copy}, {garnish});
                }
                break;
            case 15: {
                // A whole-cake change: a tier added below the others. (Replacing a
                // decoration needs it live, which these catalogue-less ones never are.)
                auto prevState = info.Clone();
                auto tierInfo = std::make_shared<LayerInfo>();
                tierInfo->height = 0.2f;
                cake_->AddLayer(tierInfo);
                // Both sides are clones, so later edits to the live cake cannot alter the recorded
                // before and after states.
                RegisterFullCakeChange(history, prevState, cake_->cakeInfo->Clone());
                break;
            }
        }
        // The states were stored during registration, before this frame, while the replay compares
        // after one. Recorded fields must therefore survive a frame unchanged.
        Frames(1);
    }
    // Must come before the first undo: undo and redo report changes too and would append to the
    // states being compared.
    history.OnHistoryChange.Remove(recording);
    const size_t recorded = states.size() - 1;
    // Steps that find no decoration or garnish record nothing, while others record three items, so
    // this guards against a run too thin to prove much.
    ASSERT_GT(recorded, 60u);
    const auto garnishItems = std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find("Garniture") != std::string::npos; });
    ASSERT_GE(garnishItems, 10) << "the run covers the garnish items";

    // Undoing item i must give the state before it: with 100 items the first undo is compared with
    // states[99] and the last with states[0]. The assertions stop at the first mismatch, since
    // later ones would mostly be its consequences.
    for (size_t i = recorded; i > 0; --i) {
        history.Undo(*cake_);
        Frames(1);
        ASSERT_EQ(Recorded(*cake_), states[i - 1]) << "undoing item " << i << " of " << recorded;
        ASSERT_EQ(LiveGarnishesDisagree(*cake_), "") << "undoing item " << i;
    }
    EXPECT_FALSE(history.undoAvailable());
    // Walks the same states forward, which also shows that the undos left the items able to be
    // applied again.
    for (size_t i = 1; i <= recorded; ++i) {
        history.Redo(*cake_);
        Frames(1);
        ASSERT_EQ(Recorded(*cake_), states[i]) << "redoing item " << i << " " << names[i] << " after " << names[i - 1];
        ASSERT_EQ(LiveGarnishesDisagree(*cake_), "") << "redoing item " << i;
    }
    EXPECT_FALSE(history.redoAvailable());
}

}  // namespace
