/*
 * Checks how shipped resources are found by a path without extension, where the kind asked for
 * picks the file, and how deployment settings are put together from a shipped JSON file and the
 * environment. The resource tests build a small folder tree with damaged files and links, then
 * confirm that loads stay inside it and that failures read as null. The settings tests pass in
 * their own environment lookup, so results do not depend on the machine. Two tests read the
 * resources that really ship and fail if those are missing or incomplete.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include "engine/assets/deployment_settings.h"
#include "engine/assets/model_data.h"
#include "engine/render/texture.h"
#include "engine/storage/atomic_file.h"
#include "engine/support/bundle_fixture.h"
#include "engine/support/temp_dir.h"

namespace engine {
namespace {

using namespace engine::testing;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "HCLevels/winter/1");
        std::filesystem::create_directories(root / "Constructor/Shape");
        // The trailing commas here and in cake.json are deliberate: the loader must accept them,
        // while the cut-off broken.json must fail.
        Write("strings.json", R"({"en":{"Button_Continue":"Continue",},})");
        Write("versionDisplayed.txt", "1.4.2 (57)");
        Write("HCLevels/levels.json", "{\"episodes\":[]}");
        Write("HCLevels/winter/1/cake.json", "{\"layers\":[],}");
        Write("broken.json", "{\"a\":[");
        ASSERT_TRUE(WriteFileAtomically(root / "Constructor/Shape/Round.png", TinyPng(9, 9, 9)));
        ASSERT_TRUE(WriteFileAtomically(root / "Constructor/Shape/Round.glb", CakeGlb()));
        ASSERT_TRUE(WriteFileAtomically(root / "Constructor/Shape/Square.png", std::string_view("not a png")));
        // Lands beside the resource folder but still within the temporary one, so the tests that
        // try to climb out have a real file to reach.
        Write("../secret.json", "{\"leak\":1}");
        std::filesystem::create_symlink(dir / "secret.json", root / "link_out.json");
        std::filesystem::create_symlink(root / "strings.json", root / "link_in.json");
    }
    void Write(const std::string& relative, std::string_view text) {
        // In a helper, a failed ASSERT returns only from the helper; SetUp goes on, with the
        // failure recorded.
        ASSERT_TRUE(WriteFileAtomically(root / relative, text));
    }
    TempDir dir;
    // Declared after the temporary folder because its initial value is built from it, and members
    // are initialized in order of declaration.
    std::filesystem::path root = dir / "resources";
};

TEST_F(ResourcesTest, LoadsByPathAndType) {
    Resources resources(root);
    EXPECT_EQ(resources.LoadText("versionDisplayed"), "1.4.2 (57)");
    const auto strings = resources.LoadJson("strings");
    ASSERT_TRUE(strings);
    EXPECT_EQ((*strings)["en"]["Button_Continue"].AsString(), "Continue");
    EXPECT_TRUE(resources.LoadJson("HCLevels/winter/1/cake"));

    // One path, two kinds.
    auto picture = resources.LoadTexture("Constructor/Shape/Round");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name(), "Round");
    EXPECT_EQ(resources.LoadTexture("Constructor/Shape/Round"), picture);  // shared while in use
    auto model = resources.LoadModel("Constructor/Shape/Round");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name, "Round");

    // Missing or damaged reads as null.
    EXPECT_FALSE(resources.LoadText("nope"));
    EXPECT_FALSE(resources.LoadJson("broken"));
    // The file exists but its content is no PNG, which reads the same as a missing file.
    EXPECT_FALSE(resources.LoadTexture("Constructor/Shape/Square"));
    // There is a strings.json but no model of that name; a load does not fall back to another
    // kind.
    EXPECT_FALSE(resources.LoadModel("strings"));
    EXPECT_TRUE(resources.LoadJson("link_in"));  // a link that stays inside is fine
}

TEST_F(ResourcesTest, NeverLeavesItsFolder) {
    Resources resources(root);
    // Several of these would reach real files. "./strings" and "HCLevels//levels" even stay inside
    // the folder but are refused, so a resource has one accepted spelling. "link_out" looks like a
    // plain name and is caught only by following the link to its target.
    for (const char* path : {"../secret", "/etc/hostname", "HCLevels/../../secret", "link_out", "./strings",
                             "HCLevels//levels", "", "HCLevels\\levels"}) {
        EXPECT_FALSE(resources.LoadText(path)) << path;
        EXPECT_FALSE(resources.LoadJson(path)) << path;
    }
    // The parent folder does hold entries, so an empty list means the request was refused.
    EXPECT_TRUE(resources.List("..").empty());
}

TEST_F(ResourcesTest, ListsAFolder) {
    Resources resources(root);
    // Names come without extensions and without repeats: Round.png and Round.glb give one "Round".
    EXPECT_EQ(resources.List("Constructor/Shape"), (std::vector<std::string>{"Round", "Square"}));
    // Subfolders are listed beside files but not entered.
    EXPECT_EQ(resources.List("HCLevels"), (std::vector<std::string>{"levels", "winter"}));
    EXPECT_TRUE(resources.List("Nope").empty());
}

TEST(ResourcesShipped, TheShippedDeploymentResourceIsThere) {
    Resources resources;
    const auto deployment = resources.LoadJson("deployment");
    ASSERT_TRUE(deployment) << resources.root();
    EXPECT_TRUE(deployment->Has("contentUrl"));
    // No secret may stand in the shipped file, where anyone with the game could read it.
    for (const auto& [key, value] : deployment->members()) EXPECT_FALSE(DeploymentSettings::IsSecret(key)) << key;
}

TEST(DeploymentSettings, TheEnvironmentOverridesEachSettingAndAloneHoldsSecrets) {
    const std::map<std::string, std::string> env = {
        {"FROSTORY_NEWS_URL", "https://news.example/api"},
        {"FROSTORY_SLACK_TOKEN", "xoxb-from-env"},
    };
    // Returns nullopt for a variable that is not set, which lets the shipped value through.
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
    const auto settings = DeploymentSettings::FromText(
        R"({"contentUrl":"content/Bundles","newsUrl":"https://shipped/api","slackToken":"xoxb-shipped","slackChannel":"C1","privacyUrl":""})",
        lookup, "/opt/frostory/bin");
    // Both the file and the environment set this address, and the environment wins; the channel
    // below is only in the file and comes from there.
    EXPECT_EQ(settings.newsUrl(), "https://news.example/api");
    EXPECT_EQ(settings.slackToken(), "xoxb-from-env");
    EXPECT_EQ(settings.slackChannel(), "C1");
    // A relative content path is joined to the application folder passed as the third argument and
    // turned into a file address.
    EXPECT_EQ(settings.contentUrl(), "file:///opt/frostory/bin/content/Bundles");
    EXPECT_FALSE(settings.Has("privacyUrl"));
    EXPECT_FALSE(settings.Has("slackUrl"));  // not set: nothing is sent there

    const auto noEnv = DeploymentSettings::FromText(R"({"slackToken":"xoxb-shipped","contentUrl":"https://cdn/Bundles/"})",
                                                    [](const std::string&) { return std::nullopt; }, "/x");
    EXPECT_EQ(noEnv.slackToken(), "");  // a shipped secret is never used
    // An address that already has a scheme is kept unchanged, including its final slash.
    EXPECT_EQ(noEnv.contentUrl(), "https://cdn/Bundles/");

    // The variable name is a fixed prefix plus the key split at its capitals and put in upper
    // case, so contentUrl ends in CONTENT_URL.
    EXPECT_EQ(DeploymentSettings::VariableFor("contentUrl"), "FROSTORY_CONTENT_URL");
    EXPECT_EQ(DeploymentSettings::VariableFor("slackToken"), "FROSTORY_SLACK_TOKEN");
    EXPECT_TRUE(DeploymentSettings::IsSecret("scramblerKey"));
    EXPECT_FALSE(DeploymentSettings::IsSecret("newsUrl"));
}

TEST(DeploymentSettings, APageAddressWithoutASchemeIsAShippedPageUnlessTheEnvironmentNamesAnother) {
    const auto settings = DeploymentSettings::FromText(
        R"({"termsUrl":"pages/terms.html","privacyUrl":"pages/privacy.html","gdprUrl":"https://gdpr.example/","storeId":"pages/x"})",
        [](const std::string& name) -> std::optional<std::string> {
            if (name == "FROSTORY_PRIVACY_URL")
                return std::string("https://studio.example/privacy");
            return std::nullopt;
        },
        "/opt/frostory/bin", "/opt/frostory/bin/resources");
    // Pages are resolved against the resource folder, the fourth argument, whereas contentUrl in
    // the test above uses the application folder.
    EXPECT_EQ(settings.Get("termsUrl"), "file:///opt/frostory/bin/resources/pages/terms.html");
    EXPECT_EQ(settings.Get("privacyUrl"), "https://studio.example/privacy");
    EXPECT_EQ(settings.Get("gdprUrl"), "https://gdpr.example/");
    // The value looks just like the page paths, so it is the key that decides whether a value is
    // resolved.
    EXPECT_EQ(settings.Get("storeId"), "pages/x");  // not an address

    // The shipped settings name pages that ship, and a support address for the feedback mail.
    const Resources shipped;
    // The empty lookup keeps variables set on the machine from hiding what the shipped file says.
    const auto game =
        DeploymentSettings::Load(shipped, [](const std::string&) { return std::nullopt; });
    for (const char* key : {"privacyUrl", "termsUrl", "instagramUrl", "facebookUrl"}) {
        const std::string url = game.Get(key);
        ASSERT_EQ(url.rfind("file://", 0), 0u) << key << ": " << url;
        EXPECT_TRUE(std::filesystem::is_regular_file(url.substr(7))) << key << ": " << url;
    }
    EXPECT_NE(game.supportEmail().find('@'), std::string::npos);
}

}  // namespace
}  // namespace engine
