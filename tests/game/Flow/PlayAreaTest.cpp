#include "GameFixture.h"

#include <fmt/format.h>

#include "UI/PlayArea.h"
#include "render/Camera.h"

namespace {

struct LevelKind {
    int number;
    const char* name;
};

// One level of every kind, on every table.
constexpr LevelKind Kinds[] = {
    {1, "knife_kitchen"},  {2, "knife_study"},   {4, "growing_diner"},  {5, "fruit_diner"},
    {6, "nails_workshop"}, {8, "bulbs_kitchen"}, {10, "growing_study"}, {20, "nails_and_bulbs_workshop"},
};

}  // namespace

// Played as a player sees it: while the weapon travels, its strike point and the aim marker under it
// stay inside the play area, clear of the heads-up display and the banner.
TEST_F(GameFixture, TheWeaponTravelsInsideThePlayAreaOnEveryKindOfLevel) {
    const Engine::Rect area = UI::PlayArea::Compute();
    for (const LevelKind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        Common::PlayerProfile profile = StoredProfile();
        profile.SetLevelIndex(kind.number - 1);
        profile.SetLevelNumber(kind.number);
        LaunchToMenu();
        if (HasFatalFailure()) return;
        const std::string prefix = fmt::format("level_{:02d}_{}", kind.number, kind.name);
        Shot(prefix + "_menu");
        Tap("MainMenu", "PlayButton");
        ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
        Run(0.5f);
        Shot(prefix + "_playing");

        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        // Window pixels to canvas units: the window has the reference's shape.
        const float toCanvas = UI::PlayArea::ReferenceHeight / float(host->GetRenderer().Height());
        const Engine::Transform& weapon = Find("WeaponCarrier", "Weapon").GetTransform();
        const Engine::Transform& aim = Find("WeaponCarrier", "AimMarkerHolder").GetTransform();
        for (int i = 0; i < 16; ++i) {
            Run(0.15f);
            for (const Engine::Transform* t : {&weapon, &aim}) {
                const Engine::Vector3 at = camera->WorldToScreenPoint(t->Position()) * toCanvas;
                EXPECT_TRUE(area.Contains({at.x, at.y})) << t->GetGameObject().Name() << " at " << at.x
                                                         << ", " << at.y << " after " << i * 0.15f << " s";
            }
        }
        Quit();
    }
}

// A landscape window: the shades reach across the whole window, with no column of their own.
TEST_F(GameFixture, FullScreenShadesStretchToALandscapeWindow) {
    windowSize = {960.f, 540.f};
    LaunchToMenu();
    if (HasFatalFailure()) return;
    Shot("landscape_menu");
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    Run(0.5f);
    Shot("landscape_playing");
    for (const char* screen : {"Hud", "MainMenu"}) {
        SCOPED_TRACE(screen);
        const Engine::Rect shade = Find(screen, "TopShade").GetRectTransform()->WorldRect();
        EXPECT_LE(shade.x, 0.5f);
        EXPECT_GE(shade.x + shade.width, 959.5f);
    }
}

// The shop over the banner: its buttons end above the banner's top edge, where they can be pressed.
TEST_F(GameFixture, TheShopsButtonsStayClearOfTheBanner) {
    {
        Common::PlayerProfile profile = StoredProfile();
        profile.SetLevelIndex(1);
        profile.SetLevelNumber(2);
    }
    LaunchToMenu();
    if (HasFatalFailure()) return;
    Tap("MainMenu", "ShopButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("ShopMenu"); }, 2.f));
    ASSERT_TRUE(RunUntil([&] { return FindObject("Banner") && Find("Banner").ActiveInHierarchy(); }, 10.f))
        << "no banner came";
    Run(0.5f);
    Shot("shop_with_banner");
    const Engine::Rect banner = Find("Banner").GetRectTransform()->WorldRect();
    for (const char* button : {"GetSelectedButton", "GetRandomButton"}) {
        SCOPED_TRACE(button);
        Engine::UISystem::Current()->Layout();
        EXPECT_GT(Find("ShopMenu", button).GetRectTransform()->WorldRect().y, banner.Max().y);
    }
}
