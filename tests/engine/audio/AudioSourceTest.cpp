/*
 * Drives AudioSource against the silent backend, whose clock the tests advance by hand with
 * Update, so that timing is exact and needs no sound device. Played() lists the sounds started, in
 * order, and stays filled after they end, while PlayingCount() tells how many voices are still
 * running. The fixture selects this backend before each test; the listener's volume and pause are
 * static, so it resets them afterwards.
 */
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "audio/Audio.h"
#include "audio/AudioClip.h"
#include "audio/AudioComponents.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "audio/SilentAudioBackend.h"
#include "core/ComponentRegistry.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Scene.h"

using namespace Engine;

namespace {

// A clip of the given length at 1 kHz.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    // At 1000 mono samples a second a 2 second clip holds 2000; the cast drops any fraction of a
    // sample.
    return std::make_shared<AudioClip>(name, 1000, 1,
                                       std::vector<std::int16_t>(std::size_t(seconds * 1000), 100));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::UseSilent();
        // Fetched after UseSilent, so that it is the backend the sources of this test will play
        // on.
        silent = Audio::Silent();
    }
    void TearDown() override {
        AudioListener::SetVolume(1.f);
        AudioListener::SetPause(false);
    }
    AudioSource& Source(std::shared_ptr<AudioClip> clip, float volume = 1.f) {
        GameObject& o = scene.CreateGameObject("sound");
        auto& s = o.AddComponent<AudioSource>();
        // Turned off so that the starts found in Played() come from the test's own calls.
        s.SetPlayOnAwake(false);
        s.SetClip(std::move(clip));
        s.SetVolume(volume);
        return s;
    }
    Scene scene;
    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioSourceTest, PlayLastsAsLongAsTheClipAndRestarts) {
    AudioSource& s = Source(Clip("thud", 0.3f), 0.5f);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    silent->Update(0.2f);
    s.Play();  // from the start again, not a second voice
    EXPECT_EQ(silent->PlayingCount(), 1);
    silent->Update(0.2f);
    EXPECT_TRUE(s.IsPlaying());
    // The restart at 0.2 s moved the end to 0.5 s. The clock stood at 0.4 s for the check above
    // and now passes the end at 0.51 s; without the restart the sound would have been over at 0.3
    // s.
    silent->Update(0.11f);
    EXPECT_FALSE(s.IsPlaying());
    // Both starts are listed although they used one voice in turn.
    ASSERT_EQ(silent->Played().size(), 2u);
    EXPECT_EQ(silent->Played()[0].clip, "thud");
    EXPECT_FLOAT_EQ(silent->Played()[0].volume, 0.5f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsEverything) {
    AudioSource& s = Source(Clip("voice", 1.f));
    auto hit = Clip("hit", 1.f);
    s.Play();
    s.PlayOneShot(hit, 0.5f);
    s.PlayOneShot(hit);
    EXPECT_EQ(silent->PlayingCount(), 3);
    // Entry 0 is the Play call, so entry 1 is the first one-shot, whose own scale of 0.5 applies
    // to a source volume of 1.
    EXPECT_FLOAT_EQ(silent->Played()[1].volume, 0.5f);
    s.Stop();
    EXPECT_EQ(silent->PlayingCount(), 0);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerApplyToSoundsUnderWay) {
    AudioSource& s = Source(Clip("loop", 0.1f), 0.8f);
    s.SetLoop(true);
    s.Play();
    silent->Update(5.f);
    ASSERT_TRUE(s.IsPlaying()) << "a looping clip never ends by itself";
    // Relies on the backend giving the first voice it starts the id 1.
    const VoiceId voice = 1;
    EXPECT_FLOAT_EQ(silent->AudibleVolume(voice), 0.8f);
    s.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(silent->AudibleVolume(voice), 0.4f);
    AudioListener::SetVolume(0.5f);
    // Source and listener volumes multiply: 0.4 * 0.5 = 0.2. Muting brings this to 0 but leaves
    // both settings alone, so unmuting returns to 0.2.
    EXPECT_FLOAT_EQ(silent->AudibleVolume(voice), 0.2f);
    s.SetMute(true);
    EXPECT_FLOAT_EQ(silent->AudibleVolume(voice), 0.f);
    s.SetMute(false);
    EXPECT_FLOAT_EQ(silent->AudibleVolume(voice), 0.2f);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject& o = scene.CreateGameObject("ambience");
    // Inactive while the clip is set, so that activation is the first moment the sound can start.
    // Play-on-awake is not touched here, which also pins its default to on.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(Clip("wind", 2.f));
    EXPECT_TRUE(silent->Played().empty());
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    o.SetActive(false);
    EXPECT_EQ(silent->PlayingCount(), 0);

    AudioSource& quiet = Source(nullptr);
    quiet.Play();  // no clip: nothing, no error
    quiet.PlayOneShot(nullptr);
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(AudioSourceTest, SourcesLoadFromTemplatesWithTheirClip) {
    // The template names its component type as text, so the registry has to know AudioSource and
    // be set on the scene before Instantiate.
    ComponentRegistry registry;
    AudioComponents::Register(registry);
    scene.SetRegistry(registry);
    auto prefab = Prefab::Parse(nlohmann::json::parse(R"({"objects": [{"id": "s", "name": "Knife",
        "components": [{"type": "AudioSource", "clip": {"asset": "sounds/knife_whoosh.wav"}, "volume": 0.6,
                        "playOnAwake": false}]}]})"),
                                "templates/Sounds.json");
    GameObject& object = scene.Instantiate(*prefab);
    auto* source = object.GetComponent<AudioSource>();
    ASSERT_TRUE(source && source->Clip());
    EXPECT_EQ(source->Clip()->Name(), "knife_whoosh");
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
    // The template switches playOnAwake off, so creating the object must start nothing; the entry
    // read below comes from the explicit Play.
    EXPECT_TRUE(silent->Played().empty());
    source->Play();
    EXPECT_EQ(silent->Played().at(0).clip, "knife_whoosh");
}

}  // namespace
