// The partial-episodes window: two tabs over one scrolling list, the
// partially played episodes and the log of changes to that list, each a
// column of lines copied from a hidden line template.
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "app/windows/windows_manager.h"
#include "engine/core/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/dev/developer_notice.h"
#include "levels/dev/partial_episodes_logs_window.h"
#include "services/debug/developer_view_kit.h"

namespace {

using engine::Node;
using widgets::TextKey;

constexpr float kLineHeight = 110.f;
constexpr float kCountWidth = 170.f;

// A column of lines that grows with them inside the window's list.
Node& Column(Node& list, const std::string& name) {
    auto& column = widgets::Box(list, name, {});
    column.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    auto& layout = column.node().AddComponent<engine::VerticalLayoutGroup>();
    layout.childControlHeight = true;
    layout.childControlWidth = true;
    layout.childForceExpandHeight = false;
    return column.node();
}

// One line: a wide text on the left and two short ones on the right.
Node& Line(Node& column, const std::string& name, engine::Text** left, engine::Text** middle,
           engine::Text** right) {
    auto& row = widgets::Box(column, name, {0.f, kLineHeight});
    row.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    row.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(kLineHeight);
    auto& a = widgets::Label(row.node(), "Path", {}, {}, TextKey{""}, widgets::kSmallSize);
    a.rectTransform().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    a.rectTransform().SetOffsetMin({widgets::kMargin, 0.f});
    a.rectTransform().SetOffsetMax({-(2 * kCountWidth + widgets::kMargin), 0.f});
    auto side = [&](const char* label, float fromRight) -> engine::Text& {
        auto& t = widgets::Label(row.node(), label, {kCountWidth, kLineHeight}, {}, TextKey{""},
                                 widgets::kSmallSize, {"TextSecondary"}, false,
                                 engine::TextAnchor::MiddleRight);
        t.rectTransform().SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
        t.rectTransform().SetPivot({1.f, 0.5f});
        t.rectTransform().SetAnchoredPosition({-fromRight, 0.f});
        return t;
    };
    *middle = &side("Middle", widgets::kMargin + kCountWidth);
    *right = &side("Right", widgets::kMargin);
    *left = &a;
    return row.node();
}

// The line template of one list, with its item component and the item's three texts.
template <class T>
Node& Item(Node& column, const std::string& name, engine::Ref<engine::Text> T::*left,
           engine::Ref<engine::Text> T::*middle, engine::Ref<engine::Text> T::*right) {
    engine::Text *a = nullptr, *b = nullptr, *c = nullptr;
    Node& line = Line(column, name, &a, &b, &c);
    auto& item = line.AddComponent<T>();
    (item.*left).Reset(a);
    (item.*middle).Reset(b);
    (item.*right).Reset(c);
    return line;
}

Node& BuildPartialEpisodesLogsWindow(Node* parent) {
    const auto panel =
        devkit::MakePanel(parent, PartialEpisodesLogsWindow::kName, "Partial episodes");
    Node& list = *panel.list;
    auto made = std::make_unique<PartialEpisodesLogsWindow>();
    PartialEpisodesLogsWindow& w = *made;
    devkit::Attach(w, panel);
    panel.frame.root->node().AddComponent(std::move(made));
    panel.close->OnClick.Add([&w] { w.Close(); }, &w);

    w.episodesListButton.Reset(&devkit::Button(list, "EpisodesTab", "Partially played episodes"));
    w.logsListButton.Reset(&devkit::Button(list, "LogsTab", "Changes to the list"));

    Node& episodes = Column(list, "EpisodesList");
    Node& episodeLine = Item<PartialEpisodeListItem>(
        episodes, "EpisodeItem", &PartialEpisodeListItem::pathLabel,
        &PartialEpisodeListItem::startedLabel, &PartialEpisodeListItem::completedLabel);
    Node& logs = Column(list, "LogsList");
    Node& logLine = Item<PartialEpisodeLogItem>(logs, "LogItem", &PartialEpisodeLogItem::pathLabel,
                                                &PartialEpisodeLogItem::operationLabel,
                                                &PartialEpisodeLogItem::countLabel);

    w.episodesListObj.Reset(&episodes);
    w.logsListObj.Reset(&logs);
    w.episodesListItemPrefab.Reset(&episodeLine);
    w.logsListItemPrefab.Reset(&logLine);
    return panel.frame.root->node();
}

}  // namespace

void RegisterPartialEpisodesLogsWindowTemplate() {
    Templates::Register("Windows/PartialEpisodesLogsWindow", BuildPartialEpisodesLogsWindow);
    // The developer panels' notices ("restart the game") as a message on the dialog layer.
    DeveloperNotice::SetHandler([](const std::string& message) {
        WindowsManager::ShowMessage(message, WindowsManager::WindowLayer::Dialog, false);
    });
}
