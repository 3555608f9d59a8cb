#pragma once

#include <vector>

#include "core/Component.h"
#include "gui/EventInterfaces.h"

namespace Engine {
class ComponentRegistry;
}  // namespace Engine

namespace UI {

class ButtonAnimator;

// Plays several press animations from one control (a shop cell's frame and picture together).
class ButtonAnimatorGroup final : public Engine::Component,
                                  public Engine::IPointerDownHandler,
                                  public Engine::IPointerUpHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void Reset();

    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    std::vector<ButtonAnimator*> _buttonAnimators;
};

}  // namespace UI
