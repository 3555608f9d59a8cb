/*
 * Plays the progress towards a new skin: Show prepares the locked look and a paused fill, the
 * Showed event starts the fill, and its end calls Complete, which switches to the unlocked look if
 * the skin is finished. The player then leaves by the get or deny button, while an unfinished skin
 * offers the continue button instead. The skin's picture comes from an earlier SkinUnlocked
 * signal. Construct must run before Awake, and Awake before Show, since the Showed listener drives
 * the fill.
 */
#include "UI/Layers/SkinUnlockingMenu.h"

#include <algorithm>
#include <cmath>

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Skins/Signals.h"
#include "Skins/Skin.h"
#include "UI/Listen.h"
#include "UI/Particles.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Transform.h"
#include "di/SignalBus.h"
#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"
#include "tween/Tweens.h"

namespace UI::Layers {

namespace {
const char* const WinPlacement = "win";

// Allows for float rounding: 0.9999995 counts as complete, 0.99999 does not. The test works in
// both directions, so a value well past the end, such as 1.2, is not complete either.
bool IsComplete(float progress) {
    return std::abs(1.f - progress) < 0.000001f * std::max(std::abs(progress), 1.f);
}
}  // namespace

void SkinUnlockingMenu::Construct(Engine::SignalBus& signalBus, Common::PlayerProfile& playerProfile) {
    _signalBus = &signalBus;
    _playerProfile = &playerProfile;
}

void SkinUnlockingMenu::Awake() {
    Listen(_continueButton->onClick, *this, [this] { _signalBus->Fire<Common::Commands::Escape>(); });
    Listen(Showed, *this, [this] { OnShowed(); });
    // Stops what Complete started; the next completed skin plays both again.
    Listen(Hidden, *this, [this] {
        _raysTween.Pause();
        Particles::Pause(_skinProgressCompleteParticleSystem);
    });
    _signalBus->GetStream<Skins::Signals::SkinUnlocked>()
        .Subscribe([this](const Skins::Signals::SkinUnlocked& s) { _unlockedSkin = s.Skin(); })
        .AddTo(*this);
    Listen(_getButton->onClick, *this, [this] { Get(); });
    // Both buttons go off before Escape is fired, so neither can be clicked again on the way out.
    // Show turns them back on.
    Listen(_denyButton->onClick, *this, [this] {
        _getButton->SetInteractable(false);
        _denyButton->SetInteractable(false);
        _signalBus->Fire<Common::Commands::Escape>();
    });
    _raysTween = Engine::Tweens::LocalRotate(*_raysTransform, {0.f, 0.f, -360.f}, _raysRotationDuration,
                                             Engine::RotateMode::FastBeyond360)
                     .SetEase(Engine::Ease::Linear)
                     .SetLoops(-1, Engine::LoopType::Restart)
                     .SetLink(GetGameObject());
    _raysTween.Pause();
    _signalBus->GetStream<Common::Signals::RewardedAdAvailable>()
        .Subscribe([this](const Common::Signals::RewardedAdAvailable& s) {
            // A free offer needs no advertisement: with Value false and the offer unused, the
            // button stays enabled.
            _getButton->SetInteractable(s.Value || _playerProfile->CanUseFreeSkinOffer());
        })
        .AddTo(*this);
}

void SkinUnlockingMenu::Show(float currentSkinProgress, float resultSkinProgress) {
    _isSkinProgressComplete = IsComplete(resultSkinProgress);

    // An earlier Complete may have left the unlocked title and group in place, so the locked look
    // is restored each time.
    _titleLabel->SetText(_lockedText);
    _lockedSkinGroup->Show();
    _unlockedSkinGroup->Hide();

    // Comes before the availability check, whose answer may disable the get button again; in the
    // other order that answer would be overwritten.
    _getButton->SetInteractable(true);
    _denyButton->SetInteractable(true);

    // The answer arrives inside the firing and sets the get button.
    _signalBus->Fire<Common::Commands::CheckRewardedAdAvailability>();

    _stringBuilder.clear();
    // The video glyph marks a skin that costs an advertisement; with the free offer the label is
    // the plain text.
    if (!_playerProfile->CanUseFreeSkinOffer()) _stringBuilder.append(_getButtonVideoGlyphText).append(" ");
    _stringBuilder.append(_getButtonText);
    _getButtonLabel->SetText(_stringBuilder);

    // A completed skin is left through get or deny, so the continue button is there only for an
    // unfinished one.
    _continueButton->GetGameObject().SetActive(!_isSkinProgressComplete);

    _progressBarImage->SetFillAmount(currentSkinProgress);

    _progressBarTween.Kill();
    // The empty tween takes the killed one's place, as OnShowed calls Play even when no fill is
    // created below.
    _progressBarTween = Engine::Tween();
    _completeOnShowed = false;
    const float gain = resultSkinProgress - currentSkinProgress;
    // The fill lasts the duration divided by the gain. With nothing to fill (no gain, or a gain too
    // small to see that already completes the skin) the bar is set at once instead of a fill that
    // would never end and leave the screen without a way on.
    if (gain <= 0.f || (_isSkinProgressComplete && gain < 0.000001f)) {
        // A tiny gain that does not complete the skin still takes the other branch: its fill may
        // be very slow, but the continue button is active then. Completion itself waits for
        // OnShowed.
        FillUpdate(resultSkinProgress);
        _completeOnShowed = _isSkinProgressComplete;
    } else {
        // With a duration of 1, going from 0.25 to 0.75 takes 1 / 0.5 = 2 seconds. The gain is
        // above zero here, so the division is sound.
        _progressBarTween =
            Engine::Tweens::Float(currentSkinProgress, resultSkinProgress, _progressBarFillDuration / gain,
                                  [this](float v) { FillUpdate(v); })
                .SetEase(_progressBarEase)
                .SetLink(GetGameObject())
                .OnComplete([this] { Complete(); });
        // Held until OnShowed, so the fill does not run before the layer reports that it has
        // appeared.
        _progressBarTween.Pause();
    }

    UILayer::Show();
}

void SkinUnlockingMenu::OnShowed() {
    _progressBarTween.Play();
    if (_completeOnShowed) {
        // Cleared before the call, so a later Showed event does not complete the same skin again.
        _completeOnShowed = false;
        Complete();
    }
}

// Replaces the content of out: 0.125 gives 12.5 and so "12%", 0.375 gives 37.5 and so "38%".
void SkinUnlockingMenu::FormatPercentage(float value, std::string& out) {
    const float percent = value * 100.f;
    // Halves go to the even neighbour (the default rounding mode).
    const long rounded = std::lrint(percent);
    out.clear();
    out.append(std::to_string(rounded)).append("%");
}

// Overwrites the buffer in which Show builds the get button's label, so that label has to be set
// before the first fill.
void SkinUnlockingMenu::FillUpdate(float value) {
    _progressBarImage->SetFillAmount(value);
    FormatPercentage(value, _stringBuilder);
    _skinProgressPercentageLabel->SetText(_stringBuilder);
}

void SkinUnlockingMenu::Complete() {
    // The fill's end calls this for partial progress too, which must keep the locked look and the
    // continue button.
    if (!_isSkinProgressComplete) return;
    Particles::Play(_skinProgressCompleteParticleSystem);
    _titleLabel->SetText(_unlockedText);
    _lockedSkinGroup->Hide();
    _unlockedSkinGroup->Show();
    _raysTween.Play();
    if (_unlockedSkin) _skinImage->SetSprite(std::const_pointer_cast<Engine::Sprite>(_unlockedSkin->Icon));
}

void SkinUnlockingMenu::Get() {
    // Off before any command is fired. The next Show or a favourable availability signal enables
    // it again.
    _getButton->SetInteractable(false);
    if (_playerProfile->CanUseFreeSkinOffer()) {
        // Cleared first: the ownership that follows may already show the next screen.
        _playerProfile->SetCanUseFreeSkinOffer(false);
        _signalBus->Fire<Common::Commands::OwnSelectedSkin>();
    } else {
        _signalBus->Fire(Common::Commands::RequestSelectedSkin(WinPlacement));
    }
}

void SkinUnlockingMenu::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<SkinUnlockingMenu, UILayer>(
        "SkinUnlockingMenu", [](SkinUnlockingMenu& c, Engine::FieldReader& r) {
            r.Require("_titleLabel", c._titleLabel);
            r.Read("_lockedText", c._lockedText);
            r.Read("_unlockedText", c._unlockedText);
            r.Require("_lockedSkinGroup", c._lockedSkinGroup);
            r.Require("_unlockedSkinGroup", c._unlockedSkinGroup);
            r.Require("_progressBarImage", c._progressBarImage);
            r.Read("_progressBarFillDuration", c._progressBarFillDuration);
            // Written as a negated comparison so that a NaN is rejected along with negative
            // values; zero passes.
            if (!(c._progressBarFillDuration >= 0.f))
                r.Fail("_progressBarFillDuration", "cannot be negative");
            r.Read("_progressBarEase", c._progressBarEase);
            r.Require("_skinProgressPercentageLabel", c._skinProgressPercentageLabel);
            r.Require("_continueButton", c._continueButton);
            r.Require("_getButton", c._getButton);
            r.Require("_denyButton", c._denyButton);
            r.Require("_getButtonLabel", c._getButtonLabel);
            r.Read("_getButtonText", c._getButtonText);
            r.Read("_getButtonVideoGlyphText", c._getButtonVideoGlyphText);
            r.Read("_skinProgressCompleteParticleSystem", c._skinProgressCompleteParticleSystem);
            r.Require("_skinImage", c._skinImage);
            r.Require("_raysTransform", c._raysTransform);
            r.Read("_raysRotationDuration", c._raysRotationDuration);
        });
}

}  // namespace UI::Layers
