/*
 * Checks the text table, the color palette and the choice of language. Some tests scan the game's
 * own sources for quoted keys and compare them with the shipped data, so a missing text or color
 * fails here before a player sees it. Others load a small table in its place to pin down fallback,
 * escaping and Hindi correction. The language tests follow the current language through its change
 * event, the stored preference and a device with a made-up locale.
 */
#include "app/look/strings.h"

#include <engine/assets/resources.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/look/hindi_corrector.h"
#include "app/look/localized_string.h"
#include "app/look/ui_palette.h"
#include "engine/storage/json_node.h"
#include "engine/support/listening.h"
#include "look_fixture.h"
#include "platform/desktop/desktop_device.h"
#include "platform/platform.h"

namespace {

using StringsTest = LookTest;

engine::JsonNode Parse(const char* text) { return *engine::JsonNode::Parse(text); }

// Every quoted key that the game's code hands to a text or color look-up.
std::set<std::string> UsedKeys(const std::regex& call) {
    // The pattern must capture the key as its first group and must not allow an empty one, because
    // back() is called on it below. The set drops keys used in several places.
    std::set<std::string> keys;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(engine::Resources::SourceTree() / "src")) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        // Reads the file as one string, so a call whose key stands on the next line is found too.
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) {
            const std::string key = (*it)[1].str();
            if (key.back() != '_') keys.insert(key);  // a prefix the code completes
        }
    }
    return keys;
}

// What the loaded table lacks for a player: a text missing in an offered language, or one whose
// placeholders ("{0}", "{1}", ...) differ from the English text's, so a formatted value is lost.
std::vector<std::string> GapsInTheTable() {
    std::vector<std::string> gaps;
    const std::regex placeholder(R"(\{\d+\})");
    auto placeholders = [&](const std::string& text) {
        // A set ignores order and repeats: "{1} of {0}" matches "{0} of {1}", while a text that
        // lost {1} does not.
        std::set<std::string> out;
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
            out.insert(it->str());
        return out;
    };
    for (const auto& key : Strings::keys()) {
        const LocalizedString& text = Strings::Get(key);
        const auto english = placeholders(text.GetValue("en"));
        for (const auto& lang : Strings::availableLanguages()) {
            // GetValue gives the language's own text without falling back to English, which is
            // what lets a gap show up as empty.
            const std::string value = text.GetValue(lang);
            if (value.empty())
                gaps.push_back(key + " has no " + lang + " text");
            else if (placeholders(value) != english)
                gaps.push_back(key + " in " + lang + " has other placeholders than in en");
        }
    }
    return gaps;
}

TEST_F(StringsTest, EveryTextOfTheTableIsInEveryShippedLanguageWithItsPlaceholders) {
    EXPECT_EQ(GapsInTheTable(), std::vector<std::string>{});
    // An empty table would have no gaps either, so the size check keeps the line above from
    // passing on nothing.
    ASSERT_GT(Strings::keys().size(), 100u);  // the shipped table was read

    // Replaces the shipped table with one that has two known gaps, to prove that the search finds
    // them. The sound entry "Whole" must not be reported.
    Strings::Load(Parse(R"({"languages":["en","ru"],"strings":[
        {"key":"Whole","en":"Level {0}","ru":"Уровень {0}"},{"key":"NoRussian","en":"Done"},
        {"key":"LostValue","en":"Level {0}","ru":"Уровень"}]})"));
    // LostValue comes first although the table lists it last, as the keys are visited in
    // alphabetical order.
    EXPECT_EQ(GapsInTheTable(), (std::vector<std::string>{"LostValue in ru has other placeholders than in en",
                                                          "NoRussian has no ru text"}));
}

TEST_F(StringsTest, EveryUsedTextKeyHasATextInEveryOfferedLanguage) {
    // Matches a look-up name, an opening bracket or brace and then a literal key. Keys put
    // together at run time escape it and are added by hand below, so a new enumeration value has
    // to be added there as well.
    auto keys = UsedKeys(std::regex(
        R"re((?:\bTr|Strings::Get|look::Text|TextKey|LookHooks::Text|LobbyTexts::Get|\blocalize|\bText)\s*[({]\s*"([^"]+)")re"));
    // Keys the code builds from enumeration names.
    for (const char* v : {"Grey", "Glowing"}) keys.insert(std::string("SelectionHiglightName_") + v);
    for (const char* v : {"None", "Light", "Strong"}) keys.insert(std::string("TouchEffectVibrationName_") + v);
    for (const char* v : {"Default", "Target30", "Target60", "Target90", "Target120", "DeviceDefault"})
        keys.insert(std::string("FramerateModeName_") + v);
    // Taken from the palette itself, so a new color scheme is covered without a change here.
    for (const auto& scheme : UIPalette::colorSchemes()) keys.insert("PaletteName_" + scheme.name);
    for (const char* v : {"Base", "Topping", "Decor", "Ribbon", "Layers", "Powder", "Particles",
                          "Plate", "Background", "Garniture", "Table"})
        keys.insert(std::string("EditModeName_") + v);
    keys.insert("LanguageName");
    ASSERT_GT(keys.size(), 10u);  // the scan found the game's keys
    const auto& languages = Strings::availableLanguages();
    // Pins the order too, since stepping to the next language follows this list.
    ASSERT_EQ(languages, (std::vector<std::string>{"en", "ru", "de", "es"}));
    for (const auto& key : keys) {
        EXPECT_TRUE(Strings::Has(key)) << key;
        for (const auto& lang : languages) EXPECT_FALSE(Strings::Get(key).GetValue(lang).empty()) << key << " " << lang;
    }
}

TEST_F(StringsTest, EveryUsedColorKeyIsInBothSchemes) {
    auto keys = UsedKeys(std::regex(R"re((?:GetColor|look::Color|ColorKey)\s*[({]\s*"([^"]+)")re"));
    // Six button styles times five states give 30 keys, which the code completes from a style name
    // and a suffix.
    for (const char* suffix : {"_Normal", "_Highlighted", "_Pressed", "_Selected", "_Disabled"})
        for (const char* button : {"PillButton", "PillButtonSecondary", "IconButtonBack", "SettingsRow", "LanguageRowSelected",
                                   "StudioTab"})
            keys.insert(std::string(button) + suffix);
    for (const auto& key : keys) {
        if (key.starts_with("_")) continue;  // a material's shader property, not a palette key
        for (int scheme : {0, 1}) EXPECT_NE(UIPalette::GetColor(key, scheme), UIPalette::kMissing) << key << " " << scheme;
    }
}

TEST_F(StringsTest, LookUpsFallBackToEnglishThenEmpty) {
    Strings::Load(Parse(R"({"languages":["en","ru"],"strings":[
        {"key":"Both","en":"Cake","ru":"Торт"},{"key":"EnOnly","en":"Icing"},{"en":"no key"},
        {"key":"Spaced","en":"a\u00a0b"}]})"));
    EXPECT_EQ(Tr("Both"), "Cake");
    Localizing::SetCurrentLanguage("ru");
    EXPECT_EQ(Tr("Both"), "Торт");
    // Tr falls back to the English text, but asking the entry itself for Russian gives an empty
    // string.
    EXPECT_EQ(Tr("EnOnly"), "Icing");
    EXPECT_EQ(Strings::Get("EnOnly").GetValue("ru"), "");
    EXPECT_EQ(Tr("Missing"), "");
    // The no-break space in the table comes out as an ordinary space.
    EXPECT_EQ(Tr("Spaced"), "a b");
    // Three of the four entries count, because the one without a key is skipped.
    EXPECT_EQ(Strings::keys().size(), 3u);
}

TEST_F(StringsTest, GetJsonWritesKeyThenLanguagesEscaped) {
    LocalizedString text;
    text.SetValue("en", "say \"hi\"");
    text.SetValue("ru", "да\\нет");
    // No key was set, so none is written. The Russian text holds one backslash, which the output
    // doubles.
    EXPECT_EQ(text.GetJSON(), R"({"en":"say \"hi\"","ru":"да\\нет"})");
    auto parsed = LocalizedString(Parse(R"({"key":"K","en":"x"})"));
    EXPECT_EQ(parsed.GetJSON(), R"({"key":"K","en":"x"})");
}

TEST_F(StringsTest, HindiTextsAreReadyForAFontWithoutShaping) {
    struct Case {
        const char* logical;
        const char* drawn;
    };
    // The values from U+F311 to U+F61F lie in Unicode's private use area, so they mean something
    // only to a font that maps them. The first case shrinks three code points to two glyphs.
    const Case cases[] = {
        {"\u091F\u094D\u091F", "\uF5A2\uF61F"},                 // a conjunct takes its glyph
        {"\u0930\u0940", "\u0930\uF322"},                         // so does a vowel-sign pair
        {"\u0915\u093F", "\uF311\u0915"},                         // a glyph already in front
        {"\u0917\u093F\u0928", "\u093F\u0917\u0928"},           // sign I moves before its consonant
        {"\u0917\u093F  \u0928\u093F", "\u093F\u0917  \u093F\u0928"},  // word by word, spacing kept
        {"\u093F\u0917", "\u093F\u0917"},                         // a leading sign has nothing to pass
        {"plain text", "plain text"},
    };
    for (const auto& c : cases) EXPECT_EQ(HindiCorrector::Correct(c.logical), c.drawn) << c.logical;

    // Only the Hindi text of an entry is corrected.
    auto entry = LocalizedString(Parse(R"({"key":"K","en":"\u0917\u093F","hi":"\u0917\u093F"})"));
    EXPECT_EQ(entry.GetValue("en"), "\u0917\u093F");
    EXPECT_EQ(entry.GetValue("hi"), "\u093F\u0917");
}

TEST_F(StringsTest, ChoosingALanguageStoresItAndRaisesOnlyForAnOfferedNewOne) {
    int raised = 0;
    const engine::testing::Listening listening1(Localizing::OnLanguageChange(), [&] { ++raised; });
    // The current language, one that is not offered, the wrong case and an empty code are all
    // ignored: no event and nothing stored.
    for (const char* ignored : {"en", "fr", "EN", ""}) Localizing::SetCurrentLanguage(ignored);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(prefs().HasKey(Localizing::kPrefsKey));
    Localizing::SetCurrentLanguage("de");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(prefs().GetString(Localizing::kPrefsKey), "de");
    EXPECT_EQ(Localizing::nextLanguage(), "es");
    Localizing::SetCurrentLanguage("es");
    // Spanish is last in the list, so the next language wraps round to the first.
    EXPECT_EQ(Localizing::nextLanguage(), "en");
}

// A device that reports the locale language the test gives it.
class LocaleDevice : public platform::DesktopDevice {
public:
    LocaleDevice(std::string lang, const std::string& dataDir)
        : DesktopDevice(Folders(dataDir)), lang_(std::move(lang)) {}
    // Static because it is called to build the base class, before this object's own members exist.
    static platform::DesktopDeviceOptions Folders(const std::string& dir) {
        platform::DesktopDeviceOptions o;
        o.dataDir = o.cacheDir = dir;
        return o;
    }
    std::string localeLanguage() const override { return lang_; }

private:
    std::string lang_;
};

TEST_F(StringsTest, StartUpTakesTheStoredChoiceElseAnOfferedDeviceLanguage) {
    struct Case {
        const char* stored;  // nullptr: no key
        const char* device;
        const char* expected;
    };
    for (const Case& c : {Case{nullptr, "ru", "ru"}, Case{nullptr, "ja", "en"}, Case{"de", "ru", "de"},
                          Case{"hi", "ru", "en"}}) {
        // Clears what the previous case stored, so each case begins with its own key or none.
        prefs().DeleteAll();
        if (c.stored) prefs().SetString(Localizing::kPrefsKey, c.stored);
        platform::PlatformOptions po;
        // The platform keeps a pointer to the engine's clock, so it has to be removed before the
        // engine goes away.
        po.clock = &engine_->clock();
        po.dataDir = Options().dataDir;
        po.cacheDir = Options().cacheDir;
        auto p = std::make_unique<platform::Platform>(po);
        // The device must be in place before Init, which asks it for the locale. With nothing
        // stored, "ru" is taken over; with "de" stored, the device's "ru" does not matter.
        p->SetDevice(std::make_unique<LocaleDevice>(c.device, po.dataDir));
        platform::Platform::Install(std::move(p));
        Localizing::SetCurrentLanguage("en");
        // Read after SetCurrentLanguage, which may store a key itself, so the comparison below
        // covers Init alone: choosing a language at start-up must not save it.
        const bool hadKey = prefs().HasKey(Localizing::kPrefsKey);
        Localizing::Init();
        EXPECT_EQ(Localizing::currentLanguage(), c.expected) << (c.stored ? c.stored : "-") << " " << c.device;
        EXPECT_EQ(prefs().HasKey(Localizing::kPrefsKey), hadKey);
        platform::Platform::Install(nullptr);
    }
}

}  // namespace
