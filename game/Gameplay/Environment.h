/*
 * Declares the level's environment component, which hands out templates to other classes and
 * animates its own props. The public fields are filled from outside; the prop list must be
 * complete before Awake, which records the resting poses that Jump uses.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"

namespace Engine {
class Prefab;
class Transform;
}  // namespace Engine

namespace RenderSettingsExport {
class RenderSettingsConfig;
}

namespace Gameplay {

// Root of a level's table scene: the effect and marker templates that strikes create in it, its
// render settings, and the props that hop when the table is struck.
class Environment final : public Engine::Component {
public:
    // Delay between neighbouring props, in seconds: the prop at index 3 starts after 0.15.
    static constexpr float JumpInterval = 0.05f;
    // Added to the recorded local height, not to the current one.
    static constexpr float JumpHeight = 0.5f;
    static constexpr float JumpUpDuration = 0.1f;
    static constexpr float JumpDownDuration = 0.1f;
    static constexpr float SquashDuration = 0.2f;
    // The four phases add up to 1.15 seconds for each prop, so the prop at index 4 is at rest 1.35
    // seconds after the strike.
    static constexpr float SpringBackDuration = 0.75f;
    static constexpr float SpringBackAmplitude = 1.2f;

    void Jump();

    // May be null; callers test it before creating anything.
    const std::shared_ptr<const Engine::Prefab>& HitParticleEffectPrefab() const {
        return _hitParticleEffectPrefab;
    }
    const std::shared_ptr<const Engine::Prefab>& HitMarkPrefab() const { return _hitMarkPrefab; }
    const std::shared_ptr<const Engine::Prefab>& AimSharpDecalPrefab() const { return _aimSharpDecalPrefab; }
    const std::shared_ptr<const Engine::Prefab>& AimBluntDecalPrefab() const { return _aimBluntDecalPrefab; }
    const std::shared_ptr<const RenderSettingsExport::RenderSettingsConfig>& RenderSettingsConfig() const {
        return _renderSettingsConfig;
    }
    const std::vector<Engine::Handle<Engine::Transform>>& TableHitReactables() const {
        return _tableHitReactables;
    }

    std::vector<Engine::Handle<Engine::Transform>> _tableHitReactables;
    std::shared_ptr<const Engine::Prefab> _hitParticleEffectPrefab;
    std::shared_ptr<const Engine::Prefab> _hitMarkPrefab;
    std::shared_ptr<const Engine::Prefab> _aimSharpDecalPrefab;
    std::shared_ptr<const Engine::Prefab> _aimBluntDecalPrefab;
    std::shared_ptr<const RenderSettingsExport::RenderSettingsConfig> _renderSettingsConfig;

protected:
    void Awake() override;

private:
    // Resting poses, indexed like _tableHitReactables.
    std::vector<Engine::Vector3> _initialPositions;
    std::vector<Engine::Vector3> _initialScales;
};

}  // namespace Gameplay
