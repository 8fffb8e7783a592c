// Opens the look's windows in the real game on an offscreen GL context, in
// both schemes and in Russian, and checks what a player would see: no
// magenta (a missing palette key), no label whose text does not fit, and no
// error logged. With FROSTORY_SCREENS set to a folder the pictures are kept
// there for a person to look at.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/game_setup.h"
#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/look/ui_skin.h"
#include "app/templates.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "base/banner_space.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "look_fixture.h"
#include "platform/platform.h"

namespace {

class LookScreensTest : public LookTest {
protected:
    LookScreensTest() {
        engine_.reset();
        auto o = Options();
        o.video = true;
        o.visible = false;
        o.width = 540;
        o.height = 960;
        try {
            engine_ = std::make_unique<engine::Engine>(o);
        } catch (const std::exception& e) {
            skip_ = e.what();
            return;
        }
        logSub_ = engine::Log::OnMessage().Add([this](const engine::LogEntry& e) {
            if (e.level >= engine::LogLevel::Error) errors.push_back(e.message);
        });
        GameSetup::Install(*engine_);
        // Nobody sees the hidden window: a frame is rasterised when the test reads the screen.
        engine_->SetDrawing(false);
        engine_->scenes().LoadScene("Empty");
        Frames(2);
    }
    ~LookScreensTest() override {
        if (engine_) engine::Log::OnMessage().Remove(logSub_);
        platform::Platform::Install(nullptr);
    }

    // The name of every window template the game registers.
    static std::vector<std::string> WindowNames() {
        const std::string folder = WindowsManager::kWindowsFolder;
        std::vector<std::string> windows;
        for (const std::string& path : Templates::Paths())
            if (path.rfind(folder, 0) == 0 && path != folder + "WindowsManager")
                windows.push_back(path.substr(folder.size()));
        return windows;
    }

    // Whether a wrapped label breaks a line inside a word rather than at a space or a hyphen.
    static bool BreaksAWord(const engine::Text& t) {
        const std::u32string codes = engine::DecodeUtf8(t.text());
        auto space = [](char32_t c) { return c == U' ' || c == U'\n' || c == U'\u00A0'; };
        for (std::size_t i = 1; i < t.layout().lines.size(); ++i) {
            const auto at = static_cast<std::size_t>(t.layout().lines[i].startChar);
            if (at == 0 || at >= codes.size()) continue;
            // The character before the break, looking past any markup such as <b>.
            std::size_t before = at;
            while (before > 0 && codes[before - 1] == U'>') {
                const auto open = codes.rfind(U'<', before - 1);
                if (open == std::u32string::npos) break;
                before = open;
            }
            if (before == 0) continue;
            if (!space(codes[before - 1]) && codes[before - 1] != U'-' && !space(codes[at])) return true;
        }
        return false;
    }

    // Every label of an open window that shows a text that does not fit its box.
    static std::vector<std::string> Overflowing(Window& w) {
        std::vector<std::string> out;
        w.node().Visit([&](engine::Node& n) {
            if (!n.activeInHierarchy()) return;
            auto* t = n.GetComponent<engine::Text>();
            if (!t || t->text().empty()) return;
            const auto& laid = t->layout();
            if (laid.truncated || laid.extents.x > t->rectTransform().width() + 1.f || BreaksAWord(*t))
                out.push_back(w.node().name() + ".../" + n.name() + " \"" + t->text() + "\"");
        });
        return out;
    }

    // Opens `name`, lets its show finish and checks the picture.
    void Check(const std::string& name, const std::string& picture) {
        Window* w = WindowsManager::ShowWindow(name, WindowsManager::WindowLayer::Window, true);
        ASSERT_NE(w, nullptr) << name;
        Frames(30);
        auto image = engine_->renderer().ReadScreen();
        int magenta = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const auto* p = &image.pixels[static_cast<std::size_t>((y * image.width + x) * 4)];
                if (p[0] > 240 && p[1] < 20 && p[2] > 240) ++magenta;
            }
        EXPECT_EQ(magenta, 0) << picture;
        w->node().Visit([&](engine::Node& n) {
            if (!n.activeInHierarchy()) return;
            auto* t = n.GetComponent<engine::Text>();
            if (!t || t->text().empty()) return;
            const auto& laid = t->layout();
            EXPECT_FALSE(laid.truncated) << picture << ": " << t->text();
            EXPECT_LE(laid.extents.x, t->rectTransform().width() + 1.f) << picture << ": " << t->text();
        });
        if (const char* dir = std::getenv("FROSTORY_SCREENS")) {
            std::filesystem::create_directories(dir);
            engine::SavePng(image, (std::filesystem::path(dir) / (picture + ".png")).string(), nullptr);
        }
        WindowsManager::HideWindow(*w, true);
        Frames(2);
    }

    std::string skip_;
    engine::Subscription logSub_;
    std::vector<std::string> errors;
};

TEST_F(LookScreensTest, SettingsLanguageAndThemesLookFinishedInBothSchemesAndInRussian) {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    struct Look {
        int scheme;
        const char* language;
    };
    for (const Look& look : {Look{UIPalette::kLight, "en"}, Look{UIPalette::kDark, "en"}, Look{UIPalette::kLight, "ru"},
                             Look{UIPalette::kDark, "de"}}) {
        UIPalette::SetColorScheme(look.scheme);
        UISkin::SetSkinIndex(look.language == std::string("de") ? 1 : 0);  // one look in the winter skin
        Localizing::SetCurrentLanguage(look.language);
        const std::string suffix =
            std::string("_") + UIPalette::colorScheme().name + "_" + Localizing::currentLanguage() + "_" + UISkin::currentSkin().name;
        for (const char* window : {"SettingsWindow", "LanguageWindow", "ThemesWindow"}) Check(window, window + suffix);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A settings row's label breaks a line only when its value leaves it too little room, and on a
// taller phone the settings card, as the developer screens', takes the extra height for its list
// instead of floating in the middle.
TEST_F(LookScreensTest, SettingsRowsShareTheirRoomByTheirTextsAndTheCardUsesATallScreen) {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    for (const char* language : {"de", "ru", "es"}) {
        Localizing::SetCurrentLanguage(language);
        std::map<std::string, float> filledAtReference;
        for (const glm::vec2 screen :
             {glm::vec2{540.f, 960.f}, glm::vec2{540.f, 1200.f}, glm::vec2{768.f, 1024.f}}) {
            engine_->ui().SetScreenSize(screen);
            Frames(2);
            for (const std::string name : {"SettingsWindow", "DebugSettingsWindow"}) {
                Window* w =
                    WindowsManager::ShowWindow(name, WindowsManager::WindowLayer::Window, true);
                ASSERT_NE(w, nullptr);
                Frames(30);
                const std::string where = name + " " + language + " " +
                                          std::to_string(int(screen.x)) + "x" +
                                          std::to_string(int(screen.y)) + ": ";
                w->node().Visit([&](engine::Node& row) {
                    engine::Node* labelNode = row.Find("Label");
                    engine::Node* valueNode = row.Find("Value");
                    if (!labelNode || !valueNode || !row.activeInHierarchy() ||
                        !valueNode->activeSelf())
                        return;
                    auto* label = labelNode->GetComponent<engine::Text>();
                    auto* value = valueNode->GetComponent<engine::Text>();
                    if (!label || !value || label->layout().lines.size() < 2) return;
                    EXPECT_LE(value->rectTransform().width(), value->preferredWidth() + 1.f)
                        << where << "\"" << label->text()
                        << "\" breaks beside a value box wider than \"" << value->text() << "\"";
                });
                engine::Node* card = w->node().Find("container");
                ASSERT_NE(card, nullptr);
                const float filled =
                    card->GetComponent<engine::RectTransform>()->worldRect().height / screen.y;
                if (!filledAtReference.count(name)) filledAtReference[name] = filled;
                EXPECT_GE(filled, filledAtReference[name] - 0.01f)
                    << where << "the card's share of the screen's height";
                WindowsManager::HideWindow(*w, true);
                Frames(2);
            }
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The replay window's card, like the win window's buttons, stands above the advertising banner
// while one is shown, at any size.
TEST_F(LookScreensTest, TheReplayCardStandsAboveAShownBanner) {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    constexpr float kBannerPixels = 100.f;
    BannerSpace::SetBannerShown(kBannerPixels);
    for (const glm::vec2 screen : {glm::vec2{540.f, 960.f}, glm::vec2{768.f, 1024.f}}) {
        engine_->ui().SetScreenSize(screen);
        Frames(2);
        Window* w =
            WindowsManager::ShowWindow("ReplayWindow", WindowsManager::WindowLayer::Window, true);
        ASSERT_NE(w, nullptr);
        Frames(60);
        engine::Node* card = w->node().FindInChildren("Card");
        ASSERT_NE(card, nullptr);
        EXPECT_GE(card->GetComponent<engine::RectTransform>()->worldRect().y, kBannerPixels)
            << screen.x << "x" << screen.y << ": the card's lower edge, in pixels from the bottom";
        WindowsManager::HideWindow(*w, true);
        Frames(2);
    }
    BannerSpace::SetBannerHidden();
}

// The loading screen hides the scene behind it everywhere, also in the strip a long phone keeps
// free at its bottom.
TEST_F(LookScreensTest, TheLoadingScreenCoversTheWholeOfALongPhonesScreen) {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    const glm::vec2 screen{540.f, 1200.f};
    engine_->ui().SetScreenSize(screen);
    Frames(2);
    Window* w =
        WindowsManager::ShowWindow("LoadingWindow", WindowsManager::WindowLayer::Window, true);
    ASSERT_NE(w, nullptr);
    Frames(30);
    engine::Node* ground = w->node().Find("container");
    ASSERT_NE(ground, nullptr);
    const engine::Rect r = ground->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.yMax(), screen.y - 0.5f);
    EXPECT_LE(r.x, 0.5f);
    EXPECT_GE(r.xMax(), screen.x - 0.5f);
    EXPECT_EQ(ground->GetComponent<engine::UiImage>()->cornerRadius, 0.f);
}

// Every window the game has, in every language: no label's text runs out of its box.
TEST_F(LookScreensTest, EveryWindowsTextsFitInEveryLanguage) {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    const std::vector<std::string> windows = WindowNames();
    ASSERT_GT(windows.size(), 40u);
    for (const std::string& language : Strings::availableLanguages()) {
        Localizing::SetCurrentLanguage(language);
        for (const std::string& name : windows) {
            Window* w = WindowsManager::ShowWindow(name, WindowsManager::WindowLayer::Window, true);
            ASSERT_NE(w, nullptr) << name;
            Frames(3);
            for (const std::string& label : Overflowing(*w)) ADD_FAILURE() << language << ": " << label;
            WindowsManager::HideWindow(*w, true);
            Frames(2);
        }
    }
}

// On a tall phone, a long one and a tablet, every text of every window, in the longest
// language, stands on the screen; of a text in a list only the part its view shows counts.
TEST_F(LookScreensTest, EveryWindowsTextsStayOnScreenAtEverySize) {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    const std::vector<std::string> windows = WindowNames();
    Localizing::SetCurrentLanguage("ru");
    constexpr float kSlack = 1.f;
    for (const glm::vec2 screen : {glm::vec2{540.f, 960.f}, glm::vec2{540.f, 1200.f}, glm::vec2{768.f, 1024.f}}) {
        engine_->ui().SetScreenSize(screen);
        Frames(2);
        for (const std::string& name : windows) {
            Window* w = WindowsManager::ShowWindow(name, WindowsManager::WindowLayer::Window, true);
            ASSERT_NE(w, nullptr) << name;
            Frames(3);
            w->node().Visit([&](engine::Node& n) {
                if (!n.activeInHierarchy()) return;
                auto* t = n.GetComponent<engine::Text>();
                if (!t || t->text().empty()) return;
                // What a player can see of the label: its rectangle cut by every list view around it.
                engine::Rect r = t->rectTransform().worldRect();
                for (engine::Node* up = n.parent(); up; up = up->parent()) {
                    if (!up->GetComponent<engine::RectMask2D>() && !up->GetComponent<engine::Mask>()) continue;
                    const engine::Rect view = up->GetComponent<engine::RectTransform>()->worldRect();
                    if (!view.Overlaps(r)) return;
                    const float x = std::max(r.x, view.x), y = std::max(r.y, view.y);
                    r = {x, y, std::min(r.xMax(), view.xMax()) - x, std::min(r.yMax(), view.yMax()) - y};
                }
                const bool inside = r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= screen.x + kSlack &&
                                    r.yMax() <= screen.y + kSlack;
                EXPECT_TRUE(inside) << screen.x << "x" << screen.y << " " << name << ".../" << n.name() << " \""
                                    << t->text() << "\" at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
            });
            WindowsManager::HideWindow(*w, true);
            Frames(2);
        }
    }
}

}  // namespace
