// The templates "Windows/RateAppDialog" (a row of five stars and Submit) and
// "Windows/RateMessage" (a short thank-you that closes itself).
#include <memory>

#include "app/templates.h"
#include "app/widgets/kit.h"
#include "app/windows/center_window.h"
#include "app/windows/windows_manager.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/rating/rate_app_dialog.h"

namespace {

using engine::Node;
using widgets::TextKey;

// Both are private-use code points, so text in an ordinary font would not show them as stars.
constexpr const char* kStar = "\uE838";
constexpr const char* kStarFrame = "\uE83A";
constexpr glm::vec2 kCard{940.f, 820.f};
constexpr float kStarSize = 150.f;
constexpr float kStarGap = 10.f;

// The thank-you: closes itself two seconds after its show began.
class RateMessage : public engine::Cloneable<RateMessage> {
  public:
    static constexpr float kSeconds = 2.f;
    void Start() override { StartRoutine(CloseLater()); }

  private:
    engine::Routine CloseLater() {
        co_await engine::RealSeconds(kSeconds);
        // The lookup is on this component's own node, which is why BuildRateMessage adds
        // RateMessage to the frame's root, where Attach has put the CenterWindow.
        if (auto* window = GetComponent<CenterWindow>()) window->Close();
    }
};

// Shows a star's fill exactly while the star is chosen.
class RatingStarLook : public engine::Cloneable<RatingStarLook> {
  public:
    engine::Ref<engine::Node> fill;
    RatingItem* item = nullptr;
    // Reads the flag every frame because Rating::SetRating rewrites `fill` on the whole row
    // without raising an event per star.
    void Update() override {
        if (fill && item) fill->SetActive(item->fill);
    }
    void RemapRefs(const engine::RefRemap& remap) override { fill.Remap(remap); }
};

CenterWindow& Attach(const widgets::DialogFrame& frame) {
    auto made = std::make_unique<CenterWindow>();
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    // The reference outlives the move below: moving a unique_ptr hands over ownership but leaves
    // the object at its address.
    CenterWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window;
}

Node& BuildRateAppDialog(Node* parent) {
    const auto frame = widgets::MakeDialogFrame(parent, "RateAppDialog", kCard);
    Node& card = frame.container->node();
    CenterWindow& window = Attach(frame);
    Node& root = frame.root->node();

    // Narrower than the card: the close cross sits in its corner.
    widgets::Title(card, {600.f, 110.f}, {0.f, kCard.y / 2 - 110.f},
                   TextKey{"RateAppDialog_Title"});
    widgets::Label(card, "message", {820.f, 130.f}, {0.f, kCard.y / 2 - 240.f},
                   TextKey{"RateAppDialog_Message"}, widgets::kBodySize, {"TextSecondary"}, false,
                   engine::TextAnchor::MiddleCenter);

    // The width is five stars and four gaps, 5 * 150 + 4 * 10 = 790. This sum and the 3 in the
    // loop are written for a starCount of 5 and have to change with it.
    auto& stars =
        widgets::Box(card, "Rating", {5 * kStarSize + 4 * kStarGap, kStarSize}, {0.f, -20.f});
    auto& rating = stars.node().AddComponent<Rating>();
    for (int value = 1; value <= rating.starCount; ++value) {
        // Star 3 is the middle one: with a step of 160 the five centres lie at -320, -160, 0, 160
        // and 320.
        const float x = (static_cast<float>(value) - 3.f) * (kStarSize + kStarGap);
        auto& star = widgets::Box(stars.node(), "Star" + std::to_string(value),
                                  {kStarSize, kStarSize}, {x, 0.f});
        star.node().AddComponent<engine::UiImage>().SetColor(
            engine::Color(1.f, 1.f, 1.f, 0.f));  // the star's touch area
        // The empty star is a thin outline: the secondary text color reads on the card in both
        // schemes as a star to tap rather than a disabled one.
        widgets::Icon(star.node(), "frame", {}, kStarFrame, kStarSize * 0.9f, {"TextSecondary"});
        auto& fill = widgets::Icon(star.node(), "fill", {}, kStar, kStarSize * 0.9f, {"Accent"});
        fill.node().SetActive(false);
        auto& item = star.node().AddComponent<RatingItem>();
        item.value = value;
        auto& look = star.node().AddComponent<RatingStarLook>();
        look.fill.Reset(&fill.node());
        look.item = &item;
        star.node().AddComponent<engine::Button>().OnClick.Add([&item] { item.FireOnClick(); },
                                                               &item);
        // Rating::Start subscribes to the stars it finds in `items`, so a star missing from the
        // list by then would take taps without changing the rating.
        rating.items.push_back(&item);
    }

    auto dialog = std::make_unique<RateAppDialog>();
    // The Rating sits on a child box rather than on the dialog's root, so the dialog is handed it
    // directly. It is set before the component is added, so that Awake finds it and subscribes to
    // this row.
    dialog->rating = &rating;
    RateAppDialog& rate = *dialog;
    root.AddComponent(std::move(dialog));
    rate.close = [&window] { window.Close(); };

    auto& submit =
        widgets::PillButton(card, "SubmitButton", {480.f, 140.f}, {0.f, -kCard.y / 2 + 130.f},
                            TextKey{"RateAppDialog_Submit"});
    // The button's own state and the dialog's `submitInteractable` are two separate flags. Both
    // start off and both are switched on by the first OnValueChanged, one here and one in
    // OnStarsChanged.
    submit.SetInteractable(false);
    rating.OnValueChanged.Add([&submit](int) { submit.SetInteractable(true); }, &submit);
    submit.OnClick.Add([&rate] { rate.OnSubmitButtonClick(); }, &rate);
    widgets::IconButton(card, "CloseButton", 110.f, {kCard.x / 2 - 90.f, kCard.y / 2 - 90.f},
                        widgets::icon::Close)
        .OnClick.Add([&rate] { rate.OnCloseButtonClick(); }, &rate);
    return root;
}

Node& BuildRateMessage(Node* parent) {
    constexpr glm::vec2 kMessageCard{860.f, 360.f};
    const auto frame = widgets::MakeDialogFrame(parent, "RateMessage", kMessageCard);
    Attach(frame);
    frame.root->node().AddComponent<RateMessage>();
    widgets::Label(frame.container->node(), "message", {760.f, 260.f}, {},
                   TextKey{"RateMessage_Message"}, widgets::kBodySize, {"Text"}, false,
                   engine::TextAnchor::MiddleCenter);
    return frame.root->node();
}

// Opens a rating window; the thank-you takes the prompt with it when it has gone.
void OpenRatingWindow(const std::string& name) {
    Window* window = WindowsManager::ShowWindow(name, WindowsManager::WindowLayer::Window, false);
    if (!window || name != "RateMessage") return;
    Window* prompt = WindowsManager::GetOpenedWindow("RateAppDialog");
    RateAppDialog* dialog = prompt ? prompt->GetComponent<RateAppDialog>() : nullptr;
    if (!dialog) return;
    // The thank-you is on screen for about two seconds, in which the prompt may be closed by other
    // means. The handler therefore holds a Ref and checks it, instead of keeping the plain
    // pointer.
    window->OnHideComplete.Add(
        [ref = engine::Ref<RateAppDialog>(dialog)](Window&) {
            if (ref) ref->OnRateMessageHidden();
        },
        dialog);
}

}  // namespace

void RegisterRatingTemplates() {
    Templates::Register("Windows/RateAppDialog", BuildRateAppDialog);
    Templates::Register("Windows/RateMessage", BuildRateMessage);
    // The dialog asks for windows by bare name, "RateMessage" for example, while the templates are
    // registered under "Windows/" and that name; the two have to stay in step.
    RateAppDialog::openWindow = OpenRatingWindow;
}
