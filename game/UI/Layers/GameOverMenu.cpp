/*
 * Offers a lost level's player a limited time to continue by watching a rewarded ad. Show resets
 * the buttons, asks whether an ad is available, writes the level label and starts the countdown;
 * when the bar runs out, the restart button replaces the other two. The buttons do not change
 * state themselves: restart and continue are fired as commands on the bus.
 */
#include "UI/Layers/GameOverMenu.h"

#include "Base/AdsManagement/AdsManager.h"
#include "Common/Commands.h"
#include "Common/Signals.h"
#include "UI/ButtonAnimator.h"
#include "UI/Listen.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "di/SignalBus.h"
#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "tween/Tweens.h"

namespace UI::Layers {

namespace {
const char* const LostPlacement = "lost";
constexpr float CancelTimeScale = 10.f;
}  // namespace

void GameOverMenu::Construct(Engine::SignalBus& signalBus, AdsManagement::AdsManager& adsManager) {
    _signalBus = &signalBus;
    _adsManager = &adsManager;
}

void GameOverMenu::Awake() {
    Listen(_continueButton->onClick, *this, [this] { RequestContinue(); });
    Listen(_restartButton->onClick, *this, [this] { _signalBus->Fire<Common::Commands::Restart>(); });
    // Cancel hurries the countdown instead of stopping it, so the restart button still arrives
    // through the same completion callback. With 3 seconds left, it comes after 0.3.
    Listen(_cancelButton->onClick, *this, [this] { _countdownBarFillTween.SetTimeScale(CancelTimeScale); });
    _signalBus->GetStream<Common::Signals::RewardedAdAvailable>()
        .Subscribe([this](const Common::Signals::RewardedAdAvailable& s) {
            _continueButton->SetInteractable(s.Value);
        })
        .AddTo(*this);
}

void GameOverMenu::Show(int levelNumber) {
    // Undoes the last showing, which may have ended with this button hidden by ShowRestartButton
    // or disabled by RequestContinue.
    _continueButton->GetGameObject().SetActive(true);
    _continueButton->SetInteractable(true);
    // The button may have been hidden in the middle of a press animation, so its scale is put
    // back.
    _continueButtonAnimator->Reset();

    _restartButton->GetGameObject().SetActive(false);
    _cancelButton->GetGameObject().SetActive(false);

    // Answered inside the firing: the continue button is settled before the screen fades in.
    _signalBus->Fire<Common::Commands::CheckRewardedAdAvailability>();

    // The buffer is a member reused by each showing, so old text has to go first. Start "A", level
    // 7 and end "B" give "A 7", a line break, then "B".
    _stringBuilder.clear();
    _stringBuilder.append(_levelLabelTextStart)
        .append(" ")
        .append(std::to_string(levelNumber))
        .append("\n")
        .append(_levelLabelTextEnd);
    _levelNumberLabel->SetText(_stringBuilder);

    UILayer::Show();
    StartCountdown();
}

void GameOverMenu::StartCountdown() {
    _cancelButton->GetGameObject().SetActive(false);

    // Showing the screen again during a countdown must not leave the old tween driving the bar or
    // bringing up the restart button early.
    _countdownBarFillTween.Kill();
    _countdownBarFillTween =
        Engine::Tweens::Float(1.f, 0.f, _countdownTime,
                              [this](float value) { _countdownBarFillImage->SetFillAmount(value); })
            .SetEase(Engine::Ease::Linear)
            .SetLink(GetGameObject())
            .OnComplete([this] { ShowRestartButton(); });
    _countdownBarFillTween.SetTimeScale(1.f);

    // A call left from an earlier showing would reveal the cancel button too soon in this one.
    _menuButtonAppearanceTween.Kill();
    _menuButtonAppearanceTween = Engine::Tweens::DelayedCall(
                                     _cancelButtonAppearanceDelayTime,
                                     [this] { _cancelButton->GetGameObject().SetActive(true); }, true)
                                     .SetLink(GetGameObject());
}

void GameOverMenu::ShowRestartButton() {
    _continueButton->GetGameObject().SetActive(false);
    _cancelButton->GetGameObject().SetActive(false);
    _restartButton->GetGameObject().SetActive(true);
}

void GameOverMenu::RequestContinue() {
    // Disabled before the ad is requested, so a second press cannot ask for another one.
    _continueButton->SetInteractable(false);
    // The reward may come after the countdown has ended, and still continues the level. The bus
    // outlives the screen, so the callback holds nothing else.
    Engine::SignalBus* bus = _signalBus;
    _adsManager->ShowRewarded(LostPlacement, [bus] { bus->Fire<Common::Commands::Continue>(); });
}

void GameOverMenu::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<GameOverMenu, UILayer>(
        "GameOverMenu", [](GameOverMenu& c, Engine::FieldReader& r) {
            r.Require("_countdownBarFillImage", c._countdownBarFillImage);
            r.Read("_countdownTime", c._countdownTime);
            r.Read("_cancelButtonAppearanceDelayTime", c._cancelButtonAppearanceDelayTime);
            // Written as a negated comparison so that NaN is rejected along with negative values;
            // zero is allowed.
            if (!(c._countdownTime >= 0.f)) r.Fail("_countdownTime", "cannot be negative");
            if (!(c._cancelButtonAppearanceDelayTime >= 0.f))
                r.Fail("_cancelButtonAppearanceDelayTime", "cannot be negative");
            // The widgets are required because Awake and Show use them without null tests.
            r.Require("_continueButton", c._continueButton);
            r.Require("_continueButtonAnimator", c._continueButtonAnimator);
            r.Require("_restartButton", c._restartButton);
            r.Require("_cancelButton", c._cancelButton);
            r.Require("_levelNumberLabel", c._levelNumberLabel);
            r.Read("_levelLabelTextStart", c._levelLabelTextStart);
            r.Read("_levelLabelTextEnd", c._levelLabelTextEnd);
        });
}

}  // namespace UI::Layers
