// A topper's number as the full view shows it: on royaltea's last cake the crown stands in a ring
// of macarons and truffles, and the full view, which looks at the cake from low in front, shows
// the crown's number between them and not hidden behind one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/profile.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_number.h"
#include "coloring/hc_silhouette_editor.h"
#include "dev/dev_commands.h"
#include "engine/core/node.h"
#include "hint_probe.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether `node` or one of its parents has `name` in its own name.
bool Under(const engine::Node& node, const std::string& name) {
    for (const engine::Node* n = &node; n; n = n->parent())
        if (Lower(n->name()).find(name) != std::string::npos) return true;
    return false;
}

void RegisterShownLine() {
    // "shown NAME": how many number labels on parts named NAME the cake has, and how many of
    // them show now.
    DevCommands::Register("shown", [](DevDriver&, const DevLine& line) {
        HCSilhouetteEditor* editor = hintprobe::Editor();
        if (!editor || !editor->cakeModel || line.args.empty())
            return DevAnswer::Fail("shown: no level");
        int labels = 0, shown = 0;
        for (OutlineNumber* n :
             editor->cakeModel->node().GetComponentsInChildren<OutlineNumber>(true)) {
            if (!Under(n->node(), line.args[0])) continue;
            ++labels;
            if (n->node().activeInHierarchy() && n->inited() && n->visible()) ++shown;
        }
        return DevAnswer::Ok({{"labels", labels}, {"shown", shown}});
    });
}

TEST(FullViewLabels, TheCrownsNumberShowsBetweenItsMacaronsInTheFullView) {
    RegisterShownLine();
    const auto dir = FreshGameFolder("frostory-full-view-labels");
    int exitCode = 0;
    const auto lines =
        PlayScript(dir,
                   kOnboard +
                       "level 3 9\nwait 3\nshown crown\nclick FullViewButton\nwait 3\n"
                       "shown crown\nstate\n",
                   &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0) << lines.back();
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
    const Json& atRest = lines.To("shown crown");
    const Json& full = lines.To("shown crown", 2);

    ASSERT_EQ(atRest["labels"], 1) << atRest;
    EXPECT_EQ(atRest["shown"], 1) << "at rest: " << atRest;
    EXPECT_EQ(full["shown"], 1) << "in the full view: " << full;
}

}  // namespace
