#pragma once
// CakePaste: reads a cake the designer pastes from the clipboard, which may hold anything
// copied anywhere. A paste is refused, with what to tell the designer, when it is empty, is not
// a cake, holds a number no field can take (the field is named), or is larger than any cake one
// can colour: beyond kMaxParts colourable parts the designer would freeze building it. The
// bound is far above the largest shipped cake (under 200 parts) and the size warning (300).
//
// Plain functions; used by the level designer and the random challenge editor.

#include <memory>
#include <string>

class CakeInfo;

namespace CakePaste {

// Tiers (body, topping and ribbon each), garnishes and decorations.
inline constexpr int kMaxParts = 1500;
// Text longer than this is refused before it is parsed: no part of a cake takes a kilobyte.
inline constexpr std::size_t kMaxTextBytes = static_cast<std::size_t>(kMaxParts) * 1024;

inline constexpr const char* kClipboardEmpty = "Clipboard is empty";
inline constexpr const char* kNotACake = "Cannot process text from clipboard";

struct Result {
    std::shared_ptr<CakeInfo> cake;  // null when refused
    std::string message;             // what the designer is told when refused
    std::string error;               // why, for the log
};

// The colourable parts the cake builds.
int PartCount(const CakeInfo& cake);

Result Read(const std::string& text);

}  // namespace CakePaste
