/*
 * Defines the messages gameplay code sends over the signal bus, each as its own type so that
 * subscribers choose what they hear by type. Plain events are empty structs, while the others take
 * their values in the constructor and offer getters only. DeclareAll puts the whole set on a bus.
 */
#pragma once

#include "Gameplay/Interaction/Gender.h"
#include "Gameplay/Interaction/InteractionType.h"
#include "core/Math.h"
#include "di/SignalBus.h"

namespace Gameplay {

// The records the gameplay puts on the signal bus. Payloads are read-only.
struct Signals {
    // Declares every record below on the bus (the game and the tests use the same list).
    static void DeclareAll(Engine::SignalBus& bus);

    // These carry no data: the type itself is the whole message.
    struct SharpAttacking {};
    struct Hit {};
    struct Miss {};
    struct Win {};
    struct Lost {};
    struct FoodInteracted {};
    struct LightbulbDestroyed {};

    // The getter shares its name with the enum, so the type is written with its namespace
    // throughout; unqualified, the name would find the method instead.
    class Interacted {
    public:
        explicit Interacted(Interaction::InteractionType interactionType)
            : _interactionType(interactionType) {}
        Interaction::InteractionType InteractionType() const { return _interactionType; }

    private:
        Interaction::InteractionType _interactionType;
    };

    class BloodHit {
    public:
        explicit BloodHit(Engine::Color color) : _color(color) {}
        Engine::Color Color() const { return _color; }

    private:
        Engine::Color _color;
    };

    class HandInteracted {
    public:
        HandInteracted(Interaction::InteractionType interactionType, Interaction::Gender gender)
            : _interactionType(interactionType), _gender(gender) {}
        Interaction::InteractionType InteractionType() const { return _interactionType; }
        Interaction::Gender Gender() const { return _gender; }

    private:
        Interaction::InteractionType _interactionType;
        Interaction::Gender _gender;
    };

    // Holds the same payload as Interacted but is a separate type, so a subscriber to one does not
    // receive the other.
    class TableInteracted {
    public:
        explicit TableInteracted(Interaction::InteractionType interactionType)
            : _interactionType(interactionType) {}
        Interaction::InteractionType InteractionType() const { return _interactionType; }

    private:
        Interaction::InteractionType _interactionType;
    };

    // The struck nail's own world position, taken before the strike sinks it.
    class NailInteracted {
    public:
        explicit NailInteracted(Engine::Vector3 position) : _position(position) {}
        Engine::Vector3 Position() const { return _position; }

    private:
        Engine::Vector3 _position;
    };
};

// A record added above needs its own line here too. The inline keyword lets several source files
// include this definition without a duplicate symbol at link time.
inline void Signals::DeclareAll(Engine::SignalBus& bus) {
    bus.DeclareSignal<Hit>();
    bus.DeclareSignal<Miss>();
    bus.DeclareSignal<Interacted>();
    bus.DeclareSignal<Lost>();
    bus.DeclareSignal<Win>();
    bus.DeclareSignal<BloodHit>();
    bus.DeclareSignal<NailInteracted>();
    bus.DeclareSignal<HandInteracted>();
    bus.DeclareSignal<TableInteracted>();
    bus.DeclareSignal<FoodInteracted>();
    bus.DeclareSignal<LightbulbDestroyed>();
    bus.DeclareSignal<SharpAttacking>();
}

}  // namespace Gameplay
