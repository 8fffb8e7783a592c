/*
 * Keeps a title as an ordered list of language and text pairs, filled from a JSON object and
 * written back in the same order.
 */
#include "levels/localized_title.h"

#include "engine/storage/json_node.h"

namespace {
// A function-local static is built on first use, so start-up code elsewhere can use it in any
// order.
std::string& CurrentLanguageStorage() {
    static std::string language = "en";
    return language;
}
// Get returns a reference, so the empty answer needs an object that outlives the call.
const std::string kEmpty;
}  // namespace

LocalizedTitle::LocalizedTitle(const engine::JsonNode& node) {
    for (const auto& [name, value] : node.members()) {
        if (name == "key") {
            key_ = value.AsString();
            continue;
        }
        Set(name, value.AsString());
    }
}

// One pass finds an exact match or remembers English on the way. The reference may dangle after a
// later Set, which can grow the list.
const std::string& LocalizedTitle::Get(std::string_view language) const {
    const std::string* english = nullptr;
    for (const auto& [code, text] : texts_) {
        if (code == language) return text;
        if (code == "en") english = &text;
    }
    return english ? *english : kEmpty;
}

// Replacing in place keeps one entry per language.
void LocalizedTitle::Set(std::string language, std::string text) {
    for (auto& entry : texts_) {
        if (entry.first == language) {
            entry.second = std::move(text);
            return;
        }
    }
    texts_.emplace_back(std::move(language), std::move(text));
}

std::string LocalizedTitle::GetJSON() const {
    std::string out = "{";
    bool first = true;
    auto member = [&](const std::string& name, const std::string& value) {
        if (!first) out += ",";
        first = false;
        out += "\"" + engine::JsonEscape(name) + "\":\"" + engine::JsonEscape(value) + "\"";
    };
    if (!key_.empty()) member("key", key_);
    for (const auto& [code, text] : texts_) member(code, text);
    return out + "}";
}

const std::string& LocalizedTitle::currentLanguage() { return CurrentLanguageStorage(); }
void LocalizedTitle::SetCurrentLanguage(std::string language) { CurrentLanguageStorage() = std::move(language); }
