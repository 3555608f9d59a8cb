/*
 * Loads AdSettings through the engine's resource system and checks the game's own asset, the
 * errors for damaged files and the mapping from game states to ad placements. Game states are bit
 * sets: settings may combine them, while a placement exists for single states only. Register comes
 * before a Load in the tests here.
 */
#include "Base/AdsManagement/AdSettings.h"

#include <cstdio>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Base/AdsManagement/GameStateExtensions.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace {

using AdsManagement::AdSettings;
using AdsManagement::GameState;
using AdsManagement::GameStateExtensions;

TEST(AdSettingsTest, TheGamesAssetReadsWithItsSetsAndBannerOptions) {
    AdSettings::Register();
    Engine::LogCapture log;
    const auto settings = Engine::Resources::Load<AdSettings>(AdSettings::DefaultPath);
    EXPECT_EQ(settings->GameStateForBanner(), GameState::Meta | GameState::Play);
    EXPECT_TRUE(GameStateExtensions::Has(settings->GameStateForInterstitial(), GameState::Meta));
    EXPECT_FALSE(GameStateExtensions::Has(settings->GameStateForInterstitial(), GameState::Play));
    EXPECT_FALSE(settings->ApplovinSdkKey().empty());
    EXPECT_FALSE(settings->RewardedId().empty());
    // These two options are strings, not booleans, so they are compared as text.
    EXPECT_EQ(settings->ShouldStopAutoRefreshOnAdExpand(), "true");
    EXPECT_EQ(settings->ForceBanners(), "false");
    EXPECT_EQ(settings->BannerPosition(), Engine::BannerPosition::BottomCenter);
    // Reading the shipped asset must not log anything, warnings included.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AdSettingsTest, ADamagedStateSetIsAnErrorNamingItsField) {
    AdSettings::Register();
    Engine::LogCapture log;
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"gameStateForBanner": ["Meta", "Menu"]})",
         R"(expected a game state "Meta", "Play" or "Reward", got "Menu")"},
        {R"({"gameStateForInterstitial": 9})", "holds the bits 1, 2 and 4 only, got 9"},
        {R"({"bannerPosition": "Bottom"})", "bannerPosition"},
    };
    // The root is shared by the whole process, so it is kept here and put back at the end; other
    // tests load their assets relative to it.
    const std::string root = Engine::Resources::Root();
    Engine::Resources::SetRoot(testing::TempDir());
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case has its own file name, so finding that name in the message shows that the
        // right file is blamed.
        const std::string name = "BadAdSettings" + std::to_string(n++) + ".json";
        std::FILE* f = std::fopen((testing::TempDir() + name).c_str(), "w");
        std::fputs(c.json, f);
        // Closing flushes the text to disk, which has to happen before Load reads it.
        std::fclose(f);
        try {
            Engine::Resources::Load<AdSettings>(name);
            ADD_FAILURE() << "no error";
        } catch (const Engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    Engine::Resources::SetRoot(root);
}

TEST(GameStateExtensionsTest, OnlySingleStatesHavePlacements) {
    EXPECT_EQ(GameStateExtensions::ToAdPlacement(GameState::Meta), "enter_menu");
    EXPECT_EQ(GameStateExtensions::ToAdPlacement(GameState::Play), "level_start");
    EXPECT_EQ(GameStateExtensions::ToAdPlacement(GameState::Reward), "level_finish");
    for (auto [state, message] :
         {std::pair{GameState::Meta | GameState::Play, "Meta, Play"}, {GameState(0), "0"}}) {
        try {
            (void)GameStateExtensions::ToAdPlacement(state);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // A combined set is listed by its names, and the empty set appears as 0.
            EXPECT_EQ(e.what(), std::string(message) + " state has no ad placement implementation!");
        }
    }
    EXPECT_FALSE(GameStateExtensions::Has(GameState(0), GameState::Meta)) << "an empty set matches no state";
}

}  // namespace
