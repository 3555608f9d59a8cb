#pragma once

#include <array>
#include <map>

#include "core/Handle.h"
#include "core/Math.h"
#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class GameObject;
class SignalBus;
}  // namespace Engine

namespace Gameplay {
class LevelGenerator;
}

namespace Effects {

// Leaves a crack mark on the table under every struck nail: one mark per nail, growing with each
// further strike on it.
class NailInteractionEnvironmentReactor final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr float MarkGrowth = 1.25f;

    using Inject = Engine::Deps<Gameplay::LevelGenerator&, Engine::SignalBus&>;

    NailInteractionEnvironmentReactor(Gameplay::LevelGenerator& levelGenerator, Engine::SignalBus& signalBus);

    void Initialize() override;
    void Dispose() override;

    // Marks remembered, by table point.
    std::size_t HitMarkCount() const { return _hitMarks.size(); }

private:
    void ShowCrack(const Engine::Vector3& position);
    void ResetHitMarks();

    Engine::Rx::CompositeDisposable _compositeDisposable;
    Gameplay::LevelGenerator& _levelGenerator;
    Engine::SignalBus& _signalBus;
    // Points compare exactly: a nail only moves vertically, so its table point never changes. The marks
    // go with the environment; a handle then reads as none instead of dangling.
    std::map<std::array<float, 3>, Engine::Handle<Engine::GameObject>> _hitMarks;
};

}  // namespace Effects
