// Draws a lobby-like screen offscreen: a title bar and a scrolling list of
// white rounded cards with soft shadows and Latin and Cyrillic labels, and
// checks what came out: batching, card and shadow colors, and crisp text at
// two window sizes. The pictures are written to the temporary folder.

#include <cstdlib>
#include <filesystem>

#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/text/font.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

const Color kCream = ColorFromHex(0xFBF3E6FF);
const Color kCocoa = ColorFromHex(0x4A2C24FF);
const Color kRaspberry = ColorFromHex(0xD6336CFF);

class UiRenderTest : public UiTest {
protected:
    void SetUp() override {
        DisplayOptions d;
        d.visible = false;
        display_ = std::make_unique<Display>(d);
    }
    void TearDown() override { display_.reset(); }

    Text& Label(Node& parent, const char* name, const std::string& text, float size, Color color, bool bold,
                TextAnchor align = TextAnchor::UpperLeft) {
        RectTransform& rt = Box(parent, name, {0, 0});
        Text& t = rt.node().AddComponent<Text>();
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(color);
        t.SetBold(bold);
        t.SetAlignment(align);
        return t;
    }

    // The lobby: a header and a vertical list of cards in a scroll view.
    ScrollRect& BuildLobby() {
        Canvas& canvas = MakeCanvas();
        canvas.node().AddComponent<CanvasScaler>().matchWidthOrHeight = 0.f;
        UiImage& ground = Panel(canvas.node(), "ground", {0, 0});
        ground.rectTransform().StretchToParent();
        ground.SetColor(kCream);

        UiImage& header = Panel(canvas.node(), "header", {0, 0});
        header.rectTransform().SetAnchors({0, 1}, {1, 1});
        header.rectTransform().SetPivot({0.5f, 1});
        header.rectTransform().SetSizeDelta({0, 230});
        header.SetColor(kRaspberry);
        Text& title = Label(header.node(), "title", "Frostory · Торты", 84, Color(1.f), true, TextAnchor::MiddleCenter);
        title.rectTransform().StretchToParent({60, 0}, {60, 0});
        Text& heart = Label(header.node(), "icon", "\xEE\xA1\xBD", 90, Color(1.f), false, TextAnchor::MiddleRight);
        heart.SetFont(Font::Icons());  // U+E87D, "favorite"
        heart.rectTransform().StretchToParent({0, 0}, {50, 0});

        UiImage& view = Panel(canvas.node(), "list", {0, 0});
        view.rectTransform().StretchToParent({0, 0}, {0, 230});
        view.SetColor({1, 1, 1, 0});
        view.node().AddComponent<RectMask2D>();
        auto& scroll = view.node().AddComponent<ScrollRect>();
        scroll.horizontal = false;
        RectTransform& content = Box(view.node(), "content", {0, 0});
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        auto& column = content.node().AddComponent<VerticalLayoutGroup>();
        column.padding = {50, 50, 50, 50};
        column.spacing = 40;
        column.childForceExpandHeight = false;
        content.node().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll.SetContent(&content);

        const char* titles[] = {"Strawberry Shortcake", "Шоколадный торт", "Lemon Drizzle", "Медовик",
                                "Black Forest Gâteau", "Наполеон с кремом", "Raspberry Tart", "Птичье молоко"};
        const char* notes[] = {"Episode 1 · 10 levels · fresh cream and berries",
                               "Эпизод 2 · десять уровней, тёмный шоколад и вишня",
                               "Episode 3 · glaze, zest and a crisp sugar top",
                               "Эпизод 4 · медовые коржи и сметанный крем",
                               "Episode 5 · cherries, kirsch and chocolate curls",
                               "Эпизод 6 · слоёное тесто, заварной крем",
                               "Episode 7 · shortcrust and glossy berries",
                               "Эпизод 8 · суфле и шоколадная глазурь"};
        for (int i = 0; i < 8; ++i) {
            UiImage& card = Panel(content.node(), "card", {0, 0});
            card.SetColor(Color(1.f));
            card.cornerRadius = 48.f;
            card.shadow.color = {0.29f, 0.17f, 0.14f, 0.22f};
            card.shadow.blur = 22.f;
            card.shadow.offset = {0, -10};
            card.node().AddComponent<LayoutElement>().SetPreferredHeight(300);
            Text& t = Label(card.node(), "title", titles[i], 64, kCocoa, true);
            t.rectTransform().StretchToParent({60, 0}, {60, 50});
            Text& n = Label(card.node(), "note", notes[i], 42, kCocoa * Color(1, 1, 1, 0.75f), false);
            n.rectTransform().StretchToParent({60, 40}, {60, 140});
        }
        return scroll;
    }

    Image Draw(glm::ivec2 size) {
        ui().SetScreenSize(size);
        Frames(2);
        RenderTarget target(size.x, size.y, false);
        const float black[4] = {0, 0, 0, 1};
        target.Clear(true, false, black);
        target.Bind();
        ui().Render();
        return target.Read();
    }

    static std::string Shot(const char* name) {
        return (std::filesystem::temp_directory_path() / name).string();
    }

    static glm::ivec4 Px(const Image& img, int x, int y) {
        const std::uint8_t* p = img.At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<Display> display_;
};

TEST_F(UiRenderTest, LobbyCardsAndTextDrawCrispInFewBatches) {
    ScrollRect& scroll = BuildLobby();
    Frames(2);
    // Scrolled a little, so the list is clipped under the header mid-card.
    scroll.SetVerticalNormalizedPosition(0.85f);
    const Image small = Draw({540, 960});
    ASSERT_TRUE(SavePng(small, Shot("frostory_ui_lobby_540.png")));
    // Shadows, cards, labels and icons all come from the glyph atlas page: a handful of draws.
    EXPECT_LE(ui().drawCalls(), 4);

    // The ground is cream, the header raspberry.
    const glm::ivec4 ground = Px(small, 5, 5);
    EXPECT_NEAR(ground.r, 0xFB, 2);
    EXPECT_NEAR(ground.b, 0xE6, 2);
    const glm::ivec4 header = Px(small, 5, 955);
    EXPECT_NEAR(header.r, 0xD6, 2);

    // A card: white inside, a soft shadow just below it, cream far from it.
    const auto* content = scroll.content();
    ASSERT_TRUE(content);
    const Node& card = content->node().child(3);
    const Rect r = card.GetComponent<RectTransform>()->worldRect();
    const int cx = static_cast<int>(r.center().x);
    EXPECT_EQ(Px(small, cx, static_cast<int>(r.y + 8)), glm::ivec4(255, 255, 255, 255));
    const glm::ivec4 shadow = Px(small, cx, static_cast<int>(r.y - 4));
    EXPECT_LT(shadow.r, ground.r - 4);  // darker than the ground
    EXPECT_GT(shadow.r, 150);           // but soft
    // Rounded: the very corner of the card's box shows the ground, not white.
    EXPECT_LT(Px(small, static_cast<int>(r.x + 1), static_cast<int>(r.yMax() - 2)).b, 250);

    // Crisp text: the title's strokes reach full cocoa, not a grey smear.
    const Rect tr = card.child(0).GetComponent<RectTransform>()->worldRect();
    int solid = 0;
    for (int y = static_cast<int>(tr.y); y < static_cast<int>(tr.yMax()); ++y)
        for (int x = static_cast<int>(tr.x); x < static_cast<int>(tr.xMax()); ++x)
            if (Px(small, x, y).r < 0x60) ++solid;
    EXPECT_GT(solid, 150);
}

TEST_F(UiRenderTest, TextIsRasterisedAtTheWindowsOwnSize) {
    BuildLobby();
    const Image small = Draw({540, 960});
    const Image large = Draw({1080, 1920});
    ASSERT_TRUE(SavePng(large, Shot("frostory_ui_lobby_1080.png")));
    // Twice the pixels a side: the solid part of the strokes grows about four times, no blur.
    auto solid = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y)[0] < 0x60) ++n;
        return n;
    };
    const int a = solid(small), b = solid(large);
    EXPECT_GT(b, a * 3);
    EXPECT_LT(b, a * 5);
}

TEST_F(UiRenderTest, MasksClipToTheirShapeAndCanComeAtRunTime) {
    Canvas& canvas = MakeCanvas();
    UiImage& ground = Panel(canvas.node(), "ground", {0, 0});
    ground.rectTransform().StretchToParent();
    ground.SetColor(kCream);
    // A rounded card holding a picture larger than itself.
    UiImage& card = Panel(canvas.node(), "card", {600, 600});
    card.cornerRadius = 150.f;
    UiImage& picture = Panel(card.node(), "picture", {800, 800});
    picture.SetColor(kRaspberry);
    const Rect r = card.rectTransform().worldRect();
    const glm::ivec2 inside(static_cast<int>(r.center().x), static_cast<int>(r.center().y));
    const glm::ivec2 corner(static_cast<int>(r.x + 10), static_cast<int>(r.y + 10));  // outside the rounding
    const glm::ivec2 beyond(static_cast<int>(r.x - 50), static_cast<int>(r.center().y));

    Image unmasked = Draw({1125, 2000});
    EXPECT_NEAR(Px(unmasked, beyond.x, beyond.y).r, 0xD6, 2);

    // Added at run time, with its own graphic hidden: only its shape remains, as a clip.
    auto& mask = card.node().AddComponent<Mask>();
    mask.showMaskGraphic = false;
    Image masked = Draw({1125, 2000});
    EXPECT_NEAR(Px(masked, inside.x, inside.y).r, 0xD6, 2);
    EXPECT_NEAR(Px(masked, beyond.x, beyond.y).r, 0xFB, 2);
    EXPECT_NEAR(Px(masked, corner.x, corner.y).b, 0xE6, 2);  // the rounded corner cuts the picture too
    // A child that is not maskable ignores it.
    picture.maskable = false;
    Image free = Draw({1125, 2000});
    EXPECT_NEAR(Px(free, beyond.x, beyond.y).r, 0xD6, 2);
    ASSERT_TRUE(SavePng(masked, Shot("frostory_ui_mask.png")));

    // Clipping keeps the batch: ground, card shape and picture in one draw.
    picture.maskable = true;
    Draw({1125, 2000});
    EXPECT_EQ(ui().drawCalls(), 1);
}

}  // namespace
}  // namespace engine::test
