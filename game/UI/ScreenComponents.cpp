/*
 * Enters the types that scene and template files may name into the component registry, and the
 * types that need dependencies into the container's injection list. The engine's own types go in
 * first, then the UILayer base, then the screens and widgets. The two lists are separate, so a
 * type that needs both loading and injection has to be entered in each.
 */
#include "UI/ScreenComponents.h"

#include <string>

#include "Base/AdsManagement/AdsManager.h"
#include "Common/PlayerProfile.h"
#include "Skins/Skin.h"
#include "Skins/SkinsSequence.h"
#include "UI/AttackButton.h"
#include "UI/AttackReaction.h"
#include "UI/AttackReactionSpawner.h"
#include "UI/ButtonAnimator.h"
#include "UI/ButtonAnimatorGroup.h"
#include "UI/GridLayoutGroup.h"
#include "UI/Layers/GameOverMenu.h"
#include "UI/Layers/Hud.h"
#include "UI/Layers/LoadingScreen.h"
#include "UI/Layers/LockedSkinGroup.h"
#include "UI/Layers/MainMenu.h"
#include "UI/Layers/SettingsPopup.h"
#include "UI/Layers/ShopMenu.h"
#include "UI/Layers/SkinOwnedMenu.h"
#include "UI/Layers/SkinUnlockingMenu.h"
#include "UI/Layers/UILayer.h"
#include "UI/Layers/UnlockedSkinGroup.h"
#include "UI/LifeIndicator.h"
#include "UI/ParticleGraphic.h"
#include "UI/SettingsButton.h"
#include "UI/ShopSkinCell.h"
#include "UI/SpriteOnOffSelector.h"
#include "UI/ToggleSwitch.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/RectTransform.h"
#include "di/Container.h"
#include "di/SceneBinding.h"
#include "gui/Button.h"
#include "gui/CanvasGroup.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "gui/Toggle.h"
#include "gui/UIComponents.h"
#include "render/ParticleSystem.h"
#include "render/RenderTypes.h"
#include "render/Sprite.h"
#include "tween/Ease.h"
#include "tween/TweenFields.h"

namespace UI {

using namespace Layers;

void ScreenComponents::Register() {
    Register(Engine::ComponentRegistry::Default());
}

void ScreenComponents::Register(Engine::ComponentRegistry& registry) {
    // The screens' field readers refer to engine components, such as UILayer's CanvasGroup and
    // LifeIndicator's ParticleSystem, so a template needs more than the screens' own types.
    Engine::RegisterRenderTypes(registry);
    Engine::UIComponents::Register(registry);
    Engine::SceneBinding::Register(registry);

    // UILayer is entered as a base with no type name of its own, ahead of the types that name it
    // as theirs. Its reader is the one that requires _canvasGroup.
    UILayer::Register(registry);
    // These two groups get a name and a base but no reader.
    registry.RegisterDerived<LockedSkinGroup, UILayer>("LockedSkinGroup");
    registry.RegisterDerived<UnlockedSkinGroup, UILayer>("UnlockedSkinGroup");
    registry.Register<AttackButton>("AttackButton");
    SettingsButton::Register(registry);
    ButtonAnimator::Register(registry);
    ButtonAnimatorGroup::Register(registry);
    ToggleSwitch::Register(registry);
    SpriteOnOffSelector::Register(registry);
    ParticleGraphic::Register(registry);
    // LifeIndicator is a plain component, not a UILayer: its Show and Hide switch the object on
    // and off without a fade.
    LifeIndicator::Register(registry);
    MainMenu::Register(registry);
    Hud::Register(registry);
    LoadingScreen::Register(registry);
    GameOverMenu::Register(registry);
    SettingsPopup::Register(registry);
    AttackReaction::Register(registry);
    AttackReactionSpawner::Register(registry);
    GridLayoutGroup::Register(registry);
    ShopMenu::Register(registry);
    ShopSkinCell::Register(registry);
    SkinUnlockingMenu::Register(registry);
    SkinOwnedMenu::Register(registry);

    // What the container hands each screen before it wakes.
    Engine::Injection::Register<AttackButton>();
    // SettingsButton depends on this entry: its press handler dereferences the signal bus that
    // Construct stores.
    Engine::Injection::Register<SettingsButton>();
    Engine::Injection::Register<MainMenu>();
    Engine::Injection::Register<LoadingScreen>();
    Engine::Injection::Register<SettingsPopup>();
    Engine::Injection::Register<GameOverMenu>();
    Engine::Injection::Register<AttackReactionSpawner>();
    Engine::Injection::Register<ShopMenu>();
    Engine::Injection::Register<ShopSkinCell>();
    // This menu's Construct takes both the signal bus and the player profile. Hud, LifeIndicator
    // and ParticleGraphic have no entry in this list and are registered for loading only.
    Engine::Injection::Register<SkinUnlockingMenu>();
    Engine::Injection::Register<SkinOwnedMenu>();
}

}  // namespace UI
