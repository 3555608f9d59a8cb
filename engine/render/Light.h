#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace Engine {

enum class LightType { Directional };

// The sun: a directional light shining along its transform's forward; it casts the shadows.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.f;

    Vector3 Direction() const;
    static const std::vector<Light*>& AllActive() { return s_active; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> s_active;
};

}  // namespace Engine
