#pragma once

#include <memory>
#include <utility>

#include "Skins/Skin.h"
#include "Skins/SkinOwnReason.h"
#include "Skins/SkinOwnType.h"
#include "core/Handle.h"
#include "di/SignalBus.h"

namespace Common {
class Weapon;
}

namespace Skins {

struct Signals {
    // Declares every record below on the bus (the game and the tests use the same list).
    static void DeclareAll(Engine::SignalBus& bus);

    // A skin that is not owned was picked in the shop, or reached full progress.
    class SkinSelected {
    public:
        explicit SkinSelected(std::shared_ptr<const Skins::Skin> skin) : _skin(std::move(skin)) {}
        const std::shared_ptr<const Skins::Skin>& Skin() const { return _skin; }

    private:
        std::shared_ptr<const Skins::Skin> _skin;
    };

    // The skin's progress reached one.
    class SkinUnlocked {
    public:
        explicit SkinUnlocked(std::shared_ptr<const Skins::Skin> skin) : _skin(std::move(skin)) {}
        const std::shared_ptr<const Skins::Skin>& Skin() const { return _skin; }

    private:
        std::shared_ptr<const Skins::Skin> _skin;
    };

    // The skin is stored as owned before this is fired.
    class SkinOwned {
    public:
        SkinOwned(std::shared_ptr<const Skins::Skin> skin, Skins::SkinOwnType skinOwnType,
                  Skins::SkinOwnReason skinOwnReason)
            : _skin(std::move(skin)), _skinOwnType(skinOwnType), _skinOwnReason(skinOwnReason) {}
        const std::shared_ptr<const Skins::Skin>& Skin() const { return _skin; }
        Skins::SkinOwnType SkinOwnType() const { return _skinOwnType; }
        Skins::SkinOwnReason SkinOwnReason() const { return _skinOwnReason; }

    private:
        std::shared_ptr<const Skins::Skin> _skin;
        Skins::SkinOwnType _skinOwnType;
        Skins::SkinOwnReason _skinOwnReason;
    };

    // The weapon just equipped; it reads as none once the next skin replaces it.
    class SkinApplied {
    public:
        explicit SkinApplied(Engine::Handle<Common::Weapon> weapon) : _weapon(std::move(weapon)) {}
        const Engine::Handle<Common::Weapon>& Weapon() const { return _weapon; }

    private:
        Engine::Handle<Common::Weapon> _weapon;
    };
};

inline void Signals::DeclareAll(Engine::SignalBus& bus) {
    bus.DeclareSignal<SkinSelected>();
    bus.DeclareSignal<SkinUnlocked>();
    bus.DeclareSignal<SkinOwned>();
    bus.DeclareSignal<SkinApplied>();
}

}  // namespace Skins
