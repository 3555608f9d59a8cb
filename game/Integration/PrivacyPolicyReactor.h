#pragma once

#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class SignalBus;
}

namespace Integration {

// Opens the consent window as an information page on every Commands::PrivacyPolicy.
class PrivacyPolicyReactor final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Engine::SignalBus&>;

    explicit PrivacyPolicyReactor(Engine::SignalBus& signalBus);

    void Initialize() override;
    void Dispose() override;

private:
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::SignalBus& _signalBus;
};

}  // namespace Integration
