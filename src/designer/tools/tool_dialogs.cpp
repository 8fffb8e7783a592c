/*
 * Opens the shared dialogs and fills in those widgets that the dialog has. Ask returns at once and
 * its answer arrives later through the callback; a tool with a second question awaits
 * AfterInputDialogCloses before it asks again. AcceptCount takes the parsed number and reports a
 * refusal itself.
 */
#include "designer/tools/tool_dialogs.h"

#include <engine/text/number_text.h>
#include <engine/ui/input_field.h>
#include <engine/ui/text.h>

#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"

namespace ToolDialogs {

namespace {
constexpr float kSecondQuestionDelay = 0.1f;
}

InputDialog* Ask(const std::string& title, const std::string& message, const std::string& initialText,
                 std::function<void(const std::string&)> answer) {
    auto* dialog = dynamic_cast<InputDialog*>(
        WindowsManager::ShowDialog(InputDialog::kName, WindowsManager::WindowLayer::Dialog, false));
    if (!dialog) return nullptr;
    if (dialog->title) dialog->title->SetText(title);
    if (dialog->message) dialog->message->SetText(message);
    // Set without notifying, so the suggested text does not pass for typing.
    if (dialog->inputField && !initialText.empty()) dialog->inputField->SetTextWithoutNotify(initialText);
    dialog->OnInput.Add([answer = std::move(answer)](InputDialog&, const std::string& text) { answer(text); });
    return dialog;
}

void Say(const std::string& text) { WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false); }

void SayError(const std::string& text) {
    MessageDialog* dialog = WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false);
    if (dialog && dialog->title) dialog->title->SetText("Error");
}

std::optional<int> ParseCount(const std::string& text) { return engine::ParseInt(text); }

bool AcceptCount(int count, int selected) {
    if (count < 2) {
        SayError("Number of copies should be more than 1");
        return false;
    }
    // The original is part of the count, so each selected item gets count - 1 copies. With 3
    // selected, 334 gives 333 * 3 = 999 and passes, while 335 gives 1002 and is refused; the
    // message then names 1000 / 3 + 1 = 334. The product is 64-bit so that large counts cannot
    // overflow.
    if (static_cast<long long>(count - 1) * std::max(selected, 1) > kMaxCopies) {
        SayError("Number of copies should be at most " + std::to_string(kMaxCopies / std::max(selected, 1) + 1));
        return false;
    }
    return true;
}

engine::Routine AfterInputDialogCloses() {
    while (WindowsManager::IsWindowOpened(InputDialog::kName)) co_await engine::EndOfFrame();
    co_await engine::Seconds(kSecondQuestionDelay);
}

}  // namespace ToolDialogs
