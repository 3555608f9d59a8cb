#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace Engine {
class ComponentRegistry;
}  // namespace Engine

namespace UI {

// Lays its active children out in rows of `constraintCount` cells from the top left of its
// rectangle. It arranges once the scene has woken (the shop's cells are made at wake) and again
// whenever Arrange is called; it does no work per frame.
class GridLayoutGroup final : public Engine::Component {
public:
    void Arrange();

protected:
    void Start() override { Arrange(); }

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    Engine::Vector2 _cellSize{100.f, 100.f};
    Engine::Vector2 _spacing{0.f, 0.f};
    int _constraintCount = 1;
};

}  // namespace UI
