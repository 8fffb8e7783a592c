// Draws a lobby-like screen offscreen: a title bar and a scrolling list of
// white rounded cards with soft shadows and Latin and Cyrillic labels, and
// checks what came out: batching, card and shadow colors, and crisp text at
// two window sizes. The pictures are written to the temporary folder.

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_material.h"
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
    void TearDown() override {
        UiTest::TearDown();
        display_.reset();
    }

    Text& Label(Node& parent, const char* name, const std::string& text, float size, Color color,
                bool bold, TextAnchor align = TextAnchor::UpperLeft) {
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
        ground_ = &ground;

        UiImage& header = Panel(canvas.node(), "header", {0, 0});
        header.rectTransform().SetAnchors({0, 1}, {1, 1});
        header.rectTransform().SetPivot({0.5f, 1});
        header.rectTransform().SetSizeDelta({0, 230});
        header.SetColor(kRaspberry);
        Text& title = Label(header.node(), "title", "Frostory · Торты", 84, Color(1.f), true,
                            TextAnchor::MiddleCenter);
        title.rectTransform().StretchToParent({60, 0}, {60, 0});
        Text& heart = Label(header.node(), "icon", "\xEE\xA1\xBD", 90, Color(1.f), false,
                            TextAnchor::MiddleRight);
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
        content.node().AddComponent<ContentSizeFitter>().verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        scroll.SetContent(&content);

        const char* titles[] = {
            "Strawberry Shortcake", "Шоколадный торт",   "Lemon Drizzle",  "Медовик",
            "Black Forest Gâteau",  "Наполеон с кремом", "Raspberry Tart", "Птичье молоко"};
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
            Text& n =
                Label(card.node(), "note", notes[i], 42, kCocoa * Color(1, 1, 1, 0.75f), false);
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

    UiImage* canvasGround() const { return ground_; }

    std::unique_ptr<Display> display_;
    UiImage* ground_ = nullptr;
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

TEST_F(UiRenderTest, ANewWindowGetsTheTextBack) {
    BuildLobby();
    auto solid = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y)[0] < 0x60) ++n;
        return n;
    };
    const int before = solid(Draw({540, 960}));
    ASSERT_GT(before, 1000);
    // The window goes and comes back (a phone app resumed): glyphs are uploaded again.
    display_.reset();
    DisplayOptions d;
    d.visible = false;
    display_ = std::make_unique<Display>(d);
    EXPECT_EQ(solid(Draw({540, 960})), before);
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
    const glm::ivec2 corner(static_cast<int>(r.x + 10),
                            static_cast<int>(r.y + 10));  // outside the rounding
    const glm::ivec2 beyond(static_cast<int>(r.x - 50), static_cast<int>(r.center().y));

    Image unmasked = Draw({1125, 2000});
    EXPECT_NEAR(Px(unmasked, beyond.x, beyond.y).r, 0xD6, 2);

    // Added at run time, with its own graphic hidden: only its shape remains, as a clip.
    auto& mask = card.node().AddComponent<Mask>();
    mask.showMaskGraphic = false;
    Image masked = Draw({1125, 2000});
    EXPECT_NEAR(Px(masked, inside.x, inside.y).r, 0xD6, 2);
    EXPECT_NEAR(Px(masked, beyond.x, beyond.y).r, 0xFB, 2);
    EXPECT_NEAR(Px(masked, corner.x, corner.y).b, 0xE6,
                2);  // the rounded corner cuts the picture too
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

// A graphic of the first draw's look that lies over one of another look waits for it: the
// later graphic stays on top, where one clear of it goes out with the first draw.
TEST_F(UiRenderTest, BatchingKeepsWhatOverlapsInOrder) {
    Canvas& canvas = MakeCanvas();
    UiImage& ground = Panel(canvas.node(), "ground", {0, 0});
    ground.rectTransform().StretchToParent();
    ground.SetColor(kCream);
    auto green = std::make_shared<UiMaterial>("Green", R"(
        vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) { return vec4(0.0, 1.0, 0.0, texel.a * tint.a); }
    )");
    UiImage& under = Panel(canvas.node(), "under", {300, 300}, {0, 0});
    under.SetMaterial(green);
    UiImage& over = Panel(canvas.node(), "over", {100, 100}, {0, 0});
    over.SetColor(kCocoa);
    Image shot = Draw({1125, 2000});
    EXPECT_NEAR(Px(shot, 562, 1000).r, 0x4A, 2);  // the later graphic on top
    EXPECT_EQ(Px(shot, 562 + 120, 1000).g, 255);  // the green one around it
    EXPECT_EQ(ui().drawCalls(), 3);

    over.rectTransform().SetAnchoredPosition({0, -500});
    shot = Draw({1125, 2000});
    const glm::vec2 moved = over.rectTransform().worldRect().center();
    EXPECT_NEAR(Px(shot, static_cast<int>(moved.x), static_cast<int>(moved.y)).r, 0x4A, 2);
    EXPECT_EQ(Px(shot, 562, 1000).g, 255);
    EXPECT_EQ(ui().drawCalls(), 2);
}

TEST_F(UiRenderTest, MaterialsSwapTheLookAndOutlinesSurroundAGraphic) {
    Canvas& canvas = MakeCanvas();
    UiImage& ground = Panel(canvas.node(), "ground", {0, 0});
    ground.rectTransform().StretchToParent();
    ground.SetColor(kCream);
    UiImage& left = Panel(canvas.node(), "left", {200, 200}, {-300, 0});
    UiImage& right = Panel(canvas.node(), "right", {200, 200}, {300, 0});
    left.SetColor(Color(1.f));
    right.SetColor(Color(1.f));
    // A loading look: the tint replaced by a property, faded by another.
    auto loading = std::make_shared<UiMaterial>("Loading", R"(
        uniform vec4 _TintColor;
        uniform float _EffectValue;
        vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) { return vec4(_TintColor.rgb * _EffectValue, texel.a * tint.a); }
    )");
    loading->SetColor("_TintColor", {0, 1, 0, 1});
    loading->SetFloat("_EffectValue", 0.5f);
    right.SetMaterial(loading);
    UiImage& framed = Panel(canvas.node(), "framed", {200, 200}, {0, -400});
    framed.SetColor(Color(1.f));
    auto& outline = framed.node().AddComponent<Outline>();
    outline.effectColor = kCocoa;
    outline.effectDistance = {6, -6};

    const Image shot = Draw({1125, 2000});
    const glm::ivec4 l = Px(shot, 562 - 300, 1000), r = Px(shot, 562 + 300, 1000);
    EXPECT_EQ(l, glm::ivec4(255, 255, 255, 255));
    EXPECT_NEAR(r.g, 128, 2);
    EXPECT_EQ(r.r, 0);
    // The framed panel, drawn after the loading one and clear of it, joins the ground's draw.
    EXPECT_EQ(ui().drawCalls(), 2);
    // The outline shows just outside the framed square, the square stays white.
    const Rect f = framed.rectTransform().worldRect();
    EXPECT_EQ(Px(shot, static_cast<int>(f.center().x), static_cast<int>(f.center().y)),
              glm::ivec4(255, 255, 255, 255));
    EXPECT_NEAR(Px(shot, static_cast<int>(f.xMax() + 3), static_cast<int>(f.center().y)).r, 0x4A,
                2);
    EXPECT_NEAR(Px(shot, static_cast<int>(f.xMax() + 12), static_cast<int>(f.center().y)).r, 0xFB,
                2);
}

TEST_F(UiRenderTest, ControlsOnASettingsCard) {
    Canvas& canvas = MakeCanvas();
    canvas.node().AddComponent<CanvasScaler>().matchWidthOrHeight = 0.f;
    UiImage& ground = Panel(canvas.node(), "ground", {0, 0});
    ground.rectTransform().StretchToParent();
    ground.SetColor(kCream);
    UiImage& card = Panel(canvas.node(), "card", {1000, 1500});
    card.cornerRadius = 60;
    card.shadow.color = {0.29f, 0.17f, 0.14f, 0.22f};
    card.shadow.blur = 30;
    card.shadow.offset = {0, -12};
    Text& title = Label(card.node(), "title", "Settings · Настройки", 72, kCocoa, true,
                        TextAnchor::UpperCenter);
    title.rectTransform().StretchToParent({40, 0}, {40, 60});

    // A pill button.
    UiImage& pill = Panel(card.node(), "pill", {600, 140}, {0, 450});
    pill.cornerRadius = 70;
    pill.SetColor(kRaspberry);
    pill.node().AddComponent<Button>();
    Text& pillLabel =
        Label(pill.node(), "label", "Continue", 60, Color(1.f), true, TextAnchor::MiddleCenter);
    pillLabel.rectTransform().StretchToParent();

    // A switch row: label and a rounded track with a knob.
    Text& vib =
        Label(card.node(), "vibration", "Вибрация", 56, kCocoa, false, TextAnchor::MiddleLeft);
    vib.rectTransform().SetSizeDelta({500, 120});
    vib.rectTransform().SetAnchoredPosition({-200, 220});
    UiImage& track = Panel(card.node(), "switch", {200, 100}, {320, 220});
    track.cornerRadius = 50;
    track.SetColor(kRaspberry);
    auto& toggle = track.node().AddComponent<Toggle>();
    UiImage& knob = Panel(track.node(), "knob", {80, 80}, {50, 0});
    knob.cornerRadius = 40;
    toggle.SetGraphic(&knob);

    // A slider with a round handle.
    UiImage& bar = Panel(card.node(), "slider", {800, 24}, {0, 40});
    bar.cornerRadius = 12;
    bar.SetColor(ColorFromHex(0xEADBCBFF));
    auto& slider = bar.node().AddComponent<Slider>();
    UiImage& fill = Panel(bar.node(), "fill", {0, 0});
    fill.cornerRadius = 12;
    fill.SetColor(kRaspberry);
    fill.rectTransform().SetAnchors({0, 0}, {0, 1});
    UiImage& handle = Panel(bar.node(), "handle", {70, 70});
    handle.cornerRadius = 35;
    handle.shadow.color = {0, 0, 0, 0.25f};
    handle.shadow.blur = 8;
    handle.shadow.offset = {0, -3};
    slider.SetFillRect(&fill.rectTransform());
    slider.SetHandleRect(&handle.rectTransform());
    slider.SetValue(0.65f);

    // A text field with its placeholder.
    UiImage& field = Panel(card.node(), "field", {800, 120}, {0, -150});
    field.cornerRadius = 24;
    field.SetColor(ColorFromHex(0xF6EEE4FF));
    auto& input = field.node().AddComponent<InputField>();
    Text& typed = Label(field.node(), "text", "", 52, kCocoa, false, TextAnchor::MiddleLeft);
    typed.rectTransform().StretchToParent({40, 0}, {40, 0});
    Text& hint = Label(field.node(), "placeholder", "Name your cake…", 52,
                       kCocoa * Color(1, 1, 1, 0.45f), false, TextAnchor::MiddleLeft);
    hint.rectTransform().StretchToParent({40, 0}, {40, 0});
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&hint);

    // A progress ring as a radial fill, and a hint label turned as the tutorial flips it.
    UiImage& ring = Panel(card.node(), "ring", {200, 200}, {-300, -450});
    ring.type = UiImage::Type::Filled;
    ring.SetFillAmount(0.7f);
    ring.SetColor(kRaspberry);
    Text& tilted =
        Label(card.node(), "tilted", "Tap here!", 56, kCocoa, true, TextAnchor::MiddleCenter);
    tilted.rectTransform().SetSizeDelta({400, 120});
    tilted.rectTransform().SetAnchoredPosition({200, -450});
    tilted.node().transform().SetLocalEulerAngles({0, 0, 12});

    const Image shot = Draw({540, 960});
    ASSERT_TRUE(SavePng(shot, Shot("frostory_ui_controls.png")));
    const glm::ivec2 pillCentre(pill.rectTransform().worldRect().center());
    EXPECT_NEAR(Px(shot, pillCentre.x - 120, pillCentre.y).r, 0xD6, 3);
    const Rect h = handle.rectTransform().worldRect();
    EXPECT_NEAR(h.center().x,
                bar.rectTransform().worldRect().x + bar.rectTransform().worldRect().width * 0.65f,
                1.f);
    EXPECT_TRUE(hint.node().activeSelf());
    EXPECT_LE(ui().drawCalls(), 3);
}

TEST_F(UiRenderTest, TheListScrollsOverALitShadowedCake) {
    // The 3D frame: a cake-like cylinder of spheres on a plate, a key light with soft shadows.
    Screen::SetSize({540, 960});
    Renderer renderer;
    auto lit = [](Color c) {
        auto m = std::make_shared<Material>("Lit");
        m->SetColor("_BaseColor", c);
        return m;
    };
    auto place = [](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                    glm::vec3 at) -> Node& {
        Node& n = CreateNode(name);
        n.transform().SetPosition(at);
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetSharedMaterial(std::move(m));
        return n;
    };
    place("plate", Mesh::Plane(6.f), lit(ColorFromHex(0xF3E3D3FF)), {0, 0, 0});
    place("cake", Mesh::Sphere(0.9f, 32), lit(kRaspberry), {0, 0.9f, 0});
    place("cherry", Mesh::Sphere(0.25f, 24), lit(ColorFromHex(0xA0102AFF)), {0, 2.0f, 0});
    Node& camNode = CreateNode("camera");
    camNode.transform().SetPosition({0, 3.2f, -5.f});
    camNode.transform().LookAt({0, 0.9f, 0});
    auto& cam = camNode.AddComponent<Camera>();
    cam.backgroundColor = kCream;
    cam.fieldOfView = 40.f;
    Node& lightNode = CreateNode("light");
    lightNode.transform().SetEulerAngles({50, -30, 0});
    auto& light = lightNode.AddComponent<Light>();
    light.shadows = LightShadows::Soft;

    // The UI over it: the lobby list, scrolled so that cards pass over the cake.
    ScrollRect& scroll = BuildLobby();
    scroll.node().GetComponent<UiImage>()->SetColor({1, 1, 1, 0});
    canvasGround()->SetEnabled(false);
    ui().SetScreenSize({540, 960});
    renderer.AddOverlayPass([this] { ui().Render(); });
    Frames(2);
    scroll.SetVerticalNormalizedPosition(0.6f);
    Frame();
    renderer.Render();
    const Image shot = renderer.ReadScreen();
    ASSERT_TRUE(SavePng(shot, Shot("frostory_ui_over_3d.png")));
    // Cards are opaque white over the scene; the header is on top of all.
    const Node& card = scroll.content()->node().child(4);
    const glm::ivec2 c(card.GetComponent<RectTransform>()->worldRect().center());
    // Between two cards the cake shows through: raspberry, not the cream ground.
    const Rect above = scroll.content()->node().child(3).GetComponent<RectTransform>()->worldRect();
    const Rect below = card.GetComponent<RectTransform>()->worldRect();
    const glm::ivec4 gap = Px(shot, 270, static_cast<int>((above.y + below.yMax()) * 0.5f));
    EXPECT_GT(gap.r - gap.g, 60);
    EXPECT_EQ(Px(shot, c.x + 200, c.y), glm::ivec4(255, 255, 255, 255));
    EXPECT_NEAR(Px(shot, 5, 955).r, 0xD6, 2);
}

// A UI that does not change is drawn once and composited after that; each kind of change below
// draws it again, and the picture is the one a straight draw of every canvas gives.
TEST_F(UiRenderTest, AStillUiIsDrawnOnceAndAnyChangeDrawsItAgainAsAStraightDrawWould) {
    Canvas& canvas = MakeCanvas();
    UiImage& card = Panel(canvas.node(), "card", {600, 400}, {0, 300});
    card.SetColor(Color(1.f));
    card.cornerRadius = 40.f;
    Text& label =
        Label(card.node(), "label", "Berry Garden", 70, kCocoa, true, TextAnchor::MiddleCenter);
    label.rectTransform().StretchToParent();
    UiImage& button = Panel(canvas.node(), "button", {300, 300}, {0, -300});
    button.SetColor(kRaspberry);
    auto& group = button.node().AddComponent<CanvasGroup>();
    RawImage& picture =
        Box(canvas.node(), "picture", {200, 200}, {-300, -700}).node().AddComponent<RawImage>();
    auto texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});
    picture.SetTexture(texture);
    auto look = std::make_shared<UiMaterial>("Look", R"(
        uniform float _EffectValue;
        vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) { return vec4(tint.rgb * _EffectValue, tint.a); }
    )");
    look->SetFloat("_EffectValue", 1.f);
    UiImage& shaded = Panel(canvas.node(), "shaded", {200, 200}, {300, -700});
    shaded.SetMaterial(look);
    Canvas& over = MakeCanvas("Over", 10);
    UiImage& veil = Panel(over.node(), "veil", {400, 400}, {200, 200});
    veil.SetColor({0, 0, 0, 0.5f});

    Draw({1125, 2000});
    EXPECT_EQ(ui().renderStats().layersDrawn, 1);
    Draw({1125, 2000});
    EXPECT_EQ(ui().renderStats().layersDrawn, 0) << "nothing changed";
    EXPECT_EQ(ui().renderStats().quadDraws, 0);
    EXPECT_EQ(ui().renderStats().layersComposited, 1);

    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"a label's text", [&] { label.SetText("Winter Wonder"); }},
        {"a button's colour", [&] { button.SetColor(kCocoa); }},
        {"a group's alpha, set as a field", [&] { group.alpha = 0.4f; }},
        {"a graphic switched off", [&] { card.SetEnabled(false); }},
        {"a node switched on", [&] { card.SetEnabled(true); }},
        {"a node moved",
         [&] {
             button.rectTransform().SetAnchoredPosition({100, -250});
         }},
        {"a material's value", [&] { look->SetFloat("_EffectValue", 0.5f); }},
        {"a texture's pixels",
         [&] {
             texture->SetPixels({0, 255, 0, 255});
         }},
        {"a mask that comes", [&] { card.node().AddComponent<RectMask2D>(); }},
        {"the canvas over it switched off", [&] { over.node().SetActive(false); }},
    };
    for (const auto& c : cases) {
        c.make();
        const Image cached = Draw({1125, 2000});
        EXPECT_EQ(ui().renderStats().layersDrawn, 1) << c.change;
        ui().SetLayerCaching(false);
        const Image straight = Draw({1125, 2000});
        ui().SetLayerCaching(true);
        EXPECT_TRUE(cached.pixels == straight.pixels) << c.change;
        Draw({1125, 2000});
        Draw({1125, 2000});
        EXPECT_EQ(ui().renderStats().layersDrawn, 0) << "still after " << c.change;
    }
    // Another screen size is a new picture too.
    Draw({540, 960});
    EXPECT_EQ(ui().renderStats().layersDrawn, 1);
}

// Gathered before the frame under it is drawn, a UI that is kept tells the smallest rectangle of
// the screen it leaves showing: outside it the picture is the UI's alone, whatever was drawn
// under it. A UI that is drawn afresh, or not opaque, hides nothing.
TEST_F(UiRenderTest, AKeptUiTellsWhereItHidesTheFrameUnderIt) {
    Canvas& canvas = MakeCanvas();
    UiImage& band = Panel(canvas.node(), "band", {0, 500});
    band.rectTransform().SetAnchors({0, 0}, {1, 0});
    band.rectTransform().SetPivot({0.5f, 0});
    band.SetColor(Color(1.f));
    UiImage& veil = Panel(canvas.node(), "veil", {300, 300}, {0, 300});
    veil.SetColor({0, 0, 0, 0.5f});
    const glm::ivec2 size(540, 960);
    ui().SetScreenSize(size);
    Frames(2);
    RenderTarget target(size.x, size.y, false);
    // One frame over a ground of `under`: the rectangle the UI said it leaves, and the picture.
    const auto frame = [&](float under) {
        const float ground[4] = {under, under, under, 1.f};
        target.Clear(true, false, ground);
        target.Bind();
        const PixelRect shown = ui().PrepareRender();
        ui().DrawPrepared();
        return std::pair{shown, target.Read()};
    };
    const PixelRect whole{0, 0, size.x, size.y};
    EXPECT_EQ(frame(0.f).first, whole) << "a layer drawn afresh hides nothing yet";
    const auto [shown, black] = frame(0.f);
    EXPECT_EQ(ui().renderStats().layersDrawn, 0);
    const int bandTop = 500;  // pixels: the canvas is not scaled
    EXPECT_EQ(shown.x, 0);
    EXPECT_EQ(shown.xMax(), size.x);
    EXPECT_EQ(shown.yMax(), size.y);
    EXPECT_NEAR(shown.y, bandTop, 1);
    const Image white = frame(1.f).second;
    int differ = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const bool hidden = y < shown.y;
            const bool same = Px(black, x, y) == Px(white, x, y);
            if (hidden) {
                EXPECT_TRUE(same) << x << "," << y;
            }
            if (!same && y == shown.y) ++differ;
            if (hidden && !same) return;
        }
    EXPECT_GT(differ, 0) << "the rectangle is the smallest: its bottom row shows the frame";
    ui().SetLayerCaching(false);
    EXPECT_TRUE(frame(1.f).second.pixels == white.pixels) << "as a straight draw gives";
    ui().SetLayerCaching(true);
    frame(0.f);

    band.SetColor({1, 1, 1, 0.98f});
    EXPECT_EQ(frame(0.f).first, whole) << "changed";
    EXPECT_EQ(frame(0.f).first, whole) << "kept, and see-through";
}

// A texture the UI shows and the frame draws into between the UI's gathering and its drawing
// shows its new picture.
TEST_F(UiRenderTest, ATextureDrawnIntoAfterTheUiWasGatheredIsShownAnew) {
    Canvas& canvas = MakeCanvas();
    auto picture = std::make_shared<RenderTarget>(16, 16, false);
    const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    picture->Clear(true, false, red);
    Box(canvas.node(), "picture", {400, 400})
        .node()
        .AddComponent<RawImage>()
        .SetTexture(picture->colorTexture());
    const glm::ivec2 size(540, 960);
    ui().SetScreenSize(size);
    Frames(2);
    RenderTarget target(size.x, size.y, false);
    const auto frame = [&](const float* drawn) {
        ui().PrepareRender();
        if (drawn) picture->Clear(true, false, drawn);  // a camera drawing into it meanwhile
        target.Bind();
        ui().DrawPrepared();
        return Px(target.Read(), size.x / 2, size.y / 2);
    };
    frame(nullptr);
    EXPECT_EQ(frame(nullptr), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(ui().renderStats().layersDrawn, 0);
    EXPECT_EQ(frame(blue), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(ui().renderStats().layersDrawn, 1);
}

}  // namespace
}  // namespace engine::test
