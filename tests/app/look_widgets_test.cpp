/*
 * Drives the themed, skinned and localized widgets through a running engine. Each test builds a
 * small node tree by hand, sets the widgets' fields, and runs a frame before the first checks so
 * that the components have started. It then changes a scheme, skin, language, sprite, key or
 * switch and reads the outcome from the engine components. Scheme, skin and language are reached
 * through static calls and so are shared by all widgets. Checks that follow a change with no frame
 * in between also require the widget to react inside that call.
 */
#include "app/look/localized_widgets.h"
#include "app/look/palette_widgets.h"
#include "app/look/skin_widgets.h"
#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/look/ui_skin.h"
#include "app/templates.h"
#include "app/ui/custom_toggle.h"
#include "app/ui/dropdown_helpers.h"
#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/json_node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_material.h"
#include "look_fixture.h"

namespace {

using LookWidgetsTest = LookTest;

// Adds the rectangle before the text and returns the text; callers go through node() to attach the
// widget under test. They fill in its fields before the first Frames call, so the values are there
// when the widget starts.
engine::Text& Label(const char* name) {
    engine::Node& n = engine::CreateNode(name);
    n.AddComponent<engine::RectTransform>();
    return n.AddComponent<engine::Text>();
}

TEST_F(LookWidgetsTest, PaletteWidgetsRepaintOnASchemeChangeUnlessSwitchedOff) {
    auto& live = Label("Live");
    live.node().AddComponent<UIPaletteText>().colorKey = "Text";
    auto& frozen = Label("Frozen");
    auto& off = frozen.node().AddComponent<UIPaletteText>();
    off.colorKey = "Text";
    // Switched off before the first frame, so neither the start nor the later scheme change may
    // paint over the color set by hand on the next line.
    off.isActive = false;
    frozen.SetColor({0.1f, 0.2f, 0.3f, 1.f});
    auto& lerp = Label("Lerp").node().AddComponent<UIPaletteTextLerp>();
    lerp.colorKeyA = "Text";
    lerp.colorKeyB = "Accent";
    // 3 lies beyond the end of the blend. value() is expected to read 1 further down, so a default
    // above the range is clamped.
    lerp.defaultValue = 3.f;
    auto& scheme = Label("Scheme");
    scheme.node().AddComponent<ColorSchemeIndicator>();
    Frames(1);
    // No frame runs before the checks, so every repaint has to be done by the time this call
    // returns.
    UIPalette::SetColorScheme(UIPalette::kDark);
    EXPECT_EQ(live.color(), UIPalette::GetColor("Text", UIPalette::kDark));
    EXPECT_EQ(frozen.color(), engine::Color(0.1f, 0.2f, 0.3f, 1.f));
    EXPECT_EQ(scheme.text(), "Dark");
    EXPECT_EQ(lerp.value(), 1.f);
    // False selects the A end of the blend, hence the "Text" color. GetColor without a scheme uses
    // the current one, which is dark here.
    lerp.SetValue(false);
    EXPECT_EQ(lerp.node().GetComponent<engine::Text>()->color(), UIPalette::GetColor("Text"));
    EXPECT_TRUE(IsDarkScheme());
}

TEST_F(LookWidgetsTest, SchemePicturesAndMaterialsSwapWithTheScheme) {
    engine::Node& n = engine::CreateNode("Picture");
    n.AddComponent<engine::RectTransform>();
    auto& image = n.AddComponent<engine::UiImage>();
    auto& sprites = n.AddComponent<UIPaletteImageSprite>();
    sprites.spriteLight = std::make_shared<engine::Sprite>();
    sprites.spriteDark = std::make_shared<engine::Sprite>();
    auto& materials = n.AddComponent<UIPaletteImageMaterial>();
    materials.LightMaterial = std::make_shared<engine::UiMaterial>("light", "");
    materials.DarkMaterial = std::make_shared<engine::UiMaterial>("dark", "");
    // The checks below compare pointers. With one shared sprite, a widget that never swaps would
    // pass as well.
    ASSERT_NE(sprites.spriteLight, sprites.spriteDark);
    // Set before the first frame, so the starting pictures do not depend on which scheme was
    // current before.
    UIPalette::SetColorScheme(UIPalette::kLight);
    Frames(1);
    EXPECT_EQ(image.sprite(), sprites.spriteLight);
    EXPECT_EQ(image.material(), materials.LightMaterial);
    UIPalette::SetColorScheme(UIPalette::kDark);
    EXPECT_EQ(image.sprite(), sprites.spriteDark);
    EXPECT_EQ(image.material(), materials.DarkMaterial);
    UIPalette::SetColorScheme(UIPalette::kLight);
    EXPECT_EQ(image.sprite(), sprites.spriteLight);
    EXPECT_EQ(image.material(), materials.LightMaterial);
}

TEST_F(LookWidgetsTest, ADropdownCaptionShowsItsIconHolderOnlyForAPicture) {
    engine::Node& caption = engine::CreateNode("Caption");
    caption.AddComponent<engine::RectTransform>();
    engine::Node& holder = caption.AddChild("IconHolder");
    holder.AddComponent<engine::RectTransform>();
    engine::Node& icon = holder.AddChild("Icon");
    icon.AddComponent<engine::RectTransform>();
    auto& image = icon.AddComponent<engine::UiImage>();
    // The helper sits on the caption, outside the holder it shows and hides, and needs both
    // references before its first frame.
    auto& helper = caption.AddComponent<UIDropdownIcon>();
    helper.iconImage.Reset(&image);
    helper.iconObject.Reset(&holder);
    Frames(1);
    EXPECT_FALSE(holder.activeSelf());
    // The image is inside the inactive holder at this moment, so the helper has to learn of the
    // new sprite although the icon is not active, and without a frame in between.
    image.SetSprite(std::make_shared<engine::Sprite>());
    EXPECT_TRUE(holder.activeSelf());
    image.SetSprite(nullptr);
    EXPECT_FALSE(holder.activeSelf());
}

TEST_F(LookWidgetsTest, TheGridAndCrossKeysFlipTheirOverlayAndHideTheInterfaceMeanwhile) {
    engine::Node& root = engine::CreateNode("Overlays");
    engine::Node& grid = root.AddChild("Grid");
    engine::Node& cross = root.AddChild("Cross");
    engine::Node& ui = root.AddChild("SceneUI");
    auto& toggle = root.AddComponent<CrossAndrGridToggle>();
    toggle.gridObj.Reset(&grid);
    toggle.crossObj.Reset(&cross);
    toggle.sceneUI.Reset(&ui);
    // Gives the key down and the key up a frame each. The key is therefore released before the
    // next call, and pressing the same key twice counts as two presses.
    auto press = [&](engine::Key k) {
        for (auto kind : {engine::InputEvent::Kind::KeyDown, engine::InputEvent::Kind::KeyUp}) {
            engine::InputEvent e;
            e.kind = kind;
            e.key = k;
            engine_->input().Inject(e);
            Frames(1);
        }
    };
    Frames(1);
    // The test never switches the overlays off itself; the toggle is expected to have hidden both
    // by the end of its first frame.
    EXPECT_FALSE(grid.activeSelf());
    EXPECT_FALSE(cross.activeSelf());
    // Holds a key and the state expected after it. The interface is visible only when both
    // overlays are hidden.
    struct Step {
        engine::Key key;
        bool grid, cross, ui;
    };
    // Each row starts from the state the previous one left, so rows cannot be moved alone: the
    // second closes the grid only because the first opened it. The keys are read from the
    // component, so other default keys would not break the table.
    const Step steps[] = {
        {toggle.gridToggleKey, true, false, false},
        {toggle.gridToggleKey, false, false, true},
        {toggle.crossToggleKey, false, true, false},
        {toggle.gridToggleKey, true, false, false},  // the grid takes over from the cross
        {toggle.crossToggleKey, false, true, false},
        {toggle.crossToggleKey, false, false, true},
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(grid.activeSelf(), s.grid);
        EXPECT_EQ(cross.activeSelf(), s.cross);
        EXPECT_EQ(ui.activeSelf(), s.ui);
    }
}

TEST_F(LookWidgetsTest, A3DLabelTakesItsPaletteColorWhenItStartsAndFollowsTheScheme) {
    UIPalette::SetColorScheme(UIPalette::kLight);
    engine::Node& n = engine::CreateNode("Number");
    auto& mesh = n.AddComponent<engine::TextMesh>();
    n.AddComponent<UIPaletteTextMesh>().colorKey = "Accent";
    Frames(1);
    EXPECT_EQ(mesh.color(), UIPalette::GetColor("Accent"));
    // Plain auto makes a copy, so this keeps the light color after the mesh is repainted.
    const auto light = mesh.color();
    UIPalette::SetColorScheme(UIPalette::kDark);
    // Needed beside the next check: if "Accent" were the same in both schemes, that one would pass
    // without any repaint.
    EXPECT_NE(mesh.color(), light);
    EXPECT_EQ(mesh.color(), UIPalette::GetColor("Accent"));
}

TEST_F(LookWidgetsTest,
       ASwitchSetSilentlyJumpsThenAClickRaisesTheOtherValueAndTheBackFollowsTheKnob) {
    engine::Node& list = engine::CreateNode("List");
    list.AddComponent<engine::RectTransform>().SetSizeDelta({900.f, 600.f});
    CustomToggle* toggle = nullptr;
    widgets::SwitchRow(list, "Row", widgets::icon::Vibration,
                       widgets::TextKey{"SettingsWindow_Vibration"}, &toggle);
    // At this speed the full travel takes about one second, which the timed checks below rely on.
    toggle->speed = 1.f;
    std::vector<bool> raised;
    toggle->OnValueChanged.Add([&](bool v) { raised.push_back(v); });
    Frames(1);
    // Moves the knob to its end at once and raises nothing. The SetValue(true) after it finds the
    // value already set, so it stays silent too.
    toggle->SetValueWithoutNotify(true);
    EXPECT_EQ(toggle->knobX(), toggle->maxXPos());
    EXPECT_TRUE(raised.empty());
    toggle->SetValue(true);
    EXPECT_TRUE(raised.empty());
    engine::PointerEventData click;
    // The switch is on, so the click turns it off and raises false once. Unlike the silent set, it
    // leaves the knob to slide.
    toggle->OnPointerClick(click);
    EXPECT_EQ(raised, std::vector<bool>{false});
    // Half a second at speed 1 takes the knob from its maximum to about half way, so t is near
    // 0.5; the tolerance of 0.02 leaves room for frame steps.
    Seconds(0.5f);
    const auto on = UIPalette::GetColor("CustomToggle_BackOn"),
               off = UIPalette::GetColor("CustomToggle_BackOff");
    const float t = toggle->knobX() / toggle->maxXPos();
    EXPECT_NEAR(t, 0.5f, 0.02f);
    const auto c = toggle->backColor();
    // The back is blended by the knob's position, not by the value, which is already false. Using
    // the measured t keeps this check exact although the half-way point is only approximate.
    EXPECT_NEAR(c.r, glm::mix(off.r, on.r, t), 1e-4f);
    // Together with the first wait this makes 1.1 seconds, more than the full travel, so the knob
    // must stop at exactly 0 and not overshoot.
    Seconds(0.6f);
    EXPECT_EQ(toggle->knobX(), 0.f);
    // Set at once, but heard: the knob jumps and the change is raised.
    toggle->SetStateImmediate(true);
    EXPECT_EQ(toggle->knobX(), toggle->maxXPos());
    EXPECT_EQ(toggle->backColor(), on);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    // Repeating the current state raises nothing, so the count stays at two.
    toggle->SetStateImmediate(true);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(LookWidgetsTest, SkinPrefabsFollowTheSkinAndAMissingOneLeavesThePlaceEmpty) {
    UISkin::Load(*engine::JsonNode::Parse(R"({"skins":[{"name":"Default"},{"name":"Winter"}]})"));
    // The template path is built from the skin's name and the prefab's name. Only Winter has a
    // garland, so the Default skin at index 0 finds none.
    Templates::Register("UISkin/Winter/Garland", [](engine::Node* parent) -> engine::Node& {
        return parent->AddChild("made");
    });
    engine::Node& holder = engine::CreateNode("Holder");
    auto& prefab = holder.AddComponent<UISkinPrefab>();
    prefab.prefabName = "Garland";
    Frames(1);
    EXPECT_EQ(prefab.skinObject(), nullptr);
    UISkin::SetSkinIndex(1);
    ASSERT_NE(prefab.skinObject(), nullptr);
    // The factory named its node "made", so the widget is expected to rename what it creates after
    // the prefab.
    EXPECT_EQ(prefab.skinObject()->name(), "Garland");
    UISkin::SetSkinIndex(0);
    // The garland was expected within the skin change itself, while its removal is given a frame
    // before the holder's children are counted.
    Frames(1);
    EXPECT_EQ(prefab.skinObject(), nullptr);
    EXPECT_EQ(holder.childCount(), 0u);
}

TEST_F(LookWidgetsTest, LocalizedTextsAndSizesFollowTheLanguage) {
    auto& text = Label("Text");
    text.node().AddComponent<LocalizedText>().key = "SettingsWindow_Title";
    auto& size = text.node().AddComponent<LocalizedFontSize>();
    size.defaultFontSize = 50;
    // Only "ru" has a size of its own; other languages use the default of 50.
    size.fontParams = {{"ru", 40}};
    auto& name = Label("Language");
    name.node().AddComponent<LanguageIndicator>();
    Frames(1);
    EXPECT_EQ(text.text(), "Settings");
    Localizing::SetCurrentLanguage("ru");
    EXPECT_EQ(text.text(), "Настройки");
    EXPECT_EQ(text.fontSize(), 40.f);
    EXPECT_EQ(name.text(), "Русский");
    EXPECT_EQ(FormatText("{0} of {1}, {0}", {"a", "b"}), "a of b, a");
    // Inserted values are not scanned again: {0} becomes the text "{1}", which stays as it is
    // instead of turning into "b".
    EXPECT_EQ(FormatText("{0} and {1}", {"{1}", "b"}), "{1} and b");
    // An index past the last value, a name that is no number and an unclosed brace all stay in the
    // text unchanged.
    EXPECT_EQ(FormatText("{2} {x} {", {"a"}), "{2} {x} {");
}

TEST_F(LookWidgetsTest, FormattedTextsAndRectSizesFollowTheLanguage) {
    auto& label = Label("Level");
    auto& formatted = label.node().AddComponent<LocalizedTextFormatted>();
    formatted.key = "WinWindow_LevelLabel";
    formatted.values = {"7"};
    auto& keyless = Label("Keyless");
    keyless.SetText("as set");
    // Without a key the component leaves the text alone, even though it has values to insert.
    keyless.node().AddComponent<LocalizedTextFormatted>().values = {"7"};
    auto& sized = label.node().AddComponent<LocalizedRectSize>();
    sized.defaultRectSize = {300.f, 80.f};
    sized.rectParams = {{"de", {420.f, 90.f}}, {"ru", {360.f, 80.f}}};
    auto* rect = label.node().GetComponent<engine::RectTransform>();
    // With the pivot on the left edge, growing from 300 to 360 adds all 60 on the right. A
    // centered pivot would move the left edge by 30.
    rect->SetPivot({0.f, 0.5f});
    const glm::vec2 left = rect->offsetMin();
    Frames(1);
    EXPECT_EQ(label.text(), "Level 7");
    EXPECT_EQ(keyless.text(), "as set");
    EXPECT_EQ(rect->size(), glm::vec2(300.f, 80.f));
    Localizing::SetCurrentLanguage("ru");
    EXPECT_EQ(label.text(), "Уровень 7");
    EXPECT_EQ(rect->size(), glm::vec2(360.f, 80.f));
    // Resized around the pivot: a rectangle pinned at its left edge keeps that edge.
    EXPECT_FLOAT_EQ(rect->offsetMin().x, left.x);
    // There is no entry for "es", so the size returns to the default 300 by 80 and does not keep
    // the 360 from "ru".
    Localizing::SetCurrentLanguage("es");
    EXPECT_EQ(rect->size(), glm::vec2(300.f, 80.f));
}

}  // namespace

#include "app/look/ui_skin_time_checker.h"
#include "engine/ui/dropdown.h"

namespace {

TEST_F(LookWidgetsTest, TheSkinPanelPinsTheChosenSkinOnceOverridden) {
    UISkin::Load(*engine::JsonNode::Parse(R"({"skins":[{"name":"Default"},{"name":"Winter"}]})"));
    engine::Node& panel = engine::CreateNode("Panel");
    panel.AddComponent<engine::RectTransform>();
    auto& list = panel.AddChild("Names").AddComponent<engine::Dropdown>();
    engine::Node& row = engine::CreateNode("Row");
    row.AddComponent<engine::RectTransform>().SetSizeDelta({900.f, 300.f});
    CustomToggle* toggle = nullptr;
    widgets::SwitchRow(row, "Override", widgets::icon::Bug,
                       widgets::TextKey{"SettingsWindow_DebugMode"}, &toggle);
    auto& p = panel.AddComponent<UISkinSettingsPanel>();
    p.namesDropdown.Reset(&list);
    p.overrideToggle.Reset(toggle);
    engine::Node& scene = engine::CreateNode("Scene");
    scene.AddComponent<UISkinTimeChecker>();
    Frames(1);
    EXPECT_EQ(list.options.size(), 2u);
    // The list is filled with both skins at the start but stays locked until the override is
    // switched on.
    EXPECT_FALSE(list.interactable());
    toggle->SetValue(true);
    EXPECT_TRUE(list.interactable());
    // Choosing an entry applies the skin at once and stores it. The record keeps the index, not
    // the name, so reordering the skins changes what a stored choice means.
    list.SetValue(1);
    EXPECT_EQ(UISkin::currentSkin().name, "Winter");
    // Compared as exact text, so key order and the lack of spaces count too.
    EXPECT_EQ(prefs().GetString(UISkinTimeChecker::kPrefsKey),
              R"({"overrideSkin":true,"selectedSkin":1})");
}

}  // namespace
