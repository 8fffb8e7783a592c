#include "engine/render/text_mesh.h"

#include "engine/render/image.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

// Box of the pixels darker than the paper, in image pixels.
struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    glm::vec2 center() const { return {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f}; }
};

InkBox Ink(const Image& img) {
    InkBox b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const auto* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
            if (p[0] + p[1] + p[2] > 3 * 128) continue;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
            ++b.count;
        }
    return b;
}

class TextMeshTest : public RenderTest {
protected:
    TextMesh& Label(const char* text, glm::vec3 at, float size) {
        Node& n = CreateNode("label");
        n.transform().SetPosition(at);
        auto& label = n.AddComponent<TextMesh>();
        label.SetText(text);
        label.SetCharacterSize(size);
        label.SetColor({0.1f, 0.05f, 0.05f, 1.f});
        return label;
    }
};

TEST_F(TextMeshTest, LabelIsCentredOnItsNodeAndReadsLeftToRight) {
    Camera& cam = MakeCamera({0, 0, -1}, {0, 0, 0}, 256, {1, 1, 1, 1});
    TextMesh& label = Label("17", {0, 0, 0}, 0.3f);
    engine_->RunFrame();
    const Image shot = Shot(cam);
    SavePng(shot, "/tmp/frostory_text_mesh.png");
    const InkBox ink = Ink(shot);
    ASSERT_GT(ink.count, 200);
    EXPECT_NEAR(ink.center().x, 128.f, 12.f);
    EXPECT_NEAR(ink.center().y, 128.f, 24.f);
    // Read left to right from the camera: the "1" is the narrower left half, so the
    // left half of the ink holds less than the right half.
    int left = 0, right = 0;
    for (int y = ink.minY; y <= ink.maxY; ++y)
        for (int x = ink.minX; x <= ink.maxX; ++x) {
            const auto* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            if (p[0] + p[1] + p[2] > 3 * 128) continue;
            (x < (ink.minX + ink.maxX) / 2 ? left : right)++;
        }
    EXPECT_LT(left, right);

    // Changing the text rebuilds the mesh before the next draw.
    const Rect before = label.localRect();
    label.SetText("177");
    engine_->RunFrame();
    EXPECT_GT(label.localRect().width, before.width * 1.3f);
}

TEST_F(TextMeshTest, WithoutDepthTestALabelShowsThroughItsOwnPart) {
    Camera& cam = MakeCamera({0, 0, -1}, {0, 0, 0}, 128, {1, 1, 1, 1});
    Object("part", Mesh::Cube(0.5f), Unlit({1, 1, 1, 1}), {0, 0, 0});
    TextMesh& label = Label("8", {0, 0, 0}, 0.3f);  // inside the cube
    engine_->RunFrame();
    EXPECT_LT(Ink(Shot(cam)).count, 10);
    label.SetDepthTest(false);
    EXPECT_GT(Ink(Shot(cam)).count, 100);
}

}  // namespace
}  // namespace engine::test
