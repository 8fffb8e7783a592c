// The outline look of a part: what a fill does to its renderers and over
// time, how pieces fill one by one, and what a level reset gives back.

#include <functional>

#include <engine/physics/box_collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/texture.h>

#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_number.h"
#include "live_fixture.h"

using namespace engine;

namespace caketest {
namespace {

// Both builders let three frames pass before they return, because the tests read the part's
// renderer, material and piece lists straight away.
class OutlineObjectTest : public LiveCakeTest {
  protected:
    // A leaf of three renderers (2, 3 and 1 slots) with the outline look on.
    CakeBackground& Leaf() {
        Node& parent = CreateNode("Parent");
        // savedMaterials() is one flat list over the renderers' slots: 2 + 3 + 1 = 6 entries, so
        // renderer 0 owns entries 0 and 1, renderer 1 owns 2 to 4 and renderer 2 owns 5. The Slice
        // calls below rest on these offsets.
        auto& part = PutPart<CakeBackground>(parent, ThreeRenderers("three"), true);
        Frames(3);
        return part;
    }
    // Builds a group rather than a leaf: CakeBase goes on the root of an instantiated body, and
    // its pieces then show up as children(). Each call makes its own "Tier" node, so a test may
    // call it in a loop.
    CakeBase& Base(int pieces) {
        Node& parent = CreateNode("Tier");
        Node& copy =
            ItemTemplate::Instantiate(TierBody("base", pieces, {1, 0, 0, 1}, {0, 1, 0, 1}), parent);
        auto& base = copy.AddComponent<CakeBase>();
        Frames(3);
        return base;
    }
    // Copies the half-open range [from, from + n); Slice(own, 2, 3) yields entries 2, 3 and 4.
    // Nothing checks the bounds, so from + n must not exceed v.size(), which is why the first test
    // asserts the size beforehand.
    static std::vector<std::shared_ptr<Material>> Slice(
        const std::vector<std::shared_ptr<Material>>& v, int from, int n) {
        return {v.begin() + from, v.begin() + from + n};
    }
};

TEST_F(OutlineObjectTest, AFillRevealsTheOwnMaterialsFromTheTouchPointOverHalfASecond) {
    CakeBackground& leaf = Leaf();
    ASSERT_TRUE(leaf.isOutline());
    const auto own = leaf.savedMaterials();
    ASSERT_EQ(own.size(), 6u);
    MeshRenderer& first = *leaf.meshRenders()[0];
    EXPECT_EQ(first.sharedMaterials()[0], leaf.outlineMaterials()[0]);
    EXPECT_EQ(first.shadowCastingMode(), ShadowCastingMode::Off);

    int fades = 0;
    bool fadingWhenRaised = false;
    // The handler records isFadeEffect() at the moment of the event, because the order matters:
    // with the fill animation on, listeners must already see the part as fading. No frame runs
    // before the checks, so the event has to come from inside FadeOutline.
    leaf.OnFadeOutline.Add([&](OutlineObject* o) {
        ++fades;
        fadingWhenRaised = o->isFadeEffect();
    });
    leaf.FadeOutline({0.25f, 0.75f}, nullptr);

    EXPECT_EQ(fades, 1);
    EXPECT_TRUE(fadingWhenRaised);
    // The outline state ends with the call itself, while the animation still has half a second to
    // go. isOutline() and isFadeEffect() are therefore separate questions.
    EXPECT_FALSE(leaf.isOutline());
    ASSERT_EQ(first.sharedMaterials().size(), 3u) << "its own two materials and the fill over them";
    EXPECT_EQ(Slice(first.sharedMaterials(), 0, 2), Slice(own, 0, 2));
    // Holding the shared pointer keeps the fill material readable after its slot has been taken
    // off the renderer, which the last checks on its scale and alpha need.
    const auto fill = first.sharedMaterials()[2];
    EXPECT_EQ(fill->GetTexture("_BaseMap"), OutlineObject::mask());
    EXPECT_FLOAT_EQ(fill->GetTextureScale("_BaseMap").x, 50.f);
    // The mask's middle sits on the touch point.
    const glm::vec2 scale = fill->GetTextureScale("_BaseMap"),
                    offset = fill->GetTextureOffset("_BaseMap");
    // A mask coordinate is uv * scale + offset. With a scale of 50 and a touch at x = 0.25 the
    // offset must be 0.5 - 12.5 = -12 for the result to be 0.5, the middle of the mask.
    EXPECT_NEAR(0.25f * scale.x + offset.x, 0.5f, 1e-4f);
    EXPECT_NEAR(0.75f * scale.y + offset.y, 0.5f, 1e-4f);

    // Halfway through, scale and alpha are only required to lie strictly between their end values,
    // so the test does not depend on the easing curve. The second wait brings the total to 0.55 s,
    // just past the half second.
    Seconds(0.25f);
    EXPECT_TRUE(leaf.isFadeEffect());
    EXPECT_LT(fill->GetTextureScale("_BaseMap").x, 50.f);
    EXPECT_GT(fill->GetTextureScale("_BaseMap").x, 0.25f);
    EXPECT_LT(fill->GetColor("_OutlineColorVertex").a, 1.f);
    Seconds(0.3f);
    EXPECT_FALSE(leaf.isFadeEffect());
    EXPECT_NEAR(fill->GetTextureScale("_BaseMap").x, 0.25f, 1e-4f);
    EXPECT_NEAR(fill->GetColor("_OutlineColorVertex").a, 0.f, 1e-4f);
    EXPECT_EQ(first.sharedMaterials(), Slice(own, 0, 2)) << "the fill slot is gone";
    EXPECT_EQ(first.shadowCastingMode(), ShadowCastingMode::On);
}

TEST_F(OutlineObjectTest, WithShowFillOffTheColorsAreThereInTheSameFrame) {
    OutlineLook::isShowFill = false;
    CakeBackground& leaf = Leaf();
    // Starts as true so that the test also fails if the event is never raised.
    bool fadingWhenRaised = true;
    leaf.OnFadeOutline.Add([&](OutlineObject* o) { fadingWhenRaised = o->isFadeEffect(); });
    leaf.FadeOutline({0.5f, 0.5f}, nullptr);
    EXPECT_FALSE(fadingWhenRaised);
    // No frame has run since the call. Renderer 1 must hold exactly its three own materials,
    // entries 2 to 4, with no fourth slot for a fill.
    EXPECT_EQ(leaf.meshRenders()[1]->sharedMaterials(), Slice(leaf.savedMaterials(), 2, 3));
}

TEST_F(OutlineObjectTest, FillingOneRendererOfALeafTakesItsOwnSlotsAndLeavesTheRestOutlined) {
    CakeBackground& leaf = Leaf();
    Node& second = leaf.meshRenders()[1]->node();
    // A node as the second argument limits the fill to the renderer on that node; nullptr, as in
    // the tests above, fills the whole leaf.
    leaf.FadeOutline({0.5f, 0.5f}, &second);
    Seconds(0.6f);
    EXPECT_EQ(leaf.meshRenders()[1]->sharedMaterials(), Slice(leaf.savedMaterials(), 2, 3))
        << "offset 2: after A's two";
    // outlineMaterials() is indexed by renderer, not by slot as savedMaterials() is, so renderer 2
    // is compared with entry 2 although its own material is entry 5.
    EXPECT_EQ(leaf.meshRenders()[0]->sharedMaterials()[0], leaf.outlineMaterials()[0]);
    EXPECT_EQ(leaf.meshRenders()[2]->sharedMaterials()[0], leaf.outlineMaterials()[2]);
    EXPECT_TRUE(leaf.isOutline());
    EXPECT_FALSE(leaf.IsPartOutlined(&second));
    EXPECT_TRUE(leaf.IsPartOutlined(&leaf.meshRenders()[2]->node()));

    // A second touch on the colored renderer changes nothing and leaves no fill running.
    const auto before = leaf.meshRenders()[1]->sharedMaterials();
    leaf.FadeOutline({0.5f, 0.5f}, &second);
    EXPECT_FALSE(leaf.isFadeEffect());
    EXPECT_EQ(leaf.meshRenders()[1]->sharedMaterials(), before);

    // No wait is needed between or after these two calls, since a renderer stops counting as
    // outlined when its fill starts, not when it ends.
    leaf.FadeOutline({0.5f, 0.5f}, &leaf.meshRenders()[0]->node());
    leaf.FadeOutline({0.5f, 0.5f}, &leaf.meshRenders()[2]->node());
    EXPECT_FALSE(leaf.isOutline()) << "the last renderer filled ends the outline look";
}

TEST_F(OutlineObjectTest, EveryPartDrawsOneSidedPaperAndTheScreenItsLines) {
    // A camera tilted below the backdrop's floor sees only its back faces: paper drawn on both
    // sides would stand in front of the plate, and ink drawn from behind would fill the floor.
    // Each part shows its front only, in its outline material, whose Ink pass leaves the lines
    // to the screen.
    CakeBackground& backdrop = Leaf();
    CakeBase& base = Base(2);
    std::vector<OutlineObject*> leaves{&backdrop};
    // The group is represented by its pieces here, so the list is the backdrop plus two pieces,
    // and each entry is checked through its own renderers and outline materials.
    for (const auto& piece : base.children()) leaves.push_back(piece.get());
    for (OutlineObject* leaf : leaves)
        for (std::size_t i = 0; i < leaf->meshRenders().size(); ++i) {
            SCOPED_TRACE(leaf->node().name());
            for (const auto& m : leaf->meshRenders()[i]->sharedMaterials()) {
                // One outline material serves all slots of a renderer, hence the index i of the
                // renderer for each slot's material.
                EXPECT_EQ(m, leaf->outlineMaterials()[i]) << "paper only";
                EXPECT_EQ(m->GetFloat("_Cull", float(CullMode::Back)), float(CullMode::Back));
                EXPECT_TRUE(m->GetShaderPassEnabled("Ink"));
            }
        }
    backdrop.ShowSelection(true);
    for (std::size_t i = 0; i < backdrop.meshRenders().size(); ++i)
        for (const auto& m : backdrop.meshRenders()[i]->sharedMaterials()) {
            EXPECT_EQ(m, backdrop.selectionMaterials()[i]);
            EXPECT_EQ(m->GetFloat("_Cull", float(CullMode::Back)), float(CullMode::Back));
        }
}

TEST_F(OutlineObjectTest, OnAPiecewiseBaseOnlyTheTouchedPieceFills) {
    CakeBase& base = Base(4);
    ASSERT_EQ(base.GetPartsCount(), 4);
    Node& piece = base.children()[2]->node();
    EXPECT_EQ(base.GetPartIndex(&piece), 2);
    // The group passes the fill on to the piece that owns the node. It keeps reporting isOutline()
    // until its last piece is filled, which the loop over 0, 1 and 3 brings about.
    base.FadeOutline({0.5f, 0.5f}, &piece);
    EXPECT_FALSE(base.children()[2]->isOutline());
    EXPECT_TRUE(base.children()[1]->isOutline());
    EXPECT_TRUE(base.isOutline());
    EXPECT_TRUE(base.IsPartOutlined(&base.children()[0]->node()));
    EXPECT_FALSE(base.IsPartOutlined(&piece));
    for (int i : {0, 1, 3}) base.FadeOutline({0.5f, 0.5f}, &base.children()[i]->node());
    EXPECT_FALSE(base.isOutline());
}

TEST_F(OutlineObjectTest, PartsCountAndPieceIndicesFollowThePieces) {
    const struct {
        int pieces;
        int count;
    } cases[] = {{1, 1}, {5, 5}};
    for (const auto& c : cases) {
        CakeBase& base = Base(c.pieces);
        EXPECT_EQ(base.GetPartsCount(), c.count) << c.pieces;
        // Neither a null node nor the group's own node is a piece, and both give -1 rather than
        // index 0.
        EXPECT_EQ(base.GetPartIndex(nullptr), -1);
        EXPECT_EQ(base.GetPartIndex(&base.node()), -1);
        base.DisablePart(c.pieces);  // out of range: ignored
        base.DisablePart(0);
        EXPECT_FALSE(base.children()[0]->node().activeSelf());
        base.ResetParts(true);
        EXPECT_TRUE(base.children()[0]->node().activeSelf());
    }
    CakeBackground& leaf = Leaf();
    // A leaf has no pieces, yet it counts as one part, so callers can add up counts without
    // treating leaves apart.
    EXPECT_EQ(leaf.GetPartsCount(), 1);
}

TEST_F(OutlineObjectTest, TheMaskFollowsTheTouchPointAndStopsAtTheScreenEdge) {
    Material m("BW/Outline");
    // On a 540 x 1080 screen the y scale is the x scale times 1080 / 540 = 2. The touch is first
    // limited to 0..1, then offset = 0.5 - scale * touch. In the last row x = 1.4 becomes 1,
    // giving 0.5 - 2 = -1.5, and y gives 0.5 - 4 * 0 = 0.5.
    const struct {
        glm::vec2 touch;
        float scale;
        glm::vec2 offset;
    } cases[] = {
        {{-0.3f, 0.5f}, 50.f, {0.5f, 0.5f - 50.f * 0.5f * 2.f}},
        {{0.5f, 0.5f}, 0.25f, {0.5f - 0.125f, 0.5f - 0.25f}},
        {{1.4f, 0.f}, 2.f, {-1.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        OutlineObject::UpdateMaskParams(m, c.scale, c.touch, {540.f, 1080.f});
        EXPECT_NEAR(m.GetTextureScale("_BaseMap").x, c.scale, 1e-5f);
        EXPECT_NEAR(m.GetTextureScale("_BaseMap").y, c.scale * 2.f, 1e-5f);
        EXPECT_NEAR(m.GetTextureOffset("_BaseMap").x, c.offset.x, 1e-4f);
        EXPECT_NEAR(m.GetTextureOffset("_BaseMap").y, c.offset.y, 1e-4f);
    }
}

TEST_F(OutlineObjectTest, ALevelResetGivesEveryPieceItsNumberAndOutlineBack) {
    OutlineLook::inColoringGame = true;
    OutlineLook::colorNumber = [](Component&) { return 3; };
    // The number manager is created and given a frame before the base exists, so that it is there
    // when the pieces ask for their numbers.
    CreateNode("Numbers").AddComponent<OutlineNumberManager>();
    Frames(1);
    CakeBase& base = Base(3);
    Frames(2);
    for (const auto& p : base.children()) {
        ASSERT_NE(p->outlineNumber(), nullptr);
        EXPECT_EQ(p->outlineNumber()->text(), "3");
    }
    // One piece is filled by touch and the rest by HideOutline, so both ways of ending the outline
    // look must take the number away.
    base.FadeOutline({0.5f, 0.5f}, &base.children()[0]->node());
    base.HideOutline();
    Seconds(0.6f);
    for (const auto& p : base.children()) EXPECT_EQ(p->outlineNumber(), nullptr);

    // This is the order of a level reset: selection and outline are dropped at once, ResetOutline
    // makes the pieces able to take the look again, ShowOutline puts it on, and only then does
    // CheckNumber have outlined pieces to number.
    base.HideSelection(true);
    base.HideOutline();
    base.ResetOutline();
    base.ShowOutline();
    base.CheckNumber();
    Frames(1);
    for (const auto& p : base.children()) {
        EXPECT_TRUE(p->isOutline());
        ASSERT_NE(p->outlineNumber(), nullptr) << "the group hands CheckNumber to its pieces";
        // The expected vector takes its size from the actual one, so the check says that no entry
        // is still false, whatever the number of entries.
        EXPECT_EQ(p->canOutlines(), std::vector<bool>(p->canOutlines().size(), true));
    }
}

TEST_F(OutlineObjectTest, APieceShowsTheNumberOfThePartItBelongsTo) {
    // The level numbers parts, not pieces: each piece of a group must ask for its part's number,
    // whatever kind of part the group is.
    OutlineLook::inColoringGame = true;
    // An owner of none of the three kinds yields 0, a number no case expects, so a piece that
    // asked on behalf of anything but its group would fail the text check.
    OutlineLook::colorNumber = [](Component& owner) {
        if (dynamic_cast<CakeBase*>(&owner)) return 1;
        if (dynamic_cast<CakeDecor*>(&owner)) return 2;
        if (dynamic_cast<CakeGarniture*>(&owner)) return 3;
        return 0;
    };
    CreateNode("Numbers").AddComponent<OutlineNumberManager>();
    Frames(1);
    struct Case {
        const char* kind;
        // Returns a reference, so each lambda below spells out its return type; a deduced one
        // would drop the reference and try to return the component by value.
        std::function<ExtendedColoredObject&(Node&)> add;
        const char* number;
    };
    const std::vector<Case> cases = {
        {"tier base", [](Node& n) -> ExtendedColoredObject& { return n.AddComponent<CakeBase>(); }, "1"},
        {"decoration", [](Node& n) -> ExtendedColoredObject& { return n.AddComponent<CakeDecor>(); }, "2"},
        {"garnish", [](Node& n) -> ExtendedColoredObject& { return n.AddComponent<CakeGarniture>(); }, "3"},
    };
    for (const auto& c : cases) {
        Node& parent = CreateNode(c.kind);
        Node& copy =
            ItemTemplate::Instantiate(TierBody(c.kind, 2, {1, 0, 0, 1}, {0, 1, 0, 1}), parent);
        ExtendedColoredObject& part = c.add(copy);
        Frames(3);
        // Without this check a group that found no pieces would pass, as the loop below would have
        // nothing to compare.
        ASSERT_EQ(part.children().size(), 2u) << c.kind;
        for (const auto& piece : part.children()) {
            ASSERT_NE(piece->outlineNumber(), nullptr) << c.kind;
            EXPECT_EQ(piece->outlineNumber()->text(), c.number) << c.kind;
        }
    }
}

TEST_F(OutlineObjectTest, SelectionBlendsInAndOutAtTheSpeedOfWhatIsLeft) {
    CakeBackground& leaf = Leaf();
    leaf.ShowSelection(false);
    EXPECT_EQ(leaf.meshRenders()[0]->sharedMaterials()[0], leaf.selectionMaterials()[0]);
    Seconds(0.1f);
    const float factor = leaf.selectedColorFactor();
    EXPECT_GT(factor, 0.f);
    EXPECT_LT(factor, 1.f);
    leaf.HideSelection(false);
    // The material is swapped back as soon as the selection is dropped, although the color factor
    // is still above zero and runs down over the following frames.
    EXPECT_EQ(leaf.meshRenders()[0]->sharedMaterials()[0], leaf.outlineMaterials()[0]);
    // The way back takes factor x 0.5 s.
    Frames(static_cast<int>(factor * 0.5f * 60.f) + 1);
    // A factor of 0.25 would give 0.25 * 0.5 * 60 = 7.5, cut to 7, plus 1 = 8 frames. The added
    // frame makes up for the cast rounding down.
    EXPECT_FLOAT_EQ(leaf.selectedColorFactor(), 0.f);

    leaf.ShowSelection(true);
    EXPECT_FLOAT_EQ(leaf.selectedColorFactor(), 1.f);
    EXPECT_EQ(leaf.selectionMaterials()[0]->GetColor("_BaseColor"),
              OutlineLook::Color("OutlineObject_Selected"))
        << "no pulse in the first second after a fill";
}

// A decoration or garnish on `n` whose colliders lie under `pivot`.
template <class Item>
ExtendedColoredObject& ClickThroughItem(Node& n, Node& pivot, bool clickThrough) {
    auto& item = n.AddComponent<Item>();
    // Both fields are set right after the component is added and before any frame runs, so the
    // item already has them when it starts.
    item.pivot = &pivot;
    item.clickThrough = clickThrough;
    return item;
}

// In the coloring game a click-through decoration or garnish lets a tap through to the part
// behind it, except while its own palette entry is selected; any other item catches taps always.
TEST_F(OutlineObjectTest, AClickThroughItemCatchesTapsOnlyWhileItsColorIsSelected) {
    OutlineLook::inColoringGame = true;
    PhysicsWorld world;
    // The boxes are 0.5 on a side and centered on the z axis. The tap runs from the origin along
    // +z and so meets "Front" at z = 0.75 and "Behind" at z = 1.75.
    auto box = [](Node& n, float z) {
        n.transform().SetLocalPosition({0.f, 0.f, z});
        n.AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
    };
    box(CreateNode("Behind"), 2.f);
    const Ray tap{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
    auto first = [&] {
        RaycastHit hit;
        return world.Raycast(tap, hit) ? hit.node().name() : std::string("nothing");
    };
    struct Case {
        const char* kind;
        // Both instantiations return the common base type, which lets one plain function pointer
        // type hold either of them.
        ExtendedColoredObject& (*add)(Node&, Node& pivot, bool clickThrough);
    };
    const std::vector<Case> cases = {{"decoration", &ClickThroughItem<CakeDecor>},
                                     {"garnish", &ClickThroughItem<CakeGarniture>}};
    for (const auto& c : cases)
        for (bool through : {true, false}) {
            SCOPED_TRACE(std::string(c.kind) + (through ? " click-through" : " solid"));
            Node& root = CreateNode("Item");
            Node& pivot = root.AddChild("Pivot");
            box(pivot.AddChild("Front"), 1.f);
            ExtendedColoredObject& item = c.add(root, pivot, through);
            item.SetOutlineEnabled(true);
            Frames(2);
            item.StartColoring();
            EXPECT_EQ(first(), through ? "Behind" : "Front");
            // Selection with true applies at once, so the raycast that follows sees the change
            // without a frame in between.
            item.ShowSelection(true);
            EXPECT_EQ(first(), "Front") << "its own color is selected";
            item.HideSelection(true);
            EXPECT_EQ(first(), through ? "Behind" : "Front");
            // The item has to be gone before the next round: a box left at z = 1 would still lie
            // in the path of the tap.
            DestroyImmediate(root);
        }
}

}  // namespace
}  // namespace caketest
