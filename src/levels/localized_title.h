#pragma once
// LocalizedTitle: one display text in every language it was written in, as
// an episode title is shipped ({"en": "Strawberry Dream", "ru": "..."}). It
// reads and writes that object and answers the text of a language, falling
// back to English and then to the empty text. The language the lobby shows
// is set once by the localization at start-up and on every change.
//
// A plain value owned by the record that holds it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class JsonNode;
}

class LocalizedTitle {
  public:
    LocalizedTitle() = default;
    // Takes "key" and every other member as a language code with its text.
    explicit LocalizedTitle(const engine::JsonNode& node);

    // The text of `language`, else English, else "".
    const std::string& Get(std::string_view language) const;
    // The text of the current language.
    const std::string& text() const { return Get(currentLanguage()); }
    // The same object it was read from; texts are escaped.
    std::string GetJSON() const;

    const std::string& key() const { return key_; }
    const std::vector<std::pair<std::string, std::string>>& texts() const { return texts_; }
    void Set(std::string language, std::string text);

    static const std::string& currentLanguage();
    static void SetCurrentLanguage(std::string language);

  private:
    std::string key_;
    std::vector<std::pair<std::string, std::string>> texts_;
};
