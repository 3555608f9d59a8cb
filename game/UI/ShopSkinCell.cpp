/*
 * Gives one shop cell its look from the player profile and from skin signals, and turns taps into
 * skin commands. Start picks the first look; a locked cell then waits for SkinUnlocked and an
 * unlocked one for SkinOwned, so the look moves from locked through unlocked to owned. Both looks
 * go through SetLook, which makes the cell tappable, and store their colour in
 * _initialBackgroundColor, which OnDeselect paints back after a selection. For a cell with a skin,
 * Construct has to run before Start, which reads the skin, the profile and the bus.
 */
#include "UI/ShopSkinCell.h"

#include "Common/PlayerProfile.h"
#include "Skins/Commands.h"
#include "Skins/Signals.h"
#include "Skins/Skin.h"
#include "UI/ButtonAnimatorGroup.h"
#include "UI/Listen.h"
#include "UI/Particles.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "di/SignalBus.h"
#include "gui/Button.h"
#include "gui/EventSystem.h"
#include "gui/Image.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"

namespace UI {

void ShopSkinCell::Construct(std::shared_ptr<const Skins::Skin> skin, Common::PlayerProfile& playerProfile,
                             Engine::SignalBus& signalBus) {
    _skin = std::move(skin);
    _playerProfile = &playerProfile;
    _signalBus = &signalBus;
}

void ShopSkinCell::Awake() {
    // The template's own colour, until a look gives the cell its own.
    _initialBackgroundColor = _backgroundImage->GetColor();
}

void ShopSkinCell::Start() {
    // Taps are blocked before the early return, so empty and locked cells stay dead until SetLook
    // turns the raycast target on again.
    _buttonImage->SetRaycastTarget(false);
    if (!_skin) return;
    const int index = _skin->Index;
    if (_playerProfile->IsSkinOwned(index)) {
        SetOwnedLook();
    } else if (_playerProfile->IsSkinUnlocked(index)) {
        SetUnlockedLook();
    } else {
        // The filter captures the index by value and drops signals for other skins or without a
        // skin.
        _signalBus->GetStream<Skins::Signals::SkinUnlocked>()
            .Where([index](const Skins::Signals::SkinUnlocked& s) {
                return s.Skin() && s.Skin()->Index == index;
            })
            .Subscribe([this] { SetUnlockedLook(); })
            .AddTo(*this);
    }
}

void ShopSkinCell::SetLook(const std::shared_ptr<const Engine::Sprite>& sprite) {
    _buttonImage->SetRaycastTarget(true);
    _outlineImage->SetActive(true);
    _unknownSkinImage->SetActive(false);
    // The skin holds its sprites as const while the image takes a non-const pointer; the cast
    // still shares ownership.
    _skinImage->SetSprite(std::const_pointer_cast<Engine::Sprite>(sprite));
    _skinImage->GetGameObject().SetActive(true);
    // A cell that goes from unlocked to owned passes here twice. Without the flag, one tap would
    // then run SelectSkin twice.
    if (!_listensToClicks) {
        _listensToClicks = true;
        Listen(_selectButton->onClick, *this, [this] { SelectSkin(); });
    }
}

void ShopSkinCell::SetUnlockedLook() {
    SetLook(_skin->Silhouette);
    _backgroundImage->SetColor(_unlockedBackgroundColor);
    _initialBackgroundColor = _unlockedBackgroundColor;
    // Paints the selected colour over the one just set, so the unlocked colour first shows after
    // OnDeselect.
    SelectCell();
    const int index = _skin->Index;
    _signalBus->GetStream<Skins::Signals::SkinOwned>()
        .Where([index](const Skins::Signals::SkinOwned& s) { return s.Skin() && s.Skin()->Index == index; })
        .Subscribe([this] { SetOwnedLook(); })
        .AddTo(*this);
}

void ShopSkinCell::SetOwnedLook() {
    SetLook(_skin->Icon);
    _backgroundImage->SetColor(_ownedBackgroundColor);
    _initialBackgroundColor = _ownedBackgroundColor;
    _ownEffect->SetActive(true);
    const int index = _skin->Index;
    // Not filtered by index, because a command for another skin must clear this checkmark: with
    // index 3 here, applying 3 shows it and applying 5 hides it.
    _signalBus->GetStream<Skins::Commands::ApplySkin>()
        .Subscribe([this, index](const Skins::Commands::ApplySkin& c) {
            _checkmark->SetActive(c.Skin() && c.Skin()->Index == index);
        })
        .AddTo(*this);
}

void ShopSkinCell::SelectSkin() {
    // Ownership is asked at each tap, so the one click listener serves both the unlocked and the
    // owned state.
    if (_playerProfile->IsSkinOwned(_skin->Index))
        _signalBus->Fire(Skins::Commands::ApplySkin(_skin));
    else
        _signalBus->Fire(Skins::Signals::SkinSelected(_skin));
    SelectCell();
}

void ShopSkinCell::SelectCell() {
    if (Engine::EventSystem* events = Engine::EventSystem::Current())
        events->SetSelectedGameObject(&GetGameObject());
    _backgroundImage->SetColor(_selectedBackgroundColor);
    // Restarted for every selection; the sparks of the last one finish their lives.
    Particles::Stop(_selectParticleSystem, false);
    Particles::Play(_selectParticleSystem);
}

void ShopSkinCell::OnDeselect(const Engine::PointerEventData&) {
    _buttonAnimatorGroup->Reset();
    GetTransform().SetLocalScale(Engine::Vector3(1.f));
    _backgroundImage->SetColor(_initialBackgroundColor);
}

void ShopSkinCell::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ShopSkinCell>("ShopSkinCell", [](ShopSkinCell& c, Engine::FieldReader& r) {
        r.Require("_selectButton", c._selectButton);
        r.Require("_buttonImage", c._buttonImage);
        r.Require("_backgroundImage", c._backgroundImage);
        r.Require("_outlineImage", c._outlineImage);
        r.Require("_unknownSkinImage", c._unknownSkinImage);
        r.Require("_skinImage", c._skinImage);
        r.Require("_ownEffect", c._ownEffect);
        r.Read("_selectParticleSystem", c._selectParticleSystem);
        r.Require("_checkmark", c._checkmark);
        r.Require("_buttonAnimatorGroup", c._buttonAnimatorGroup);
        r.Read("_unlockedBackgroundColor", c._unlockedBackgroundColor);
        r.Read("_ownedBackgroundColor", c._ownedBackgroundColor);
        r.Read("_selectedBackgroundColor", c._selectedBackgroundColor);
    });
}

}  // namespace UI
