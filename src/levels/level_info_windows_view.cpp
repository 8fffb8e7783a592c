// The level info window (a level's two previews, its episode, number and author) and the
// window a level's picture zooms up into.
#include "levels/level_info_windows_view.h"

#include "app/look/level_dark_material.h"
#include "app/look/palette_widgets.h"
#include "app/templates.h"
#include "app/ui/matched_label_sizes.h"
#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/cake_info_window.h"
#include "levels/level_select_window.h"
#include "base/safe_area.h"

namespace {

using engine::Node;
using widgets::TextKey;

constexpr glm::vec2 kCard{940.f, 1500.f};
// Narrow enough that the picture keeps clear of the close cross in the card's corner.
constexpr float kImageHeight = 800.f;

// The toggle of the picture on show stands out as the main pill; the other stays quiet.
void MarkToggle(engine::Button& toggle, bool on) {
    if (auto* look = toggle.GetComponent<UIPaletteButton>()) {
        look->colorKey = on ? "PillButton" : "PillButtonSecondary";
        look->Refresh();
    }
    if (Node* label = toggle.node().Find("Label"))
        if (auto* text = label->GetComponent<UIPaletteText>()) {
            text->colorKey = on ? "OnAccent" : "Text";
            text->Refresh();
        }
}

Node& BuildCakeInfoWindow(Node* parent) {
    auto frame = widgets::MakeDialogFrame(parent, CakeInfoWindow::kName, kCard);
    Node& card = frame.container->node();
    auto made = std::make_unique<CakeInfoWindow>();

    auto& images = widgets::Box(card, "imageContainer", {kImageHeight * 408.f / 512.f, kImageHeight},
                                {0.f, kCard.y / 2 - 80.f - kImageHeight / 2});
    widgets::Paint(images, {"LevelList_EmptyPreviewFirst"}, 36.f);
    auto picture = [&images](const char* name) -> engine::UiImage& {
        auto& rect = widgets::Box(images.node(), name, {});
        rect.StretchToParent();
        auto& image = rect.node().AddComponent<engine::UiImage>();
        image.SetColor({1.f, 1.f, 1.f, 0.f});
        image.cornerRadius = 36.f;
        image.raycastTarget = false;
        return image;
    };
    made->imageContainer.Reset(&images);
    made->coloredPreviewImage.Reset(&picture("coloredPreviewImage"));
    made->bwPreviewImage.Reset(&picture("bwPreviewImage"));
    // Both pictures are baked light: the dark scheme draws the outline one in negative and the
    // colored one at dusk, as the level cards do, so neither stands as a cream sheet on the dark
    // card.
    made->bwPreviewImage->node().AddComponent<UIPaletteImageMaterial>().DarkMaterial =
        LevelDarkMaterial::Get();
    made->coloredPreviewImage->node().AddComponent<UIPaletteImageMaterial>().DarkMaterial =
        LevelDarkMaterial::Dusk();

    float y = kCard.y / 2 - 80.f - kImageHeight - 90.f;
    auto& toggles = widgets::Box(card, "toggleGroup", {800.f, 110.f}, {0.f, y});
    auto& colored = widgets::PillButton(toggles.node(), "ColoredToggle", {380.f, 110.f}, {-200.f, 0.f},
                                        TextKey{"CakeInfoWindow_Colored"});
    auto& outline = widgets::PillButton(toggles.node(), "OutlineToggle", {380.f, 110.f}, {200.f, 0.f},
                                        TextKey{"CakeInfoWindow_Outline"}, false);
    made->toggleGroup.Reset(&toggles.node());

    y -= 170.f;
    auto& caption =
        widgets::Label(card, "infoCaption", {820.f, 160.f}, {0.f, y}, TextKey{""},
                       widgets::kSmallSize, {"Text"}, false, engine::TextAnchor::MiddleCenter);
    made->infoCaption.Reset(&caption);

    // The studio's tools for the level being played, quiet pills under the caption, side by side
    // across the row.
    y -= 160.f;
    constexpr glm::vec2 kStudioRow{900.f, 100.f};
    constexpr glm::vec2 kToolSize{270.f, 100.f};
    constexpr float kToolGap = 15.f;
    auto& studio = widgets::Box(card, "studioRow", kStudioRow, {0.f, y});
    auto& row = studio.node().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kToolGap;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    auto& edit = widgets::PillButton(studio.node(), "EditButton", kToolSize, {},
                                     TextKey{"CakeInfoWindow_Edit"}, false);
    auto& remove = widgets::PillButton(studio.node(), "RemoveButton", kToolSize, {},
                                       TextKey{"CakeInfoWindow_ColoredOnly"}, false);
    auto& open = widgets::PillButton(studio.node(), "OpenCakeButton", kToolSize, {},
                                     TextKey{"CakeInfoWindow_OpenCake"}, false);
    made->studioRow.Reset(&studio.node());
    // The three read as one row at one size, in the caption's smaller print: a long name widens
    // its pill into the row's spare room, and only a row that cannot hold all three at that size
    // shrinks them alike, so no name runs past its pill into the rounded ends.
    auto& sizes = studio.node().AddComponent<MatchedLabelSizes>();
    sizes.largest = widgets::kSmallSize;
    sizes.smallest = widgets::kBodySize * 0.6f;
    sizes.room = &studio;
    sizes.roomInsets = 2.f * kToolGap;
    sizes.minBoxWidth = kToolSize.x;
    for (engine::Button* tool : {&edit, &remove, &open})
        if (Node* label = tool->node().Find("Label")) {
            // The name's box follows its pill's width, keeping the pill's margins.
            auto& box = *label->GetComponent<engine::RectTransform>();
            box.SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
            box.SetSizeDelta({box.sizeDelta().x - kToolSize.x, box.sizeDelta().y});
            auto* text = label->GetComponent<engine::Text>();
            text->SetFontSize(sizes.largest);
            sizes.labels.emplace_back(text);
        }
    auto& close = widgets::IconButton(card, "CloseButton", 110.f, {kCard.x / 2 - 80.f, kCard.y / 2 - 80.f},
                                      widgets::icon::Close);

    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    CakeInfoWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    colored.OnClick.Add(
        [&window, &colored, &outline] {
            window.ShowColoredPreview();
            MarkToggle(colored, true);
            MarkToggle(outline, false);
        },
        &window);
    outline.OnClick.Add(
        [&window, &colored, &outline] {
            window.ShowBwPreview();
            MarkToggle(colored, false);
            MarkToggle(outline, true);
        },
        &window);
    edit.OnClick.Add([&window] { window.OnEditButtonClick(); }, &window);
    remove.OnClick.Add([&window] { window.OnRemoveButtonClick(); }, &window);
    open.OnClick.Add([&window] { window.OnOpenCakeButtonClick(); }, &window);
    close.OnClick.Add([&window] { window.Close(); }, &window);
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    images.node().AddComponent<engine::Button>().OnClick.Add([&window] { window.ZoomPreview(); },
                                                             &window);
    return window.node();
}

Node& BuildLevelSelectWindow(Node* parent) {
    Node& root = parent ? parent->AddChild(LevelSelectWindow::kName) : engine::CreateNode(LevelSelectWindow::kName);
    root.AddComponent<engine::RectTransform>().StretchToParent();
    auto& back = widgets::Box(root, "background", {});
    back.StretchToParent();
    back.node().AddComponent<SafeAreaBleed>();
    back.node().AddComponent<engine::UiImage>().SetColor({0.f, 0.f, 0.f, 0.45f});
    auto& frame = widgets::Box(root, "container", {1000.f, 1400.f});
    auto& picture = widgets::Box(root, "previewImage", {408.f, 512.f});
    auto& image = picture.node().AddComponent<engine::UiImage>();
    image.raycastTarget = false;
    // Nothing to show until an origin gives the picture: no empty white frame meanwhile.
    image.SetColor({1.f, 1.f, 1.f, 0.f});
    // A tap beside the picture leaves it open, so the way out is a button of its own.
    auto& close =
        widgets::IconButton(root, "CloseButton", 110.f, {0.f, -750.f}, widgets::icon::Close);
    auto made = std::make_unique<LevelSelectWindow>();
    made->previewImage.Reset(&image);
    made->container.Reset(&frame);
    LevelSelectWindow& window = *made;
    root.AddComponent(std::move(made));
    close.OnClick.Add([&window] { window.Close(); }, &window);
    return window.node();
}

}  // namespace

void RegisterLevelInfoWindowTemplates() {
    Templates::Register("Windows/CakeInfoWindow", BuildCakeInfoWindow);
    Templates::Register("Windows/LevelSelectWindow", BuildLevelSelectWindow);
}
