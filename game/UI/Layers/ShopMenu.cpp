/*
 * Builds one page of skin cells at wake and keeps two video buttons in line with the skins' state
 * and the availability of a rewarded advertisement. Skin messages from the bus decide whether a
 * button is wanted, and SetButton combines that wish with the shared availability flag. Clicks
 * leave as request commands; the outcome comes back as further skin messages. Construct must run
 * before Awake, which needs the sequence, the cell factory and the bus.
 */
#include "UI/Layers/ShopMenu.h"

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Skins/Commands.h"
#include "Skins/Signals.h"
#include "Skins/SkinsSequence.h"
#include "UI/Listen.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "di/SignalBus.h"
#include "gui/Button.h"
#include "gui/Image.h"

namespace UI::Layers {

namespace {
const char* const ShopPlacement = "shop";
}

void ShopMenu::Construct(Common::PlayerProfile& playerProfile, const Skins::SkinsSequence& skinsSequence,
                         ::UI::ShopSkinCell::Factory& shopSkinCellFactory, Engine::SignalBus& signalBus) {
    _playerProfile = &playerProfile;
    _skinsSequence = &skinsSequence;
    _shopSkinCellFactory = &shopSkinCellFactory;
    _signalBus = &signalBus;
}

void ShopMenu::Awake() {
    // One page; skins beyond it get no cell.
    const auto& skins = _skinsSequence->Skins;
    for (int i = 0; i < _shopSkinCellsOnePageCount; ++i) {
        // A page longer than the sequence is filled up with null skins: with 9 cells and 6 skins,
        // cells 6 to 8 are created without one.
        std::shared_ptr<const Skins::Skin> skin = i < int(skins.size()) ? skins[std::size_t(i)] : nullptr;
        ::UI::ShopSkinCell* cell = _shopSkinCellFactory->Create(skin);
        Engine::Transform& t = cell->GetTransform();
        // Parent first: the position, scale and rotation set next are relative to the group, and
        // they replace whatever pose the cell came with.
        t.SetParent(_shopSkinCellsGroupTransform, false);
        t.SetLocalPosition(Engine::Vector3(0.f));
        t.SetLocalScale(Engine::Vector3(1.f));
        t.SetLocalRotation(Engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    }

    using Common::Commands;
    Listen(_closeButton->onClick, *this, [this] { Hide(); });
    Listen(_watchVideoForSelectedSkinButton->onClick, *this, [this] {
        // Switched off before the command goes out, so a second click cannot send the request
        // twice.
        SetButton(*_watchVideoForSelectedSkinButton, false);
        _signalBus->Fire(Commands::RequestSelectedSkin(ShopPlacement));
    });
    Listen(_watchVideoForRandomSkinButton->onClick, *this, [this] {
        SetButton(*_watchVideoForRandomSkinButton, false);
        _signalBus->Fire(Commands::RequestRandomSkin(ShopPlacement));
    });
    _signalBus->GetStream<Skins::Signals::SkinUnlocked>().Subscribe([this] { UpdateButtons(); }).AddTo(*this);
    _signalBus->GetStream<Skins::Signals::SkinOwned>().Subscribe([this] { UpdateButtons(); }).AddTo(*this);
    _signalBus->GetStream<Skins::Signals::SkinSelected>()
        .Subscribe([this] { SetButton(*_watchVideoForSelectedSkinButton, true); })
        .AddTo(*this);
    // A skin being applied ends the offer for the selected one; the button waits for the next
    // SkinSelected.
    _signalBus->GetStream<Skins::Commands::ApplySkin>()
        .Subscribe([this] { SetButton(*_watchVideoForSelectedSkinButton, false); })
        .AddTo(*this);
    // Only the flag is stored here. The buttons take it up at their next SetButton, which is why
    // Show asks for availability before it updates them.
    _signalBus->GetStream<Common::Signals::RewardedAdAvailable>()
        .Subscribe([](const Common::Signals::RewardedAdAvailable& s) { _isRewardedAdAvailable = s.Value; })
        .AddTo(*this);
}

void ShopMenu::Show() {
    // Answered inside the firing: the buttons below see the fresh availability.
    _signalBus->Fire<Common::Commands::CheckRewardedAdAvailability>();
    UpdateButtons();
    UILayer::Show();
}

// The wish alone is not enough: isOn true without an available advertisement still gives a
// disabled button. The image's raycast target follows the same result.
void ShopMenu::SetButton(Engine::UI::Button& button, bool isOn) {
    const bool on = isOn && _isRewardedAdAvailable;
    button.SetInteractable(on);
    if (auto* image = button.GetComponent<Engine::UI::Image>()) image->SetRaycastTarget(on);
}

// Starts from "nothing selected": the selected-skin button stays off until a SkinSelected arrives.
// The random button is wanted as soon as one skin in the whole sequence, not just on the page, is
// unlocked.
void ShopMenu::UpdateButtons() {
    SetButton(*_watchVideoForSelectedSkinButton, false);
    bool anyUnlocked = false;
    for (const auto& skin : _skinsSequence->Skins)
        if (skin && _playerProfile->IsSkinUnlocked(skin->Index)) anyUnlocked = true;
    SetButton(*_watchVideoForRandomSkinButton, anyUnlocked);
}

void ShopMenu::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<ShopMenu, UILayer>("ShopMenu", [](ShopMenu& c, Engine::FieldReader& r) {
        r.Require("_closeButton", c._closeButton);
        r.Require("_watchVideoForSelectedSkinButton", c._watchVideoForSelectedSkinButton);
        r.Require("_watchVideoForRandomSkinButton", c._watchVideoForRandomSkinButton);
        r.Require("_shopSkinCellsGroupTransform", c._shopSkinCellsGroupTransform);
        r.Read("_shopSkinCellsOnePageCount", c._shopSkinCellsOnePageCount);
        if (c._shopSkinCellsOnePageCount < 0) r.Fail("_shopSkinCellsOnePageCount", "cannot be negative");
    });
}

}  // namespace UI::Layers
