// The coloring level's UI: the palette strip along the bottom of the screen,
// its entries, and the back button. Only nodes and looks; the strip, the
// entries and the controller bring the behaviour.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/mask.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/look_hooks.h"
#include "app/scenes/scenes_manager.h"
#include "app/shell_view.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/tutorial/tutorial_view.h"
#include "coloring/palette/hc_decors_list.h"

namespace {
// Canvas units of the reference 1125 x 2000 screen.
constexpr float kStripHeight = 300.f;
constexpr float kStripBottom = 40.f;
constexpr float kPotSize = 200.f;
constexpr float kNumberSize = 84.f;
constexpr float kCountSize = 40.f;
constexpr float kBackButtonSize = 140.f;
constexpr float kMargin = 40.f;

// One entry: a round pot with its number, and the count of parts left under it.
HCListItem& MakePaletteEntry(HCListItem::Kind kind, engine::Node& parent) {
    auto& rect = ShellView::Rect(&parent, "Entry");
    rect.SetSizeDelta({HCListItem::kWidth, kStripHeight});
    engine::Node& n = rect.node();
    auto& layout = n.AddComponent<engine::LayoutElement>();
    layout.SetPreferredWidth(HCListItem::kWidth);
    layout.SetPreferredHeight(kStripHeight);

    auto& pot = ShellView::Sized(&n, "Pot", {kPotSize, kPotSize}, {0.f, 20.f});
    ShellView::Card(pot);
    auto& number = ShellView::Label(pot.node(), "Number", {kPotSize, kPotSize}, {}, "", kNumberSize, true);
    number.SetColor(LookHooks::Color("Text"));
    auto& count = ShellView::Label(n, "Count", {HCListItem::kWidth, 60.f}, {0.f, -kStripHeight * 0.5f + 40.f}, "",
                              kCountSize);
    count.SetColor(LookHooks::Color("Text"));

    HCListItem& entry = HCListItem::AddTo(kind, n);
    entry.layout = layout;
    entry.numberLabel = number;
    entry.countLabel = count;
    entry.body = pot;
    auto& button = n.AddComponent<engine::Button>();
    button.OnClick.Add([&entry] { entry.Tap(); }, &entry);
    return entry;
}

HCDecorsList& MakeStrip(engine::Node& canvas) {
    auto& stripRect = ShellView::Rect(&canvas, "DecorsList");
    stripRect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    stripRect.SetPivot({0.5f, 0.f});
    stripRect.SetAnchoredPosition({0.f, kStripBottom});
    stripRect.SetSizeDelta({1125.f, kStripHeight});
    engine::Node& strip = stripRect.node();
    ShellView::Fill(stripRect, LookHooks::Color("Card"), ShellView::kCardRadius);
    strip.AddComponent<engine::RectMask2D>();

    auto& contentRect = ShellView::Rect(&strip, "Content");
    contentRect.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    contentRect.SetPivot({0.f, 0.5f});
    contentRect.SetSizeDelta({0.f, 0.f});
    auto& row = contentRect.node().AddComponent<engine::HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    contentRect.node().AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    auto& scroll = strip.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetViewport(&stripRect);
    scroll.vertical = false;

    auto& list = strip.AddComponent<HCDecorsList>();
    list.scrollRect = scroll;
    list.content = contentRect.node();
    list.makeEntry = MakePaletteEntry;
    return list;
}
}  // namespace

// The palette strip, for the other level types that show the same one.
HCDecorsList& MakeColoringPaletteStrip(engine::Node& parent) { return MakeStrip(parent); }

engine::Node& BuildColoringUi(engine::Scene& scene, HCUIManager& ui, HCSilhouetteEditor& editor) {
    auto& root = ShellView::Stretch(&scene.root(), "ColoringUI");
    root.node().AddComponent<engine::Canvas>();
    root.node().AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.f;
    auto& controls = ShellView::Stretch(&root.node(), "Controls");
    editor.uiComponents = controls.node().AddComponent<engine::CanvasGroup>();

    ui.decorsList = MakeStrip(controls.node());

    // Outside the controls, so that a won level can still be left.
    auto& back = ShellView::Rect(&root.node(), "BackButton");
    back.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    back.SetPivot({0.f, 1.f});
    back.SetAnchoredPosition({kMargin, -kMargin});
    back.SetSizeDelta({kBackButtonSize, kBackButtonSize});
    ShellView::Fill(back, LookHooks::Color("Accent"), kBackButtonSize * 0.5f);
    auto& arrow = ShellView::Label(back.node(), "Icon", {kBackButtonSize, kBackButtonSize}, {}, "<", 96.f, true);
    arrow.SetColor(LookHooks::Color("OnAccent"));
    auto& button = back.node().AddComponent<engine::Button>();
    button.OnClick.Add([] { ScenesManager::LoadScene("LevelList"); }, &button);
    ui.backButton = back.node();
    BuildTutorialLayer(root.node(), ui);
    return root.node();
}
