#pragma once

#include "core/Component.h"
#include "gui/EventInterfaces.h"

namespace Engine {
class SignalBus;
}

namespace UI {

// The play area's strike control: every press strikes at once, without waiting for a release.
class AttackButton final : public Engine::Component, public Engine::IPointerDownHandler {
public:
    void Construct(Engine::SignalBus& signalBus);

    void OnPointerDown(const Engine::PointerEventData& eventData) override;

private:
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI
