/*
 * Turns a press into an Attack command on the bus; Construct must supply the bus before the first
 * press.
 */
#include "UI/AttackButton.h"

#include "Common/Commands.h"
#include "di/SignalBus.h"

namespace UI {

void AttackButton::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void AttackButton::OnPointerDown(const Engine::PointerEventData&) {
    _signalBus->Fire<Common::Commands::Attack>();
}

}  // namespace UI
