// The settings screen: a header with the title and a close button, then one
// scrolling card of rows in three sections (game, look, about) that ends
// with the version.
#include "app/look/localized_widgets.h"
#include "app/look/palette_widgets.h"
#include "app/look/skin_widgets.h"
#include "app/look/themes_window.h"
#include "app/settings/settings_window.h"
#include "app/templates.h"
#include "app/ui/animated_buttons.h"
#include "app/ui/custom_toggle.h"
#include "app/widgets/kit.h"
#include "base/layout_adjusters.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

using engine::Node;
using widgets::TextKey;
namespace icon = widgets::icon;

// The window is opened from the lobby's tab row: it ends that far above the row, as far as its top
// stands below the screen's top, and the dimmed row stays in sight under it. The size is the
// window's on a 9:16 screen.
constexpr float kScreenGap = 50.f;
constexpr float kTopMargin = kScreenGap;
constexpr float kBottomMargin = widgets::kTabRowHeight + kScreenGap;
// On the reference canvas the height is what remains after 50 units above and the tab row plus 50
// below. A change to either margin therefore changes the window's size here and its offset in the
// frame call.
constexpr glm::vec2 kWindow{1045.f, engine::CanvasScaler::kReferenceResolution.y - kTopMargin - kBottomMargin};
constexpr float kHeader = 200.f;
constexpr float kVersionHeight = 110.f;
constexpr float kOptionHeight = 120.f;
constexpr float kListWidth = 460.f;
constexpr int kListOptions = 3;

// Fixes the list width, option height and option count in one place, so that the window's
// dropdowns open alike.
engine::Dropdown& DropdownRow(Node& list, const std::string& name, const char* glyph, TextKey label) {
    return widgets::DropdownRow(list, name, glyph, label, kListWidth, kOptionHeight, kListOptions);
}

// Returns the toggle, which the caller binds and mirrors. The row around it goes out through
// rowOut when the caller passes a place for it; vibration and sound do, because the window keeps a
// reference to those whole rows as well.
CustomToggle& Switch(Node& list, const char* name, const char* glyph, TextKey label, Node** rowOut = nullptr) {
    CustomToggle* toggle = nullptr;
    Node& row = widgets::SwitchRow(list, name, glyph, label, &toggle);
    if (rowOut) *rowOut = &row;
    return *toggle;
}

// A caller that passes `value` gets the text at the row's end and uses it without a null check, as
// the language and theme rows do. Rows with nothing to show leave it null.
SettingsRowFlashButton& Nav(Node& list, const char* name, const char* glyph, TextKey label,
                            engine::Text** value = nullptr) {
    return widgets::FlashRow(list, name, glyph, label, value);
}

// Builds the tree from the outside in: frame and header, then the rows, then the component's
// references, and the listeners last, since they need both the finished rows and the component.
// Returns the node that carries the SettingsWindow component.
Node& BuildSettingsWindow(Node* parent) {
    // The bottom margin is larger than the top one by the tab row's height, so a centred card has
    // to move up by half of that: (kTabRowHeight + 50 - 50) / 2. With this shift its top stands 50
    // below the screen's top and its foot 50 above the row.
    auto frame = widgets::MakeDialogFrame(parent, SettingsWindow::kName, kWindow,
                                          {0.f, (kBottomMargin - kTopMargin) / 2});
    widgets::GrowWithScreen(*frame.container);
    auto& clear = frame.container->node().AddComponent<ClearOfScreenFoot>();
    // The strip and the gap are the two parts of kBottomMargin, given separately. They must keep
    // matching it, or the window's foot and its designed height would disagree.
    clear.stripHeight = widgets::kTabRowHeight;
    clear.gap = kScreenGap;
    Node& card = frame.container->node();
    // Offsets in the header are measured from the card's top edge, so -kHeader / 2 puts the centre
    // 100 units down, in the middle of the 200-unit strip. The title and its neighbours are pinned
    // to the top so that they stay there when the card's height changes.
    widgets::PinToTop(widgets::Title(card, {kWindow.x - 300.f, 120.f}, {0.f, -kHeader / 2},
                                     TextKey{"SettingsWindow_Title"})
                          .rectTransform());
    // Centred 100 units in from the right edge: on a 1045-wide card the button spans 367.5 to
    // 477.5 from the middle, which leaves 45 units to the edge.
    auto& close = widgets::IconButton(card, "CloseButton", 110.f,
                                      {kWindow.x / 2 - 100.f, -kHeader / 2}, icon::Close);
    widgets::PinToTop(*close.node().GetComponent<engine::RectTransform>());

    // The season's touch beside the title: sprinkles, or a snowflake in winter.
    auto& decor =
        widgets::Box(card, "HeaderDecor", {100.f, 100.f}, {-kWindow.x / 2 + 100.f, -kHeader / 2});
    // The box spans -472.5 to -372.5 from the middle and so ends where the 745-wide title box
    // begins.
    widgets::PinToTop(decor);
    // Pure decoration, so it must not catch touches.
    decor.node().AddComponent<engine::UiImage>().raycastTarget = false;
    decor.node().AddComponent<UISkinImage>().spriteName = "HeaderDecor";

    // The top inset is the header's height, which keeps the scrolling rows from running under the
    // title and the close button.
    auto& layout = widgets::ScrollingRowList(card, glm::vec2{widgets::kMargin * 0.5f}, {widgets::kMargin * 0.5f, kHeader});
    Node& list = layout.node();

    // The component lives on the heap from the start, so `w` stays valid when the pointer is moved
    // into the tree further down. After that move `made` is empty and only `w` may be used.
    auto made = std::make_unique<SettingsWindow>();
    SettingsWindow& w = *made;
    // The vertical layout places its children in the order they are added, so the order of these
    // calls is the order on the screen.
    widgets::SectionHeader(list, "GameHeader", TextKey{"SettingsWindow_SectionGame"});
    Node* vibrationRow = nullptr;
    Node* soundRow = nullptr;
    Node* touchVibrationRow = nullptr;
    auto& vibration = Switch(list, "VibrationRow", icon::Vibration, TextKey{"SettingsWindow_Vibration"}, &vibrationRow);
    auto& notifications = Switch(list, "NotificationsRow", icon::Notifications, TextKey{"SettingsWindow_Notifications"});
    auto& showFill = Switch(list, "ShowFillRow", icon::Fill, TextKey{"SettingsWindow_ShowFill"});
    auto& autoSelect = Switch(list, "AutoSelectRow", icon::AutoNext, TextKey{"SettingsWindow_AutoSelect"});
    auto& touchEffect = Switch(list, "TouchEffectRow", icon::Touch, TextKey{"SettingsWindow_TouchEffect"});
    auto& sound = Switch(list, "EnableSoundRow", icon::Sound, TextKey{"SettingsWindow_Sound"}, &soundRow);
    auto& touchVibration = DropdownRow(list, "TouchVibrationRow", icon::Vibration, TextKey{"SettingsWindow_TouchVibration"});
    // Here the dropdown's own node stands for the whole row, so no out parameter is needed as with
    // the switches.
    touchVibrationRow = &touchVibration.node();
    auto& highlight = DropdownRow(list, "SelectionHighlightRow", icon::Highlight, TextKey{"SettingsWindow_SelectionHighlight"});
    auto& framerate = DropdownRow(list, "FramerateRow", icon::Speed, TextKey{"SettingsWindow_Framerate"});

    widgets::SectionHeader(list, "LookHeader", TextKey{"SettingsWindow_SectionLook"});
    engine::Text* languageValue = nullptr;
    engine::Text* themeValue = nullptr;
    auto& language = Nav(list, "LanguageRow", icon::Language, TextKey{"SettingsWindow_Language"}, &languageValue);
    // No string is set on the value text here; that is left to the indicator on its node. The
    // theme row below works the same way.
    languageValue->node().AddComponent<LanguageIndicator>();
    auto& theme = Nav(list, "ThemeRow", icon::Palette, TextKey{"SettingsWindow_Theme"}, &themeValue);
    themeValue->node().AddComponent<LocalizedColorSchemeIndicator>();

    widgets::SectionHeader(list, "AboutHeader", TextKey{"SettingsWindow_SectionAbout"});
    auto& contact = Nav(list, "ContactRow", icon::Support, TextKey{"SettingsWindow_Contact"});
    auto& feedback = Nav(list, "FeedbackRow", icon::Mail, TextKey{"SettingsWindow_Feedback"});
    auto& clearCache = Nav(list, "ClearCacheRow", icon::Delete, TextKey{"SettingsWindow_ClearCache"});
    auto& privacy = Nav(list, "PrivacyRow", icon::Policy, TextKey{"SettingsWindow_Privacy"});
    auto& terms = Nav(list, "TermsRow", icon::Terms, TextKey{"SettingsWindow_Terms"});
    auto& instagram = Nav(list, "InstagramRow", icon::Photo, TextKey{"SettingsWindow_Instagram"});
    auto& facebook = Nav(list, "FacebookRow", icon::Facebook, TextKey{"SettingsWindow_Facebook"});
    auto& gdpr = Nav(list, "GdprRow", icon::Shield, TextKey{"SettingsWindow_GDPR"});

    // Developer rows, shown only in debug mode.
    auto& debugBlock = widgets::Box(list, "DebugBlock", {0.f, 3 * widgets::kRowHeight});
    // Anchored to both sides with a width of 0, the block takes the full width of the list.
    debugBlock.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    // The block is a single child of the outer list, so hiding its one node takes all three
    // developer rows away together. The list learns its height from this element: a fourth row
    // needs the factor 3 raised both here and in the box above.
    debugBlock.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(3 * widgets::kRowHeight);
    auto& debugList = widgets::RowList(debugBlock, 0.f);
    auto& debugMode = Switch(debugList, "DebugModeRow", icon::Bug, TextKey{"SettingsWindow_DebugMode"});
    auto& debugSettings = Nav(debugList, "DebugSettingsRow", icon::Build, TextKey{"SettingsWindow_DebugSettings"});
    auto& exitEvent = Nav(debugList, "ExitEventRow", icon::Exit, TextKey{"SettingsWindow_ExitEvent"});

    // The version closes the list, so the window's height goes to rows and the next section's
    // heading shows at the list's foot, telling that it scrolls on.
    auto& version = widgets::Box(list, "VersionContainer", {0.f, kVersionHeight});
    // Same scheme as the developer block: a width of 0 between stretched anchors means full width,
    // and the layout element tells the list the height.
    version.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    version.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(kVersionHeight);
    auto& versionLabel = widgets::Label(version.node(), "VersionLabel", {kWindow.x - 100.f, kVersionHeight}, {}, TextKey{""},
                                        widgets::kSmallSize, {"TextSecondary"}, false, engine::TextAnchor::MiddleCenter);

    // The references are filled before the component joins the tree, so whatever runs on joining
    // finds them set.
    w.background.Reset(frame.background);
    w.container.Reset(frame.containerGroup);
    w.vibrationCheckbox.Reset(&vibration);
    w.notificationsCheckbox.Reset(&notifications);
    w.showFillCheckbox.Reset(&showFill);
    w.autoSelectNextCheckbox.Reset(&autoSelect);
    w.touchEffectCheckbox.Reset(&touchEffect);
    w.debugModeCheckbox.Reset(&debugMode);
    w.enableSoundCheckbox.Reset(&sound);
    w.SelectionHighlight.Reset(&highlight);
    w.touchEffectVibrationDropdown.Reset(&touchVibration);
    w.framerateModeDropdown.Reset(&framerate);
    w.DebugBlock.Reset(&debugBlock.node());
    // The GDPR entry has no block of its own; the reference holds the row itself, so that it can
    // be shown or hidden alone.
    w.gdprBlock.Reset(&gdpr.node());
    w.vibrationRow.Reset(vibrationRow);
    w.touchEffectVibrationRow.Reset(touchVibrationRow);
    w.enableSoundRow.Reset(soundRow);
    w.versionContainer.Reset(&version.node());
    w.versionLabel.Reset(&versionLabel);
    w.content.Reset(&layout);
    // Puts the window on the frame's root, which w.node() at the end depends on.
    frame.root->node().AddComponent(std::move(made));

    // Toggle events carry the new bool and dropdown events the index of the chosen option, so a
    // handler's parameter has to match the kind of control it is bound to.
    vibration.OnValueChanged.Add(&w, &SettingsWindow::OnVibrationValueChanged);
    notifications.OnValueChanged.Add(&w, &SettingsWindow::OnNotificationsValueChanged);
    showFill.OnValueChanged.Add(&w, &SettingsWindow::OnShowFillValueChanged);
    autoSelect.OnValueChanged.Add(&w, &SettingsWindow::OnAutoSelectValueChanged);
    touchEffect.OnValueChanged.Add(&w, &SettingsWindow::OnToucheEffectCheckbocValueChanged);
    sound.OnValueChanged.Add(&w, &SettingsWindow::OnEnableSoundValueChanged);
    debugMode.OnValueChanged.Add(&w, &SettingsWindow::OnDebugModeStateChange);
    touchVibration.OnValueChanged.Add(&w, &SettingsWindow::OnTouchEffectVibrationDropdownValueChanged);
    framerate.OnValueChanged.Add(&w, &SettingsWindow::OnFramerateModeDropdownValueChanged);
    close.OnClick.Add([&w] { w.OnCloseButtonClick(); }, &w);
    // `handler` is captured by value because the parameter is gone when `bind` returns. `w` is
    // captured by reference, which holds as it names the heap object and not a local of this
    // function.
    auto bind = [&w](SettingsRowFlashButton& b, void (SettingsWindow::*handler)()) {
        b.OnClick.Add([&w, handler] { (w.*handler)(); }, &w);
    };
    bind(language, &SettingsWindow::OnLanguageButtonClick);
    bind(theme, &SettingsWindow::OnColorSchemeButtonClick);
    bind(contact, &SettingsWindow::OnContactClick);
    bind(feedback, &SettingsWindow::OnFeedbackClick);
    bind(clearCache, &SettingsWindow::ClearBundleCache);
    bind(privacy, &SettingsWindow::OnPrivacyButtonClick);
    bind(terms, &SettingsWindow::OnTermsButtonClick);
    bind(instagram, &SettingsWindow::OnInstagramButtonClick);
    bind(facebook, &SettingsWindow::OnFacebookButtonClick);
    bind(gdpr, &SettingsWindow::OnGDPRButtonClick);
    bind(debugSettings, &SettingsWindow::OnDebugSettingsClick);
    bind(exitEvent, &SettingsWindow::OnExitEventButtonClick);
    // The handler for a tap beside the card is inherited; SettingsWindow does not declare one of
    // its own.
    frame.outside->OnClick.Add([&w] { w.OnOutsideClick(); }, &w);
    return w.node();
}

}  // namespace

void RegisterSettingsWindowTemplate() {
    // Passes the builder itself, so no node is made at this point. The key ends in the same word
    // as SettingsWindow::kName; a rename has to change both.
    Templates::Register("Windows/SettingsWindow", BuildSettingsWindow);
}
