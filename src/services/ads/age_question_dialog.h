#pragma once
// AgeQuestionDialog: the start-up gate's age question - the age wheel, a
// submit button that stores the chosen age, and a button that explains why
// the game asks. It cannot be dismissed by a tap outside or the back key.
// Made from the template "Windows/AgeQuestionDialog" (its view, beside).

#include "app/windows/center_window.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

class AgeSelector;

class AgeQuestionDialog : public engine::Cloneable<AgeQuestionDialog, CenterWindow> {
  public:
    static constexpr const char* kName = "AgeQuestionDialog";

    engine::Event<> OnSubmit;
    engine::Ref<AgeSelector> ageSelector;

    void OnOutsideClick() override {}
    void OnSubmitButton();
    void OnWhyButton();
};

void RegisterAgeQuestionDialogTemplate();
