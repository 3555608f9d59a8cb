#pragma once

#include <memory>

#include "core/Component.h"

namespace Engine {
class ComponentRegistry;
class Sprite;

namespace UI {
class Image;
}
}  // namespace Engine

namespace UI {

// Swaps an image between its on and its off picture (a life icon, a sound or vibration icon).
class SpriteOnOffSelector final : public Engine::Component {
public:
    void ShowOn();
    void ShowOff();

    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    Engine::UI::Image* _image = nullptr;
    std::shared_ptr<Engine::Sprite> _spriteOn;
    std::shared_ptr<Engine::Sprite> _spriteOff;
};

}  // namespace UI
