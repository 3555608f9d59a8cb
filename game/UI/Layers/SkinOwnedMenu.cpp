/*
 * Remembers the skin from the latest SkinOwned signal, shows its icon over endlessly turning rays,
 * and on continue asks for it to be applied. The rays' tween is created once at wake and
 * afterwards only played and paused, by Show and by the Hidden event. Construct must run before
 * Awake, which subscribes through the bus.
 */
#include "UI/Layers/SkinOwnedMenu.h"

#include "Common/Commands.h"
#include "Skins/Commands.h"
#include "Skins/Signals.h"
#include "Skins/Skin.h"
#include "UI/Listen.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "di/SignalBus.h"
#include "gui/Button.h"
#include "gui/Image.h"
#include "render/Sprite.h"
#include "tween/Tweens.h"

namespace UI::Layers {

void SkinOwnedMenu::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void SkinOwnedMenu::Awake() {
    Listen(_continueButton->onClick, *this, [this] { Continue(); });
    // Subscribed at wake, so the skin is stored before a state handling the same signal shows this.
    _signalBus->GetStream<Skins::Signals::SkinOwned>()
        .Subscribe([this](const Skins::Signals::SkinOwned& s) { _ownedSkin = s.Skin(); })
        .AddTo(*this);
    // One full turn per duration. Linear easing and a restart at the angle where the turn began
    // keep the motion even across loops.
    _raysTween = Engine::Tweens::LocalRotate(*_raysTransform, {0.f, 0.f, -360.f}, _raysRotationDuration,
                                             Engine::RotateMode::FastBeyond360)
                     .SetEase(Engine::Ease::Linear)
                     .SetLoops(-1, Engine::LoopType::Restart)
                     .SetLink(GetGameObject());
    _raysTween.Pause();
    Listen(Hidden, *this, [this] { _raysTween.Pause(); });
}

void SkinOwnedMenu::Show() {
    _raysTween.Play();
    // Without a SkinOwned so far the image keeps its sprite. The cast is there because the icon is
    // reached through a const skin.
    if (_ownedSkin) _skinImage->SetSprite(std::const_pointer_cast<Engine::Sprite>(_ownedSkin->Icon));
    UILayer::Show();
}

// Expects a SkinOwned signal to have set the skin. ApplySkin is fired before Escape, so the
// request to equip precedes the one to leave.
void SkinOwnedMenu::Continue() {
    Hide();
    _signalBus->Fire(Skins::Commands::ApplySkin(_ownedSkin));
    _signalBus->Fire<Common::Commands::Escape>();
}

void SkinOwnedMenu::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<SkinOwnedMenu, UILayer>(
        "SkinOwnedMenu", [](SkinOwnedMenu& c, Engine::FieldReader& r) {
            r.Require("_skinImage", c._skinImage);
            r.Require("_raysTransform", c._raysTransform);
            r.Read("_raysRotationDuration", c._raysRotationDuration);
            r.Require("_continueButton", c._continueButton);
        });
}

}  // namespace UI::Layers
