/*
 * Opens the SDL audio device under a chosen SDL_AUDIODRIVER and checks which driver ends up in
 * use. The variable and the audio backend are shared by the whole process, so the fixture
 * remembers the first and, after each test, restores it and goes back to silent output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/Audio.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/SdlAudioBackend.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"

using namespace Engine;

namespace {

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied at once, because a later setenv may invalidate the pointer getenv returned.
        _saved = driver ? driver : "";
        _had = driver != nullptr;
    }
    void TearDown() override {
        Audio::UseSilent();
        if (_had) {
            setenv("SDL_AUDIODRIVER", _saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    std::string _saved;
    // Tells a variable that was unset from one set to empty text, which _saved alone cannot.
    bool _had = false;
};

TEST_F(AudioDeviceTest, WithoutASoundDeviceFallsBackToTheDummyDriverAndPlays) {
    setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
    LogCapture log;
    ASSERT_TRUE(Audio::OpenDevice());
    auto* device = dynamic_cast<SdlAudioBackend*>(&Audio::Backend());
    // The cast gives null if another backend was installed; the assertion then ends the test
    // before the pointer is used.
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->UsesFallback());
    EXPECT_EQ(device->Driver(), "dummy");
    EXPECT_TRUE(log.Contains("dummy driver", LogLevel::Warning));

    Scene scene;
    auto& source = scene.CreateGameObject("knife").AddComponent<AudioSource>();
    // One second of a constant level, 22050 mono samples at 22050 Hz, so the sound is still under
    // way when it is checked.
    source.SetClip(std::make_shared<AudioClip>("tone", 22050, 1, std::vector<std::int16_t>(22050, 1000)));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(0.3f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioDeviceTest, AWorkingDriverNeedsNoFallback) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    ASSERT_TRUE(Audio::OpenDevice());
    auto* device = dynamic_cast<SdlAudioBackend*>(&Audio::Backend());
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->UsesFallback());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

}  // namespace
