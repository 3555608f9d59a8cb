/*
 * Shows the GDPR consent window in a real GLES window and checks what a player would see. The
 * fixture resets the process and fixes one locale; the test opens the consent window, runs the
 * start step, renders one frame and reads it back. It then checks the layout and glyphs of the
 * texts, one patch of the picture and the captured log. The same body runs once for each locale in
 * the list at the end.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "UserConsent/GDPRWindowController.h"
#include "UserConsent/HindiBlockController.h"
#include "UserConsent/UserConsentManager.h"
#include "core/Application.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/UserDataFolder.h"
#include "gui/Text.h"
#include "gui/UISystem.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/RenderSystem.h"
#include "render/Window.h"
#include "support/ProcessState.h"
#include "text/FontAsset.h"
#include "text/TextGenerator.h"

namespace {

namespace fs = std::filesystem;

// Sums the differences of the three colour channels and ignores alpha. An offset of 0.03 in each
// channel gives 0.09, which passes the 0.1 limit used below, while 0.04 in each gives 0.12 and
// fails.
float Distance(const Engine::Color& a, const Engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The window in the player's language, drawn by the GLES3 backend at half the reference size and
// saved as consent_<language>.png beside the test, for a look by eye. Every text must be drawn with
// real glyphs and fit its rectangle.
class UserConsentRenderTest : public ::testing::TestWithParam<Engine::LocaleInfo> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("consent-render-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Engine::SetUserDataFolder(folder.string());
        TestSupport::ResetProcessState();
        // Comes after ResetProcessState, because that call also resets Engine::Application, where
        // this flag and the locale provider live.
        Engine::Application::SetDebugBuild(false);
        const Engine::LocaleInfo locale = GetParam();
        Engine::Application::SetConfigurationLocalesProvider([locale] { return std::vector{locale}; });
        Engine::Resources::ClearCache();
    }
    void TearDown() override {
        TestSupport::ResetProcessState();
        Engine::SetUserDataFolder("");
        Engine::Resources::ClearCache();
        fs::remove_all(folder);
    }

    fs::path folder;
    Engine::Scene scene;
    Engine::UISystem ui;
    Engine::LogCapture log;
};

TEST_P(UserConsentRenderTest, EveryTextIsDrawnAndFits) {
    Engine::WindowSettings settings;
    settings.framePacing = false;
    settings.msaaSamples = 0;
    std::unique_ptr<Engine::Window> window;
    ASSERT_NO_THROW(window = std::make_unique<Engine::Window>(settings));
    Engine::GlesRenderer& renderer = window->GetRenderer();
    ui.SetScreenSize({float(settings.width), float(settings.height)});

    UserConsentManager::Instance().ShowGdprWithoutConsent();
    auto* gdpr = scene.FindObjectOfType<GDPRWindowController>();
    ASSERT_NE(gdpr, nullptr);
    scene.RunStartStep();

    Engine::RenderSystem system(renderer);
    ui.AttachRenderer(renderer);
    system.OnRender();
    Engine::Image picture;
    ASSERT_TRUE(renderer.ReadPixels(picture));
    const std::string language = GetParam().language;
    EXPECT_TRUE(picture.SavePng("consent_" + language + ".png"));
    // The renderer belongs to the window, a local that dies with the test body, while ui lives on
    // in the fixture, so the two are parted here.
    ui.DetachRenderer();

    for (auto* text : gdpr->GetGameObject().GetComponentsInChildren<Engine::UI::Text>()) {
        SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
        const auto& layout = text->ForceLayout();
        EXPECT_TRUE(layout.fits) << "cut off or overflowing at size " << layout.fontSize;
        const auto shaped = Engine::TextGenerator::Shared().Shape(text->GetText(), *text->Font());
        // Glyph 0 is a font's placeholder for a character it lacks, so it is accepted only for
        // spaces.
        for (const auto& paragraph : shaped->paragraphs)
            for (const auto& glyph : paragraph.glyphs) EXPECT_TRUE(glyph.glyph != 0 || glyph.space);
    }
    // The panel is white, the accept button green with white ink on it.
    const auto white = picture.Average(40, 140, 20, 20);
    EXPECT_LT(Distance(white, Engine::Color::White()), 0.1f);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
}

// The language alone names each case, and names must be unique within a suite, so a second region
// of a listed language would need a different naming.
INSTANTIATE_TEST_SUITE_P(Languages, UserConsentRenderTest,
                         ::testing::Values(Engine::LocaleInfo{"en", "US"}, Engine::LocaleInfo{"ar", "SA"},
                                           Engine::LocaleInfo{"he", "IL"}, Engine::LocaleInfo{"hi", "IN"},
                                           Engine::LocaleInfo{"th", "TH"}, Engine::LocaleInfo{"ru", "RU"}),
                         [](const auto& info) { return info.param.language; });

}  // namespace
