#pragma once

#include "core/Component.h"

namespace Gameplay {

// Removes a strike's one-off effect (particles, a burst) once it has played, so long levels do not
// pile up objects.
class TimedDestroy final : public Engine::Component {
public:
    float _lifetime = 2.f;

    float Age() const { return _age; }

protected:
    void Update() override;

private:
    float _age = 0.f;
};

}  // namespace Gameplay
