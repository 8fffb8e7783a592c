// The light a backdrop's model says its scene casts, read from the model's root extras: a bundle
// is untrusted, so whatever it holds there reads as a light with plain fields or as none.

#include "cake/live/scene_light.h"

#include <engine/storage/json_node.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const engine::Color kPlain{1.f, 1.f, 1.f, 1.f};
const engine::Color kNoRim{0.f, 0.f, 0.f, 1.f};

TEST(SceneLight, AModelsExtrasGiveTheLightOrNoneAndABadFieldKeepsThePlainOne) {
    struct Case {
        const char* extras;
        bool some;
        engine::Color key, fill, rim;
        bool onBackdrop;
    };
    const Case cases[] = {
        {R"({"tag":"Background"})", false, kPlain, kPlain, kNoRim, false},
        {R"({"sceneLight":"#808080"})", false, kPlain, kPlain, kNoRim, false},
        {R"({"sceneLight":{"key":"#FF0000","fill":"#00FF00","rim":"#0000FF","onBackdrop":true}})",
         true,
         {1, 0, 0, 1},
         {0, 1, 0, 1},
         {0, 0, 1, 1},
         true},
        // A field left out, one that is no color and one of another type keep the plain light's;
        // an alpha the scene has no use for is dropped.
        {R"({"sceneLight":{"key":"#FF000080","fill":"dusk","rim":7}})",
         true,
         {1, 0, 0, 1},
         kPlain,
         kNoRim,
         false},
        {R"({"sceneLight":{}})", true, kPlain, kPlain, kNoRim, false},
    };
    for (const Case& c : cases) {
        const auto extras = engine::JsonNode::Parse(c.extras);
        ASSERT_TRUE(extras) << c.extras;
        const std::optional<SceneLight> light = SceneLight::FromExtras(*extras);
        ASSERT_EQ(light.has_value(), c.some) << c.extras;
        if (!light) continue;
        EXPECT_EQ(light->key, c.key) << c.extras;
        EXPECT_EQ(light->fill, c.fill) << c.extras;
        EXPECT_EQ(light->rim, c.rim) << c.extras;
        EXPECT_EQ(light->onBackdrop, c.onBackdrop) << c.extras;
    }
}

}  // namespace
