#pragma once

#include <functional>
#include <memory>
#include <string_view>

class GDPRWindowController;
class UserConsentLocalization;
struct UserConsentSettings;

// The publisher's consent service: shows the consent window until the player accepts, stores the
// answer under "cons", and opens the same window again as an information page. One per process,
// main thread only.
class UserConsentManager final {
public:
    struct Version {
        int major;
        int minor;
        int build;
    };
    static constexpr std::string_view ConsentKey = "cons";
    static constexpr std::string_view GDPRSettingsFileName = "UserConsentSettings";
    static constexpr std::string_view GDPRLocalizationFileName = "UserConsentLocalization";
    // Where the two assets live under the asset root.
    static constexpr std::string_view AssetFolder = "consent/";
    static constexpr Version ManagerVersion{3, 1, 3};

    // The first use loads the two assets (which detects the language) and reads the stored answer.
    static UserConsentManager& Instance();
    // Forgets the process's manager, as a new launch would (tests; the game never calls it).
    static void ResetInstance();

    // The start-up consent flow: with an answer stored, onConfirmed runs at once; otherwise the window
    // opens and onConfirmed runs in the click that accepts, after the answer is saved.
    void HandleGdpr(std::function<void()> onConfirmed);
    // The same window as an information page: its accept only closes it.
    void ShowGdprWithoutConsent();

    bool HasUserConsent() const { return _hasUserConsent; }
    bool NoAnsweredBefore() const { return _noAnsweredBefore; }

private:
    UserConsentManager();
    GDPRWindowController& ShowWindow(bool forConsent, std::function<void()> callback);
    void SetConsent();

    static std::shared_ptr<UserConsentManager> instance;

    bool _hasUserConsent = false;
    bool _noAnsweredBefore = false;
    std::shared_ptr<UserConsentSettings> _userConsentSettings;
    std::shared_ptr<UserConsentLocalization> _userConsentLocalization;
};
