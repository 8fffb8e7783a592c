/*
 * Keeps the last valid vector in m_value and lets three text fields edit it one component at a
 * time. SetValue writes to the fields silently, typing comes back through OnFieldChanged, and OK
 * reports m_value rather than the fields' raw text.
 */
#include "designer/tools/vector_input_dialog.h"

#include <engine/text/number_text.h>
#include <engine/ui/input_field.h>
#include <engine/ui/text.h>

#include <cmath>

void VectorInputDialog::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    // A Ref added to this class needs its line here too, or it would miss the remapping.
    messageField.Remap(remap);
    inputFieldX.Remap(remap);
    inputFieldY.Remap(remap);
    inputFieldZ.Remap(remap);
}

void VectorInputDialog::Start() {
    for (auto* field : {inputFieldX.get(), inputFieldY.get(), inputFieldZ.get()})
        if (field) field->OnValueChanged.Add([this](const std::string&) { OnFieldChanged(); }, this);
}

void VectorInputDialog::SetValue(glm::vec3 v) {
    m_value = v;
    engine::InputField* fields[] = {inputFieldX.get(), inputFieldY.get(), inputFieldZ.get()};
    for (int i = 0; i < 3; ++i)
        if (fields[i]) fields[i]->SetTextWithoutNotify(engine::FloatToString(v[i]));
}

std::string VectorInputDialog::message() const { return messageField ? messageField->text() : std::string(); }

void VectorInputDialog::SetMessage(const std::string& text) {
    if (messageField) messageField->SetText(text);
}

void VectorInputDialog::OnFieldChanged() {
    engine::InputField* fields[] = {inputFieldX.get(), inputFieldY.get(), inputFieldZ.get()};
    // Any change rereads all three fields. From 1, 2, 3, typing 5 as Y gives 1, 5, 3, while text
    // in Y that does not parse leaves the 2.
    for (int i = 0; i < 3; ++i) {
        if (!fields[i]) continue;
        const std::optional<float> parsed = engine::ParseFloat(fields[i]->text());
        // "NaN" and "Infinity" read as numbers but no scale or position can hold them.
        if (parsed && std::isfinite(*parsed)) m_value[i] = *parsed;
    }
}

void VectorInputDialog::OnOkButtonClick() {
    // Listeners run before Close, so the dialog is still open while they work.
    OnConfirm.Invoke(m_value);
    Close();
}
