#pragma once

#include <memory>
#include <string>

namespace Engine {
class Prefab;
class Sprite;
}  // namespace Engine

// The consent service's settings (designers' asset, "UserConsentSettings").
struct UserConsentSettings {
    std::string termsLink;
    std::string privacyLink;
    // Put into the consent text and the Hindi block; never empty.
    std::string companyName;
    std::shared_ptr<Engine::Sprite> companyLogo;
    // The window template; its root carries a GDPRWindowController.
    std::shared_ptr<Engine::Prefab> popupPrefab;

    const std::string& TermsLink() const { return termsLink; }
    const std::string& PrivacyLink() const { return privacyLink; }
    const std::string& CompanyName() const { return companyName; }
    const std::shared_ptr<Engine::Sprite>& CompanyLogo() const { return companyLogo; }
    const std::shared_ptr<Engine::Prefab>& PopupPrefab() const { return popupPrefab; }
};
