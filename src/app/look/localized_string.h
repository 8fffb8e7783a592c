#pragma once
// LocalizedString: one text in every offered language, keyed by language
// code. A plain value owned by whoever holds it; Strings hands out shared
// ones. Converting it to text picks the current language, then English,
// then the empty text.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class JsonNode;
}

class LocalizedString {
public:
    LocalizedString() = default;
    // Every member but "key" is a language code and its text; no-break spaces become plain ones.
    explicit LocalizedString(const engine::JsonNode& entry);

    const std::string& key() const { return key_; }
    // The text in exactly that language, empty when there is none.
    std::string GetValue(const std::string& language) const;
    void SetValue(const std::string& language, std::string value);

    std::string ToString() const;
    operator std::string() const { return ToString(); }

    // One line of JSON: "key" first when set, then each language in order.
    std::string GetJSON() const;

private:
    std::string key_;
    std::vector<std::pair<std::string, std::string>> values_;  // in the order read
};
