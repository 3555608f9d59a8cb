#pragma once

#include "di/SignalBus.h"

namespace Common {

// Notifications that something has happened, shared by every subsystem.
struct Signals {
    // Declares every record below on the bus (the game and the tests use the same list).
    static void DeclareAll(Engine::SignalBus& bus);

    struct LoadingStarted {};
    struct LoadingComplete {};
    struct Playing {};
    struct Continuing {};
    struct Restarting {};
    struct Quiting {};

    struct Paused {
        explicit Paused(bool pauseStatus) : PauseStatus(pauseStatus) {}
        bool PauseStatus;
    };

    struct RewardedAdAvailable {
        explicit RewardedAdAvailable(bool value) : Value(value) {}
        bool Value;
    };
};

inline void Signals::DeclareAll(Engine::SignalBus& bus) {
    bus.DeclareSignal<LoadingStarted>();
    bus.DeclareSignal<LoadingComplete>();
    bus.DeclareSignal<Playing>();
    bus.DeclareSignal<Continuing>();
    bus.DeclareSignal<Restarting>();
    bus.DeclareSignal<Quiting>();
    bus.DeclareSignal<Paused>();
    bus.DeclareSignal<RewardedAdAvailable>();
}

}  // namespace Common
