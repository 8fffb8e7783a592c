// A scene change lets go of what only the old scene used: its pictures leave
// the resource cache and its glyphs leave the atlas, drawn on an offscreen GL
// context as the game draws them.
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "app/scenes/scenes_manager.h"
#include "app/shell_view.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "look_fixture.h"
#include "platform/platform.h"

namespace {

// Many different letters at several sizes, so the atlas fills well beyond what a short label needs.
constexpr const char* kWordy =
    "The quick brown fox jumps over the lazy dog 0123456789 "
    "Съешь же ещё этих мягких французских булок, да выпей чаю! "
    "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg. ¿Qué pasó?";

// Gives a scene its camera and a scaled canvas under the root, and returns the canvas node for the
// caller to fill.
engine::Node& SceneCanvas(engine::Scene& scene) {
    scene.root().AddChild("Camera").AddComponent<engine::Camera>();
    auto& root = ShellView::Rect(&scene.root(), "Canvas");
    root.node().AddComponent<engine::Canvas>();
    root.node().AddComponent<engine::CanvasScaler>();
    return root.node();
}

void AddText(engine::Node& canvas, const std::string& text, float size, float y) {
    auto& rt = ShellView::Sized(&canvas, "Text", {1000.f, 400.f}, {0.f, y});
    auto& label = rt.node().AddComponent<engine::Text>();
    label.SetFontSize(size);
    label.SetText(text);
}

// Registers a scene heavy in glyphs and one almost without, so that what the atlas and the texture
// cache hold can be compared across a scene change.
class UnusedAssetsTest : public LookTest {
  protected:
    UnusedAssetsTest() {
        // Without a drawing context the scenes below are never registered, so a test must look at
        // skip_ before it calls Open.
        if (!MakeDrawingGame(skip_)) return;
        engine::SceneManager::Register("Wordy", [this](engine::Scene& scene) {
            engine::Node& canvas = SceneCanvas(scene);
            // Font sizes 40, 54, 68 and 82, placed from y 600 down to -600 in steps of 400.
            for (int i = 0; i < 4; ++i) AddText(canvas, kWordy, 40.f + 14.f * i, 600.f - 400.f * i);
            auto texture = engine::Engine::Get().resources().LoadTexture("watermark");
            // The weak reference is taken before the move, which leaves the local pointer empty.
            // The test itself then owns no share that could keep the picture alive.
            picture = texture;
            auto& image = ShellView::Sized(&canvas, "Picture", {200.f, 200.f})
                              .node()
                              .AddComponent<engine::RawImage>();
            image.SetTexture(std::move(texture));
        });
        engine::SceneManager::Register("Quiet", [](engine::Scene& scene) {
            AddText(SceneCanvas(scene), "Hi", 40.f, 0.f);
        });
        engine_->scenes().LoadScene("Empty");
        Frames(2);
    }
    ~UnusedAssetsTest() override { platform::Platform::Install(nullptr); }

    // Waits until the scene is current and the fade is gone, since either alone can hold while the
    // change is still under way. It gives up after 1200 frames, so a stuck change fails the test
    // instead of hanging it.
    bool Open(const std::string& scene) {
        ScenesManager::LoadScene(scene);
        for (int i = 0; i < 1200; ++i) {
            Frames(1);
            if (!ScenesManager::isFadeShown && ScenesManager::currentScene == scene) return true;
        }
        return false;
    }
    std::size_t glyphs() { return engine_->ui().atlas().glyphCount(); }

    std::string skip_;
    // Expires once the last owner lets go, the resource cache included.
    std::weak_ptr<engine::Texture> picture;
};

TEST_F(UnusedAssetsTest, TheNextSceneKeepsNoneOfThePicturesAndGlyphsOfTheLastOne) {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_TRUE(Open("Wordy"));
    const std::size_t wordyGlyphs = glyphs();
    ASSERT_FALSE(picture.expired());
    ASSERT_GE(engine_->resources().cachedTextureCount(), 1u);
    // A baseline rather than a fixed number, as the cache may hold textures other than the scene's
    // picture.
    const std::size_t wordyTextures = engine_->resources().cachedTextureCount();

    ASSERT_TRUE(Open("Quiet"));
    EXPECT_TRUE(picture.expired());
    EXPECT_LT(engine_->resources().cachedTextureCount(), wordyTextures);
    // The quiet scene must need less than a quarter of the glyphs: against 400 before, at most 99.
    // The check above zero that follows rules out an atlas that was emptied and never refilled.
    EXPECT_LT(glyphs() * 4, wordyGlyphs) << "only the quiet scene's glyphs are drawn again";
    EXPECT_GT(glyphs(), 0u);

    // Coming back draws the wordy scene's glyphs afresh.
    ASSERT_TRUE(Open("Wordy"));
    // At least nine tenths of the first count must return, so 360 of 400 would do; the two visits
    // need not match exactly.
    EXPECT_GE(glyphs() * 10, wordyGlyphs * 9);
}

}  // namespace
