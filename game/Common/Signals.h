#pragma once

namespace Common {

// Notifications that something has happened, shared by every subsystem.
struct Signals {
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

}  // namespace Common
