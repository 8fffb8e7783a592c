// The developer service windows: ads, time, analytics, notifications, news
// and rating. Each is a center window over the behaviour component of
// developer_windows.h; a small look component copies the component's label
// texts onto the template every frame and its switches' states once.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/templates.h"
#include "app/ui/custom_toggle.h"
#include "app/windows/center_window.h"
#include "engine/core/node.h"
#include "engine/ui/dropdown.h"
#include "engine/text/unicode.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/debug/developer_view_kit.h"
#include "services/debug/developer_windows.h"
#include "services/debug/interstitial_panels.h"

namespace {

using engine::Node;

// Keeps the template in step with its behaviour component: texts every
// frame, switch states and list choices once on the first frame, before any
// tap can reach them.
class DeveloperWindowLook : public engine::Cloneable<DeveloperWindowLook> {
  public:
    // Pairs a label with a function that returns its current text. The function runs every frame,
    // so it should do no more than hand back a string the behaviour component has already
    // prepared.
    std::vector<std::pair<engine::Ref<engine::Text>, std::function<std::string()>>> texts;
    std::vector<std::pair<engine::Ref<CustomToggle>, std::function<bool()>>> toggles;
    // Steps for controls that need more than a switch state, such as filling an input field or
    // choosing a list entry. They run after the switches, in the order they were added.
    std::vector<std::function<void()>> firstFrame;
    std::vector<std::function<void()>> everyFrame;

    // The first call runs all four lists in turn: switches, first-frame steps, texts, every-frame
    // steps. Later calls do the last two alone.
    void Update() override {
        if (!started_) {
            started_ = true;
            // Values are read here and not when the template is built, so a switch shows what the
            // component holds by now. Setting them silently keeps a switch's own handler from
            // running as if someone had tapped it.
            for (auto& [toggle, value] : toggles)
                if (toggle) toggle->SetValueWithoutNotify(value());
            for (auto& step : firstFrame) step();
        }
        for (auto& [text, value] : texts)
            if (text) text->SetText(value());
        for (auto& step : everyFrame) step();
    }
    // Moves the label and switch references from the nodes of the copied template to those of the
    // copy. A new list that holds Refs needs its own line here.
    void RemapRefs(const engine::RefRemap& remap) override {
        for (auto& entry : texts) entry.first.Remap(remap);
        for (auto& entry : toggles) entry.first.Remap(remap);
    }

  private:
    bool started_ = false;
};

// The panel with a plain center window, the behaviour component and the look.
template <class T>
struct Made {
    // The members are handles, not owners: the window, the behaviour and the look belong to the
    // root node. A builder keeps its Made as a local that ends on return, so a callback must
    // capture the component it needs and not the Made.
    devkit::Panel panel;
    CenterWindow* window = nullptr;
    T* behaviour = nullptr;
    DeveloperWindowLook* look = nullptr;
    Node& list() const { return *panel.list; }
    Node& root() const { return panel.frame.root->node(); }
};

// Builds what the six windows share and leaves the list for the builder to fill. T is added
// without arguments, so it must be a component that can be constructed without them.
template <class T>
Made<T> Make(Node* parent, const char* name, const char* title) {
    Made<T> m;
    m.panel = devkit::MakePanel(parent, name, title);
    Node& root = m.panel.frame.root->node();
    auto center = std::make_unique<CenterWindow>();
    // The raw pointer and Attach both need the window while center still owns it; the move into
    // the root node leaves center empty.
    m.window = center.get();
    devkit::Attach(*center, m.panel);
    root.AddComponent(std::move(center));
    m.behaviour = &root.AddComponent<T>();
    m.look = &root.AddComponent<DeveloperWindowLook>();
    // The pointer is copied for the lambda, because m is handed to the caller and a reference to
    // this local must not be kept.
    CenterWindow* window = m.window;
    m.panel.close->OnClick.Add([window] { window->Close(); }, window);
    return m;
}

void OnClick(engine::Button& button, engine::Object* owner, std::function<void()> fn) {
    button.OnClick.Add(std::move(fn), owner);
}

// The label of a value row that reads `value` every frame.
template <class T>
void Line(Made<T>& m, const char* name, const char* caption, std::function<std::string()> value) {
    m.look->texts.emplace_back(engine::Ref<engine::Text>(&devkit::Value(m.list(), name, caption)),
                               std::move(value));
}

// ---- ads

// The interval settings in force, editable until the app restarts, and the record of an
// interstitial that a quit interrupted.
void IntervalPanels(Made<AdSettingsWindow>& m) {
    Node& list = m.list();
    Node& root = m.root();
    // Both panels of this function sit on the window's root node, together with the look whose
    // callbacks hold references to them.
    auto& intervals = root.AddComponent<InterstitialIntervalsPanel>();
    devkit::Section(list, "IntervalsHeader", "Interstitial intervals");
    // Ties one input field to one string of the panel by a pointer to member, so the same table
    // serves both directions: strings into fields on the first frame, fields into strings on
    // override.
    struct Field {
        const char* name;
        const char* caption;
        std::string InterstitialIntervalsPanel::*text;
    };
    static const Field kFields[] = {
        {"RegularInterval", "Regular, seconds", &InterstitialIntervalsPanel::regularIntervalInput},
        {"FirstInterval", "First, seconds", &InterstitialIntervalsPanel::firstIntervalInput},
        {"NoviceInterval", "Novice regular, seconds",
         &InterstitialIntervalsPanel::noviceIntervalInput},
        {"NoviceFirstInterval", "Novice first, seconds",
         &InterstitialIntervalsPanel::noviceFirstIntervalInput},
        {"NovicePeriod", "Novice period, hours", &InterstitialIntervalsPanel::novicePeriodInput},
    };
    // Both lambdas below take this vector by value, since it is a local and they run long after it
    // is gone.
    std::vector<std::pair<engine::InputField*, std::string InterstitialIntervalsPanel::*>> inputs;
    for (const Field& f : kFields) {
        devkit::Value(list, std::string(f.name) + "Row", f.caption);
        inputs.emplace_back(&devkit::Input(list, std::string(f.name) + "Input", f.caption), f.text);
    }
    // The panel reads the settings on its first frame, before the look's first update.
    m.look->firstFrame.push_back([&intervals, inputs] {
        for (auto& [input, text] : inputs) input->SetTextWithoutNotify(intervals.*text);
    });
    // Typing alone changes nothing: the five texts reach the panel on this click and are then
    // parsed together. If one is not a number, the call returns false and the intervals in force
    // stay, while the fields keep what was typed.
    OnClick(devkit::Button(list, "OverrideIntervalsButton", "Override the intervals"), &intervals,
            [&intervals, inputs] {
                for (auto& [input, text] : inputs) intervals.*text = input->text();
                intervals.OnOverrideButtonClick();
            });

    // Its two strings are filled in Start, so although the rows are read every frame, they show
    // the record as it was when the panel started.
    auto& start = root.AddComponent<InterstitialStartInfoPanel>();
    devkit::Section(list, "StartInfoHeader", "Interrupted interstitial");
    Line(m, "InterstitialStartedRow", "Started",
         [&start] { return start.interstitialStartFlagLabel; });
    Line(m, "InterstitialStartedTimeRow", "At",
         [&start] { return start.interstitialStartTimeLabel; });
}

Node& BuildAdSettingsWindow(Node* parent) {
    auto m = Make<AdSettingsWindow>(parent, "AdSettingsWindow", "Ad settings");
    AdSettingsWindow& w = *m.behaviour;
    Node& list = m.list();

    devkit::Section(list, "NetworkHeader", "Network");
    auto& sdk = devkit::Dropdown(list, "SdkDropdown", "Ad network", {"AdMob", "Yodo1"});
    // Passes the option's text, not its index, so the handler does not depend on the order of the
    // list. An index outside the list is dropped: with two options, 0 and 1 pass, while -1 or 2 do
    // nothing.
    sdk.OnValueChanged.Add(
        [&w, &sdk](int i) {
            if (i >= 0 && i < static_cast<int>(sdk.options.size()))
                w.OnSdkDropdown(sdk.options[static_cast<std::size_t>(i)]->text);
        },
        &w);
    auto& overrideSdk = devkit::Switch(list, "OverrideSdkToggle", "Override ad network");
    overrideSdk.OnValueChanged.Add(&w, &AdSettingsWindow::OnOverrideSdkToggle);
    m.look->toggles.emplace_back(engine::Ref<CustomToggle>(&overrideSdk), [&w] { return w.overrideSdk; });
    auto& debugAds = devkit::Switch(list, "DebugAdsToggle", "Test ads");
    debugAds.OnValueChanged.Add(&w, &AdSettingsWindow::OnDebugAdsToggle);
    devkit::Switch(list, "EnableInterstitialToggle", "Interstitials");
    devkit::Switch(list, "EnableBannerToggle", "Banner");
    Line(m, "MediationRow", "Mediation", [&w] { return w.mediationLabel; });
    auto& mediation =
        devkit::Dropdown(list, "MediationDebugDropdown", "Mediation debug", {"Default", "Disabled", "Enabled"});
    mediation.OnValueChanged.Add(&w, &AdSettingsWindow::OnMediationDebugDropdown);
    // The list shows the stored state, and the network list raises its change on opening.
    m.look->firstFrame.push_back([&w, &sdk, &mediation] {
        mediation.SetValueWithoutNotify(w.mediationDebugIndex);
        // Finds the entry of the stored network whatever its case, so a stored "admob" selects
        // "AdMob" at index 0. If no option matches, the list keeps its initial choice.
        for (std::size_t i = 0; i < sdk.options.size(); ++i)
            if (engine::EqualsIgnoreCase(sdk.options[i]->text, w.sdkOption)) sdk.SetValue(static_cast<int>(i));
    });

    devkit::Section(list, "InterstitialHeader", "Interstitial");
    Line(m, "TimeToInterstitialRow", "Next in", [&w] { return w.timeToInterstitialLabel; });
    Line(m, "InterstitialLoadedRow", "Loaded", [&w] { return w.interstitialLoadedLabel; });
    Line(m, "InterstitialHeldRow", "Held for", [&w] { return w.interstitialHeldLabel; });
    OnClick(devkit::Button(list, "ResetInterstitialButton", "Interstitial due now"), &w,
            [&w] { w.OnResetInterstitialButton(); });

    devkit::Section(list, "RewardedHeader", "Rewarded");
    Line(m, "RewardedHeldRow", "Held for", [&w] { return w.rewardedHeldLabel; });
    OnClick(devkit::Button(list, "ShowRewardedButton", "Show a rewarded ad"), &w,
            [&w] { w.OnShowRewardedButton(); });

    devkit::Section(list, "ConsentHeader", "Age and consent");
    Line(m, "AgeRow", "Age", [&w] { return w.ageLabel; });
    OnClick(devkit::Button(list, "SetAgeButton", "Ask the age"), &w, [&w] { w.OnSetAgeButton(); });
    OnClick(devkit::Button(list, "ResetAgeButton", "Forget the age"), &w, [&w] { w.OnResetAgeButton(); });
    devkit::Switch(list, "ForceRegionToggle", "Force consent region");
    devkit::Button(list, "ResetConsentButton", "Reset consent");
    devkit::Button(list, "TestSuiteButton", "Mediation test suite");
    devkit::Button(list, "AdInspectorButton", "Ad inspector");
    IntervalPanels(m);
    return m.root();
}

// ---- time

Node& BuildTimeControlWindow(Node* parent) {
    auto m = Make<TimeControlWindow>(parent, "TimeControlWindow", "Time control");
    TimeControlWindow& w = *m.behaviour;
    Node& list = m.list();
    // The captions of these four rows are empty, so any wording they need has to be in the
    // component's strings.
    Line(m, "FirstRunRow", "", [&w] { return w.firstRunLabel; });
    Line(m, "OffsetRow", "", [&w] { return w.offsetLabel; });
    Line(m, "RealTimeRow", "", [&w] { return w.realTimeLabel; });
    Line(m, "ResultRow", "", [&w] { return w.resultLabel; });

    devkit::Section(list, "FirstRunHeader", "Install date (month/day/year)");
    auto& firstRun = devkit::Input(list, "FirstRunInput", "7//2021");
    // Each edit goes to the component as it is typed, here and for the offset, so the two Set
    // buttons pass no text and work on what the component already holds.
    firstRun.OnValueChanged.Add([&w](const std::string& t) { w.firstRunInput = t; }, &w);
    auto& setFirstRun = devkit::Button(list, "SetFirstRunButton", "Set first run");
    OnClick(setFirstRun, &w, [&w] { w.OnSetFirstRunButton(); });

    devkit::Section(list, "OffsetHeader", "Offset ([-]days/hours/minutes)");
    auto& offset = devkit::Input(list, "OffsetInput", "-1/2/30");
    offset.OnValueChanged.Add([&w](const std::string& t) { w.SetOffsetInput(t); }, &w);
    auto& setOffset = devkit::Button(list, "SetOffsetButton", "Reset Offset");
    OnClick(setOffset, &w, [&w] { w.OnSetOffsetButton(); });
    // The component's label replaces this caption every frame, so the text given at creation is
    // just a starting value and the button can change its wording while the window is open.
    m.look->texts.emplace_back(engine::Ref<engine::Text>(devkit::Caption(setOffset)),
                               [&w] { return w.offsetButtonLabel; });
    // Amounts in seconds: a day is 24 * 3600 = 86400 and ten minutes are 10 * 60 = 600. Each step
    // has its opposite with the sign turned.
    const std::pair<const char*, long long> adds[] = {{"+1 day", 86400},  {"-1 day", -86400},
                                                      {"+1 hour", 3600},  {"-1 hour", -3600},
                                                      {"+10 minutes", 600}, {"-10 minutes", -600}};
    for (const auto& [caption, seconds] : adds) {
        // A plain copy for the lambda: C++17 cannot capture a structured binding, and a reference
        // into adds would dangle once the builder returns.
        const long long s = seconds;
        OnClick(devkit::Button(list, std::string("Add") + caption, caption), &w,
                [&w, s] { w.AddSpan(TimeControlWindow::Span{s}); });
    }
    auto& apply = devkit::Button(list, "ApplyButton", "Apply");
    // Enabled only while something was edited; it changes nothing either way.
    m.look->everyFrame.push_back([&w, &apply, &setFirstRun, &firstRun] {
        apply.SetInteractable(w.applyEnabled());
        // The button is off while the field is empty. Whether the text is a date is not checked
        // here.
        setFirstRun.SetInteractable(!firstRun.text().empty());
    });
    return m.root();
}

// ---- analytics

Node& BuildAnalyticsWindow(Node* parent) {
    auto m = Make<AnalyticsWindow>(parent, "AnalyticsWindow", "Analytics");
    AnalyticsWindow& w = *m.behaviour;
    Node& list = m.list();
    auto& sdk = devkit::Dropdown(list, "SdkDropdown", "Ad network", {"AdMob", "Yodo1"});
    sdk.OnValueChanged.Add(
        [&w, &sdk](int i) {
            if (i >= 0 && i < static_cast<int>(sdk.options.size()))
                w.OnSdkDropdown(sdk.options[static_cast<std::size_t>(i)]->text);
        },
        &w);
    devkit::Section(list, "PlaytimeHeader", "Playtime");
    for (const char* caption : {"Reset playtime", "Override playtime", "Playtime 1 h", "Playtime 2 h",
                                "Playtime 4 h", "Playtime 8 h"})
        OnClick(devkit::Button(list, caption, caption), &w, [&w] { w.OnInactiveButton(); });
    devkit::Section(list, "AdEventsHeader", "Ad events");
    // The loop indexes fireLabels and kEventSuffixes together, so both need at least kFireButtons
    // entries. The labels are filled for the network set at build time; when the component
    // rewrites one, the look shows it without the button being rebuilt.
    for (std::size_t i = 0; i < AnalyticsWindow::kFireButtons; ++i) {
        w.fireLabels[i] = AnalyticsWindow::FireLabel(w.sdk, i);
        // The node name comes from the event suffix and not from the label, so it stays the same
        // when the label changes. The caption starts empty because the texts entry below supplies
        // it.
        auto& b = devkit::Button(list, std::string("Fire") + AnalyticsWindow::kEventSuffixes[i], "");
        OnClick(b, &w, [&w] { w.OnInactiveButton(); });
        devkit::Caption(b)->SetFontSize(widgets::kSmallSize);  // the event names are long
        m.look->texts.emplace_back(engine::Ref<engine::Text>(devkit::Caption(b)),
                                   [&w, i] { return w.fireLabels[i]; });
    }
    devkit::Section(list, "RevenueHeader", "Revenue");
    for (const char* caption : {"Revenue 1 cent", "Revenue 100 cents", "Reset revenue 1", "Reset revenue 2"})
        OnClick(devkit::Button(list, caption, caption), &w, [&w] { w.OnInactiveButton(); });
    return m.root();
}

// ---- notifications

Node& BuildNotificationSettingsWindow(Node* parent) {
    auto m = Make<NotificationSettingsWindow>(parent, "NotificationSettingsWindow", "Notifications");
    NotificationSettingsWindow& w = *m.behaviour;
    Node& list = m.list();
    auto& allowed = devkit::Switch(list, "AllowedToggle", "Notifications allowed");
    allowed.OnValueChanged.Add(&w, &NotificationSettingsWindow::OnAllowedToggle);
    m.look->toggles.emplace_back(engine::Ref<CustomToggle>(&allowed), [&w] { return w.allowed; });
    auto& prompt = devkit::Switch(list, "PromptToggle", "Permission prompt shown");
    prompt.OnValueChanged.Add(&w, &NotificationSettingsWindow::OnPromptToggle);
    m.look->toggles.emplace_back(engine::Ref<CustomToggle>(&prompt), [&w] { return w.prompt; });

    devkit::Section(list, "TestHeader", "Test notifications");
    // The number, not the position, tells OnTestButton which test is meant, so rows may be moved
    // but a number must not be used twice.
    const std::pair<const char*, int> tests[] = {
        {"In 2 seconds", 1}, {"Right now", 2}, {"After the time below", 3}, {"Custom text in 5 seconds", 4}};
    for (const auto& [caption, which] : tests) {
        const int n = which;
        OnClick(devkit::Button(list, std::string("TestButton") + std::to_string(n), caption), &w,
                [&w, n] { w.OnTestButton(n); });
        // The time field is made right after button 3, whose caption speaks of the time below, so
        // the two have to stay together. It is filled silently from timeInput, so the shown text
        // and the stored one agree from the first frame.
        if (n == 3) {
            auto& time = devkit::Input(list, "TimeInput", "minutes:seconds");
            time.OnValueChanged.Add([&w](const std::string& t) { w.timeInput = t; }, &w);
            m.look->firstFrame.push_back([&w, &time] { time.SetTextWithoutNotify(w.timeInput); });
        }
    }
    auto& custom = devkit::Input(list, "CustomTextInput", "Custom text");
    custom.OnValueChanged.Add([&w](const std::string& t) { w.customText = t; }, &w);

    devkit::Section(list, "LookHeader", "How they look");
    struct Flag {
        const char* name;
        const char* caption;
        bool NotificationSettingsWindow::*field;
    };
    const Flag flags[] = {{"ShowTimestampToggle", "Show time stamp", &NotificationSettingsWindow::showTimestamp},
                          {"GroupSummaryToggle", "Group summary", &NotificationSettingsWindow::groupSummary},
                          {"StopwatchToggle", "Uses stopwatch", &NotificationSettingsWindow::usesStopwatch},
                          {"AutoCancelToggle", "Auto cancel", &NotificationSettingsWindow::autoCancel},
                          {"SmallIconToggle", "Small icon", &NotificationSettingsWindow::smallIcon},
                          {"LargeIconToggle", "Large icon", &NotificationSettingsWindow::largeIcon}};
    for (const auto& f : flags) {
        auto& t = devkit::Switch(list, f.name, f.caption);
        // Copied out because flags is a local array: the lambdas keep the pointer to member by
        // value and apply it to w later. The switch writes straight into the field, so a new flag
        // takes one more row and no handler.
        auto field = f.field;
        t.OnValueChanged.Add([&w, field](bool v) { w.*field = v; }, &w);
        m.look->toggles.emplace_back(engine::Ref<CustomToggle>(&t), [&w, field] { return w.*field; });
    }
    auto& style = devkit::Dropdown(list, "StyleDropdown", "Style", {"None", "BigTextStyle"});
    // The option's text is what gets stored, here and for the group alert, so rewording an option
    // also changes the value the component receives.
    style.OnValueChanged.Add([&w, &style](int i) { w.styleOption = style.options[static_cast<std::size_t>(i)]->text; },
                             &w);
    auto& alert = devkit::Dropdown(list, "GroupAlertDropdown", "Group alert", {"All", "Summary", "Children"});
    alert.OnValueChanged.Add(
        [&w, &alert](int i) { w.groupAlertOption = alert.options[static_cast<std::size_t>(i)]->text; }, &w);

    devkit::Section(list, "EpisodesHeader", "Episodes");
    OnClick(devkit::Button(list, "NextEpisodesButton", "Next episodes now"), &w,
            [&w] { w.OnNextEpisodesButton(); });
    OnClick(devkit::Button(list, "AllEpisodesButton", "All unreleased episodes now"), &w,
            [&w] { w.OnAllEpisodesButton(); });
    return m.root();
}

// ---- news

Node& BuildNewsSettingsWindow(Node* parent) {
    auto m = Make<NewsSettingsWindow>(parent, "NewsSettingsWindow", "News");
    NewsSettingsWindow& w = *m.behaviour;
    Node& list = m.list();
    devkit::Section(list, "ServerHeader", "Server");
    struct Server {
        const char* name;
        const char* caption;
        bool NewsSettingsWindow::*field;
    };
    const Server servers[] = {{"LiveToggle", "Live", &NewsSettingsWindow::liveToggle},
                              {"StagingToggle", "Staging", &NewsSettingsWindow::stagingToggle},
                              {"DevToggle", "Dev", &NewsSettingsWindow::devToggle}};
    for (const auto& s : servers) {
        auto& t = devkit::Switch(list, s.name, s.caption);
        t.OnValueChanged.Add([&w](bool) { w.OnServerToggle(); }, &w);
        auto field = s.field;
        m.look->toggles.emplace_back(engine::Ref<CustomToggle>(&t), [&w, field] { return w.*field; });
    }
    auto& dev = devkit::Input(list, "DevAddressInput", "Dev server address");
    auto& setDev = devkit::Button(list, "SetDevServerButton", "Set dev server");
    // Both controls of the dev row follow one flag of the component. It is polled every frame, so
    // they change with the flag and need no event.
    m.look->everyFrame.push_back([&w, &dev, &setDev] {
        dev.SetInteractable(w.devRowEnabled);
        setDev.SetInteractable(w.devRowEnabled);
    });
    devkit::Section(list, "RequestHeader", "Requests");
    OnClick(devkit::Button(list, "RequestButton", "Ask the news now"), &w, [&w] { w.OnRequestButton(); });
    OnClick(devkit::Button(list, "ClearCookiesButton", "Clear cookies"), &w,
            [&w] { w.OnClearCookiesButton(); });
    return m.root();
}

// ---- rating

Node& BuildRateAppSettingsWindow(Node* parent) {
    auto m = Make<RateAppSettingsWindow>(parent, "RateAppSettingsWindow", "Rate app");
    RateAppSettingsWindow& w = *m.behaviour;
    Node& list = m.list();
    auto& rated = devkit::Switch(list, "RatedToggle", "App rated");
    rated.OnValueChanged.Add(&w, &RateAppSettingsWindow::OnRatedToggle);
    // The switch follows the record, also when something else rates the app.
    m.look->everyFrame.push_back([&w, &rated] {
        // The comparison leaves the switch alone while it agrees with the record, and the silent
        // set keeps this step from calling OnRatedToggle. A tap that leaves w.rated as it was is
        // therefore undone by the next run of this step.
        if (rated.value() != w.rated) rated.SetValueWithoutNotify(w.rated);
    });
    Line(m, "PrevLevelRow", "Score at the last prompt", [&w] { return w.prevLevelLabel; });
    Line(m, "ScoreRow", "Score", [&w] { return w.scoreLabel; });
    Line(m, "NeededRow", "Score still needed", [&w] { return w.neededLabel; });
    OnClick(devkit::Button(list, "OpenDialogButton", "Open the rating dialog"), &w,
            [&w] { w.OnOpenDialogButton(); });
    OnClick(devkit::Button(list, "ResetLastScoreButton", "Reset the last score"), &w,
            [&w] { w.OnResetLastScoreButton(); });
    return m.root();
}

}  // namespace

// Registers the builders by path. Each takes the parent node and returns the root it built, and
// the part of the path after the slash equals the node name the builder gives to Make.
void RegisterDeveloperWindowTemplates() {
    Templates::Register("Windows/AdSettingsWindow", BuildAdSettingsWindow);
    Templates::Register("Windows/TimeControlWindow", BuildTimeControlWindow);
    Templates::Register("Windows/AnalyticsWindow", BuildAnalyticsWindow);
    Templates::Register("Windows/NotificationSettingsWindow", BuildNotificationSettingsWindow);
    Templates::Register("Windows/NewsSettingsWindow", BuildNewsSettingsWindow);
    Templates::Register("Windows/RateAppSettingsWindow", BuildRateAppSettingsWindow);
}
