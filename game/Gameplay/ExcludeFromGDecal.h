#pragma once

#include "core/Component.h"

// Moves its object's own material instances to another render queue so that decals skip them.
class ExcludeFromGDecal final : public Engine::Component {
public:
    int customRenderQueue = 2101;

protected:
    void Awake() override;
};
