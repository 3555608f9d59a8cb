#pragma once

#include <memory>
#include <utility>

#include "Skins/Skin.h"
#include "di/SignalBus.h"

namespace Skins {

struct Commands {
    // Declares every record below on the bus (the game and the tests use the same list).
    static void DeclareAll(Engine::SignalBus& bus);

    // Equip this skin's weapon (also when it is the one already equipped).
    class ApplySkin {
    public:
        explicit ApplySkin(std::shared_ptr<const Skins::Skin> skin) : _skin(std::move(skin)) {}
        const std::shared_ptr<const Skins::Skin>& Skin() const { return _skin; }

    private:
        std::shared_ptr<const Skins::Skin> _skin;
    };
};

inline void Commands::DeclareAll(Engine::SignalBus& bus) {
    bus.DeclareSignal<ApplySkin>();
}

}  // namespace Skins
