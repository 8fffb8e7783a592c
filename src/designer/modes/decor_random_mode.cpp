#include "designer/modes/decor_random_mode.h"

#include "cake/item_defs.h"
#include "cake/live/cake_model.h"
#include "designer/touch/cake_touch_controller.h"

void DecorRandomMode::Activate() {
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::DecorPlacement);
    HandOff();
    // Activated twice in a row (by its controller, then by the view switch), it still listens once.
    if (CakeModel* model = Model(); model && model != subscribed_) {
        model->OnLayerBaseChange.Add(this, &DecorRandomMode::OnLayerBaseChange);
        subscribed_ = model;
    }
}

void DecorRandomMode::Deactivate() {
    // The touch mode stays as it is: the owner decides what a touch does next.
    if (subscribed_ && Model() == subscribed_) subscribed_->OnLayerBaseChange.Remove(this, &DecorRandomMode::OnLayerBaseChange);
    subscribed_ = nullptr;
}

void DecorRandomMode::SetDecorData(std::shared_ptr<const DecorDef> decor) {
    currentDecor = std::move(decor);
    HandOff();
}

void DecorRandomMode::HandOff() {
    if (CakeTouchController* touch = TouchController()) touch->SetDecorId(currentDecor ? currentDecor->id : 0);
}

void DecorRandomMode::OnLayerBaseChange(int) {
    CakeTouchController* touch = TouchController();
    if (!touch) return;
    touch->SetMode(CakeTouchController::Mode::DecorPlacement);
    HandOff();
}
