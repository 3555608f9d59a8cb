#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Component.h"

namespace Engine {
class FontAsset;
class Sprite;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

class HindiBlockController;

// The component at the root of the consent window template. The manager fills a freshly made window
// once; all references come from the template.
class GDPRWindowController final : public Engine::Component {
public:
    // Thai text sizes: upper limits for the automatically sized views, a fixed size for the link labels.
    static constexpr float ThaiHeaderMaxSize = 80.f;
    static constexpr float ThaiMainTextMaxSize = 120.f;
    static constexpr float ThaiAcceptMaxSize = 80.f;
    static constexpr float ThaiLinkLabelSize = 80.f;

    void Initialize(std::function<void()> onAccept, std::string headerText, std::string mainText,
                    std::string termsButton, std::string privacyButton, std::string linkTerms,
                    std::string linkPrivacy, std::string accept, bool isHindi, bool goesOverflow, bool isThai,
                    std::string companyName, std::shared_ptr<Engine::Sprite> companyLogo);
    // Runs after the listeners already on the accept button, in the same click.
    void AddOnClickListener(std::function<void()> onConfirmed);

    Engine::UI::Text* _headerText = nullptr;
    Engine::UI::Text* _gdprText = nullptr;
    Engine::UI::Text* _termsText = nullptr;
    Engine::UI::Text* _privacyText = nullptr;
    Engine::UI::Text* _acceptText = nullptr;
    Engine::UI::Button* _acceptButton = nullptr;
    Engine::UI::Button* _termsButton = nullptr;
    Engine::UI::Button* _privacyButton = nullptr;
    std::shared_ptr<Engine::FontAsset> thaiFont;
    std::shared_ptr<Engine::FontAsset> hindiFontChankaya;
    std::shared_ptr<Engine::FontAsset> defaultFont;
    HindiBlockController* hindiBlockController = nullptr;
    Engine::UI::Image* logoImage = nullptr;
    Engine::UI::Text* isoIosText = nullptr;

private:
    // A template without one of its references is damaged data: say which, before touching anything.
    void CheckReferences() const;
};
