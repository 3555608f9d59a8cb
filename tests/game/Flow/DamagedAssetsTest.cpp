#include "GameFixture.h"

#include <filesystem>
#include <fstream>

#include "States/PlayingState.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace {

// The real game started on a copy of its assets with one of them damaged.
class DamagedAssetsTest : public GameFixture {
protected:
    DamagedAssetsTest() : GameFixture(true), _root(Engine::Resources::Root()) {}

    void SetUp() override {
        GameFixture::SetUp();
        _assets = DataFolder().string() + "-assets";
        std::filesystem::remove_all(_assets);
        std::filesystem::copy(_root, _assets, std::filesystem::copy_options::recursive);
        Engine::Resources::SetRoot(_assets);
    }
    void TearDown() override {
        GameFixture::TearDown();
        Engine::Resources::SetRoot(_root);
        std::filesystem::remove_all(_assets);
    }
    void Damage(const std::string& asset, const std::string& text) {
        std::ofstream(_assets + "/" + asset, std::ios::trunc) << text;
    }

    const std::string _root;
    std::string _assets;
};

// A start-up that cannot go on says so in one line naming the file and ends with a failure code,
// whether or not the player had answered the consent window before; never the loading screen for ever.
TEST_F(DamagedAssetsTest, ADamagedStartUpAssetEndsTheGameWithOneLineNamingIt) {
    const char* assets[] = {"analytics/DeviceInfoSettings.json", "consent/UserConsentSettings.json",
                            "consent/UserConsentLocalization.json", "consent/GDPRWindow.json"};
    for (bool consented : {false, true}) {
        for (const char* asset : assets) {
            SCOPED_TRACE(std::string(asset) + (consented ? " after consent" : " on a first start"));
            SetUp();
            if (consented) StoreConsent();
            Damage(asset, "{\"type\": ");
            Engine::LogCapture log;
            Launch();
            auto windowShown = [&] {
                return FindObject("GDPRWindow") && Find("GDPRWindow").ActiveInHierarchy();
            };
            RunUntil([&] { return Engine::Application::QuitRequested() || windowShown(); }, 5.f);
            if (!Engine::Application::QuitRequested() && windowShown()) Tap("GDPRWindow", "AcceptButton");
            EXPECT_TRUE(RunUntil([] { return Engine::Application::QuitRequested(); }, 5.f))
                << "still on the loading screen";
            EXPECT_NE(Engine::Application::ExitCode(), 0);
            // The reader names the file as it refuses it; the last line is why the game ends.
            const auto errors = log.Texts(Engine::LogLevel::Error);
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors.back().rfind("The game cannot start: ", 0), 0u) << errors.back();
            EXPECT_NE(errors.back().find(asset), std::string::npos) << errors.back();
            for (const std::string& line : errors) {
                EXPECT_EQ(line.find('\n'), std::string::npos) << line;
                EXPECT_EQ(line.find("Unhandled error in a task"), std::string::npos) << line;
            }
            TearDown();
        }
    }
}

// The company logo is only decoration: a damaged one is logged, and the consent window opens without it.
TEST_F(DamagedAssetsTest, ADamagedConsentLogoIsSkipped) {
    Damage("consent/NerioLogo.png", "not a picture");
    Engine::LogCapture log;
    Launch();
    ASSERT_TRUE(
        RunUntil([&] { return FindObject("GDPRWindow") && Find("GDPRWindow").ActiveInHierarchy(); }, 5.f));
    EXPECT_TRUE(log.Contains("consent/NerioLogo.png", Engine::LogLevel::Error));
    EXPECT_FALSE(Engine::Application::QuitRequested());
    Tap("GDPRWindow", "AcceptButton");
    EXPECT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 5.f));
}

}  // namespace

namespace {

// A strike effect whose material or texture is damaged is skipped with its error; the strikes
// still count, so the level can be won and lost. A damaged effect template is refused when the
// level is read, ending the start-up with the file's name.
TEST_F(DamagedAssetsTest, ADamagedStrikeEffectIsSkippedAndTheStrikesStillCount) {
    struct Case {
        const char* asset;
        const char* text;
        bool onTheHand;
    };
    const Case cases[] = {
        {"gameplay/materials/decal_knife_mark.json", "{\"shader\": ", false},
        {"gameplay/textures/hit_mark_knife.png", "not a picture", false},
        {"gameplay/materials/decal_wound_cut.json", "{\"shader\": 3}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        SetUp();
        Damage(c.asset, c.text);
        LaunchToMenu();
        if (HasFatalFailure()) return;
        Tap("MainMenu", "PlayButton");
        ASSERT_TRUE(RunUntil([&] { return InState<States::PlayingState>(); }, 2.f));
        Engine::LogCapture log;
        if (c.onTheHand)
            LoseLevel();
        else
            WinLevel();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(log.Contains(c.asset, Engine::LogLevel::Error)) << "the broken effect is named";
        EXPECT_FALSE(log.Contains("Engine system failed"));
        TearDown();
    }

    for (const char* asset : {"gameplay/effects/WoundCut.json", "gameplay/effects/HitMarkKnife.json"}) {
        SCOPED_TRACE(asset);
        SetUp();
        Damage(asset, "[{\"components\": 3}]");
        StoreConsent();
        Engine::LogCapture log;
        Launch();
        ASSERT_TRUE(RunUntil([] { return Engine::Application::QuitRequested(); }, 5.f));
        EXPECT_NE(Engine::Application::ExitCode(), 0);
        EXPECT_NE(log.Texts(Engine::LogLevel::Error).back().find(asset), std::string::npos);
        TearDown();
    }
}

}  // namespace
