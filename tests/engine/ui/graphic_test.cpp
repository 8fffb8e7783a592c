#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Keeps the quads a graphic emits.
struct QuadLog : UiQuadSink {
    struct Q {
        UiTextureRef texture;
        UiVertex v[4];
        Rect bounds() const {
            glm::vec2 lo(v[0].position), hi(v[0].position);
            for (const auto& x : v) {
                lo = glm::min(lo, x.position);
                hi = glm::max(hi, x.position);
            }
            return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        // Area of the quad as two triangles (a radial fan uses degenerate quads).
        float area() const {
            auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
                return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            };
            return tri(v[0].position, v[1].position, v[2].position) +
                   tri(v[0].position, v[2].position, v[3].position);
        }
    };
    std::vector<Q> quads;
    void Quad(const UiTextureRef& t, const UiVertex (&v)[4]) override {
        Q q;
        q.texture = t;
        std::copy(v, v + 4, q.v);
        quads.push_back(q);
    }
};

// A 100 x 50 texture: left half opaque, right half transparent.
std::shared_ptr<Texture> HalfTexture() {
    std::vector<std::uint8_t> px(100 * 50 * 4, 255);
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x) px[(y * 100 + x) * 4 + 3] = 0;
    return std::make_shared<Texture>(100, 50, std::move(px));
}

class GraphicTest : public UiTest {
protected:
    void SetUp() override {
        canvas = &MakeCanvas();
        image = &Panel(canvas->node(), "image", {400, 200});
        ctx.toWorld = image->node().transform().localToWorld();
        ctx.atlas = &ui().atlas();
        ctx.whiteUv = ui().atlas().whiteUv();
    }
    QuadLog Emit(Graphic& g) {
        QuadLog log;
        g.Populate(log, ctx);
        return log;
    }
    Canvas* canvas = nullptr;
    UiImage* image = nullptr;
    UiDrawContext ctx;
};

TEST_F(GraphicTest, SpritesAreNamedSubRectanglesOfATexture) {
    auto tex = HalfTexture();
    auto sprite = Sprite::Create(tex, Rect{50, 0, 50, 25}, "preview_pt");
    EXPECT_EQ(sprite->name(), "preview_pt");
    EXPECT_EQ(sprite->uv(), (Rect{0.5f, 0.f, 0.5f, 0.5f}));
    image->SetSprite(sprite);
    const QuadLog log = Emit(*image);
    ASSERT_EQ(log.quads.size(), 1u);
    EXPECT_EQ(log.quads[0].texture.texture, tex.get());
    EXPECT_EQ(log.quads[0].v[0].uv, glm::vec2(0.5f, 0.f));
    EXPECT_EQ(log.quads[0].v[2].uv, glm::vec2(1.f, 0.5f));
    // Preserving the aspect (2:1 sprite in a 2:1 box stays; in a square box it letterboxes).
    image->preserveAspect = true;
    image->rectTransform().SetSizeDelta({300, 300});
    const Rect b = Emit(*image).quads[0].bounds();
    EXPECT_NEAR(b.width, 300.f, 1e-3f);
    EXPECT_NEAR(b.height, 150.f, 1e-3f);
    EXPECT_NEAR(b.center().y, image->rectTransform().worldRect().center().y, 1e-3f);
}

TEST_F(GraphicTest, SlicedKeepsItsBordersAndFilledCutsItsShare) {
    auto sprite = Sprite::Create(HalfTexture(), {}, "frame", glm::vec4(10, 10, 10, 10));
    image->SetSprite(sprite);
    image->type = UiImage::Type::Sliced;
    QuadLog sliced = Emit(*image);
    ASSERT_EQ(sliced.quads.size(), 9u);
    EXPECT_NEAR(sliced.quads[0].bounds().width, 10.f, 1e-3f);  // a corner stays 10 x 10
    EXPECT_NEAR(sliced.quads[0].bounds().height, 10.f, 1e-3f);
    EXPECT_NEAR(sliced.quads[4].bounds().width, 380.f, 1e-3f);  // the middle stretches
    EXPECT_NEAR(sliced.quads[0].v[2].uv.x, 0.1f, 1e-4f);        // 10 of 100 pixels

    image->type = UiImage::Type::Filled;
    image->fillMethod = UiImage::FillMethod::Horizontal;
    image->fillOrigin = UiImage::Origin::Right;
    image->SetFillAmount(0.25f);
    const QuadLog h = Emit(*image);
    ASSERT_EQ(h.quads.size(), 1u);
    const Rect full = image->rectTransform().worldRect();
    EXPECT_NEAR(h.quads[0].bounds().width, 100.f, 1e-3f);
    EXPECT_NEAR(h.quads[0].bounds().xMax(), full.xMax(), 1e-3f);

    // Radial fills cover their share of the rectangle, whichever the origin and direction.
    image->fillMethod = UiImage::FillMethod::Radial360;
    for (float amount : {0.1f, 0.25f, 0.6f, 0.9f}) {
        for (bool clockwise : {true, false}) {
            image->fillClockwise = clockwise;
            image->SetFillAmount(amount);
            float area = 0.f;
            for (const auto& q : Emit(*image).quads) area += q.area();
            // The rectangle is 2:1, so equal angles are not equal areas; bounds hold.
            EXPECT_GT(area, 0.f);
            EXPECT_LT(area, full.width * full.height + 1.f);
            if (amount == 0.25f) {
                // A quarter from the bottom of a rectangle sweeps exactly a quarter of it.
                EXPECT_NEAR(area, full.width * full.height * 0.25f, 1.f) << clockwise;
            }
        }
    }
}

TEST_F(GraphicTest, RoundedCardsCarryTheirShapeAndShadow) {
    image->cornerRadius = 40.f;
    image->shadow.color = {0, 0, 0, 0.3f};
    image->shadow.blur = 20.f;
    image->shadow.offset = {0, -8};
    const QuadLog log = Emit(*image);
    ASSERT_EQ(log.quads.size(), 2u);  // shadow first, under the card
    const auto& shadow = log.quads[0];
    const auto& card = log.quads[1];
    EXPECT_GT(shadow.bounds().width, card.bounds().width);
    EXPECT_NEAR(card.v[0].shape.z, 40.f, 1e-4f);        // radius in pixels
    EXPECT_NEAR(card.v[0].shape.x, 200.f, 1e-4f);       // half width
    EXPECT_GT(shadow.v[0].shape.w, card.v[0].shape.w);  // softer edge
    EXPECT_EQ(shadow.v[0].color.a, 77);
    // Both sample the white patch of the atlas: they batch with labels.
    EXPECT_EQ(card.texture, UiTextureRef{});
}

TEST_F(GraphicTest, RoundedFillsKeepTheOutlineOfTheWholeImage) {
    // A progress ring is a round image filled part-way: its wedge must stay inside the circle.
    image->rectTransform().SetSizeDelta({100, 100});
    image->cornerRadius = 50.f;
    image->type = UiImage::Type::Filled;
    for (auto method : {UiImage::FillMethod::Radial360, UiImage::FillMethod::Horizontal}) {
        image->fillMethod = method;
        image->SetFillAmount(0.3f);
        const QuadLog log = Emit(*image);
        ASSERT_FALSE(log.quads.empty());
        const glm::vec2 centre = image->rectTransform().worldRect().center();
        for (const auto& q : log.quads)
            for (const auto& v : q.v) {
                EXPECT_NEAR(v.shape.z, 50.f, 1e-4f);  // the whole image's radius
                EXPECT_NEAR(v.shape.x, 50.f, 1e-4f);
                // The coverage point is measured from the whole image's centre.
                EXPECT_NEAR(v.shapePoint.x, v.position.x - centre.x, 1e-3f);
                EXPECT_NEAR(v.shapePoint.y, v.position.y - centre.y, 1e-3f);
            }
    }
}

TEST_F(GraphicTest, RawImageShowsItsUvRectangle) {
    Node& n = canvas->node().AddChild("raw");
    n.AddComponent<RectTransform>().SetSizeDelta({100, 100});
    auto& raw = n.AddComponent<RawImage>();
    auto tex = HalfTexture();
    raw.SetTexture(tex);
    raw.uvRect = Rect{-1, 0, 3, 2};  // tiles past 0..1
    QuadLog log;
    UiDrawContext c = ctx;
    c.toWorld = n.transform().localToWorld();
    raw.Populate(log, c);
    ASSERT_EQ(log.quads.size(), 1u);
    EXPECT_EQ(log.quads[0].v[0].uv, glm::vec2(-1, 0));
    EXPECT_EQ(log.quads[0].v[2].uv, glm::vec2(2, 2));
}

TEST_F(GraphicTest, AlphaThresholdDecidesHits) {
    image->SetSprite(Sprite::Create(HalfTexture()));
    const Rect r = image->rectTransform().worldRect();
    const glm::vec2 opaque{r.x + r.width * 0.25f, r.center().y};
    const glm::vec2 clear{r.x + r.width * 0.75f, r.center().y};
    EXPECT_EQ(ui().Raycast(clear).node.get(), &image->node());  // no threshold: the rectangle hits
    image->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_EQ(ui().Raycast(opaque).node.get(), &image->node());
    EXPECT_FALSE(ui().Raycast(clear).valid());
}

}  // namespace
}  // namespace engine::test
