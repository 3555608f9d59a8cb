/*
 * Draws the UI screens in an OpenGL ES window, reads the pixels back and checks the colours found
 * at chosen points of named objects. A test loads some screens, drives them with signals, taps and
 * simulated time, and then calls Capture, which fills the one shared picture. The checks read that
 * picture but take each object's rectangle from the live scene. They therefore belong straight
 * after their Capture, before the scene moves on.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "AdsWiring.h"
#include "ScreenFixture.h"
#include "UI/Layers/GameOverMenu.h"
#include "UI/Layers/Hud.h"
#include "UI/Layers/MainMenu.h"
#include "UI/Layers/SettingsPopup.h"
#include "UI/Layers/ShopMenu.h"
#include "UI/Layers/SkinOwnedMenu.h"
#include "UI/Layers/SkinUnlockingMenu.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

using namespace ScreenTests;
using Engine::GameObject;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the 1080 x 1920 reference

// What a player would call the colour of a patch.
enum class Hue { Green, Purple, Orange, Red, Blue, Yellow, Night, White };

// The limits compare channels loosely so that gradients and shading still pass, and neighbouring
// hues overlap. For example, (0.90, 0.72, 0.20) counts as both Orange and Yellow, and (0.85, 0.42,
// 0.20) as both Red and Orange. A match shows that the colour fits the name, not that it fits no
// other.
bool Is(Hue hue, const Engine::Color& c) {
    switch (hue) {
        case Hue::Green:
            return c.g > c.r + 0.25f && c.g > c.b + 0.2f;
        case Hue::Purple:
            return c.b > 0.6f && c.r > c.g + 0.1f && c.b > c.g + 0.3f;
        case Hue::Orange:
            return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.3f;
        case Hue::Red:
            return c.r > 0.75f && c.g < 0.45f && c.b < 0.5f;
        case Hue::Blue:
            return c.b > 0.7f && c.g > c.r + 0.2f;
        case Hue::Yellow:
            return c.r > 0.8f && c.g > 0.7f && c.b < 0.45f;
        case Hue::Night:
            // The strict blue over green matters here: a pure black picture has equal channels and
            // does not pass as Night.
            return c.r < 0.25f && c.g < 0.25f && c.b < 0.4f && c.b > c.g;
        case Hue::White:
            return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return false;
}

std::string Describe(const Engine::Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

class ScreenRenderTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Engine::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.framePacing = false;
        settings.msaaSamples = 0;
        try {
            // The window is made first because the render system and the UI both take its
            // renderer. If the constructor throws, GTEST_SKIP returns from SetUp and the test body
            // is not run. GoogleTest still calls TearDown, which then finds window and rendering
            // null.
            window = std::make_unique<Engine::Window>(settings);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GLES 3 context: " << e.what();
        }
        rendering = std::make_unique<Engine::RenderSystem>(window->GetRenderer());
        ui.AttachRenderer(window->GetRenderer());
        MakeShippedSkins();
    }
    // The window goes last because its renderer was handed to both the UI and the render system.
    // The fixture's own TearDown runs while the window still exists.
    void TearDown() override {
        ui.DetachRenderer();
        rendering.reset();
        ScreenFixture::TearDown();
        window.reset();
    }

    // The shipped skins' pictures, in the shipped order.
    void MakeShippedSkins() {
        // The list is rebuilt in the order of the sequence file, and the tests lean on that order:
        // they use Skins[4] together with profile index 5. Index itself is read from each skin's
        // own data, not from its position. A missing key makes at() throw, so incomplete data
        // fails the test.
        skins.Skins.clear();
        const auto sequence = Engine::Resources::ReadJson("skins/SkinsSequence.json");
        for (const auto& entry : sequence.at("Skins")) {
            const std::string path = entry.at("asset").get<std::string>();
            const auto data = Engine::Resources::ReadJson(path);
            auto skin = std::make_shared<Skins::Skin>();
            skin->Name = Engine::Resources::AssetName(path);
            skin->Index = data.at("Index").get<int>();
            skin->Icon =
                Engine::Resources::Load<Engine::Sprite>(data.at("Icon").at("asset").get<std::string>());
            skin->Silhouette =
                Engine::Resources::Load<Engine::Sprite>(data.at("Silhouette").at("asset").get<std::string>());
            skins.Skins.push_back(skin);
        }
    }

    // Draws the current screens, saves them as <name>.png next to the test and returns the picture.
    const Engine::Image& Capture(const std::string& name) {
        // The first frame brings the controls' state colours up to date.
        rendering->OnRender();
        rendering->OnRender();
        // Each call overwrites the member picture, so a reference kept from an earlier Capture
        // shows the newer frame. A failed read is reported, but the test goes on.
        EXPECT_TRUE(window->GetRenderer().ReadPixels(picture));
        picture.SavePng(std::string(SCREENSHOT_DIR) + "/" + name + ".png");
        return picture;
    }

    // Mean colour of a small patch at a point of an object, given as fractions of its rectangle.
    Engine::Color At(GameObject& object, float fx = 0.5f, float fy = 0.5f) {
        // Layout runs first so that the rectangle reflects changes made since the last frame.
        ui.Layout();
        const auto r = object.GetRectTransform()->WorldRect();
        const int x = int(r.x + r.width * fx);
        // World y grows upwards while picture rows count down from the top, hence the flip. With a
        // rectangle at (50, 200) of size 100 by 40, the point (0.5, 0.25) gives x = 100 and y =
        // 960 - 1 - 210 = 749. The patch then covers columns 98 to 102 and rows 747 to 751.
        const int y = kHeight - 1 - int(r.y + r.height * fy);
        return picture.Average(x - 2, y - 2, 5, 5);
    }
    // Letters or an icon inside the five by five patch shift the mean, so the point should lie on
    // a plain part of the object. A larger fy means higher up.
    void ExpectHue(Hue hue, GameObject& object, float fx = 0.5f, float fy = 0.5f) {
        const Engine::Color c = At(object, fx, fy);
        EXPECT_TRUE(Is(hue, c)) << object.Name() << " at (" << fx << ", " << fy << ") is " << Describe(c);
    }
    // Light letters drawn inside the object's rectangle.
    void ExpectLetters(GameObject& object) {
        ui.Layout();
        const auto r = object.GetRectTransform()->WorldRect();
        int light = 0;
        // The same flip for a whole rectangle: with a bottom at 200 and a height of 40, the rows
        // run from 720 to 759. Each light pixel counts, whatever drew it, so the check only says
        // something where the rest of the rectangle is darker than the text.
        for (int y = kHeight - int(r.y + r.height); y < kHeight - int(r.y); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                const Engine::Color c = picture.GetPixel(x, y);
                if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) ++light;
            }
        EXPECT_GT(light, 50) << object.Name() << " shows no text";
    }
    // A drawn screen has many colours; a blank or failed one has one or two.
    void ExpectDrawn() {
        int changes = 0;
        // The grid has 60 rows of 33 neighbouring pairs, 1980 in all. A plain picture split by one
        // vertical edge gives at most one change a row, 60 altogether, and still fails the limit
        // of more than 60. Differences are summed over the three channels, so slow gradients
        // hardly count.
        for (int y = 0; y < kHeight; y += 16)
            for (int x = 16; x < kWidth; x += 16) {
                const Engine::Color a = picture.GetPixel(x, y), b = picture.GetPixel(x - 16, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f) ++changes;
            }
        EXPECT_GT(changes, 60) << "the screen looks blank";
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::RenderSystem> rendering;
    Engine::Image picture;
};

// The table the overlays are drawn over in the game.
const nlohmann::json Backdrop = nlohmann::json::array(
    {{{"id", "backdrop"},
      {"below", true},
      {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
      {"components", nlohmann::json::array({{{"type", "Image"}, {"color", "#8A5A3CFF"}}})}}});

TEST_F(ScreenRenderTest, LoadingMenuHudAndSettings) {
    // Connects the Settings command to the popup's Show, which the tap on the gear further down
    // depends on.
    extraBindings = [](Engine::Container& c) {
        c.BindSignal<Common::Commands::Settings>()
            .ToMethod<UI::Layers::SettingsPopup>(&UI::Layers::SettingsPopup::Show)
            .FromResolve();
    };
    Load({"AttackControl", "Hud", "AttackReactions", "MainMenu", "SettingsButton", "SettingsPopup",
          "LoadingScreen"},
         Backdrop);
    Capture("loading");
    ExpectDrawn();
    ExpectHue(Hue::Night, Find("LoadingScreen", "Background"), 0.1f, 0.1f);
    ExpectHue(Hue::Yellow, Find("LoadingScreen", "LoadingFill"), 0.5f, 0.5f);

    // The loading picture is already taken, so these signals may now end the loading. The run of
    // 1.2 seconds below gives the main menu time to appear fully before it is captured.
    bus->Fire<Common::Signals::LoadingStarted>();
    bus->Fire<Common::Signals::LoadingComplete>();
    Get<UI::Layers::MainMenu>().Show(12, "Hit between the fingers 10 times");
    Run(1.2f);
    Capture("main_menu");
    ExpectDrawn();
    ExpectHue(Hue::Green, Find("MainMenu", "PlayButton"), 0.05f, 0.6f);
    ExpectHue(Hue::Orange, Find("MainMenu", "ShopButton"), 0.05f, 0.6f);
    ExpectHue(Hue::Blue, Find("SettingsButton", "Gear"), 0.2f, 0.6f);

    Tap(Find("SettingsButton", "Gear"));
    Run(0.4f);
    Capture("settings");
    ExpectDrawn();
    ExpectHue(Hue::White, Find("SettingsPopup", "Panel"), 0.1f, 0.3f);
    ExpectHue(Hue::Purple, Find("SettingsPopup", "PrivacyButton"), 0.05f, 0.6f);
    ExpectHue(Hue::Red, Find("SettingsPopup", "CloseButton"), 0.2f, 0.6f);
    ExpectHue(Hue::Green, Find("SoundToggle"), 0.25f, 0.8f);
    Tap(Find("SettingsPopup", "CloseButton"));
    Run(0.3f);

    Get<UI::Layers::MainMenu>().Hide();
    auto& hud = Get<UI::Layers::Hud>();
    hud.ResetIndicators(10, 3, 4, 1);
    hud.Show("Hit between the fingers 10 times");
    Run(0.3f);
    bus->Fire<Gameplay::Signals::Hit>();
    bus->Fire<Gameplay::Signals::Miss>();
    hud.IncreaseHitCountIndicator();
    hud.ShowLostLife();
    // A reaction lives for about a second, so the pictures set off by the Hit and the Miss are
    // still on screen when the hud is captured.
    Run(0.15f);
    Capture("hud");
    ExpectDrawn();
    ExpectHue(Hue::Yellow, Find("Hud", "HitFill"), 0.2f, 0.5f);
    ExpectHue(Hue::Orange, Find("Hud", "HitsToWinBadge"), 0.5f, 0.15f);
    ExpectHue(Hue::Red, Find("Hud", "Life3"), 0.5f, 0.5f);
}

TEST_F(ScreenRenderTest, GameOverWithItsCountdownAndThenTheRestart) {
    Engine::TaskSystem::Install(*loop);
    auto network = StartLocalAdNetwork(5);
    extraBindings = [](Engine::Container& c) { BindAdsManager(c); };
    Load({"GameOverMenu"}, Backdrop);
    auto& ads = context->GetContainer().Resolve<AdsManagement::AdsManager>();
    // Show asks for the availability and uses the answer straight away, so this subscription has
    // to exist before the menu is shown.
    bus->GetStream<Common::Commands::CheckRewardedAdAvailability>()
        .Subscribe([&] { bus->Fire(Common::Signals::RewardedAdAvailable(ads.IsRewardedAvailable())); })
        .AddTo(subscriptions);
    ads.Initialize();
    Run(0.1f);
    auto& menu = Get<UI::Layers::GameOverMenu>();
    menu.Show(7);
    // At 2.5 seconds the cancel button, which waits two seconds, is visible, and the five second
    // countdown is half gone. The bar still covers the point sampled at a tenth of its width.
    Run(2.5f);
    Capture("game_over");
    ExpectDrawn();
    ExpectHue(Hue::Purple, Find("GameOverMenu", "ContinueButton"), 0.05f, 0.6f);
    ExpectHue(Hue::Yellow, Find("GameOverMenu", "CountdownFill"), 0.1f, 0.5f);
    ExpectLetters(Find("GameOverMenu", "CancelButton"));
    ExpectLetters(Find("GameOverMenu", "LevelLabel"));

    // This makes 5.5 seconds in all, past the end of the countdown, so the restart button has
    // replaced the others.
    Run(3.f);
    Capture("game_over_restart");
    ExpectDrawn();
    ExpectHue(Hue::Green, Find("GameOverMenu", "RestartButton"), 0.05f, 0.6f);
    // The subscribed lambda refers to the ads manager, which comes from the context's container.
    // It is dropped before the context is reset, and the ad network stops only after the manager's
    // context has gone.
    subscriptions.Clear();
    Engine::TaskSystem::Uninstall(*loop);
    context.reset();
    StopLocalAdNetwork();
}

TEST_F(ScreenRenderTest, ShopWithEverySkinState) {
    Common::PlayerProfile stored;
    // Skins 2 and 4 have full progress without being owned, 3 is owned and 5 is half way. The
    // profile is filled before Load so that these states are in place when the shop is built.
    stored.UpdateSkinProgress(2, 1.f);
    stored.OwnSkin(3);
    stored.UpdateSkinProgress(4, 1.f);
    stored.UpdateSkinProgress(5, 0.5f);
    Load({"ShopMenu"});
    AnswerAvailability();
    adAvailable = true;
    auto& shop = Get<UI::Layers::ShopMenu>();
    bus->Fire(Skins::Commands::ApplySkin(skins.Skins[0]));
    shop.Show();
    Run(0.4f);
    Capture("shop");
    ExpectDrawn();
    ExpectHue(Hue::Night, Find("ShopMenu", "Background"), 0.05f, 0.5f);
    ExpectHue(Hue::Red, Find("ShopMenu", "CloseButton"), 0.2f, 0.6f);
    ExpectHue(Hue::Orange, Find("ShopMenu", "GetRandomButton"), 0.05f, 0.6f);
    // The first cell stands for Skins[0], the skin applied above, so it must carry the checkmark.
    // The point lies near the mark's lower edge, because fy counts from the bottom.
    ExpectHue(Hue::Green,
              Find("ShopMenu", "Cells")
                  .GetTransform()
                  .GetChild(0)
                  ->RecursiveFindChild("Checkmark")
                  ->GetGameObject(),
              0.5f, 0.15f);
}

TEST_F(ScreenRenderTest, SkinUnlockingLockedAndUnlockedAndTheOwnedSkin) {
    Load({"SkinUnlockingMenu", "SkinOwnedMenu"});
    AnswerAvailability();
    auto& unlocking = Get<UI::Layers::SkinUnlockingMenu>();
    unlocking.Show(0.25f, 0.5f);
    Run(1.5f);
    Capture("skin_unlocking_locked");
    ExpectDrawn();
    ExpectHue(Hue::Yellow, Find("SkinUnlockingMenu", "ProgressFill"), 0.1f, 0.5f);
    ExpectHue(Hue::Green, Find("SkinUnlockingMenu", "ContinueButton"), 0.05f, 0.6f);

    unlocking.Hide();
    Run(0.2f);
    // The profile reaches full progress before the signals go out, and both signals come before
    // Show, so the menu opens on a skin that is already unlocked. Skins[4] is the skin with index
    // 5.
    profile->UpdateSkinProgress(5, 1.f);
    bus->Fire(Skins::Signals::SkinSelected(skins.Skins[4]));
    bus->Fire(Skins::Signals::SkinUnlocked(skins.Skins[4]));
    unlocking.Show(0.75f, 1.f);
    Run(0.25f + 4.2f + 0.5f);
    Capture("skin_unlocking_unlocked");
    ExpectDrawn();
    ExpectHue(Hue::Purple, Find("SkinUnlockingMenu", "GetButton"), 0.05f, 0.6f);

    unlocking.Hide();
    profile->OwnSkin(5);
    // Show takes no skin, so the signal that names the owned one is fired first.
    bus->Fire(Skins::Signals::SkinOwned(skins.Skins[4], Skins::SkinOwnType::Specific,
                                        Skins::SkinOwnReason::Achievement));
    Get<UI::Layers::SkinOwnedMenu>().Show();
    Run(0.6f);
    Capture("skin_owned");
    ExpectDrawn();
    ExpectHue(Hue::Green, Find("SkinOwnedMenu", "ContinueButton"), 0.05f, 0.6f);
}

}  // namespace
