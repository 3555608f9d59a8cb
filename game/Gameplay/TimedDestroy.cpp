/*
 * Adds up frame time and destroys the component's own game object once its lifetime is reached.
 */
#include "Gameplay/TimedDestroy.h"

#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"

namespace Gameplay {

void TimedDestroy::Update() {
    _age += Engine::Time::DeltaTime();
    if (_age >= _lifetime) Engine::Destroy(&GetGameObject());
}

}  // namespace Gameplay
