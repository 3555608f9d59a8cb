/*
 * Runs the screen data check on the shipped screens, which must pass, and on copies with planted
 * faults, which must be named one by one. The copies live in a temporary folder that serves as the
 * resource root for a single check.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UI/ScreenDataCheck.h"
#include "core/Resources.h"

namespace {

using nlohmann::json;

TEST(ScreenDataCheck, TheShippedScreensServeEveryLevel) {
    const auto problems = UI::ScreenDataCheck::Check(5);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The argument is the number of lives the HUD must be able to show: its 5 icons serve 5 and
    // fall short of 6.
    const auto tooMany = UI::ScreenDataCheck::Check(6);
    ASSERT_EQ(tooMany.size(), 1u);
    EXPECT_NE(tooMany[0].find("ui/Hud.json: object 'Hud' (hud), field Hud._lifeIndicators: 5 life icons"),
              std::string::npos)
        << tooMany[0];
}

TEST(ScreenDataCheck, NamesEachFaultOfDamagedScreens) {
    const std::string shipped = Engine::Resources::Root();
    // The process number keeps test runs at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("screen-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "ui");
    for (const char* name : {"Hud", "AttackReactions", "SkinUnlockingMenu", "GameOverMenu", "MainMenu",
                             "SettingsButton", "SettingsPopup", "ShopMenu", "SkinOwnedMenu"}) {
        // Reads the shipped data, so the root may move only after this loop.
        json data = Engine::Resources::ReadJson(std::string("ui/") + name + ".json");
        for (auto& o : data["objects"]) {
            // The shop's button where it once was, its lower edge under the banner.
            if (o["id"] == "selectedSkinVideo") o["rect"]["anchoredPosition"] = {-250, 190};
            if (!o.contains("components")) continue;
            for (auto& c : o["components"]) {
                if (c["type"] == "AttackReactionSpawner") c["_missSprites"] = json::array();
                if (c["type"] == "GameOverMenu") c["_countdownTime"] = 1;
                if (c["type"] == "SkinUnlockingMenu")
                    c["_denyButton"] = {{"ref", "continue"}, {"component", "Button"}};
            }
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the check reads it.
        std::ofstream(root / "ui" / (std::string(name) + ".json")) << data.dump();
    }
    Engine::Resources::SetRoot(root.string());
    const auto problems = UI::ScreenDataCheck::Check(5);
    // Restored before the assertions, because a failed ASSERT returns at once and would leave
    // later tests on the damaged data.
    Engine::Resources::SetRoot(shipped);
    Engine::Resources::ClearCache();
    std::filesystem::remove_all(root);

    ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("AttackReactionSpawner._missSprites: no picture to show"), std::string::npos);
    EXPECT_NE(problems[1].find("SkinUnlockingMenu._denyButton: must lie inside the unlocked look"),
              std::string::npos);
    EXPECT_NE(problems[2].find("GameOverMenu._countdownTime: too short"), std::string::npos);
    // A lower edge at 100 lies 50 under the band's upper limit of 150.
    EXPECT_NE(problems[3].find(
                  "ui/ShopMenu.json: object 'GetSelectedButton' (selectedSkinVideo): the button reaches "
                  "down to 100, under the banner's band (up to 150"),
              std::string::npos)
        << problems[3];
}

}  // namespace
