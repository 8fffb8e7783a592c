// The services' windows and how the services reach the window system: the
// templates "Windows/AnnouncementWindow", "ContactWindow", "UAMessage",
// "TrackingReminderWindow", "AdPrompt", "SkipSingleItemPrompt" and
// "GDPRWindow", "ConsentForm", and the host's message, confirmation and waiting windows.

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/dialogs/alert_dialog.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/dialogs/progress_dialog.h"
#include "app/settings/settings_window.h"
#include "app/templates.h"
#include "app/ui/custom_toggle.h"
#include "app/widgets/kit.h"
#include "app/windows/center_window.h"
#include "app/windows/windows_manager.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/ads/ad_prompt.h"
#include "services/ads/consent_form.h"
#include "services/ads/ads_manager.h"
#include "services/ads/gate_windows.h"
#include "services/ads/tracking_state_checker.h"
#include "services/news/announcement_manager.h"
#include "services/news/announcement_window.h"
#include "services/news/slack_logger.h"
#include "services/service_host.h"
#include "services/service_windows.h"
#include "services/sharing/contact_window.h"
#include "services/storage_notice.h"

namespace {
using engine::Node;
using WM = WindowsManager;
using widgets::TextKey;

constexpr glm::vec2 kButton{420.f, 140.f};
constexpr const char* kRefreshGlyph = "\uE863";

// A center window (a plain one unless told) over the frame, its backdrop tap forwarded.
template <class Frame = CenterWindow>
Frame& Attach(const widgets::DialogFrame& frame) {
    auto made = std::make_unique<Frame>();
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    // The reference has the concrete Frame type, so a caller can go on to fill fields that a plain
    // CenterWindow lacks, as BuildGDPRWindow does with `gdpr`. It stays valid after the move
    // below, since the object keeps its address.
    Frame& window = *made;
    frame.root->node().AddComponent(std::move(made));
    // The tap goes through the window's virtual OnOutsideClick, so the Frame type decides what it
    // does: ConsentFormFrame ignores it, and GDPRWindowFrame hands it to its GDPRWindow.
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window;
}

// The error reporter and the storage notice both tell of a full disk: a message already on
// screen is not opened a second time.
MessageDialog* ShowMessageOnce(const std::string& text) {
    // The match is on the exact text shown, and windows of other types fail the cast and are
    // passed over. The dialog returned may be one opened earlier by another caller, so a flag set
    // on it affects that caller's message too.
    for (Window* window : WM::GetOpenedWindows())
        if (auto* open = dynamic_cast<MessageDialog*>(window); open && open->Message() == text)
            return open;
    return WM::ShowMessage(text, WM::WindowLayer::Dialog, false);
}

// The faults of saving share one message window: a fault that turns out to be another (a write
// that could not open its file, then found the disk full) replaces the earlier message rather
// than stacking a second one over it.
MessageDialog* ShowStorageMessage(const std::string& text) {
    auto& host = ServiceHost::Get();
    // An open dialog can be recognised only by the text it shows, so both fault texts are
    // localized here, with the same host.localize that gives a service its texts, before the
    // search.
    const std::string faults[] = {host.localize(StorageNotice::kCannotSaveMessage),
                                  host.localize(StorageNotice::kLowDiskSpaceMessage)};
    for (Window* window : WM::GetOpenedWindows()) {
        auto* open = dynamic_cast<MessageDialog*>(window);
        // A dialog that already shows the wanted text is left for ShowMessageOnce to find and
        // return. If the cannot-save message is open and the low-disk one arrives, the open one
        // matches `faults` and is hidden before the new one opens; a message about anything else
        // stays.
        if (!open || open->Message() == text) continue;
        if (std::find(std::begin(faults), std::end(faults), open->Message()) != std::end(faults))
            WM::HideWindow(*open, true);
    }
    return ShowMessageOnce(text);
}

// The close cross in a card's top-right corner.
engine::Button& CloseCross(Node& card, glm::vec2 cardSize) {
    // The button's centre lies 90 in from the right and top edges, which leaves a margin of 35
    // around its 110 square. On the announcement's 960 by 1380 card that is {390, 600}. Each
    // builder adds its own click handler to the button returned.
    return widgets::IconButton(card, "CloseButton", 110.f,
                               {cardSize.x / 2 - 90.f, cardSize.y / 2 - 90.f},
                               widgets::icon::Close);
}

// ---- the announcement

// Puts the window's texts and its fetched picture on the template as they come.
class AnnouncementWindowLook : public engine::Cloneable<AnnouncementWindowLook> {
  public:
    // A plain pointer is enough here, because BuildAnnouncementWindow puts this component and the
    // AnnouncementWindow on the same root node.
    AnnouncementWindow* window = nullptr;
    engine::Ref<engine::Text> title, message, buttonLabel;
    engine::Ref<engine::Node> imageObj, spinner;
    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::RectTransform> imageHolder;

    // Copies the window's fields to the widgets every frame, so AnnouncementWindow can change a
    // text or finish fetching its picture at any moment without knowing the template. Each
    // reference is checked before use, so a template without one of the parts still works.
    void Update() override {
        if (!window) return;
        if (title) title->SetText(window->title);
        if (message) message->SetText(window->message);
        if (buttonLabel) buttonLabel->SetText(window->buttonLabel);
        if (imageObj) imageObj->SetActive(window->imageShown);
        if (spinner) {
            // The spinner shows while loading is indicated and the picture has not come. Its turn
            // is scaled by the frame time, so the speed does not depend on the frame rate: a frame
            // of 1/60 second turns it by 2.5.
            spinner->SetActive(window->loadingIndicator && !window->imageReady);
            spinner->transform().Rotate({0.f, 0.f, -150.f * engine::Time().deltaTime()});
        }
        // `shown_` lets this run once. ShowPicture builds a texture from the whole pixel data,
        // which would otherwise happen in every frame after the picture is ready. The picture
        // therefore has to be complete by the time `imageReady` turns true.
        if (window->imageReady && image && !shown_) ShowPicture();
    }
    void RemapRefs(const engine::RefRemap& remap) override {
        for (auto* ref : {&title, &message, &buttonLabel}) ref->Remap(remap);
        imageObj.Remap(remap);
        spinner.Remap(remap);
        image.Remap(remap);
        imageHolder.Remap(remap);
    }

  private:
    // The picture keeps its proportions, fitted to its holder; the mask cuts what overflows.
    void ShowPicture() {
        shown_ = true;
        const engine::Image& picture = window->picture;
        image->SetTexture(
            std::make_shared<engine::Texture>(picture.width, picture.height, picture.pixels));
        // With no holder there is nothing to fit to: the texture is already set, and the image
        // keeps the size the template gave it.
        if (!imageHolder) return;
        const glm::vec2 holder = imageHolder->rect().size();
        const auto [w, h] =
            AnnouncementManager::FitPicture(static_cast<float>(picture.width),
                                            static_cast<float>(picture.height), holder.x, holder.y);
        image->rectTransform().SetSizeDelta({w, h});
    }
    bool shown_ = false;
};

Node& BuildAnnouncementWindow(Node* parent) {
    constexpr glm::vec2 kCard{960.f, 1380.f};
    const auto frame = widgets::MakeDialogFrame(parent, "AnnouncementWindow", kCard);
    Node& card = frame.container->node();
    CenterWindow& center = Attach(frame);
    Node& root = frame.root->node();
    auto made = std::make_unique<AnnouncementWindow>();
    AnnouncementWindow& window = *made;
    root.AddComponent(std::move(made));
    // Two components share the root: the CenterWindow is the window itself, and the
    // AnnouncementWindow holds the content and handles its buttons. The content knows nothing of
    // the window's type and reaches it through this callback.
    window.close = [&center] { center.Close(); };
    auto& look = root.AddComponent<AnnouncementWindowLook>();
    look.window = &window;

    auto& holder = widgets::Box(card, "imageObj", {860.f, 640.f}, {0.f, 260.f});
    widgets::Paint(holder, {"GroundDeep"}, 36.f);
    // The mask sits on the painted holder, and the picture is its child, so a picture fitted
    // larger than 860 by 640 is cut at the holder's edge. The spinner is a child as well, so
    // switching `imageObj` off hides both.
    holder.node().AddComponent<engine::Mask>();
    auto& picture = widgets::Box(holder.node(), "image", {860.f, 640.f});
    auto& raw = picture.node().AddComponent<engine::RawImage>();
    raw.raycastTarget = false;
    auto& spinner = widgets::Icon(holder.node(), "spinner", {}, kRefreshGlyph, 110.f);
    look.imageObj.Reset(&holder.node());
    look.imageHolder.Reset(&holder);
    look.image.Reset(&raw);
    look.spinner.Reset(&spinner.node());

    // The title, the message and the button label get their text from
    // AnnouncementWindowLook::Update, which reaches them through these references, and not from a
    // fixed string key.
    look.title.Reset(&widgets::Title(card, {860.f, 100.f}, {0.f, -130.f}, TextKey{""}));
    look.message.Reset(&widgets::Label(card, "message", {860.f, 260.f}, {0.f, -300.f}, TextKey{""},
                                       widgets::kBodySize, {"Text"}, false,
                                       engine::TextAnchor::MiddleCenter));
    auto& button = widgets::PillButton(card, "Button", {520.f, 140.f}, {0.f, -kCard.y / 2 + 120.f},
                                       TextKey{""});
    // This relies on PillButton naming its text node "Label"; a new name there has to be followed
    // here.
    look.buttonLabel.Reset(button.node().Find("Label")->GetComponent<engine::Text>());
    button.OnClick.Add([&window] { window.OnButton(); }, &window);
    CloseCross(card, kCard).OnClick.Add([&window] { window.OnCloseButton(); }, &window);
    return root;
}

// ---- contact, the message of the acquisition button, the tracking reminder

Node& BuildContactWindow(Node* parent) {
    // The title, then the three rows on one card, as far from the window's foot as from its sides.
    constexpr float kRowsHeight = 3 * widgets::kRowHeight + 48.f, kInset = 40.f;
    constexpr glm::vec2 kCard{940.f, 740.f};
    const auto frame = widgets::MakeDialogFrame(parent, "ContactWindow", kCard);
    Node& card = frame.container->node();
    CenterWindow& center = Attach(frame);
    auto made = std::make_unique<ContactWindow>();
    ContactWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    window.close = [&center] { center.Close(); };
    // Narrower than the card: the close cross sits in its corner.
    widgets::Title(card, {600.f, 110.f}, {0.f, kCard.y / 2 - 100.f},
                   TextKey{"SettingsWindow_Contact"});
    CloseCross(card, kCard).OnClick.Add([&window] { window.OnCloseButtonClick(); }, &window);
    // The box's centre is the card's foot at -370, plus the inset of 40, plus half the box's
    // height. Its lower edge thus stays at -330 whatever the row height is, and its width of 940 -
    // 80 = 860 leaves the same 40 at each side.
    auto& box = widgets::Box(card, "Rows", {kCard.x - 2 * kInset, kRowsHeight},
                             {0.f, -kCard.y / 2 + kInset + kRowsHeight / 2});
    widgets::Card(box);
    auto& list = widgets::RowList(box);
    // NavRow hands its button back through the last argument. The pointers are used without a
    // check once the rows are built, so each row has to have filled its own by then.
    engine::Button* mail = nullptr;
    engine::Button* instagram = nullptr;
    engine::Button* facebook = nullptr;
    widgets::NavRow(list, "MailRow", widgets::icon::Mail, TextKey{"SettingsWindow_Feedback"},
                    &mail);
    widgets::NavRow(list, "InstagramRow", widgets::icon::Photo, TextKey{"SettingsWindow_Instagram"},
                    &instagram);
    widgets::NavRow(list, "FacebookRow", widgets::icon::Facebook, TextKey{"SettingsWindow_Facebook"},
                    &facebook);
    mail->OnClick.Add([&window] { window.OnMailButtonClick(); }, &window);
    instagram->OnClick.Add([&window] { window.OnInstagramButtonClick(); }, &window);
    facebook->OnClick.Add([&window] { window.OnFacebookButtonClick(); }, &window);
    return frame.root->node();
}

// A card with a title, a message and one button that closes it.
Node& BuildUAMessage(Node* parent) {
    constexpr glm::vec2 kCard{920.f, 700.f};
    const auto frame = widgets::MakeDialogFrame(parent, UAMessage::kName, kCard);
    Node& card = frame.container->node();
    // UAMessage is itself the window here, so it takes the frame's background and container
    // directly, where the other builders add a window through Attach and put their content beside
    // it.
    auto made = std::make_unique<UAMessage>();
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    made->showPosition = {0.f, 0.f};
    // The hidden position is one card height, 700, below the shown one.
    made->hidePosition = {0.f, -kCard.y};
    UAMessage& window = *made;
    frame.root->node().AddComponent(std::move(made));
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    window.titleLabel.Reset(&widgets::Title(card, {820.f, 110.f}, {0.f, kCard.y / 2 - 100.f},
                                            TextKey{"UAMessage_Title"}));
    widgets::Label(card, "message", {820.f, 300.f}, {0.f, 20.f}, TextKey{"UAMessage_Message"},
                   widgets::kBodySize, {"Text"}, false, engine::TextAnchor::MiddleCenter);
    widgets::PillButton(card, "OkButton", kButton, {0.f, -kCard.y / 2 + 110.f},
                        TextKey{"Button_Ok"})
        .OnClick.Add([&window] { window.OnCloseButtonClick(); }, &window);
    return frame.root->node();
}

// Two lines of message between the title and the two answers, spaced as the game's other
// two-answer dialogs.
Node& BuildTrackingReminderWindow(Node* parent) {
    // The measures come from the widget kit, so a change there moves this dialog together with the
    // others that use them. The two answers mirror each other at -kAnswerX and kAnswerX on one
    // line, 110 above the card's foot.
    constexpr glm::vec2 kCard = widgets::kDialogCard;
    constexpr glm::vec2 kAnswer = widgets::kDialogAnswer;
    constexpr float kAnswerX = widgets::kDialogAnswerX;
    const auto frame = widgets::MakeDialogFrame(parent, "TrackingReminderWindow", kCard);
    Node& card = frame.container->node();
    CenterWindow& center = Attach(frame);
    auto made = std::make_unique<TrackingReminderWindow>();
    TrackingReminderWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    window.close = [&center] { center.Close(); };
    widgets::Title(card, {820.f, 110.f}, {0.f, kCard.y / 2 - 100.f},
                   TextKey{"TrackingReminderWindow_Title"});
    widgets::Label(card, "message", {820.f, 240.f}, {0.f, 40.f},
                   TextKey{"TrackingReminderWindow_Message"}, widgets::kBodySize, {"Text"}, false,
                   engine::TextAnchor::MiddleCenter);
    widgets::PillButton(card, "NotNowButton", kAnswer, {-kAnswerX, -kCard.y / 2 + 110.f},
                        TextKey{"TrackingReminderWindow_NotNow"}, false)
        .OnClick.Add([&window] { window.OnNotNowButton(); }, &window);
    widgets::PillButton(card, "SettingsButton", kAnswer, {kAnswerX, -kCard.y / 2 + 110.f},
                        TextKey{"TrackingReminderWindow_Settings"})
        .OnClick.Add([&window] { window.OnSettingsButton(); }, &window);
    return frame.root->node();
}

// ---- the rewarded-ad offers

Node& BuildAdPrompt(Node* parent, const char* name, const char* titleKey, const char* messageKey) {
    constexpr glm::vec2 kCard{920.f, 760.f};
    const auto frame = widgets::MakeDialogFrame(parent, name, kCard);
    Node& card = frame.container->node();
    CenterWindow& center = Attach(frame);
    // Both offers built here carry the same AdPrompt component and differ only in window name and
    // texts, so code that looks for an AdPrompt on the root finds it in either.
    auto made = std::make_unique<AdPrompt>();
    AdPrompt& prompt = *made;
    frame.root->node().AddComponent(std::move(made));
    prompt.close = [&center] { center.Close(); };
    // The cross closes the window directly and does not go through the prompt, while the Watch
    // button below leaves it to AdPrompt what happens next.
    CloseCross(card, kCard).OnClick.Add([&center] { center.Close(); }, &center);
    widgets::Icon(card, "Icon", {0.f, kCard.y / 2 - 150.f}, "\uE04B", 120.f);
    widgets::Title(card, {760.f, 110.f}, {0.f, kCard.y / 2 - 270.f}, TextKey{titleKey});
    widgets::Label(card, "message", {820.f, 200.f}, {0.f, -40.f}, TextKey{messageKey},
                   widgets::kBodySize, {"Text"}, false, engine::TextAnchor::MiddleCenter);
    widgets::PillButton(card, "WatchButton", {520.f, 140.f}, {0.f, -kCard.y / 2 + 110.f},
                        TextKey{"AdPrompt_Watch"})
        .OnClick.Add([&prompt] { prompt.OnWatchButtonClick(); }, &prompt);
    return frame.root->node();
}

// ---- the consent explainer

class GDPRWindowFrame : public engine::Cloneable<GDPRWindowFrame, CenterWindow> {
  public:
    // Filled in after Attach has returned, since the GDPRWindow is made later than its frame;
    // until then the methods below find null and do nothing.
    GDPRWindow* gdpr = nullptr;
    engine::Ref<engine::Node> closeButton;
    // Replaces the CenterWindow's own answer to a tap on the backdrop: whether the window may go
    // is left to GDPRWindow.
    void OnOutsideClick() override {
        if (gdpr) gdpr->OnOutsideClick();
    }
    void Update() override {
        // Reading the flag every frame means that GDPRWindow only has to change
        // `closeButtonVisible` and needs no reference to the button.
        if (gdpr && closeButton) closeButton->SetActive(gdpr->closeButtonVisible);
    }
    void RemapRefs(const engine::RefRemap& remap) override {
        // The override hides the base's version, so the base has to be called for its own
        // references to be remapped along with the one added here.
        CenterWindow::RemapRefs(remap);
        closeButton.Remap(remap);
    }
};

Node& BuildGDPRWindow(Node* parent) {
    constexpr glm::vec2 kCard{940.f, 980.f};
    const auto frame = widgets::MakeDialogFrame(parent, "GDPRWindow", kCard);
    Node& card = frame.container->node();
    auto& window = Attach<GDPRWindowFrame>(frame);
    auto made = std::make_unique<GDPRWindow>();
    GDPRWindow& gdpr = *made;
    frame.root->node().AddComponent(std::move(made));
    // The two components need each other: the frame asks `gdpr` about outside taps and the cross,
    // and `gdpr` closes the frame through its callback. Both links are made here, once both
    // objects exist.
    window.gdpr = &gdpr;
    gdpr.close = [&window] { window.Close(); };
    widgets::Title(card, {820.f, 110.f}, {0.f, kCard.y / 2 - 100.f}, TextKey{"GDPRWindow_Title"});
    widgets::Label(card, "message", {840.f, 420.f}, {0.f, 100.f}, TextKey{"GDPRWindow_Message"},
                   widgets::kBodySize, {"Text"}, false, engine::TextAnchor::MiddleCenter);
    widgets::PillButton(card, "LearnMoreButton", {520.f, 110.f}, {0.f, -190.f},
                        TextKey{"GDPRWindow_LearnMore"}, false)
        .OnClick.Add([&gdpr] { gdpr.OnLearnMoreButton(); }, &gdpr);
    // The answers are 420 wide and centred at -220 and 220, which leaves a gap of 20 between them
    // and 40 to each side of the 940 card.
    widgets::PillButton(card, "NoButton", kButton, {-220.f, -kCard.y / 2 + 110.f},
                        TextKey{"Button_No"}, false)
        .OnClick.Add([&gdpr] { gdpr.OnNoButton(); }, &gdpr);
    widgets::PillButton(card, "YesButton", kButton, {220.f, -kCard.y / 2 + 110.f},
                        TextKey{"Button_Yes"})
        .OnClick.Add([&gdpr] { gdpr.OnYesButton(); }, &gdpr);
    auto& close = CloseCross(card, kCard);
    close.OnClick.Add([&gdpr] { gdpr.OnCloseButton(); }, &gdpr);
    window.closeButton.Reset(&close.node());
    return frame.root->node();
}

// ---- the ad network's consent form

// The form's window: no tap outside or back key dismisses it, and it shows the first page or
// the options as the form says.
class ConsentFormFrame : public engine::Cloneable<ConsentFormFrame, CenterWindow> {
  public:
    ConsentForm* form = nullptr;
    engine::Ref<engine::Node> choices, options;
    CustomToggle* personalized = nullptr;
    void OnOutsideClick() override {}
    void Update() override {
        if (!form) return;
        // This has to run before the SetActive calls below: managing with the options still
        // inactive marks the one frame in which that page opens. The switch takes the form's value
        // then. On later frames the page is already active, so what the player has since chosen is
        // not overwritten. Leaving the page and opening it again repeats the step.
        if (options && form->managing && !options->activeSelf() && personalized)
            personalized->SetStateImmediate(form->personalizedAds);
        // Both pages follow the one `managing` flag in opposite senses, so one is shown and the
        // other hidden.
        if (choices) choices->SetActive(!form->managing);
        if (options) options->SetActive(form->managing);
    }
    void RemapRefs(const engine::RefRemap& remap) override {
        CenterWindow::RemapRefs(remap);
        choices.Remap(remap);
        options.Remap(remap);
    }
};

Node& BuildConsentForm(Node* parent) {
    constexpr glm::vec2 kCard{960.f, 1360.f};
    // The three answers stand one under another with a clear gap between them and under the last.
    constexpr glm::vec2 kWide{720.f, 120.f};
    constexpr float kAnswerStep = 150.f;
    const auto frame = widgets::MakeDialogFrame(parent, ConsentForm::kName, kCard);
    Node& card = frame.container->node();
    auto& window = Attach<ConsentFormFrame>(frame);
    auto made = std::make_unique<ConsentForm>();
    ConsentForm& form = *made;
    frame.root->node().AddComponent(std::move(made));
    // The frame reads the form's state every frame, and the form closes the frame through the
    // callback set next. The form itself holds no reference to the pages or the switch.
    window.form = &form;
    form.close = [&window] { window.Close(); };

    widgets::Icon(card, "Mark", {0.f, kCard.y / 2 - 120.f}, widgets::icon::Shield, 110.f);
    widgets::Title(card, {860.f, 110.f}, {0.f, kCard.y / 2 - 250.f}, TextKey{"ConsentForm_Title"});

    // Each page is a box of the card's full size at its centre, so positions inside it are the
    // same as on the card, and the page can be switched off as a whole. The mark and the title
    // stand on the card itself and stay for both pages.
    auto& choices = widgets::Box(card, "Choices", kCard);
    widgets::Label(choices.node(), "message", {840.f, 440.f}, {0.f, 170.f},
                   TextKey{"ConsentForm_Message"}, widgets::kBodySize, {"Text"}, false,
                   engine::TextAnchor::MiddleCenter);
    widgets::PillButton(choices.node(), "LearnMoreButton", {520.f, 100.f}, {0.f, -110.f},
                        TextKey{"GDPRWindow_LearnMore"}, false)
        .OnClick.Add([&form] { form.OnLearnMoreButton(); }, &form);
    widgets::PillButton(choices.node(), "ConsentButton", kWide, {0.f, -250.f},
                        TextKey{"ConsentForm_Consent"})
        .OnClick.Add([&form] { form.OnConsentButton(); }, &form);
    // With a step of 150 the answers' centres lie at -250, -400 and -550. Being 120 high, they
    // leave gaps of 30, and the last one ends at -610, which is 70 above the card's foot at -680.
    widgets::PillButton(choices.node(), "DeclineButton", kWide, {0.f, -250.f - kAnswerStep},
                        TextKey{"ConsentForm_Decline"}, false)
        .OnClick.Add([&form] { form.OnDeclineButton(); }, &form);
    widgets::PillButton(choices.node(), "ManageButton", kWide, {0.f, -250.f - 2 * kAnswerStep},
                        TextKey{"ConsentForm_Manage"}, false)
        .OnClick.Add([&form] { form.OnManageButton(); }, &form);

    // The switch card stands midway between the message and the answer, as evenly spaced for a
    // message of three lines as of four.
    auto& options = widgets::Box(card, "Options", kCard);
    widgets::Label(options.node(), "message", {840.f, 360.f}, {0.f, 150.f},
                   TextKey{"ConsentForm_ManageMessage"}, widgets::kBodySize, {"Text"}, false,
                   engine::TextAnchor::MiddleCenter);
    auto& box = widgets::Box(options.node(), "Rows", {kCard.x - 80.f, widgets::kRowHeight + 48.f},
                             {0.f, -220.f});
    widgets::Card(box);
    auto& list = widgets::RowList(box);
    CustomToggle* toggle = nullptr;
    widgets::SwitchRow(list, "PersonalizedRow", widgets::icon::Shield,
                       TextKey{"ConsentForm_Personalized"}, &toggle);
    // The player's changes go from the switch to the form here; the other direction, from the form
    // to the switch, is taken by ConsentFormFrame::Update through the pointer stored next.
    toggle->OnValueChanged.Add([&form](bool on) { form.OnPersonalizedChanged(on); }, &form);
    window.personalized = toggle;
    widgets::PillButton(options.node(), "ConfirmButton", kWide, {0.f, -kCard.y / 2 + 120.f},
                        TextKey{"ConsentForm_Confirm"})
        .OnClick.Add([&form] { form.OnConfirmButton(); }, &form);
    // The options have to start inactive: that is how ConsentFormFrame::Update knows, when the
    // page first opens, that the switch must still be set from the form.
    options.node().SetActive(false);
    window.choices.Reset(&choices.node());
    window.options.Reset(&options.node());
    return frame.root->node();
}

// ---- the services' view of an open window

// Follows an app window for a service: its show, hide start and end, and a way to close it.
std::shared_ptr<ServiceWindow> Follow(Window* window) {
    if (!window) return nullptr;
    auto handle = std::make_shared<ServiceWindow>();
    // The window's handlers hold the handle weakly, so the service that receives it decides how
    // long it lives. Once the last owner lets go, lock() gives null and the window's events are
    // dropped; a service that wants them has to keep the handle.
    std::weak_ptr<ServiceWindow> weak = handle;
    window->OnShowComplete.Add(
        [weak](Window&) {
            if (auto h = weak.lock()) h->OnShowComplete.Invoke();
        },
        window);
    window->OnHideStart.Add(
        [weak](Window&) {
            if (auto h = weak.lock()) h->OnHideStart.Invoke();
        },
        window);
    // `hidden` is set at the end of hiding and not at its start, so between OnHideStart and this
    // point the handle still reads as not hidden.
    window->OnHideComplete.Add(
        [weak](Window&) {
            if (auto h = weak.lock()) h->hidden = true;
        },
        window);
    // The handle may outlive the window, so `close` goes through a Ref and does nothing once the
    // window is gone.
    handle->close = [ref = engine::Ref<Window>(window)] {
        if (ref) ref->Close();
    };
    return handle;
}

std::shared_ptr<ServiceWindow> ShowAnnouncement(const News::AnnouncementShared& announcement) {
    Window* window = WM::ShowWindow("AnnouncementWindow", WM::WindowLayer::Window, false);
    // One test covers both a window that could not be shown and one without an AnnouncementWindow;
    // the caller gets null in either case.
    auto* content = window ? window->GetComponent<AnnouncementWindow>() : nullptr;
    if (!content) return nullptr;
    // The window's first frame comes after this: it reads the announcement then.
    content->announcement = announcement;
    window->keepOnSceneChange = true;
    auto handle = Follow(window);
    // Follow does not copy this flag. It is set on the window for the window system and again on
    // the handle, which is all that the service sees.
    handle->keepOnSceneChange = true;
    std::weak_ptr<ServiceWindow> weak = handle;
    // Follow deals with what is common to all windows, so the content's own button is connected
    // here, with the same weak hold on the handle.
    content->OnClick.Add(
        [weak] {
            if (auto h = weak.lock()) h->OnButton.Invoke();
        },
        content);
    return handle;
}

// An alert that stays through scene changes and that the player cannot close.
AlertDialog* BlockingAlert(const std::string& title, const std::string& message,
                           const std::string& okLabel) {
    AlertDialog* alert = WM::Alert(title, message, okLabel);
    if (!alert) return nullptr;
    // With this flag off, closing depends on the caller. ShowRequiredUpdateAlert leaves it off, so
    // its OK button runs the callback and the alert stays; ShowBlockingAlert sets it anew on each
    // OK.
    alert->allowClose = false;
    alert->keepOnSceneChange = true;
    return alert;
}

void ShowRequiredUpdateAlert(const std::string& title, const std::string& message,
                             const std::string& okLabel, std::function<void()> onOk) {
    AlertDialog* alert = BlockingAlert(title, message, okLabel);
    if (!alert) return;
    alert->OnOk.Add(
        [onOk = std::move(onOk)](AlertDialog&) {
            if (onOk) onOk();
        },
        alert);
}

// The OK button asks `onOk` whether the alert may close now; the alert then closes by that
// same tap, so its OK never runs twice.
std::shared_ptr<ServiceWindow> ShowBlockingAlert(const std::string& title,
                                                 const std::string& message,
                                                 const std::string& okLabel,
                                                 std::function<bool()> onOk) {
    AlertDialog* alert = BlockingAlert(title, message, okLabel);
    if (!alert) return nullptr;
    // The flag takes the callback's answer on each tap: false keeps the alert open and the next
    // tap asks again, true lets it close. An empty `onOk` counts as false, so such an alert stays.
    alert->OnOk.Add([onOk = std::move(onOk)](AlertDialog& a) { a.allowClose = onOk && onOk(); },
                    alert);
    auto handle = Follow(alert);
    handle->keepOnSceneChange = true;
    return handle;
}

}  // namespace

// Registers the builders first and then fills the hooks through which the services open these
// windows, so the service code needs no knowledge of the window system. The names given to
// ShowWindow in the hooks are the registered ones without "Windows/" and have to match them.
void RegisterServiceWindows() {
    Templates::Register("Windows/AnnouncementWindow", BuildAnnouncementWindow);
    Templates::Register("Windows/ContactWindow", BuildContactWindow);
    Templates::Register("Windows/UAMessage", BuildUAMessage);
    Templates::Register("Windows/TrackingReminderWindow", BuildTrackingReminderWindow);
    // A template's builder is called with the parent alone, so the two offers wrap BuildAdPrompt
    // in lambdas that supply the name and the string keys.
    Templates::Register("Windows/AdPrompt", [](Node* parent) -> Node& {
        return BuildAdPrompt(parent, "AdPrompt", "AdPrompt_Title", "AdPrompt_Message");
    });
    Templates::Register("Windows/SkipSingleItemPrompt", [](Node* parent) -> Node& {
        return BuildAdPrompt(parent, "SkipSingleItemPrompt", "SkipSingleItemPrompt_Title",
                             "SkipSingleItemPrompt_Message");
    });
    Templates::Register("Windows/GDPRWindow", BuildGDPRWindow);
    Templates::Register(std::string("Windows/") + ConsentForm::kName, BuildConsentForm);

    AnnouncementManager::windows.showAnnouncement = ShowAnnouncement;
    AnnouncementManager::windows.showRequiredUpdateAlert = ShowRequiredUpdateAlert;
    AdsManager::gateWindows.showBlockingAlert = ShowBlockingAlert;
    ContactWindow::sendFeedbackMail = [] { SettingsWindow::SendFeedbackMail(); };
    UAMessageButton::openWindow = [](const std::string& name) {
        WM::ShowWindow(name, WM::WindowLayer::Window, false);
    };
    // On the dialog layer, above whatever window start-up or settings left open; it stays through
    // scene changes, since the network waits for its answer.
    ConsentFormPresenter::open = []() -> ConsentForm* {
        Window* window = WM::ShowWindow(ConsentForm::kName, WM::WindowLayer::Dialog, false);
        if (!window) return nullptr;
        window->keepOnSceneChange = true;
        return window->GetComponent<ConsentForm>();
    };
    // Returns the content component and not the window, so the caller can work with the reminder
    // itself; null means that it could not be shown.
    TrackingReminderWindow::open = []() -> TrackingReminderWindow* {
        Window* window = WM::ShowWindow("TrackingReminderWindow", WM::WindowLayer::Window, false);
        return window ? window->GetComponent<TrackingReminderWindow>() : nullptr;
    };
    // Untitled, on the dialog layer; the one message window is reused while it is open.
    SlackLogger::showLowDiskMessage = [](const std::string& text) { ShowStorageMessage(text); };
    // Told once while a fault lasts, so the message stays up through scene changes until the
    // player has read it.
    StorageNotice::showMessage = [](const std::string& text) {
        // The dialog returned may be one that the logger's hook above opened with the same text.
        // The flag then goes on that dialog, which from there on also lasts through scene changes.
        if (auto* message = ShowStorageMessage(text)) message->keepOnSceneChange = true;
    };
    // The functions below are stored in the current ServiceHost object, unlike the static hooks
    // above. After ServiceHost::Reset, or once the host has been dropped with its engine, a new
    // host has its defaults again until this function is run once more.
    auto& host = ServiceHost::Get();
    // Opens a message on every call, without the search for an equal one that the storage messages
    // go through.
    host.showMessage = [](const std::string& text) {
        WM::ShowMessage(text, WM::WindowLayer::Dialog, false);
    };
    host.showConfirm = [](const std::string& text, const std::string& okLabel,
                          std::function<void()> onYes) {
        ConfirmDialog* confirm = WM::ShowConfirm(text, WM::WindowLayer::Dialog, false);
        if (!confirm) return;
        // An empty `okLabel` keeps the label that the dialog came with.
        if (confirm->OkButtonLabel && !okLabel.empty()) confirm->OkButtonLabel->SetText(okLabel);
        // Only the yes answer is passed on. A refusal, or a dialog that could not be shown, leaves
        // `onYes` uncalled and tells the service nothing.
        confirm->OnYes.Add(
            [onYes = std::move(onYes)](ConfirmDialog&) {
                if (onYes) onYes();
            },
            confirm);
    };
    host.showWaiting = [](const std::string& text) -> std::shared_ptr<ServiceWindow> {
        // dynamic_cast passes a null on, so the one check below covers both a window that could
        // not be shown and one of another type.
        auto* waiting = dynamic_cast<WaitingWindow*>(
            WM::ShowWindow(WaitingWindow::kName, WM::WindowLayer::Dialog, false));
        if (!waiting) return nullptr;
        if (waiting->message) waiting->message->SetText(text);
        // WaitingWindow is itself the window, so it can be followed directly; the service takes it
        // down through the handle's `close`.
        return Follow(waiting);
    };
}
