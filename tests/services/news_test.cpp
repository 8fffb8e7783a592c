#include <algorithm>
#include <gtest/gtest.h>

#include <mutex>

#include "base/simple_encrypt.h"
#include "cake/datas.h"
#include "cake/item_defs.h"
#include "coloring/hc_silhouette_editor.h"
#include "engine/support/test_server.h"
#include "engine/text/number_text.h"
#include "services/news/announcement_manager.h"
#include "services/news/announcement_window.h"
#include "services/news/news_protocol.h"
#include "services/news/news_record.h"
#include "services/news/selected_item_names.h"
#include "services/news/slack_logger.h"
#include "services/service_host.h"
#include "services_fixture.h"
#include "engine/support/listening.h"

using services_test::ServicesTest;

namespace {

// The server's side of the scrambling.
std::string Scramble(std::string text) {
    Util::SimpleEncrypt::SimpleEncryptURL(text, 3, 25, 0);
    return text;
}

News::Response Parse(const std::string& plain) {
    return News::Response::FromStream(Scramble(plain), &News::Response::VerifyingDecrypt);
}

}  // namespace

TEST(NewsProtocol, ResponsesParseLineByLine) {
    {
        const auto r = Parse("1\n0\n\n");
        EXPECT_EQ(r.Type, News::ResponseTypes::Ok);
        EXPECT_TRUE(r.Announcements.empty());
        EXPECT_FALSE(r.ForceSlackDisabled);
        EXPECT_FALSE(r.SlackClientToken);
    }
    {
        // A count that is no number means none; the next line is the trailer.
        const auto r = Parse("1\nmany\nD\n");
        EXPECT_TRUE(r.Announcements.empty());
        EXPECT_TRUE(r.ForceSlackDisabled);
    }
    {
        const auto r = Parse("1\r\n0\r\nU\r\n\r\n");
        EXPECT_FALSE(r.ForceSlackDisabled);
        ASSERT_TRUE(r.SlackClientToken);
        EXPECT_EQ(*r.SlackClientToken, "");
    }
    EXPECT_FALSE(Parse("1\n0\nd\n").ForceSlackDisabled);
    EXPECT_EQ(Parse(" 9 \n0\n").Type, News::ResponseTypes::Unknown);
    {
        const auto r = Parse(
            "5\n2.0.0\n\nhttps://store/app\n2\na\nHello\n\n\nhttps://x/1\nb\nWorld\nGo\nhttps://x/"
            "p.png\n");
        EXPECT_EQ(r.Type, News::ResponseTypes::UpdateRecommended);
        EXPECT_EQ(*r.RecommendedVersion, "2.0.0");
        EXPECT_EQ(*r.UpdateMessage, "");
        EXPECT_EQ(*r.OverrideUpdateUrl, "https://store/app");
        ASSERT_EQ(r.Announcements.size(), 2u);
        EXPECT_EQ(*r.Announcements[0].cookie(), "a");
        EXPECT_EQ(*r.Announcements[0].button(), "");  // an empty line is an empty text...
        EXPECT_EQ(*r.Announcements[1].image(), "https://x/p.png");
        EXPECT_FALSE(r.Announcements[1].Url());  // ... a line past the end is none
        EXPECT_EQ(
            r.ToString(),
            "{\n  Type: UpdateRecommended,\n  RequiredVersion: \n  RecommenddedVersion: 2.0.0\n}");
    }
    const auto r = Parse("4\n3.1.0\n\n0\n");
    EXPECT_EQ(*r.RequiredVersion, "3.1.0");
    EXPECT_EQ(r.EncryptedString.empty(), false);
}

// A response that hands the reporter a token is kept on the device with that line emptied; the
// token stays in the parsed response alone. Responses without one are kept as sent.
TEST_F(ServicesTest, TheStoredFormOfANewsResponseHoldsNoReportingToken) {
    const std::string token = "xoxb-123456789012-1234567890123-AbCdEfGhIjKlMnOpQrStUvWx";
    const auto r = Parse("1\n1\na\nHello\n\n\n\nU\n" + token + "\n");
    EXPECT_EQ(*r.SlackClientToken, token);
    const auto stored =
        Util::SimpleEncrypt::SimpleDecryptURL_UseVerification(std::string_view(r.StoredString));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, "1\n1\na\nHello\n\n\n\nU\n\n");
    const auto again =
        News::Response::FromStream(r.StoredString, &News::Response::VerifyingDecrypt);
    EXPECT_EQ(again.SlackClientToken, "");
    ASSERT_EQ(again.Announcements.size(), 1u);
    EXPECT_EQ(*again.Announcements[0].text(), "Hello");

    const auto plain = Parse("1\n0\nD\n");
    EXPECT_EQ(plain.StoredString, plain.EncryptedString);
}

TEST(NewsProtocol, DamagedOrHostileBodiesFailAsAWhole) {
    const char* bodies[] = {"x\n0\n", "", "1\n-1\n", "1\n2000000000\n", "1\n50\na\nb\n"};
    for (const char* body : bodies) EXPECT_THROW(Parse(body), std::runtime_error) << body;
    EXPECT_THROW(News::Response::FromStream("not scrambled", &News::Response::VerifyingDecrypt),
                 std::runtime_error);
    EXPECT_THROW(News::Response::FromStream("ab", &News::Response::VerifyingDecrypt),
                 std::runtime_error);
}

TEST_F(ServicesTest, TheNewsRequestCarriesItsPairsInOrderAndScramblesIntoP) {
    News::RequestFacts facts{"dev-1", "1.4.2", "", "ru"};
    const auto fr = *engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0);
    std::vector<std::string> logged;
    const auto listening = engine::Log::OnMessage().Add(
        [&](const engine::LogEntry& e) { logged.push_back(e.message); });
    const std::string plain =
        News::Request::MakeRequestString("a;b;", "1.4.0", fr, 7, false, facts, 60);
    engine::Log::OnMessage().Remove(listening);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].find("dev-1"), std::string::npos)
        << "no device id in the log: " << logged[0];
    EXPECT_EQ(logged[0].find("a;b;"), std::string::npos) << "no cookie in the log: " << logged[0];
    EXPECT_NE(logged[0].find("&lang=ru"), std::string::npos) << logged[0];
    EXPECT_EQ(plain, "&av=1&mid=dev-1&pf=Android&vern=1.4.2&verl=1.4.0&aff=&lang=ru&frun=" +
                         engine::DoubleToString(fr.AddSeconds(-3600).ToOleDate()) +
                         "&hrs=7&cke=a;b;");
    const std::string none = News::Request::MakeRequestString("", "", fr, 0, false, facts, 0);
    EXPECT_EQ(none.substr(none.size() - 5), "&cke=");

    const std::string query =
        News::Request::MakeRequestString("a;b;", "1.4.0", fr, 7, true, facts, 60);
    ASSERT_EQ(query.rfind("p=", 0), 0u);
    EXPECT_EQ(query.find_first_not_of("abcdefghijklmnopqrstuvwxyz", 2), std::string::npos);
    EXPECT_EQ(
        Util::SimpleEncrypt::SimpleDecryptURL_UseVerification(std::string_view(query).substr(2)),
        plain);
}

TEST(NewsLinks, OnlyWebAddressesAreFollowed) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {{"https://example.org/a", true},
                          {"HTTP://example.org", true},
                          {"https://", false},
                          {"file:///etc/passwd", false},
                          {"javascript:x", false},
                          {"https://a b", false},
                          {"https://a\n--x", false},
                          {"", false}};
    for (const auto& c : cases) EXPECT_EQ(AnnouncementManager::IsWebAddress(c.url), c.web) << c.url;

    EXPECT_FALSE(AnnouncementManager::PictureAddress({"c", "t", "b", std::string(), "u"}));
    EXPECT_FALSE(AnnouncementManager::PictureAddress({"c", "t", "b", std::nullopt, "u"}));
    EXPECT_EQ(*AnnouncementManager::PictureAddress({"c", "t", "b", "https://x/p.png", "u"}),
              "https://x/p.png");

    // The picture covers its holder.
    EXPECT_EQ(AnnouncementManager::FitPicture(100, 200, 400, 300),
              (std::pair<float, float>{400, 800}));
    EXPECT_EQ(AnnouncementManager::FitPicture(200, 100, 400, 300),
              (std::pair<float, float>{600, 300}));
}

namespace {

struct Hit {
    std::string path;
    std::string plainQuery;
};

class NewsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        server.server().Get(
            "/frostory", [this](const httplib::Request& req, httplib::Response& res) {
                Hit hit{req.path, ""};
                if (req.has_param("p"))
                    hit.plainQuery = Util::SimpleEncrypt::SimpleDecryptURL_UseVerification(
                                         std::string_view(req.get_param_value("p")))
                                         .value_or("<bad>");
                std::lock_guard lock(mutex);
                hits.push_back(hit);
                res.set_content(reply, "text/plain");
            });
        url = server.Start() + "/frostory";
        UseNewsUrl(url);
        AnnouncementManager::windows.showAnnouncement = [this](const News::AnnouncementShared& a) {
            auto h = std::make_shared<NewsWindowHandle>();
            std::weak_ptr<NewsWindowHandle> weak = h;
            h->close = [weak] {
                if (auto w = weak.lock()) {
                    w->OnHideStart.Invoke();
                    w->hidden = true;
                }
            };
            opened.push_back({a, h, engine::Time().unscaledTime()});
            return h;
        };
        AnnouncementManager::windows.showRequiredUpdateAlert =
            [this](const std::string& title, const std::string&, const std::string&,
                   std::function<void()> ok) {
                alerts.push_back(title);
                alertOk = std::move(ok);
            };
    }
    void TearDown() override {
        AnnouncementManager::windows = {};
        server.Stop();
        ServicesTest::TearDown();
    }
    void UseNewsUrl(const std::string& address) {
        ServiceHost::Get().SetDeployment(engine::DeploymentSettings::FromText(
            "{\"newsUrl\":\"" + address + "\",\"storeUrl\":\"https://store.example/app\"}",
            [](const std::string&) { return std::nullopt; }));
    }
    AnnouncementManager& Start() {
        auto& m = Persistent("News").AddComponent<AnnouncementManager>();
        return m;
    }
    void UntilLoaded() {
        for (int i = 0; i < 600 && !AnnouncementManager::IsResponseReceived(); ++i) {
            Frame();
            engine().http().WaitForActivity(5);
        }
        ASSERT_TRUE(AnnouncementManager::IsResponseReceived());
    }
    void EnterScene(const std::string& scene) {
        ServiceHost::Get().SetScene(scene);
        ServiceHost::Get().OnSceneLoadComplete.Invoke();
    }
    std::vector<Hit> Hits() {
        std::lock_guard lock(mutex);
        return hits;
    }

    struct Opened {
        News::AnnouncementShared announcement;
        std::shared_ptr<NewsWindowHandle> window;
        float at;
    };
    engine::testing::TestServer server;
    std::string url;
    std::string reply;
    std::mutex mutex;
    std::vector<Hit> hits;
    std::vector<Opened> opened;
    std::vector<std::string> alerts;
    std::function<void()> alertOk;
};

}  // namespace

TEST_F(NewsTest, ARecommendedUpdateAndTwoAnnouncementsShowInTheLobbyOneAfterAnother) {
    reply = Scramble(
        "5\n2.0.0\n\nhttps://store.example/new\n2\na\nFirst\nOK\n\nhttps://example.org/"
        "1\nb&mid=forged;x\nSecond\n\n\n\n\n");
    ServiceHost::Get().SetScene("HCSilhouetteLevel");
    Start();
    UntilLoaded();
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_EQ(Hits()[0].path, "/frostory");
    EXPECT_NE(Hits()[0].plainQuery.find("&verl=&"), std::string::npos);
    EXPECT_TRUE(AnnouncementManager::IsUpdateAvailable());
    EXPECT_TRUE(opened.empty());  // held until the lobby

    EnterScene("LevelList");
    Frame();
    ASSERT_EQ(opened.size(), 1u);  // the update window first
    EXPECT_EQ(*opened[0].announcement.Url(), "https://store.example/new");
    opened[0].window->close();
    EXPECT_EQ(NewsRecord::recommendedShown(), "2.0.0");

    Seconds(0.3);
    EXPECT_EQ(opened.size(), 1u);
    Seconds(0.3);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(*opened[1].announcement.text(), "First");
    opened[1].window->OnShowComplete.Invoke();
    opened[1].window->close();
    Seconds(0.6);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NEAR(opened[2].at - opened[1].at, 0.5, 0.15);
    opened[2].window->OnShowComplete.Invoke();
    opened[2].window->close();
    Seconds(1);
    EXPECT_EQ(opened.size(), 3u);

    // The next request tells the server what was shown.
    AnnouncementManager::DoManualRequest();
    for (int i = 0; i < 300 && Hits().size() < 2; ++i) {
        Frame();
        engine().http().WaitForActivity(5);
    }
    ASSERT_EQ(Hits().size(), 2u);
    EXPECT_NE(Hits()[1].plainQuery.find("&verl=2.0.0&"), std::string::npos);
    // A cookie is the server's text: it comes back as one value, never as a parameter of its own.
    const std::string next = Hits()[1].plainQuery;
    EXPECT_NE(next.find("&cke=a;b%26mid%3Dforged%3Bx;"), std::string::npos) << next;
    EXPECT_EQ(next.find("&mid="), next.rfind("&mid=")) << next;
}

TEST_F(NewsTest, ARequiredUpdateBlocksAlsoOnAnOfflineRestart) {
    reply = Scramble("4\n9.0.0\nhttps://store.example/update\n0\n");
    Start();
    UntilLoaded();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "AlertDialog_UpdateTitle");
    EXPECT_TRUE(prefs().HasKey("News.Response"));
    prefs().Save();

    server.Stop();
    Relaunch();
    UseNewsUrl(url);  // nobody answers there now
    Start();
    UntilLoaded();
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(Logged("News request [" + url + "] error:", engine::LogLevel::Warning));
}

TEST_F(NewsTest, AnUnreadableBodyIsLoggedByItsSizeAndTheStoredResponseStandsIn) {
    prefs().SetString("News.Response", Scramble("4\n1.0.0\n\n0\n"));  // not newer than the app
    reply = "xoxb-secret-token-in-a-broken-body";
    Start();
    UntilLoaded();
    EXPECT_TRUE(Logged("News response parse error:", engine::LogLevel::Error));
    EXPECT_TRUE(Logged("Response length: 34"));
    EXPECT_FALSE(Logged("xoxb-secret"));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(NewsTest, NoAddressMeansNoRequestAndNothingShown) {
    UseNewsUrl("");
    int received = 0;
    const engine::testing::Listening listening1(AnnouncementManager::OnResponceReceived, [&] { ++received; });
    Start();
    UntilLoaded();
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(Hits().empty());
    EnterScene("LevelList");
    Frames(3);
    EXPECT_TRUE(opened.empty());
}

TEST_F(NewsTest, TheRecordKeepsTheInstallDateFromItsFirstRead) {
    EXPECT_FALSE(prefs().HasKey("News.Info"));
    const auto fr = AnnouncementManager::FirstRun();
    EXPECT_TRUE(prefs().HasKey("News.Info"));
    EXPECT_NEAR(fr.SecondsSince(engine::DateTime::Now(engine::Time())), 0, 1);
    NewsRecord::SetPlayTime(42);
    const auto stored = NewsRecord::PrefsJSON::FromJson(prefs().GetString("News.Info"));
    EXPECT_EQ(stored.pt, 42);
    EXPECT_NEAR(stored.fr, fr.ToOleDate(), 1e-6);
    AnnouncementManager::ClearCookies();
    EXPECT_NEAR(NewsRecord::PrefsJSON::FromJson(prefs().GetString("News.Info")).fr, fr.ToOleDate(),
                1e-6);
    EXPECT_EQ(NewsRecord::playTime(), 0);
}

// ---- error reporter ---------------------------------------------------------

namespace {

class SlackTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        server.server().Post(
            R"(/api/.*)", [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex);
                posts.push_back(req.has_param("text") ? req.get_param_value("text") : req.body);
                auth.push_back(req.get_header_value("Authorization"));
                res.set_content("{\"ok\":true}", "application/json");
            });
        api = server.Start() + "/api/";
    }
    void TearDown() override {
        server.Stop();
        ServicesTest::TearDown();
    }
    void UseToken(const std::string& token) {
        ServiceHost::Get().SetDeployment(engine::DeploymentSettings::FromText(
            "{\"slackUrl\":\"" + api + "\"}",
            [token](const std::string& name) -> std::optional<std::string> {
                if (name == "FROSTORY_SLACK_TOKEN" && !token.empty()) return token;
                return std::nullopt;
            }));
        Persistent("Slack").AddComponent<SlackLogger>();
    }
    std::vector<std::string> Posts() {
        // A report may go out on the next frame: let it start before waiting for the transfers.
        Frame();
        for (int i = 0; i < 2000 && engine().http().activeCount() > 0; ++i) {
            Frame();
            engine().http().WaitForActivity(5);
        }
        Frame();
        std::lock_guard lock(mutex);
        return posts;
    }
    engine::testing::TestServer server;
    std::string api;
    std::mutex mutex;
    std::vector<std::string> posts, auth;
};

}  // namespace

TEST_F(SlackTest, ErrorsInALevelArePostedWithTheirContext) {
    auto& host = ServiceHost::Get();
    host.version = *AppVersion::Parse("1.4.2.377");
    host.SetScene("HCSilhouetteLevel");
    host.currentLevelText = [] { return std::optional<std::string>("Episodes/summer-12"); };
    host.selectedItemNames = [] { return std::vector<std::string>{"Vanilla base"}; };
    UseToken("xoxb-123456789012-1234567890123-AbCdEfGhIjKlMnOpQrStUvWx");

    engine::Log::Warning("just a warning");
    engine::Log::Error("No ad to show");
    engine::Log::Error("no ad to show, said quietly");
    engine::Log::Error("Cake failed");
    auto sent = Posts();
    ASSERT_EQ(sent.size(), 2u);
    // The two reports travel side by side, so they may arrive in either order.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent[0].rfind("377: Cake failed", 0), 0u);
    EXPECT_EQ(sent[1].rfind("377: no ad to show", 0), 0u);
    const std::string& m = sent[0];
    EXPECT_EQ(m.rfind("377: Cake failed\n\t\t", 0), 0u) << m;
    EXPECT_NE(m.find("\nlevel: Episodes/summer-12\nselected: Vanilla base\ndeviceModel: "),
              std::string::npos)
        << m;
    EXPECT_NE(m.find("\ndeviceName: "), std::string::npos);
    EXPECT_NE(m.find("\ndeviceUniqueIdentifier: "), std::string::npos);
    EXPECT_EQ(auth[0], "Bearer xoxb-123456789012-1234567890123-AbCdEfGhIjKlMnOpQrStUvWx");

    // The lobby has no level line.
    host.SetScene("LevelList");
    engine::Log::Error("In the lobby");
    EXPECT_EQ(Posts().back().find("\nlevel: "), std::string::npos);
}

// What the report names as selected comes from the coloring level's own palette selection,
// looked up in the catalogue; outside a coloring level nothing is named.
TEST_F(ServicesTest, TheSelectedItemIsNamedFromTheColoringPalette) {
    EXPECT_TRUE(SelectedItemNames().empty());
    Datas::baseDefs = {std::make_shared<BaseDef>(7, "fondant_white", "", "", "", ThumbnailSize{}, false,
                                                 std::vector<std::string>{})};
    auto& editor = Persistent("Level").AddComponent<HCSilhouetteEditor>();
    EXPECT_TRUE(SelectedItemNames().empty()) << "nothing selected yet";
    editor.baseId = 7;
    EXPECT_EQ(SelectedItemNames(), std::vector<std::string>{"fondant_white"});
    editor.baseId = 8;
    EXPECT_TRUE(SelectedItemNames().empty()) << "an id with no definition adds nothing";
    Datas::baseDefs.clear();
}

// A message logged while a report is being put together (a failing progress read for the level
// line, say) is not reported in its turn: one report, no loop.
TEST_F(SlackTest, WhatIsLoggedWhileReportingIsNotReported) {
    auto& host = ServiceHost::Get();
    host.SetScene("HCSilhouetteLevel");
    const auto levelText = host.currentLevelText;
    host.currentLevelText = [] {
        engine::Log::Error("progress unreadable");
        return std::optional<std::string>("Episodes/summer-12");
    };
    UseToken("xoxb-123456789012-1234567890123-AbCdEfGhIjKlMnOpQrStUvWx");
    engine::Log::Error("Cake failed");
    const auto sent = Posts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Cake failed"), std::string::npos);
    EXPECT_NE(sent[0].find("\nlevel: Episodes/summer-12"), std::string::npos);
    host.currentLevelText = levelText;
}

TEST_F(SlackTest, TheNewsResponseSwitchesReportingOffOrChangesTheToken) {
    UseToken("xoxb-old");
    auto token = Parse("1\n0\nU\nxoxb-new\n");
    SlackLogger::OnResponseLoaded(token);
    engine::Log::Error("first");
    Posts();
    EXPECT_EQ(auth.back(), "Bearer xoxb-new");

    SlackLogger::OnResponseLoaded(Parse("1\n0\nD\n"));
    engine::Log::Error("second");
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(SlackTest, WithoutATokenNothingIsSentAndAFullDiskIsToldToThePlayer) {
    std::vector<std::string> shown;
    SlackLogger::showLowDiskMessage = [&](const std::string& text) { shown.push_back(text); };
    UseToken("");
    engine::Log::Error("Cake failed");
    engine::Log::Exception(std::runtime_error("IOException: Disk Full while saving"));
    EXPECT_TRUE(Posts().empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "MessageWindow_LowDiskSpaceMessage");
    SlackLogger::showLowDiskMessage = nullptr;
}

TEST_F(NewsTest, TheAnnouncementWindowFetchesOnlyAPictureThereIs) {
    engine::Image dot;
    dot.width = dot.height = 2;
    dot.pixels.assign(16, 200);
    const auto png = engine::EncodePng(dot);
    server.server().Get("/pic.png", [png](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    const std::string base = url.substr(0, url.size() - std::string("/frostory").size());
    struct Case {
        News::NullableText image, button;
        bool shown, ready;
        const char* label;
    };
    const Case cases[] = {
        {base + "/pic.png", std::nullopt, true, true, "Button_Ok"},
        {base + "/missing.png", std::string("Go"), false, false, "Go"},
        {std::string(), std::string(), false, false, ""},
        {std::nullopt, std::string("Go"), false, false, "Go"},
    };
    for (const auto& c : cases) {
        auto& window = Persistent("AnnouncementWindow").AddComponent<AnnouncementWindow>();
        window.announcement =
            News::AnnouncementShared("c", "Hello", c.button, c.image, std::nullopt);
        for (int i = 0; i < 300; ++i) {
            Frame();
            engine().http().WaitForActivity(5);
            if (engine().http().activeCount() == 0 && i > 2) break;
        }
        Frames(2);
        EXPECT_EQ(window.message, "Hello");
        EXPECT_EQ(window.buttonLabel, c.label);
        EXPECT_EQ(window.imageShown, c.shown) << c.image.value_or("<none>");
        EXPECT_EQ(window.imageReady, c.ready);
    }
    EXPECT_TRUE(Logged("Unable to download Announcement image; url=" + base + "/missing.png",
                       engine::LogLevel::Error));
}
