// The placers' stand through its buttons: each lays its copies out on its
// shape, and pressing again replaces them rather than adding more.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/ui/rect_transform.h>

#include "../../app/support/shell_fixture.h"
#include "app/scenes/scenes_manager.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/object_placers.h"

namespace {

class PlacersSceneTest : public shell_test::ShellTest {
  protected:
    engine::Node* Find(const char* name) {
        for (engine::Node* root : engine::Scenes().activeScene()->roots())
            if (engine::Node* n = root->name() == name ? root : root->FindInChildren(name)) return n;
        return nullptr;
    }
    void Press(const char* name) {
        engine::Node* button = Find(name);
        ASSERT_NE(button, nullptr) << name;
        Frame();
        Tap(button->GetComponent<engine::RectTransform>()->worldRect().center());
        Frames(2);
    }
};

TEST_F(PlacersSceneTest, EachButtonLaysItsCopiesOutOnceHoweverOftenItIsPressed) {
    ScenesManager::LoadScene(kPlacersScene);
    ASSERT_TRUE(RunUntil([this] { return Find("CirclePlacer") != nullptr; }));
    // Until the scene has faded in, taps land on the fade.
    Seconds(1.f);
    engine::Node& circle = *Find("CirclePlacer");
    engine::Node& polygon = *Find("PolygonPlacer");
    engine::Node& path = *Find("PathPlacer");
    EXPECT_EQ(circle.childCount(), 0u) << "nothing is placed until asked";

    for (int round = 0; round < 2; ++round) {
        Press("CircleButton");
        Press("PolygonButton");
        Press("PathButton");
        EXPECT_EQ(circle.childCount(), 8u) << round;
        EXPECT_EQ(polygon.childCount(), 10u) << round;
        EXPECT_GT(path.childCount(), 5u) << round;
    }
    // The copies stand on the circle, facing out of it.
    const auto* placer = circle.GetComponent<CircleObjectsPlacer>();
    for (std::size_t i = 0; i < circle.childCount(); ++i) {
        const glm::vec3 offset = circle.child(i).transform().position() - circle.transform().position();
        EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), placer->radius, 1e-4f) << i;
    }
}

}  // namespace
