#pragma once

#include <string>
#include <utility>

namespace Common {

// Requests that travel over the signal bus; most come from screen controls.
struct Commands {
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

    struct OwnSelectedSkin {};
    struct OwnSelectedSkinAsAdsReward {};
    struct OwnRandomSkinAsAdsReward {};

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

}  // namespace Common
