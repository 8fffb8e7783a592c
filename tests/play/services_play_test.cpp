// The services in the real game, by real input: the terms and the age wheel of a first launch,
// the interstitial that a level load shows once enough coloring has passed, the news server's
// update window and announcements in the lobby, errors reported to a chat server, special events
// among the stored notifications, and the watermark of a shared screenshot.

#include <engine/assets/resources.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "base/simple_encrypt.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/level_solver.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/storage/paths.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/storage/preferences.h"
#include "engine/support/test_server.h"
#include "jpeg_writer.h"
#include "levels/level_list_requests.h"
#include "platform/consent.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/platform.h"
#include "lobby_probe.h"
#include "play_script.h"
#include "services/ads/ads_manager.h"
#include "services/ads/house_ads.h"
#include "services/ads/age_selector.h"
#include "services/notifications/notification_store.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

void RegisterServiceProbeLines() {
    // "ads": game time's scale and the interstitial's pacing as the ad manager holds it.
    DevCommands::Register("ads", [](DevDriver&, const DevLine&) {
        return DevAnswer::Ok({{"timeScale", engine::Time().timeScale()},
                              {"inited", AdsManager::inited()},
                              {"interval", AdsManager::interstitialInterval()},
                              {"timer", AdsManager::interstitialTimer()},
                              {"started", AdsManager::IsInterstitialStarted()},
                              {"bannerShown", AdsManager::isBannerShown()}});
    });
    // "adcard": the interstitial's card as it is drawn, with the scheme's ground it stands in.
    DevCommands::Register("adcard", [](DevDriver&, const DevLine&) {
        HouseAdsOverlay* overlay = nullptr;
        engine::Engine::Get().world().Broadcast([&](engine::Component& c) {
            if (auto* o = dynamic_cast<HouseAdsOverlay*>(&c)) overlay = o;
        });
        auto* card = overlay && overlay->adButton
                         ? overlay->adButton->node().GetComponent<engine::UiImage>()
                         : nullptr;
        if (!card) return DevAnswer::Fail("no interstitial card");
        const auto json = [](engine::Color c) { return Json::array({c.r, c.g, c.b, c.a}); };
        return DevAnswer::Ok(
            {{"drawn", json(card->drawColor())}, {"ground", json(UIPalette::GetColor("Ground"))}});
    });
    // "agewheel": the age wheel's position (1 = age 1 at the top) and the age it selects.
    DevCommands::Register("agewheel", [](DevDriver&, const DevLine&) {
        AgeSelector* selector = nullptr;
        engine::Engine::Get().world().Broadcast([&](engine::Component& c) {
            if (auto* s = dynamic_cast<AgeSelector*>(&c)) selector = s;
        });
        if (!selector) return DevAnswer::Ok({{"position", nullptr}});
        return DevAnswer::Ok({{"position", selector->position}, {"age", selector->selectedAge()}});
    });
    // "error TEXT", "warn TEXT": an error or a warning logged by the game, as a failing part of it would.
    DevCommands::Register("error", [](DevDriver&, const DevLine& line) {
        engine::Log::Error("{}", DevLineText(line));
        return DevAnswer::Ok();
    });
    // "tapfirstlevel": a tap on the first level of the first episode's card in the lobby.
    DevCommands::Register("tapfirstlevel", [](DevDriver& dev, const DevLine&) {
        EpisodeItem* card = CardAt(0);
        LevelList* list = LevelList::instance();
        if (list && list->windowScrollRect)
            for (EpisodeItem* c : list->windowScrollRect->content()->node().GetComponentsInChildren<EpisodeItem>())
                if (c->profile() && c->profile()->Index() == 0) card = c;
        if (!card || card->items().empty() || !card->items()[0]) return DevAnswer::Fail("tapfirstlevel: no card");
        const auto at = CentreOf(card->items()[0].get(), *card->headerRect);
        dev.Tap({at[0].get<float>(), at[1].get<float>()});
        return DevAnswer::Ok({{"at", at}});
    });
    // "pick N": a tap on entry N of the coloring palette, the strip scrolled to it first.
    DevCommands::Register("pick", [](DevDriver& dev, const DevLine& line) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        HCUIManager* ui = HCUIManager::instance();
        HCDecorsList* list = ui ? ui->decorsList.get() : nullptr;
        if (!editor || !list) return DevAnswer::Fail("pick: no level is open");
        LevelSolver solver(dev, *editor, *list);
        if (!solver.SelectEntry(DevInteger(line.args.at(0), "an entry index")))
            return DevAnswer::Fail("pick: the entry cannot be selected");
        return DevAnswer::Ok();
    });
    // "consent": what the ad side made of the consent answer - the privacy flag, the stored answer,
    // and whether the banner on screen (null for none) was chosen from the player's data.
    DevCommands::Register("consent", [](DevDriver&, const DevLine&) {
        auto& platform = platform::Platform::Get();
        auto* network = dynamic_cast<platform::DesktopAdNetwork*>(&platform.ads());
        const auto banner = network ? network->visibleBannerPersonalized() : std::nullopt;
        return DevAnswer::Ok({{"underGdpr", AdsManager::IsUserUnderGDPR()},
                              {"inited", AdsManager::inited()},
                              {"personalizedAllowed", platform.consent().personalizedAdsAllowed()},
                              {"bannerPersonalized", banner ? Json(*banner) : Json(nullptr)}});
    });
    DevCommands::Register("warn", [](DevDriver&, const DevLine& line) {
        engine::Log::Warning("{}", DevLineText(line));
        return DevAnswer::Ok();
    });
}

class ServicesPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = FreshGameFolder("frostory-services");
        RegisterLobbyProbeLines();
        RegisterServiceProbeLines();
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Each script is a launch of its own: what the last game kept ended with its engine, so the
    // next starts as a new process would.
    PlayAnswers Play(const std::string& lines, int width = 540, int height = 960) {
        int exitCode = 0;
        auto answers = PlayScript(dir_, lines, &exitCode, {}, {}, width, height);
        for (const auto& a : answers) EXPECT_TRUE(a["ok"]) << a;
        return answers;
    }
    fs::path dir_;
};

bool Has(const Json& state, const std::string& window) {
    const auto& w = state["windows"];
    return std::find(w.begin(), w.end(), window) != w.end();
}

}  // namespace

// A first launch asks the terms, then the age on a wheel that glides to 21 in half a second; the
// back key and taps beside the windows do nothing. The answers are stored, and the next launch
// asks neither.
TEST_F(ServicesPlay, AFirstLaunchAsksTermsThenAgeAndTheNextLaunchNeither) {
    std::string frames;
    for (int i = 0; i < 60; ++i) frames += "step 1\nagewheel\n";
    auto lines = Play(
        "step 2\nwait 0.5\nkey escape\ntap 20 20\nwait 0.5\nstate\n"
        "click AcceptButton\n" +
        frames +
        "key escape\ntap 20 20\nwait 0.5\nstate\nagewheel\n"
        "click SubmitButton\nwait 1\nstate\n");
    const Json &terms = lines.To("state"), &wheelShown = lines.To("state", 2),
               &after = lines.To("state", 3);
    EXPECT_EQ(terms["windows"], Json::parse(R"(["TermsWindow"])")) << terms;
    EXPECT_TRUE(Has(wheelShown, "AgeQuestionDialog")) << wheelShown;
    EXPECT_FALSE(Has(wheelShown, "TermsWindow")) << wheelShown;
    // The glide: from the top, it moves for half a second and stops on 21.
    const auto wheel = lines.All("agewheel");
    ASSERT_EQ(wheel.size(), 61u) << "a sample each frame, then one after the back key and the tap";
    const float target = 1.f - 20.f / 98.f;
    int moving = -1, settled = -1;
    for (int i = 0; i < 60; ++i) {
        const auto& w = wheel[i];
        if (w["position"].is_null()) continue;
        const float p = w["position"].get<float>();
        if (moving < 0 && p < 1.f) moving = i;
        if (settled < 0 && std::abs(p - target) < 1e-4f) settled = i;
    }
    ASSERT_GE(moving, 0);
    ASSERT_GE(settled, 0) << "the wheel never reached 21";
    EXPECT_NEAR((settled - moving + 1) / 60.f, 0.5f, 2.5f / 60.f) << moving << " " << settled;
    EXPECT_EQ(lines.Last("agewheel")["age"], 21)
        << "the back key and the tap beside the dialog leave it";
    EXPECT_FALSE(Has(after, "AgeQuestionDialog")) << after;

    EXPECT_EQ(engine::Preferences(engine::DataDir()).GetInt("AdsManager.GDPR", -1), 1);
    const std::string age = StoredPref("UserAgeData");
    const std::string head = "{\"age\":21,\"agqst\":\"";
    ASSERT_EQ(age.rfind(head, 0), 0u) << age;
    // An OLE date of today: some 46 thousand days since the end of 1899.
    const double ole = std::stod(age.substr(head.size()));
    EXPECT_GT(ole, 46000.0) << age;
    EXPECT_EQ(age.substr(age.size() - 2), "\"}") << age;

    lines = Play("step 2\nwait 1\nstate\n");
    EXPECT_FALSE(Has(lines.To("state"), "TermsWindow")) << lines.To("state");
    EXPECT_FALSE(Has(lines.To("state"), "AgeQuestionDialog")) << lines.To("state");
}

namespace {

// The news server on 127.0.0.1: answers every GET of "/frostory" with `reply`, scrambled, and
// keeps each request's path and unscrambled query.
class NewsServer {
  public:
    NewsServer() {
        server_.server().Get("/frostory", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            std::string p = req.has_param("p") ? req.get_param_value("p") : "";
            queries_.push_back({req.path, p,
                                Util::SimpleEncrypt::SimpleDecryptURL_UseVerification(std::string_view(p))
                                    .value_or("<unreadable>")});
            std::string body = reply_;
            Util::SimpleEncrypt::SimpleEncryptURL(body, 3, 25, 0);
            res.set_content(body, "text/plain");
        });
        url_ = server_.Start() + "/frostory";
        ::setenv("FROSTORY_NEWS_URL", url_.c_str(), 1);
    }
    ~NewsServer() {
        server_.Stop();
        ::unsetenv("FROSTORY_NEWS_URL");
    }
    // Serves `body` under `path` as well (a picture an announcement names); the address it has.
    std::string Serve(const std::string& path, std::string body, const std::string& type) {
        server_.server().Get(path, [body, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type);
        });
        return url_.substr(0, url_.rfind('/')) + path;
    }
    void Reply(std::string plain) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(plain);
    }
    void Stop() { server_.Stop(); }
    struct Query {
        std::string path, p, plain;
    };
    std::vector<Query> Queries() {
        std::lock_guard lock(mutex_);
        return queries_;
    }

  private:
    engine::testing::TestServer server_;
    std::string url_;
    std::mutex mutex_;
    std::string reply_;
    std::vector<Query> queries_;
};

// Whether an announcement window is open, in every "state" answer among `answers`.
std::vector<bool> AnnouncementsOver(const std::vector<Json>& answers) {
    std::vector<bool> out;
    for (const auto& a : answers)
        if (a.contains("windows")) out.push_back(Has(a, "AnnouncementWindow"));
    return out;
}

}  // namespace

// The news server is asked once a launch with one scrambled parameter. A recommended update with
// two announcements shows the update window in the lobby, then each announcement, 0.4 s after the
// last has gone; the next request says which version was offered and what was shown. A required
// update brings up an alert that its button never closes, also on a restart without the server.
TEST_F(ServicesPlay, TheNewsServerOffersAnUpdateAndAnnouncementsInTheLobby) {
    Play(kOnboard);  // a player who has been here before
    NewsServer news;
    news.Reply("5\n2.0.0\n\nhttps://store.example/new\n2\na\nFirst\nOK\n\n\nb\nSecond\n\n\n\n\n");
    std::string samples;
    for (int i = 0; i < 30; ++i) samples += "step 3\nstate\n";
    auto lines = Play("until scene LevelList\nwait 1.5\nstate\nui\nclick CloseButton\n" + samples +
                      "click CloseButton\n" + samples + "click CloseButton\nwait 1\nstate\n");
    ASSERT_EQ(news.Queries().size(), 1u);
    const auto first = news.Queries()[0];
    EXPECT_EQ(first.path, "/frostory");
    EXPECT_FALSE(first.p.empty());
    EXPECT_TRUE(std::all_of(first.p.begin(), first.p.end(), [](char c) { return std::isalpha(c); })) << first.p;
    EXPECT_NE(first.plain.find("&verl=&"), std::string::npos) << first.plain;
    const Json& lobby = lines.To("state");
    EXPECT_EQ(lobby["scene"], "LevelList");
    EXPECT_TRUE(Has(lobby, "AnnouncementWindow")) << lobby;
    // Each close lets its window hide, then no window for 0.4 s (give or take the routine's
    // 0.1 s steps), then the next announcement.
    for (const int close : {1, 2}) {
        const auto shown = AnnouncementsOver(lines.After("click CloseButton", close));
        size_t i = 0;
        while (i < shown.size() && shown[i]) ++i;  // still hiding
        int gap = 0;
        while (i < shown.size() && !shown[i]) ++gap, ++i;
        ASSERT_LT(i, shown.size()) << "the next announcement follows close " << close << ": "
                                   << lines.To("click CloseButton", close);
        EXPECT_GE(gap * 3, 21) << close;
        EXPECT_LE(gap * 3, 42) << close;
    }
    EXPECT_FALSE(Has(lines.Last("state"), "AnnouncementWindow")) << lines.Last("state");
    EXPECT_EQ(StoredPref("News.Response").empty(), false);

    news.Reply("1\n0\n\n");
    Play("until scene LevelList\nwait 1\n");
    ASSERT_EQ(news.Queries().size(), 2u);
    const std::string second = news.Queries()[1].plain;
    EXPECT_NE(second.find("&verl=2.0.0&"), std::string::npos) << second;
    EXPECT_NE(second.find("&cke=a;b;"), std::string::npos) << second;

    news.Reply("4\n99.0.0\nhttps://store.example/update\n0\n");
    lines = Play("until scene LevelList\nwait 1.5\nstate\nui\nclick OkButton\nwait 1\nstate\n");
    EXPECT_TRUE(Has(lines.To("state"), "AlertDialog")) << lines.To("state");
    EXPECT_TRUE(Has(lines.Last("state"), "AlertDialog"))
        << "OK leaves the alert up: " << lines.Last("state");
    news.Stop();
    lines = Play("until scene LevelList\nwait 3\nstate\n");
    EXPECT_TRUE(Has(lines.To("state"), "AlertDialog"))
        << "the stored answer stands in: " << lines.To("state");
}

namespace {

// The chat server on 127.0.0.1: keeps the text of every message posted to its API.
class ChatServer {
  public:
    ChatServer() {
        server_.server().Post(R"(/api/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            posts_.push_back(req.has_param("text") ? req.get_param_value("text") : req.body);
            res.set_content("{\"ok\":true}", "application/json");
        });
        const std::string api = server_.Start() + "/api/";
        ::setenv("FROSTORY_SLACK_URL", api.c_str(), 1);
        ::setenv("FROSTORY_SLACK_TOKEN", "xoxb-123456789012-1234567890123-AbCdEfGhIjKlMnOpQrStUvWx", 1);
    }
    ~ChatServer() {
        server_.Stop();
        ::unsetenv("FROSTORY_SLACK_URL");
        ::unsetenv("FROSTORY_SLACK_TOKEN");
    }
    // The posts whose text holds `part`.
    std::vector<std::string> PostsWith(const std::string& part) {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& p : posts_)
            if (p.find(part) != std::string::npos) out.push_back(p);
        return out;
    }

  private:
    engine::testing::TestServer server_;
    std::mutex mutex_;
    std::vector<std::string> posts_;
};

}  // namespace

// With a token set, an error in a level reaches the chat server with the revision, the stack in
// two-tab lines, the level, the selected item and the device; warnings and the ad network's
// harmless texts do not, and after a news answer that switches reporting off nothing does.
TEST_F(ServicesPlay, AnErrorInALevelIsReportedWithItsContext) {
    Play(kOnboard);
    ChatServer chat;
    auto lines = Play("until scene LevelList\nlevel 0 0\npick 0\nstep 2\nerror Cake failed\nwarn Cake wobbled\n"
                      "error No ad to show\nwait 2\n");
    const auto posts = chat.PostsWith("Cake failed");
    ASSERT_EQ(posts.size(), 1u);
    const std::string& m = posts[0];
    EXPECT_EQ(m.rfind("1: Cake failed\n\t\t", 0), 0u) << m;
    EXPECT_NE(m.find("\nlevel: "), std::string::npos) << m;
    EXPECT_NE(m.find("\nselected: "), std::string::npos) << m;
    EXPECT_NE(m.find("\ndeviceModel: "), std::string::npos) << m;
    EXPECT_NE(m.find("\ndeviceName: "), std::string::npos) << m;
    EXPECT_NE(m.find("\ndeviceUniqueIdentifier: "), std::string::npos) << m;
    EXPECT_TRUE(chat.PostsWith("Cake wobbled").empty());
    EXPECT_TRUE(chat.PostsWith("No ad to show").empty());

    NewsServer news;
    news.Reply("1\n0\nD\n");
    Play("until scene LevelList\nwait 1\nlevel 0 0\nerror Cake failed again\nwait 2\n");
    EXPECT_TRUE(chat.PostsWith("Cake failed again").empty());
}

namespace {

// Seconds from now to `days` days and `hours` hours before local midnight of 14 February 2027,
// the day of the first special event the game ships.
long long SecondsToBeforeValentine(int days, int hours) {
    std::tm day{};
    day.tm_year = 2027 - 1900;
    day.tm_mon = 1;
    day.tm_mday = 14;
    day.tm_isdst = -1;
    const auto midnight = std::chrono::system_clock::from_time_t(std::mktime(&day));
    const auto at = midnight - std::chrono::hours(24 * days + hours);
    return std::chrono::duration_cast<std::chrono::seconds>(at - std::chrono::system_clock::now()).count();
}

// The stored notifications: name and id of each.
std::vector<std::pair<std::string, int>> StoredNotifications() {
    std::vector<std::pair<std::string, int>> out;
    const auto text = StoredPref("NotificationsStore");
    if (text == "<none>") return out;
    const auto store = Json::parse(text);
    for (const auto& n : store["notifications"]) out.emplace_back(n["name"].get<std::string>(), n["id"].get<int>());
    return out;
}

const std::pair<std::string, int>* Named(const std::vector<std::pair<std::string, int>>& list,
                                         const std::string& name) {
    for (const auto& n : list)
        if (n.first == name) return &n;
    return nullptr;
}

}  // namespace

// With notifications on, a special event 14 days and 23 hours ahead is among the stored
// notifications and one 15 days ahead is not; a change of language stores it again under a
// higher id, and switching notifications off empties the list.
TEST_F(ServicesPlay, SpecialEventsWithinFourteenDaysAreStoredAndFollowTheLanguage) {
    if (SecondsToBeforeValentine(15, 0) < 3600) GTEST_SKIP() << "the first shipped special event is too near or past";
    Play(kOnboard);
    Play("clock +" + std::to_string(SecondsToBeforeValentine(15, 0) - 600) + "\nuntil scene LevelList\nwait 1\n");
    EXPECT_FALSE(Named(StoredNotifications(), "special_event_valentine_2027")) << StoredPref("NotificationsStore");

    Play("clock +" + std::to_string(SecondsToBeforeValentine(14, 23)) + "\nuntil scene LevelList\nwait 1\n");
    const auto before = StoredNotifications();
    const auto* event = Named(before, "special_event_valentine_2027");
    ASSERT_TRUE(event) << StoredPref("NotificationsStore");
    const int id = event->second;

    // The language changed in the settings, then notifications switched off there.
    const std::string clock = "clock +" + std::to_string(SecondsToBeforeValentine(14, 23)) + "\n";
    Play(clock + "until scene LevelList\nwait 1\nwindow SettingsWindow\nwait 1\nclick LanguageRow\nwait 1\n"
                 "click \"LanguageItem (ru)\"\nwait 1\n");
    const auto after = StoredNotifications();
    event = Named(after, "special_event_valentine_2027");
    ASSERT_TRUE(event) << StoredPref("NotificationsStore");
    EXPECT_GT(event->second, id);
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const auto& n) { return n.first == "special_event_valentine_2027"; }),
              1);

    Play(clock + "until scene LevelList\nwait 1\nwindow SettingsWindow\nwait 1\nclick NotificationsRow\nwait 1\n");
    EXPECT_TRUE(StoredNotifications().empty()) << StoredPref("NotificationsStore");
}

namespace {

engine::Image ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Image image;
    engine::DecodePng(bytes, image);
    return image;
}

// How many of the watermark's opaque pixels `picture` shows unchanged with the watermark's
// bottom-left corner at (left, bottom), counted from the picture's bottom left.
int OpaqueMatches(const engine::Image& picture, const engine::Image& mark, int left, int bottom) {
    int matches = 0;
    for (int y = 0; y < mark.height; ++y)
        for (int x = 0; x < mark.width; ++x) {
            const auto* m = mark.At(x, y);
            if (m[3] != 255) continue;
            const int px = left + x, py = bottom + y;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            const auto* p = picture.At(px, py);
            if (std::abs(p[0] - m[0]) <= 2 && std::abs(p[1] - m[1]) <= 2 && std::abs(p[2] - m[2]) <= 2) ++matches;
        }
    return matches;
}

}  // namespace

// A screenshot shared from a 1080 pixel wide screen is "Image.png", with the watermark at its
// own size 36 pixels from the right and 28 from the bottom: there and nowhere a pixel beside.
TEST_F(ServicesPlay, ASharedScreenshotCarriesTheWatermarkInItsCorner) {
    Play(kFirstLevel + "window ReplayWindow\nclick ShareButton\nwait 2.5\n", 1080, 1920);
    const fs::path shared = engine::DataDir() / "shared" / "Image.png";  // the folder the game used
    ASSERT_TRUE(fs::exists(shared));
    const auto picture = ReadPng(shared);
    const auto mark = ReadPng(engine::Resources::SourceTree() / "resources" / "watermark.png");
    ASSERT_EQ(picture.width, 1080);
    ASSERT_FALSE(mark.empty());
    int opaque = 0;
    for (int i = 0; i < mark.width * mark.height; ++i) opaque += mark.pixels[i * 4 + 3] == 255;
    ASSERT_GT(opaque, 100);
    const int left = 1080 - mark.width - 36, bottom = 28;
    EXPECT_EQ(OpaqueMatches(picture, mark, left, bottom), opaque);
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        EXPECT_LT(OpaqueMatches(picture, mark, left + dx, bottom + dy), opaque) << dx << ", " << dy;
}

// A shared picture leaves out only the banner's strip at the bottom: the banner is 50/360 of the
// screen's width tall, in pixels, on a phone-shaped window and on a wider one alike.
TEST_F(ServicesPlay, ASharedScreenshotLosesExactlyTheBannersRows) {
    struct Size {
        int width, height, picture;
    };
    for (const Size& s : {Size{540, 960, 960 - 75}, Size{768, 1024, 1024 - 107}}) {
        const fs::path shared = engine::DataDir() / "shared" / "Image.png";
        fs::remove(shared);
        const auto lines =
            Play(kFirstLevel + "wait 1\nwindow ReplayWindow\nclick ShareButton\nads\nwait 2.5\n",
                 s.width, s.height);
        ASSERT_TRUE(lines.To("ads")["bannerShown"]) << lines.To("ads");
        ASSERT_TRUE(fs::exists(shared)) << s.width;
        const auto picture = ReadPng(shared);
        EXPECT_EQ(picture.width, s.width);
        EXPECT_EQ(picture.height, s.picture) << s.width << " x " << s.height;
    }
}

// With no server values the intervals are the remote defaults. On a first run the interstitial
// comes with the first level load after some 360 s of coloring, game time stopped behind it;
// lobby time never counts. The house ad takes the whole screen with one of the game's cakes,
// rendered, over its copy.
TEST_F(ServicesPlay, AnInterstitialShowsOnALevelLoadOnceEnoughColoringHasPassed) {
    const std::string toTheLobbyAndBack =
        "key escape\nuntil scene LevelList\nwait 1\nads\ntapfirstlevel\nwait 4\nstate\nads\nui\n";
    const fs::path shot = dir_ / "interstitial.png";
    auto lines =
        Play(kOnboard +
             "pref AdsManager.InterstitialIntervals\nads\nwait 100\nads\n"
             "level 0 0\nwait 340\nads\n" +
             toTheLobbyAndBack + "wait 25\n" + toTheLobbyAndBack + "screenshot " + shot.string() +
             "\nadcard\n" + "wait 3\nclick \"HouseAds/FullScreen/Card/Close\"\nstep 3\nads\n");
    // The ad manager seen first in the lobby, then a hundred seconds on, after 340 s of
    // coloring, on the way back from each level and in each level that opened, and at the end.
    const Json &first = lines.To("ads"), &inLobby = lines.To("ads", 2),
               &colored = lines.To("ads", 3), &wayBack = lines.To("ads", 4),
               &noAd = lines.To("ads", 5), &withAd = lines.To("ads", 7),
               &closed = lines.Last("ads");
    const Json &secondLevel = lines.To("state"), &thirdLevel = lines.To("state", 2);
    EXPECT_EQ(lines.To("pref AdsManager.InterstitialIntervals")["value"],
              "{\"interstitialFirstInterval\":60,\"interstitialRegularInterval\":240,"
              "\"noviceInterstitialFirstInterval\":60,\"noviceInterstitialRegularInterval\":360,"
              "\"novicePeriod\":8}");
    EXPECT_NEAR(first["interval"].get<int>(), 360, 1) << "less the seconds played: " << first;
    EXPECT_EQ(inLobby["timer"], 0.f) << "the lobby does not count";
    EXPECT_NEAR(colored["timer"].get<float>(), 340.f, 3.f) << colored;
    EXPECT_NEAR(wayBack["timer"].get<float>(), colored["timer"].get<float>(), 0.5f)
        << "nor on the way back";
    // Some 345 s in: the next level opens without an ad.
    EXPECT_EQ(secondLevel["scene"], "HCSilhouetteLevel") << secondLevel;
    EXPECT_FALSE(noAd["started"]) << noAd;
    EXPECT_EQ(noAd["timeScale"], 1.f);
    // Past 360 s: the one after that opens behind an interstitial, with game time stopped.
    EXPECT_EQ(thirdLevel["scene"], "HCSilhouetteLevel") << thirdLevel;
    EXPECT_TRUE(withAd["started"]) << withAd;
    EXPECT_EQ(withAd["timeScale"], 0.f);
    const Json& adUi = lines.To("ui", 2);
    Json card, cake;
    for (const auto& node : adUi["nodes"]) {
        if (node["path"] == "HouseAds/FullScreen/Card") card = node;
        if (node["path"] == "HouseAds/FullScreen/Card/Art/Cake") cake = node;
    }
    // The ad is the screen, edge to edge, with no void round a box.
    ASSERT_TRUE(card.is_object()) << adUi;
    const float screen[] = {0.f, 0.f, 540.f, 960.f};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(card["rect"][k].get<float>(), screen[k], 0.5f) << card;
    // Its cake is a rendered picture: shaded, in many more tones than a flat mark's few.
    ASSERT_TRUE(cake.is_object()) << adUi;
    const auto picture = ReadPng(shot);
    ASSERT_EQ(picture.width, 540);
    std::set<std::uint32_t> tones;
    const auto& r = cake["rect"];
    for (int y = int(r[1].get<float>()); y < int(r[1].get<float>() + r[3].get<float>()); ++y)
        for (int x = int(r[0].get<float>()); x < int(r[0].get<float>() + r[2].get<float>()); ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            const auto* p = picture.At(x, y);
            tones.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(tones.size(), 2000u);
    // The card is the scheme's own ground, untouched by the pointer that rests on it since the
    // tap that opened the level: the whole screen does not go grey as a pressed button would.
    const Json& drawn = lines.To("adcard");
    for (int c = 0; c < 4; ++c)
        EXPECT_FLOAT_EQ(drawn["drawn"][c].get<float>(), drawn["ground"][c].get<float>()) << drawn;
    // Closed, the level runs again and the count starts over.
    EXPECT_FALSE(closed["started"]) << closed;
    EXPECT_EQ(closed["timeScale"], 1.f);
    EXPECT_LT(closed["timer"].get<float>(), 1.f);
}

namespace {

// The process's locale for one test: the variables the device reads, put back afterwards.
class Locale {
  public:
    explicit Locale(const char* lang) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    ~Locale() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

bool Shows(const Json& ui, const std::string& text) {
    for (const auto& node : ui["nodes"])
        if (node.value("text", "") == text) return true;
    return false;
}

bool ShowsNode(const Json& ui, const std::string& path) {
    for (const auto& node : ui["nodes"])
        if (node["path"] == path) return true;
    return false;
}

Json ConsentRecord() {
    return Json::parse(std::ifstream(engine::DataDir() / "consent.json"));
}

}  // namespace

// A first launch in Germany: after the terms and the age, the consent form asks in German. The
// player declines, and a level still gets its banner, chosen without the player's data. Settings
// then offers the privacy options, which open the form again; consenting there through the
// options is stored, and the next launch asks nothing.
TEST_F(ServicesPlay, AGermanPlayerAnswersTheConsentFormAndSettingsOffersItAgain) {
    Locale german("de_DE.UTF-8");
    // The settings list scrolled to its last section, where the privacy options are.
    auto lines = Play(
        "step 2\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nuntil window ConsentForm\n"
        "wait 2\nstate\nui\nclick DeclineButton\nwait 1\nstate\n"
        "onboard\nlevel 0 0\nwait 3\nconsent\nui\n"
        "key escape\nuntil scene LevelList\nwait 1\nwindow SettingsWindow\nwait 1\n"
        "drag 270 800 270 150 0.4\nwait 1\nui\n"
        "click GdprRow\nuntil window ConsentForm\nwait 2\nclick ManageButton\nwait 1\n"
        "click PersonalizedRow\nwait 0.5\nclick ConfirmButton\nwait 1\nstate\nconsent\n");
    const Json &form = lines.To("state"), &formUi = lines.To("ui");
    EXPECT_TRUE(Has(form, "ConsentForm")) << form;
    EXPECT_TRUE(Shows(formUi, "Einwilligen")) << formUi;
    EXPECT_TRUE(Shows(formUi, "Nicht einwilligen")) << formUi;
    EXPECT_FALSE(Has(lines.To("state", 2), "ConsentForm")) << lines.To("state", 2);

    const Json &declined = lines.To("consent"), &level = lines.To("ui", 2);
    EXPECT_TRUE(declined["underGdpr"]) << declined;
    EXPECT_TRUE(declined["inited"]) << declined;
    EXPECT_FALSE(declined["personalizedAllowed"]) << declined;
    EXPECT_EQ(declined["bannerPersonalized"], false)
        << "a banner shows, not chosen from the player's data";
    EXPECT_TRUE(ShowsNode(level, "HouseAds/Banner")) << level;

    EXPECT_TRUE(Shows(lines.To("ui", 3), "Datenschutzoptionen")) << "the privacy options row";
    EXPECT_FALSE(Has(lines.Last("state"), "ConsentForm")) << lines.Last("state");
    EXPECT_TRUE(lines.Last("consent")["personalizedAllowed"]) << lines.Last("consent");
    EXPECT_EQ(ConsentRecord(), Json::parse(R"({"answered":true,"personalized":true})"));

    lines = Play("until scene LevelList\nwait 1\nstate\nconsent\n");
    EXPECT_FALSE(Has(lines.To("state"), "ConsentForm")) << lines.To("state");
    EXPECT_TRUE(lines.To("consent")["underGdpr"]) << lines.To("consent");
    EXPECT_TRUE(lines.To("consent")["personalizedAllowed"]) << lines.To("consent");
}

// The UI language reaches the services: switched to Russian in the settings, the special event
// scheduled next is in Russian, and so is the news request of the next launch. The news answer
// hands the reporter a token, which the stored answer does not keep.
TEST_F(ServicesPlay, AfterALanguageChangeToRussianTheNewsAndTheNotificationsAreRussian) {
    if (SecondsToBeforeValentine(15, 0) < 3600)
        GTEST_SKIP() << "the first shipped special event is too near or past";
    Play(kOnboard);
    const std::string clock = "clock +" + std::to_string(SecondsToBeforeValentine(14, 23)) + "\n";
    Play(clock +
         "until scene LevelList\nwait 1\nwindow SettingsWindow\nwait 1\nclick LanguageRow\nwait 1\n"
         "click \"LanguageItem (ru)\"\nwait 1\n");
    const auto notifications = StoredNotifications();
    const auto* event = Named(notifications, "special_event_valentine_2027");
    ASSERT_TRUE(event) << StoredPref("NotificationsStore");
    const auto record = Json::parse(std::ifstream(engine::DataDir() / "notifications.json"));
    Json scheduled;
    for (const auto& n : record["scheduled"])
        if (n["id"] == event->second) scheduled = n;
    ASSERT_TRUE(scheduled.is_object()) << record;
    EXPECT_EQ(scheduled["title"], "Сладкого Дня святого Валентина!") << scheduled;

    NewsServer news;
    const std::string token = "xoxb-123456789012-1234567890123-AbCdEfGhIjKlMnOpQrStUvWx";
    news.Reply("1\n0\nU\n" + token + "\n");
    Play("until scene LevelList\nwait 2\n");
    const auto queries = news.Queries();
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_NE(queries[0].plain.find("&lang=ru&"), std::string::npos) << queries[0].plain;
    const std::string stored = StoredPref("News.Response");
    const auto plain =
        Util::SimpleEncrypt::SimpleDecryptURL_UseVerification(std::string_view(stored));
    ASSERT_TRUE(plain) << stored;
    EXPECT_EQ(*plain, "1\n0\nU\n\n");
}

// An announcement's picture may come as a JPEG. It keeps its proportions in its frame: a 900 x 800
// picture in the 860 x 640 frame is as tall as the frame, 720 wide.
TEST_F(ServicesPlay, AnAnnouncementsJpegPictureIsFittedToItsFrame) {
    Play(kOnboard);
    NewsServer news;
    const std::string picture = news.Serve("/picture.jpg", JpegOf(900, 800), "image/jpeg");
    news.Reply("1\n1\na\nFresh cakes\nOK\n" + picture + "\n\n");
    auto lines = Play("until window AnnouncementWindow\nwait 2\nui\nstate\n");
    EXPECT_TRUE(LoggedErrors(lines.To("state")).empty()) << lines.To("state");
    const Json& ui = lines.To("ui");
    Json frame, image;
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.ends_with("/imageObj")) frame = node["rect"];
        if (path.ends_with("/imageObj/image")) image = node["rect"];
    }
    ASSERT_TRUE(frame.is_array()) << ui;
    ASSERT_TRUE(image.is_array()) << "the picture shows: " << ui;
    EXPECT_NEAR(image[3].get<float>(), frame[3].get<float>(), 0.5f) << image << frame;
    EXPECT_NEAR(image[2].get<float>(), frame[3].get<float>() * 900.f / 800.f, 0.5f) << image << frame;
}
