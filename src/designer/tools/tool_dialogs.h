#pragma once
// How the designer's tools talk to the author: questions through the shared
// "InputDialog", messages and errors through the message dialog, and the
// wait that lets the one InputDialog close before it is asked again.

#include <engine/core/routine.h>

#include <functional>
#include <optional>
#include <string>

class InputDialog;

namespace ToolDialogs {

// Copies one tool step may make at most; a count above it cannot be built.
inline constexpr long long kMaxCopies = 1000;

// Asks one question; `answer` gets the text typed when OK is pressed. `initialText` empty keeps
// the dialog's own text. Returns the dialog, null when none could be shown.
InputDialog* Ask(const std::string& title, const std::string& message, const std::string& initialText,
                 std::function<void(const std::string&)> answer);
void Say(const std::string& text);
void SayError(const std::string& text);
// A count of items (the selected one included) as typed: nullopt for text that is no integer.
std::optional<int> ParseCount(const std::string& text);
// Refuses a count below 2, or one whose copies of `selected` items could not be built, saying why.
bool AcceptCount(int count, int selected);
// Waits until no InputDialog is open any more, then 0.1 s of game time.
engine::Routine AfterInputDialogCloses();

}  // namespace ToolDialogs
