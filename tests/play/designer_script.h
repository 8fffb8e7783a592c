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

// Opens the colour window on the selected parts, types red, green and blue into its fields and
// applies them (20 answers).
inline std::string ApplyColour(int red, int green, int blue) {
    return "click ColorizeButton\nuntil window ColorizeWindow\n" + TypeChannel("RedField", red) +
           TypeChannel("GreenField", green) + TypeChannel("BlueField", blue) + "click ApplyButton\n";
}

// The challenge scene starts from a random challenge, and its camera frames that cake; a typed
// seed makes the start, and so every place on screen, the same on each run (14 answers).
inline const std::string kSeededChallenge =
    "wait 3\nclick SeedButton\nwait 1\nclick SeedInput\n"
    "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey "
    "backspace\n"
    "text 7\nclick ApplySeedButton\nwait 3\n";

// The decoration that the first lines of the level designer place on the middle of the cake
// and select, with its menu open (11 answers).
inline const std::string kSelectedDecoration =
    "wait 2\nclick \"Item (Decor)\"\nwait 1\nclick DesignerUI/EditModePanel/Content/Item4\nwait 2\n"
    "click DesignerUI/EditSubModePanel/Content/Item0\nwait 1\ntap 270 410\nwait 1\ntap 270 "
    "410\nwait 1\n";

// The visible UI node whose path ends in `suffix`, or null.
inline nlohmann::json NodeEndingIn(const nlohmann::json& ui, const std::string& suffix) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "").ends_with(suffix)) return node;
    return nullptr;
}

// Whether two `rect` answers ([x, y, width, height]) overlap.
inline bool Overlap(const nlohmann::json& a, const nlohmann::json& b) {
    const float ax = a[0], ay = a[1], aw = a[2], ah = a[3], bx = b[0], by = b[1], bw = b[2],
                bh = b[3];
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace designer_script
