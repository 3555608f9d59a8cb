/*
 * Wires the game together from the references a designer set on the installer. Register makes the
 * installer loadable and refuses it when a reference is unset; InstallBindings then dereferences
 * those references without checking again. The signal bus goes in first, because InstallCommands
 * and InstallSignals resolve it from the container while binding is still under way. Scene objects
 * are passed on by reference and assets as shared pointers, so the services work on the same
 * objects the installer holds.
 */
#include "Starting/GameInstaller.h"

#include "Base/AdsManagement/AdsManager.h"
#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"
#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Effects/AudioReactor.h"
#include "Effects/BloodHitWeaponReactor.h"
#include "Effects/NailInteractionEnvironmentReactor.h"
#include "Effects/VibrationReactor.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/LevelsSequence.h"
#include "Gameplay/Signals.h"
#include "Integration/AnalyticsSender.h"
#include "Integration/IntegrationsInitializer.h"
#include "Integration/PrivacyPolicyReactor.h"
#include "Integration/RewardedAdAvailabilityReactor.h"
#include "Skins/Commands.h"
#include "Skins/Rewarder.h"
#include "Skins/Shop.h"
#include "Skins/Signals.h"
#include "Skins/SkinApplier.h"
#include "Skins/SkinUnlocker.h"
#include "Skins/SkinsSequence.h"
#include "Starting/AppSettingsApplier.h"
#include "Starting/GameStarter.h"
#include "States/GameStateMachine.h"
#include "States/LostState.h"
#include "States/MenuState.h"
#include "States/PausedState.h"
#include "States/PlayingState.h"
#include "States/WinState.h"
#include "UI/AttackReaction.h"
#include "UI/Layers/GameOverMenu.h"
#include "UI/Layers/Hud.h"
#include "UI/Layers/MainMenu.h"
#include "UI/Layers/SettingsPopup.h"
#include "UI/Layers/ShopMenu.h"
#include "UI/Layers/SkinOwnedMenu.h"
#include "UI/Layers/SkinUnlockingMenu.h"
#include "UI/ShopSkinCell.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Transform.h"
#include "di/Container.h"

namespace Starting {

namespace {
// Gives the pool template a concrete type that the factory binding below can name. The second
// argument is the settings type that goes with a pooled reaction.
class AttackReactionPool final
    : public Engine::PoolableMemoryPool<UI::AttackReaction, UI::AttackReaction::Settings> {};
}  // namespace

// Runs once the fields are filled in. The helpers are called in the middle: the states, then the
// commands, then the signals, and the bindings after them can count on the declarations made
// there.
void GameInstaller::InstallBindings(Engine::Container& container) {
    // Must stay ahead of InstallCommands and InstallSignals, which resolve the SignalBus at once.
    Engine::SignalBusInstaller::Install(container);
    container.BindInterfacesAndSelfTo<Common::PlayerProfile>().AsSingle();
    // The unlocker, the shop, the game starter and the shop menu all receive this same sequence
    // object, so they agree on the skins and their order.
    container.BindInterfacesAndSelfTo<Skins::SkinUnlocker>().AsSingle().WithArguments(_skinsSequence);
    container.BindInterfacesAndSelfTo<Skins::Rewarder>().AsSingle();
    container.BindInterfacesAndSelfTo<Skins::Shop>().AsSingle().WithArguments(_skinsSequence);
    // std::ref passes the scene's own transform. Without it the argument would be taken by value,
    // and the applier would not be tied to the object in the scene.
    container.BindInterfacesAndSelfTo<Skins::SkinApplier>().AsSingle().WithArguments(
        std::ref(*_weaponSkinContainerTransform));
    using LevelTags = Gameplay::LevelGenerator::Tags;
    // The tags tell apart arguments of the same type: the gameplay and aim-decal containers are
    // both transforms, the skin and hammer containers both game objects. By type alone the
    // container could not know which is which. The skin container is held as a transform here, so
    // its game object is fetched for the generator.
    container.BindInterfacesAndSelfTo<Gameplay::LevelGenerator>().AsSingle().WithArguments(
        _levelsSequence, Engine::Tagged<LevelTags::GameplayContainer>(std::ref(*_gameplayContainer)),
        Engine::Tagged<LevelTags::WeaponAimDecalContainer>(std::ref(*_weaponAimDecalContainerTransform)),
        Engine::Tagged<LevelTags::WeaponSkinContainer>(
            std::ref(_weaponSkinContainerTransform->GetGameObject())),
        Engine::Tagged<LevelTags::HammerContainer>(std::ref(*_hammerContainer)));
    using ReactorTags = Gameplay::GameplayReactor::Tags;
    // All three scene arguments are transforms, so each needs its tag. Swapping two tags would
    // still compile and would move the wrong object.
    container.BindInterfacesAndSelfTo<Gameplay::GameplayReactor>().AsSingle().WithArguments(
        _gameplaySettings, Engine::Tagged<ReactorTags::WeaponContainer>(std::ref(*_weaponContainerTransform)),
        Engine::Tagged<ReactorTags::Weapon>(std::ref(*_weaponTransform)),
        Engine::Tagged<ReactorTags::HammerRotator>(std::ref(*_hammerRotatorTransform)));
    // The states take services such as the level generator and the gameplay reactor, which are
    // bound above.
    InstallStates(container);
    InstallCommands(container);
    InstallSignals(container);
    // Opens the settings popup straight from the bus, whichever state is active, so no state has
    // to subscribe to this command. The cast picks the overload of Show without parameters; the
    // bare name would be ambiguous. The popup itself is resolved from the container.
    container.BindSignal<Common::Commands::Settings>()
        .ToMethod<UI::Layers::SettingsPopup>(
            static_cast<void (UI::Layers::SettingsPopup::*)()>(&UI::Layers::SettingsPopup::Show))
        .FromResolve();
    // Each cell is made as a new instance of the prefab and found by its component there.
    container.BindFactory<UI::ShopSkinCell::Factory>().FromComponentInNewPrefab(_shopSkinCellPrefab);
    // Limited to the shop menu. The other users of the sequence get it through WithArguments, so
    // there is no general binding for this type.
    container.BindInstance(_skinsSequence).WhenInjectedInto<UI::Layers::ShopMenu>();
    // Attack reactions are reused from a pool rather than created for each attack. Ten are asked
    // for up front, and they are grouped under one transform to keep the scene tidy. The lambda
    // captures this because it reads the prefab from the installer.
    container.BindFactory<UI::AttackReaction::Factory>().FromPoolableMemoryPool<AttackReactionPool>(
        [this](auto& pool) {
            pool.WithInitialSize(10)
                .FromComponentInNewPrefab(_attackReactionPrefab)
                .UnderTransformGroup("AttackReactions");
        });
    // The services from here on mostly listen and react. Those bound with BindInterfacesTo are
    // registered by their interfaces alone; AnalyticsSender is also bound as itself.
    container.BindInterfacesTo<Effects::BloodHitWeaponReactor>().AsSingle();
    container.BindInterfacesTo<Effects::NailInteractionEnvironmentReactor>().AsSingle();
    container.BindInterfacesAndSelfTo<Integration::AnalyticsSender>().AsSingle();
    container.BindInterfacesTo<Integration::PrivacyPolicyReactor>().AsSingle();
    container.BindInterfacesTo<Effects::AudioReactor>().AsSingle().WithArguments(_audioSettings);
    container.BindInterfacesTo<Effects::VibrationReactor>().AsSingle();
    container.BindInterfacesTo<AppSettingsApplier>().AsSingle();
    container.BindInterfacesTo<Integration::RewardedAdAvailabilityReactor>().AsSingle();
    // Takes the sequence to find the stored skin at start-up, and depends on the profile, state
    // machine and level generator bound above.
    container.BindInterfacesTo<GameStarter>().AsSingle().WithArguments(_skinsSequence);
}

// The machine takes all five states by reference, while the menu and lost states need the machine
// to move on. They ask for it as a Lazy, which breaks the circle. A new state needs a binding here
// and an entry in the GameStateMachine constructor.
void GameInstaller::InstallStates(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<States::GameStateMachine>().AsSingle();
    container.BindInterfacesAndSelfTo<States::MenuState>().AsSingle();
    container.BindInterfacesAndSelfTo<States::PlayingState>().AsSingle();
    container.BindInterfacesAndSelfTo<States::PausedState>().AsSingle();
    container.BindInterfacesAndSelfTo<States::WinState>().AsSingle();
    container.BindInterfacesAndSelfTo<States::LostState>().AsSingle();
}

// Declares the command messages of both namespaces on the bus. Needs the bus to be installed
// already.
void GameInstaller::InstallCommands(Engine::Container& container) {
    auto& bus = container.Resolve<Engine::SignalBus>();
    Common::Commands::DeclareAll(bus);
    Skins::Commands::DeclareAll(bus);
}

// Does the same for the signals, which report what happened, where the commands ask for something.
void GameInstaller::InstallSignals(Engine::Container& container) {
    auto& bus = container.Resolve<Engine::SignalBus>();
    Gameplay::Signals::DeclareAll(bus);
    Common::Signals::DeclareAll(bus);
    Skins::Signals::DeclareAll(bus);
}

void GameInstaller::Register(Engine::ComponentRegistry& registry) {
    // The strings are the field names in the scene file, so renaming one here breaks scenes that
    // use it. The lambda may write the private fields because it sits inside a static member.
    registry.Register<GameInstaller>("GameInstaller", [](GameInstaller& c, Engine::FieldReader& r) {
        r.Read("_gameplayContainer", c._gameplayContainer);
        r.Read("_weaponContainerTransform", c._weaponContainerTransform);
        r.Read("_weaponTransform", c._weaponTransform);
        r.Read("_weaponSkinContainerTransform", c._weaponSkinContainerTransform);
        r.Read("_hammerContainer", c._hammerContainer);
        r.Read("_hammerRotatorTransform", c._hammerRotatorTransform);
        r.Read("_weaponAimDecalContainerTransform", c._weaponAimDecalContainerTransform);
        r.Read("_shopSkinCellPrefab", c._shopSkinCellPrefab);
        r.Read("_attackReactionPrefab", c._attackReactionPrefab);
        r.Read("_levelsSequence", c._levelsSequence);
        r.Read("_skinsSequence", c._skinsSequence);
        r.Read("_gameplaySettings", c._gameplaySettings);
        r.Read("_audioSettings", c._audioSettings);
        // Runs parallel to the set array below: entry i in both must mean the same field. For
        // example, entry 4 is _hammerContainer in each. A new required field has to be added to
        // both, at the same place.
        const char* required[] = {"_gameplayContainer",
                                  "_weaponContainerTransform",
                                  "_weaponTransform",
                                  "_weaponSkinContainerTransform",
                                  "_hammerContainer",
                                  "_hammerRotatorTransform",
                                  "_weaponAimDecalContainerTransform",
                                  "_shopSkinCellPrefab",
                                  "_attackReactionPrefab",
                                  "_levelsSequence",
                                  "_skinsSequence",
                                  "_gameplaySettings",
                                  "_audioSettings"};
        // Evaluated after all the reads, so it shows what the file really supplied.
        const bool set[] = {c._gameplayContainer != nullptr,
                            c._weaponContainerTransform != nullptr,
                            c._weaponTransform != nullptr,
                            c._weaponSkinContainerTransform != nullptr,
                            c._hammerContainer != nullptr,
                            c._hammerRotatorTransform != nullptr,
                            c._weaponAimDecalContainerTransform != nullptr,
                            c._shopSkinCellPrefab != nullptr,
                            c._attackReactionPrefab != nullptr,
                            c._levelsSequence != nullptr,
                            c._skinsSequence != nullptr,
                            c._gameplaySettings != nullptr,
                            c._audioSettings != nullptr};
        // The bound comes from required alone, so set must have at least as many entries; both
        // have 13 now. The failure names the unset field.
        for (std::size_t i = 0; i < std::size(required); ++i)
            if (!set[i]) r.Fail(required[i], "must be set");
    });
}

}  // namespace Starting
