#pragma once
// Script pieces and readings shared by the designer's play tests.

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace designer_script {

// The copied cake as JSON; the game's writer leaves a comma before each closing bracket.
inline nlohmann::json Cake(const nlohmann::json& clipboard) {
    static const std::regex trailingComma(",(\\s*[}\\]])");
    return nlohmann::json::parse(std::regex_replace(clipboard["text"].get<std::string>(), trailingComma, "$1"));
}

// Types `value` into one channel field of the colour window, as a player would (6 answers).
inline std::string TypeChannel(const std::string& field, int value) {
    return "click " + field + "\nkey backspace\nkey backspace\nkey backspace\ntext " + std::to_string(value) +
           "\nkey return\n";
}

}  // namespace designer_script
