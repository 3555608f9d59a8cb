/*
 * Defines the request types sent over the signal bus and declares them there. The type itself is
 * the message: most records are empty, and a few carry a placement or an on/off value that is
 * fixed at construction. DeclareAll is a hand-written list that has to match the records.
 */
#pragma once

#include <string>
#include <utility>
#include "di/SignalBus.h"

namespace Common {

// Requests that travel over the signal bus; most come from screen controls.
struct Commands {
    // Declares every record below on the bus (the game and the tests use the same list).
    static void DeclareAll(Engine::SignalBus& bus);

    struct Play {};
    struct Attack {};
    struct Continue {};
    struct Restart {};
    struct Escape {};
    struct Pause {};
    struct Resume {};
    struct Settings {};
    struct Shop {};
    struct PrivacyPolicy {};

    // The placement is moved in and has no setter, so every subscriber reads the same text. The
    // constructor is explicit, so a plain string never turns into a request by accident.
    class RequestSelectedSkin {
    public:
        explicit RequestSelectedSkin(std::string placement) : _placement(std::move(placement)) {}
        const std::string& Placement() const { return _placement; }

    private:
        std::string _placement;
    };

    class RequestRandomSkin {
    public:
        explicit RequestRandomSkin(std::string placement) : _placement(std::move(placement)) {}
        const std::string& Placement() const { return _placement; }

    private:
        std::string _placement;
    };

    // Separate types and not one record with a flag, so a subscriber can tell an ad reward from
    // the plain request by type alone.
    struct OwnSelectedSkin {};
    struct OwnSelectedSkinAsAdsReward {};
    struct OwnRandomSkinAsAdsReward {};

    // One record serves both directions: EnableSounds(false) asks for the sounds to be turned off.
    class EnableSounds {
    public:
        explicit EnableSounds(bool value) : _value(value) {}
        bool Value() const { return _value; }

    private:
        bool _value;
    };

    class EnableVibration {
    public:
        explicit EnableVibration(bool value) : _value(value) {}
        bool Value() const { return _value; }

    private:
        bool _value;
    };

    struct CheckRewardedAdAvailability {};
};

// A record added above needs its own line here, as nothing derives this list from the struct. It
// is inline because the definition sits in a header that several sources may include.
inline void Commands::DeclareAll(Engine::SignalBus& bus) {
    bus.DeclareSignal<Play>();
    bus.DeclareSignal<Attack>();
    bus.DeclareSignal<Continue>();
    bus.DeclareSignal<Restart>();
    bus.DeclareSignal<Escape>();
    bus.DeclareSignal<Pause>();
    bus.DeclareSignal<Resume>();
    bus.DeclareSignal<Settings>();
    bus.DeclareSignal<Shop>();
    bus.DeclareSignal<PrivacyPolicy>();
    bus.DeclareSignal<RequestSelectedSkin>();
    bus.DeclareSignal<RequestRandomSkin>();
    bus.DeclareSignal<OwnSelectedSkin>();
    bus.DeclareSignal<OwnSelectedSkinAsAdsReward>();
    bus.DeclareSignal<OwnRandomSkinAsAdsReward>();
    bus.DeclareSignal<EnableSounds>();
    bus.DeclareSignal<EnableVibration>();
    bus.DeclareSignal<CheckRewardedAdAvailability>();
}

}  // namespace Common
