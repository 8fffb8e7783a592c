// Real colors of a part: overrides while the outline look is on, what the
// designer's paint reports, and parts switched out of coloring.

#include <engine/physics/collider.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

#include "cake/color_override_data.h"
#include "cake/live/colored_objects_tracker.h"
#include "cake/live/environment_parts.h"
#include "cake/live/extra_outline.h"
#include "engine/support/listening.h"
#include "live_fixture.h"

using namespace engine;

namespace caketest {
namespace {

// Gives the tests a part with three renderers of 2, 3 and 1 material slots, six in all. The uneven
// counts make a wrong renderer or slot offset visible.
class ColoredObjectTest : public LiveCakeTest {
  protected:
    // Each call builds a part under a parent of its own. Three frames pass before it is returned,
    // because renderers stay off until two frame ends after creation.
    CakePlate& Part(bool outline) {
        Node& parent = CreateNode("Parent");
        auto& part = PutPart<CakePlate>(parent, ThreeRenderers("three"), outline);
        Frames(3);
        return part;
    }
};

// While a part shows its outline look, its real materials are kept aside. A color override has to
// go into those, or the fill would bring back the old color.
TEST_F(ColoredObjectTest, AnOverrideOnAnOutlinedPartWaitsInItsOwnMaterialsUntilTheFill) {
    CakePlate& part = Part(true);
    const Color red{1, 0, 0, 1};
    part.SetColor(ColorOverrideData(1, 0, red));
    // savedMaterials is one flat list over the renderers: renderer 0 takes indices 0 and 1, so
    // renderer 1's slot 0 is index 2.
    EXPECT_EQ(part.savedMaterials()[2]->GetColor("_BaseColor"), red)
        << "renderer 1 starts after renderer 0's two";
    EXPECT_NE(part.meshRenders()[1]->sharedMaterials()[0]->GetColor("_BaseColor"), red);
    // currColors already reports the override, although the renderer does not show it yet.
    EXPECT_EQ(part.currColors()[1][0], red);
    part.FadeOutline({0.5f, 0.5f}, &part.meshRenders()[1]->node());
    // Read without a frame in between, so the real material must be back on the renderer by the
    // time FadeOutline returns.
    EXPECT_EQ(part.meshRenders()[1]->sharedMaterials()[0]->GetColor("_BaseColor"), red);
}

TEST_F(ColoredObjectTest, OverridesThatNameNothingChangeNothing) {
    CakePlate& part = Part(false);
    const auto before = part.currColors();
    // In order: no color, text that does not parse, a renderer past the last index 2, a slot past
    // renderer 0's two, and a negative renderer. Each must be ignored without reading outside the
    // lists.
    const ColorOverrideData cases[] = {
        ColorOverrideData(0, 0, std::nullopt),
        ColorOverrideData(0, 0, std::string("not a color")),
        ColorOverrideData(3, 0, std::string("#FF0000")),
        ColorOverrideData(0, 2, std::string("#FF0000")),
        ColorOverrideData(-1, 0, std::string("#FF0000")),
    };
    for (const auto& c : cases) {
        // Both setters get the same bad data, because emission has a path of its own that needs
        // the same range checks.
        part.SetColor(c);
        part.SetEmissionColor(c);
    }
    EXPECT_EQ(part.currColors(), before);
    // The list has one entry per material slot, 2 + 3 + 1, and a refused override must not add to
    // it.
    EXPECT_EQ(part.GetAllEmissionColors().size(), 6u);
}

TEST_F(ColoredObjectTest, ALiveColorKeepsItsMaterialsAlphaAndGoesToThisPartOnly) {
    CakePlate& part = Part(false);
    CakePlate& twin = Part(false);
    // The color is given with alpha 1, while the model's materials have alpha 0.5. Red, green and
    // blue are taken over and the alpha is not.
    part.SetColor(0, 1, {0, 0, 1, 1});
    const Color now = part.meshRenderers()[0]->sharedMaterials()[1]->GetColor("_BaseColor");
    EXPECT_EQ(now, Color(0, 0, 1, 0.5f)) << "the item's alpha stays";
    // The twin has the same model name and slots. Its material keeping its color shows that the
    // part does not write into a material shared between them.
    EXPECT_NE(twin.meshRenderers()[0]->sharedMaterials()[1]->GetColor("_BaseColor"), now);
}

// CheckColor reports the slots whose color differs from what was last seen, so repeating it
// without new paint raises nothing.
TEST_F(ColoredObjectTest, PaintingIsReportedOncePerChangedSlot) {
    CakePlate& part = Part(false);
    std::vector<std::pair<int, int>> changed;
    part.onColorChange.Add([&](int r, int m, Color) { changed.emplace_back(r, m); });
    // Differs from the starting color in each slot: their green values are 0.1 to 0.3, this one is
    // 0.9. A slot that already had the color would not count as changed.
    part.SetColor(Color{0.2f, 0.9f, 0.3f, 1});
    part.CheckColor();
    EXPECT_EQ(changed.size(), 6u);
    part.CheckColor();
    EXPECT_EQ(changed.size(), 6u) << "nothing new the second time";

    int removed = 0;
    part.onAllColorsRemove.Add([&] { ++removed; });
    part.RemoveAllCollors();
    // Removing the colors is announced once for the whole part, not slot by slot.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(part.currColors(), part.initColors());
    EXPECT_EQ(part.GetAllColors().size(), 6u);

    part.SetEmissionColor(1, 2, {1, 0.5f, 0, 1});
    // Setting an emission color must also switch the material's emission keyword on. The two are
    // checked separately, as the color could be stored with the keyword still off.
    EXPECT_TRUE(part.meshRenderers()[1]->sharedMaterials()[2]->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(part.currEmissionColors()[1][2], Color(1, 0.5f, 0, 1));
}

TEST_F(ColoredObjectTest, ANonColorizablePartSwitchesOffItsRenderersAndCollidersInactiveOnesToo) {
    CakePlate& part = Part(false);
    Node& hidden = part.meshRenderers()[2]->node();
    // An inactive node is easily missed when children are collected. If it were skipped, its
    // renderer would still be enabled when the node is activated later.
    hidden.SetActive(false);
    part.SetNonColorizable(true);
    // The true argument includes inactive children, so the hidden renderer is checked too. Being
    // enabled is separate from the node being active, which stays false here.
    for (auto* r : part.node().GetComponentsInChildren<MeshRenderer>(true))
        EXPECT_FALSE(r->enabled());
    for (auto* c : part.node().GetComponentsInChildren<Collider>(true)) EXPECT_FALSE(c->enabled());
    part.SetNonColorizable(false);
    for (auto* r : part.node().GetComponentsInChildren<MeshRenderer>(true))
        EXPECT_TRUE(r->enabled());
    for (auto* c : part.node().GetComponentsInChildren<Collider>(true)) EXPECT_TRUE(c->enabled());
}

// Showing the renderers is delayed, so the flag can change between creation and the moment they
// appear. The delayed step has to look at the flag then, or it would show a part that was switched
// off meanwhile.
TEST_F(ColoredObjectTest, RenderersShowTwoFrameEndsAfterCreationUnlessNonColorizable) {
    Node& parent = CreateNode("Parent");
    auto& shown = PutPart<CakePlate>(parent, ThreeRenderers("a"), true);
    auto& kept = PutPart<CakePlate>(parent, ThreeRenderers("b"), true);
    kept.SetNonColorizableWithoutNotify(true);
    // No frame has passed since creation, so even the ordinary part is still hidden.
    EXPECT_FALSE(shown.meshRenderers()[0]->enabled());
    Frames(3);
    EXPECT_TRUE(shown.meshRenderers()[0]->enabled());
    EXPECT_FALSE(kept.meshRenderers()[0]->enabled());
}

TEST_F(ColoredObjectTest, AnExtraStrokeStaysUntilBothNeighboursAreFilled) {
    Node& parent = CreateNode("Parent");
    auto& left = PutPart<CakePlate>(parent, ThreeRenderers("left"), true);
    auto& right = PutPart<CakeTable>(parent, ThreeRenderers("right"), true);
    Node& strokeNode = parent.AddChild("Stroke");
    strokeNode.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>("Unlit"));
    auto& stroke = strokeNode.AddComponent<ExtraOutline>();
    stroke.neighborObjects = {&left, &right};
    // The component was added before its neighbours were assigned, so it has to subscribe again to
    // hear of their fills.
    stroke.Resubscribe();
    Frames(3);
    left.FadeOutline({0.5f, 0.5f}, nullptr);
    // One filled neighbour is not enough: the other still shows its outline, and the stroke
    // belongs to both.
    EXPECT_TRUE(strokeNode.activeSelf());
    right.FadeOutline({0.5f, 0.5f}, nullptr);
    EXPECT_FALSE(strokeNode.activeSelf());
}

TEST_F(ColoredObjectTest, TheBackgroundTakesTheScenesTintTheTableHalfOfItThePlateNone) {
    // In the dark scheme the wall sinks into the dusk; a table at full light would glare below
    // the cake, and a plate that took the tint would dim the cake's own colors.
    Node& parent = CreateNode("Parent");
    // The three part types get models of the same shape, so a difference in the result comes from
    // the type alone.
    const struct {
        const char* what;
        ExtendedColoredObject& part;
        float share;
    } cases[] = {
        {"plate", PutPart<CakePlate>(parent, ThreeRenderers("plate"), false), 0.f},
        {"table", PutPart<CakeTable>(parent, ThreeRenderers("table"), false), 0.5f},
        {"background", PutPart<CakeBackground>(parent, ThreeRenderers("background"), false), 1.f},
    };
    Frames(3);
    // Checks each slot of each renderer. The fallback 0 lets the plate pass without having the
    // property, while table and background must have set theirs.
    for (const auto& c : cases)
        for (MeshRenderer* r : c.part.meshRenderers())
            for (const auto& m : r->sharedMaterials())
                EXPECT_EQ(m->GetFloat("_Backdrop", 0.f), c.share) << c.what;
}

// A live part counts from its creation to its destruction, each object once.
TEST_F(ColoredObjectTest, TheTrackerCountsEachLivePartOnceAndHintsFallBackWithoutAPivot) {
    int changes = 0;
    // The tracker's event is static and not tied to this test, so a handler left on it would write
    // to a `changes` that no longer exists.
    const engine::testing::Listening listening1(ColoredObjectsTracker::OnCountChanged,
                                                [&] { ++changes; });
    CakePlate& part = Part(false);
    // Creating the part has registered it already, without a call from the test.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ColoredObjectsTracker::ObjectsCount(), 1);
    // Adding an object that is already tracked must neither count it twice nor raise the event.
    ColoredObjectsTracker::AddObject(&part);
    EXPECT_EQ(changes, 1);
    // The second removal finds nothing. The two calls together raise one event, from 1 to 2.
    ColoredObjectsTracker::RemoveObject(&part);
    ColoredObjectsTracker::RemoveObject(&part);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ColoredObjectsTracker::ObjectsCount(), 0);
    // Registered again so that the destruction below has an entry to remove.
    ColoredObjectsTracker::AddObject(&part);
    EXPECT_EQ(changes, 3);

    Node& fallback = CreateNode("Fallback");
    // The model names no number pivot, so the hint goes to the node passed in. Once numberPivot is
    // set, it takes precedence.
    EXPECT_EQ(OutlineObjectExtensions::GetHintTarget(part, &fallback), &fallback);
    Node& pivot = part.node().AddChild("Pivot");
    part.numberPivot = &pivot;
    EXPECT_EQ(OutlineObjectExtensions::GetHintTarget(part, &fallback), &pivot);

    Destroy(part.node());
    // Destroy does its work later, so a frame has to run before the part leaves the tracker.
    Frames(1);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(ColoredObjectsTracker::ObjectsCount(), 0);
}

// The three settings go to two nodes: width and height offset to the scale node, the turn to the
// rotate node below it. ignoreThickness holds the width at 1 and leaves the other two in force.
TEST_F(ColoredObjectTest, ARibbonWidensWithTheToppingUnlessItIgnoresThickness) {
    const struct {
        bool ignore;
        float scale;
    } cases[] = {{false, 1.3f}, {true, 1.f}};
    for (const auto& c : cases) {
        Node& parent = CreateNode("Tier");
        auto& ribbon = PutPart<CakeRibbon>(parent, RibbonBand("band", {1, 0, 0, 1}), false);
        // The part must have found both nodes in its model, since the checks below dereference
        // them.
        ASSERT_TRUE(ribbon.scaleNode && ribbon.rotateNode);
        EXPECT_EQ(ribbon.scaleNode->name(), "Scale");
        ribbon.diameterCake = 1.3f;
        ribbon.ignoreThickness = c.ignore;
        ribbon.heightOffset = 0.01f;
        ribbon.rotationAngle = 30.f;
        // The values above are plain fields. They reach the nodes through this call, so it has to
        // come after them.
        ribbon.RefreshScaleAndRotation();
        EXPECT_NEAR(ribbon.scaleNode->transform().localScale().x, c.scale, 1e-6f);
        EXPECT_NEAR(ribbon.scaleNode->transform().localPosition().y, 0.01f, 1e-6f);
        EXPECT_NEAR(ribbon.rotateNode->transform().localEulerAngles().y, 30.f, 1e-4f);
    }
}

}  // namespace
}  // namespace caketest
