// The coloring level's side notices in the real game: the replay-mode notice and the skip
// panel's "Color it" each read on one line in every shipped language, at the narrowest
// screen (the Russian replay notice broke into two lines in its pill).

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/look/strings.h"
#include "app/profile.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_side_panel.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

// "notices": for every language, the number of lines each side notice's label takes.
void RegisterNoticeLines() {
    DevCommands::Register("notices", [](DevDriver& dev, const DevLine&) {
        HCUIManager* ui = HCUIManager::instance();
        if (!ui) return DevAnswer::Fail("no coloring level");
        const std::pair<const char*, engine::Node*> notices[] = {
            {"replay", ui->replayModePanel ? &ui->replayModePanel->node() : nullptr},
            {"skip", ui->skipPanel ? &ui->skipPanel->node() : nullptr}};
        Json languages = Json::object();
        for (const std::string& language : Localizing::availableLanguages()) {
            Localizing::SetCurrentLanguage(language);
            dev.Step(2);
            Json lines = Json::object();
            for (const auto& [name, node] : notices) {
                engine::Node* label = node ? node->FindInChildren("Label") : nullptr;
                auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
                if (!text)
                    return DevAnswer::Fail(std::string("no label on the ") + name + " notice");
                lines[name] = {{"text", text->text()}, {"lines", text->layout().lines.size()}};
            }
            languages[language] = lines;
        }
        return DevAnswer::Ok({{"languages", languages}});
    });
}

}  // namespace

TEST(SideNoticesPlay, ReadOnOneLineInEveryLanguage) {
    const auto dir = FreshGameFolder("frostory-side-notices");
    RegisterNoticeLines();
    int exitCode = 0;
    const auto lines = PlayScript(dir, kFirstLevel + "wait 1\nnotices\nstate\n", &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0) << lines.back();
    const Json& languages = lines.To("notices")["languages"];
    ASSERT_GE(languages.size(), 2u) << lines.To("notices");
    for (const auto& [language, notices] : languages.items())
        for (const auto& [name, label] : notices.items())
            EXPECT_EQ(label["lines"], 1) << language << " " << name << ": " << label["text"];
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}
