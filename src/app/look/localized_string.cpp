/*
 * Keeps the texts as pairs of language code and text in a vector searched from the front, so
 * GetJSON can write them in the order they were read. The constructor cleans each text before
 * SetValue stores it, while a direct call to SetValue stores the text unchanged.
 */
#include "app/look/localized_string.h"

#include <algorithm>

#include "app/look/hindi_corrector.h"
#include "app/look/strings.h"
#include "engine/storage/json_node.h"

namespace {

// U+00A0 takes two bytes in UTF-8 and shrinks to one here, so the search resumes just past the new
// space.
std::string PlainSpaces(std::string text) {
    static const std::string kNoBreak = "\xC2\xA0";
    for (std::size_t at = text.find(kNoBreak); at != std::string::npos; at = text.find(kNoBreak, at + 1))
        text.replace(at, kNoBreak.size(), " ");
    return text;
}

}  // namespace

LocalizedString::LocalizedString(const engine::JsonNode& entry) {
    for (const auto& [name, value] : entry.members()) {
        if (name == "key") {
            key_ = value.AsString();
            continue;
        }
        std::string text = PlainSpaces(value.AsString());
        // Runs after PlainSpaces because the corrector splits words at plain spaces only.
        if (name == "hi") text = HindiCorrector::Correct(text);
        SetValue(name, std::move(text));
    }
}

std::string LocalizedString::GetValue(const std::string& language) const {
    auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& p) { return p.first == language; });
    return it == values_.end() ? std::string() : it->second;
}

// A repeated code replaces the text but keeps its first position in the order.
void LocalizedString::SetValue(const std::string& language, std::string value) {
    auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& p) { return p.first == language; });
    if (it != values_.end()) {
        it->second = std::move(value);
        return;
    }
    values_.emplace_back(language, std::move(value));
}

// An entry that exists with an empty text counts as found, so it is returned without falling back
// to the default language.
std::string LocalizedString::ToString() const {
    for (const std::string& code : {Localizing::currentLanguage(), std::string(Localizing::kDefaultLanguage)}) {
        auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& p) { return p.first == code; });
        if (it != values_.end()) return it->second;
    }
    return {};
}

std::string LocalizedString::GetJSON() const {
    std::string out = "{";
    bool first = true;
    auto member = [&](const std::string& name, const std::string& value) {
        if (!first) out += ",";
        first = false;
        out += "\"" + engine::JsonEscape(name) + "\":\"" + engine::JsonEscape(value) + "\"";
    };
    if (!key_.empty()) member("key", key_);
    for (const auto& [code, text] : values_) member(code, text);
    return out + "}";
}
