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
#include "render/ParticleSystem.h"
#include "render/RenderTypes.h"
#include "render/Sprite.h"
#include "tween/Ease.h"
#include "tween/TweenFields.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/UIComponents.h"

namespace UI {

using Engine::FieldReader;
using namespace Layers;

namespace {

// A designers' reference the screen cannot work without.
template <class T>
void Require(FieldReader& r, const char* field, T*& out) {
    if (!r.Read(field, out) || !out) r.Fail(field, "missing: this screen needs it");
}

template <class T>
void RequireAll(FieldReader& r, const char* field, std::vector<T*>& out) {
    r.Read(field, out);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!out[i])
            r.Fail(std::string(field) + "[" + std::to_string(i) + "]", "missing: the list has an empty slot");
}

void RegisterFieldTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::Tweens::RegisterFieldTypes();
    FieldReader::RegisterStruct<ButtonAnimator::AnimationSettings>(
        [](ButtonAnimator::AnimationSettings& s, FieldReader& r) {
            r.Read("Scale", s.Scale);
            r.Read("Duration", s.Duration);
            r.Read("Ease", s.Ease);
            Engine::Tweens::ReadCurve(r, "Curve", s.Curve);
        });
}

}  // namespace

void ScreenComponents::Register() {
    Register(Engine::ComponentRegistry::Default());
}

void ScreenComponents::Register(Engine::ComponentRegistry& registry) {
    Engine::RegisterRenderTypes(registry);
    Engine::UIComponents::Register(registry);
    Engine::SceneBinding::Register(registry);
    RegisterFieldTypes();

    registry.RegisterBase<UILayer>(
        [](UILayer& layer, FieldReader& r) { Require(r, "_canvasGroup", layer._canvasGroup); });
    registry.RegisterDerived<LockedSkinGroup, UILayer>("LockedSkinGroup");
    registry.RegisterDerived<UnlockedSkinGroup, UILayer>("UnlockedSkinGroup");

    registry.Register<AttackButton>("AttackButton");
    registry.RegisterDerived<SettingsButton, UILayer>(
        "SettingsButton",
        [](SettingsButton& c, FieldReader& r) { Require(r, "_settingsButton", c._settingsButton); });
    registry.Register<ButtonAnimator>("ButtonAnimator", [](ButtonAnimator& c, FieldReader& r) {
        r.Read("_downAnimationSettings", c._downAnimationSettings);
        r.Read("_upAnimationSettings", c._upAnimationSettings);
    });
    registry.Register<ButtonAnimatorGroup>("ButtonAnimatorGroup", [](ButtonAnimatorGroup& c, FieldReader& r) {
        RequireAll(r, "_buttonAnimators", c._buttonAnimators);
    });
    registry.Register<ToggleSwitch>("ToggleSwitch", [](ToggleSwitch& c, FieldReader& r) {
        Require(r, "_handleTransform", c._handleTransform);
        Require(r, "_backgroundActiveImage", c._backgroundActiveImage);
        r.Read("_switchDuration", c._switchDuration);
        r.Read("_iconSelector", c._iconSelector);
    });
    registry.Register<SpriteOnOffSelector>("SpriteOnOffSelector", [](SpriteOnOffSelector& c, FieldReader& r) {
        Require(r, "_image", c._image);
        r.Read("_spriteOn", c._spriteOn);
        r.Read("_spriteOff", c._spriteOff);
    });
    registry.RegisterDerived<ParticleGraphic, Engine::UI::Graphic>(
        "ParticleGraphic", [](ParticleGraphic& c, FieldReader& r) { r.Read("_sprite", c._sprite); });
    registry.Register<LifeIndicator>("LifeIndicator", [](LifeIndicator& c, FieldReader& r) {
        Require(r, "_spriteOnOffSelector", c._spriteOnOffSelector);
        r.Read("_lostParticleSystem", c._lostParticleSystem);
    });

    registry.RegisterDerived<MainMenu, UILayer>("MainMenu", [](MainMenu& c, FieldReader& r) {
        Require(r, "_playButton", c._playButton);
        Require(r, "_shopButton", c._shopButton);
        Require(r, "_levelNumberLabel", c._levelNumberLabel);
        r.Read("_levelLabelText", c._levelLabelText);
        Require(r, "_levelGoalLabel", c._levelGoalLabel);
    });
    registry.RegisterDerived<Hud, UILayer>("Hud", [](Hud& c, FieldReader& r) {
        RequireAll(r, "_lifeIndicators", c._lifeIndicators);
        Require(r, "_hitProgressFillImage", c._hitProgressFillImage);
        Require(r, "_hitsToWinLabel", c._hitsToWinLabel);
        Require(r, "_levelGoalLabel", c._levelGoalLabel);
        r.Read("_progressBarParticleSystem", c._progressBarParticleSystem);
        r.Read("_progressNumberParticleSystem", c._progressNumberParticleSystem);
    });
    registry.RegisterDerived<LoadingScreen, UILayer>("LoadingScreen", [](LoadingScreen& c, FieldReader& r) {
        Require(r, "_progressBarImage", c._progressBarImage);
        r.Read("_progressBarFillDuration", c._progressBarFillDuration);
        r.Read("_progressBarImageStartAnchorMaxX", c._progressBarImageStartAnchorMaxX);
    });
    registry.RegisterDerived<GameOverMenu, UILayer>("GameOverMenu", [](GameOverMenu& c, FieldReader& r) {
        Require(r, "_countdownBarFillImage", c._countdownBarFillImage);
        r.Read("_countdownTime", c._countdownTime);
        r.Read("_cancelButtonAppearanceDelayTime", c._cancelButtonAppearanceDelayTime);
        if (!(c._countdownTime >= 0.f)) r.Fail("_countdownTime", "cannot be negative");
        if (!(c._cancelButtonAppearanceDelayTime >= 0.f))
            r.Fail("_cancelButtonAppearanceDelayTime", "cannot be negative");
        Require(r, "_continueButton", c._continueButton);
        Require(r, "_continueButtonAnimator", c._continueButtonAnimator);
        Require(r, "_restartButton", c._restartButton);
        Require(r, "_cancelButton", c._cancelButton);
        Require(r, "_levelNumberLabel", c._levelNumberLabel);
        r.Read("_levelLabelTextStart", c._levelLabelTextStart);
        r.Read("_levelLabelTextEnd", c._levelLabelTextEnd);
    });
    registry.RegisterDerived<SettingsPopup, UILayer>("SettingsPopup", [](SettingsPopup& c, FieldReader& r) {
        Require(r, "_closeButton", c._closeButton);
        Require(r, "_privacyPolicyButton", c._privacyPolicyButton);
        Require(r, "_soundsToggle", c._soundsToggle);
        Require(r, "_vibrationToggle", c._vibrationToggle);
    });

    registry.Register<AttackReaction>("AttackReaction", [](AttackReaction& c, FieldReader& r) {
        Require(r, "_image", c._image);
        r.Read("_reactionMovementDuration", c._reactionMovementDuration);
    });
    registry.Register<AttackReactionSpawner>("AttackReactionSpawner",
                                             [](AttackReactionSpawner& c, FieldReader& r) {
                                                 r.Read("_hitSprites", c._hitSprites);
                                                 r.Read("_missSprites", c._missSprites);
                                                 r.Read("_sideOffset", c._sideOffset);
                                                 Require(r, "_startTransform", c._startTransform);
                                                 Require(r, "_endTransform", c._endTransform);
                                             });

    registry.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& c, FieldReader& r) {
        r.Read("_cellSize", c._cellSize);
        r.Read("_spacing", c._spacing);
        r.Read("_constraintCount", c._constraintCount);
        if (c._constraintCount < 1) r.Fail("_constraintCount", "needs at least one column");
    });
    registry.RegisterDerived<ShopMenu, UILayer>("ShopMenu", [](ShopMenu& c, FieldReader& r) {
        Require(r, "_closeButton", c._closeButton);
        Require(r, "_watchVideoForSelectedSkinButton", c._watchVideoForSelectedSkinButton);
        Require(r, "_watchVideoForRandomSkinButton", c._watchVideoForRandomSkinButton);
        Require(r, "_shopSkinCellsGroupTransform", c._shopSkinCellsGroupTransform);
        r.Read("_shopSkinCellsOnePageCount", c._shopSkinCellsOnePageCount);
        if (c._shopSkinCellsOnePageCount < 0) r.Fail("_shopSkinCellsOnePageCount", "cannot be negative");
    });
    registry.Register<ShopSkinCell>("ShopSkinCell", [](ShopSkinCell& c, FieldReader& r) {
        Require(r, "_selectButton", c._selectButton);
        Require(r, "_buttonImage", c._buttonImage);
        Require(r, "_backgroundImage", c._backgroundImage);
        Require(r, "_outlineImage", c._outlineImage);
        Require(r, "_unknownSkinImage", c._unknownSkinImage);
        Require(r, "_skinImage", c._skinImage);
        Require(r, "_ownEffect", c._ownEffect);
        r.Read("_selectParticleSystem", c._selectParticleSystem);
        Require(r, "_checkmark", c._checkmark);
        Require(r, "_buttonAnimatorGroup", c._buttonAnimatorGroup);
        r.Read("_unlockedBackgroundColor", c._unlockedBackgroundColor);
        r.Read("_ownedBackgroundColor", c._ownedBackgroundColor);
        r.Read("_selectedBackgroundColor", c._selectedBackgroundColor);
    });
    registry.RegisterDerived<SkinUnlockingMenu, UILayer>(
        "SkinUnlockingMenu", [](SkinUnlockingMenu& c, FieldReader& r) {
            Require(r, "_titleLabel", c._titleLabel);
            r.Read("_lockedText", c._lockedText);
            r.Read("_unlockedText", c._unlockedText);
            Require(r, "_lockedSkinGroup", c._lockedSkinGroup);
            Require(r, "_unlockedSkinGroup", c._unlockedSkinGroup);
            Require(r, "_progressBarImage", c._progressBarImage);
            r.Read("_progressBarFillDuration", c._progressBarFillDuration);
            if (!(c._progressBarFillDuration >= 0.f))
                r.Fail("_progressBarFillDuration", "cannot be negative");
            r.Read("_progressBarEase", c._progressBarEase);
            Require(r, "_skinProgressPercentageLabel", c._skinProgressPercentageLabel);
            Require(r, "_continueButton", c._continueButton);
            Require(r, "_getButton", c._getButton);
            Require(r, "_denyButton", c._denyButton);
            Require(r, "_getButtonLabel", c._getButtonLabel);
            r.Read("_getButtonText", c._getButtonText);
            r.Read("_getButtonVideoGlyphText", c._getButtonVideoGlyphText);
            r.Read("_skinProgressCompleteParticleSystem", c._skinProgressCompleteParticleSystem);
            Require(r, "_skinImage", c._skinImage);
            Require(r, "_raysTransform", c._raysTransform);
            r.Read("_raysRotationDuration", c._raysRotationDuration);
        });
    registry.RegisterDerived<SkinOwnedMenu, UILayer>("SkinOwnedMenu", [](SkinOwnedMenu& c, FieldReader& r) {
        Require(r, "_skinImage", c._skinImage);
        Require(r, "_raysTransform", c._raysTransform);
        r.Read("_raysRotationDuration", c._raysRotationDuration);
        Require(r, "_continueButton", c._continueButton);
    });

    // What the container hands each screen before it wakes.
    Engine::Injection::Register<AttackButton>();
    Engine::Injection::Register<SettingsButton>();
    Engine::Injection::Register<MainMenu>();
    Engine::Injection::Register<LoadingScreen>();
    Engine::Injection::Register<SettingsPopup>();
    Engine::Injection::Register<GameOverMenu>();
    Engine::Injection::Register<AttackReactionSpawner>();
    Engine::Injection::Register<ShopMenu>();
    Engine::Injection::Register<ShopSkinCell>();
    Engine::Injection::Register<SkinUnlockingMenu>();
    Engine::Injection::Register<SkinOwnedMenu>();
}

}  // namespace UI
