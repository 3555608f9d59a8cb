/*
 * Checks which sounds and which haptic presets the two feedback reactors give for each game
 * signal, and that their on/off switches are stored. A signal is fired on the fixture's bus, and
 * the outcome is collected as a list of names: clips from the silent audio backend, presets from
 * captured log lines. The audio tests first load a small scene, so the reactor works with the
 * shipped audio prefab and with references read the way the game reads them. A relaunch is
 * imitated by dropping the key-value store and building a new reactor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Effects/AudioReactor.h"
#include "Effects/EffectsTypes.h"
#include "Effects/VibrationReactor.h"
#include "EffectsFixture.h"
#include "audio/Audio.h"
#include "audio/SilentAudioBackend.h"
#include "core/AssetError.h"
#include "core/ComponentRegistry.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"

using Gameplay::Interaction::Gender;
using Gameplay::Interaction::InteractionType;
using Strings = std::vector<std::string>;
namespace GS = Gameplay;

namespace {

// Stands in for the composition root's installer: it holds the settings read from the scene file.
class AudioSettingsHolder final : public Engine::Component {
public:
    // Filled by the field reader registered in SetUp, under the name _audioSettings.
    Effects::AudioReactor::Settings settings;
};

// The scene part the game uses: the shipped audio sources and the installer's references to them.
nlohmann::json SceneWithAudio(const std::string& leaveOut = {}) {
    // Each row pairs a settings field with the id of an object inside the audio prefab. A renamed
    // source in that prefab must be changed here too.
    const char* fields[][2] = {
        {"SharpAttackAudioSource", "sharp_attack"},
        {"SharpTableHitAudioSource", "sharp_table_hit"},
        {"BluntTableHitAudioSource", "blunt_table_hit"},
        {"SharpHandHitAudioSource", "sharp_hand_hit"},
        {"BluntHandHitAudioSource", "blunt_hand_hit"},
        {"FoodHitAudioSource", "food_hit"},
        {"LightbulbDestructionAudioSource", "lightbulb_destruction"},
        {"NailHitAudioSource", "nail_hit"},
        {"MaleHurtAudioSource", "male_hurt"},
        {"FemaleHurtAudioSource", "female_hurt"},
    };
    nlohmann::json settings = nlohmann::json::object();
    // The default empty leaveOut matches no field, so all references are written. Passing
    // NailHitAudioSource drops just that one. A reference joins the scene id and the id within the
    // prefab, as in audio/nail_hit.
    for (auto& [field, id] : fields)
        if (leaveOut != field) settings[field] = {{"ref", std::string("audio/") + id}};
    return {{"objects",
             {{{"id", "audio"}, {"prefab", "audio/GameplayAudio.json"}},
              {{"id", "installer"},
               {"name", "Installer"},
               {"components", {{{"type", "AudioSettingsHolder"}, {"_audioSettings", settings}}}}}}}};
}

// Keeps the loaded scene alive for as long as a reactor uses its audio sources; a test calls Start
// itself once it is ready for the reactor to listen.
class AudioReactorTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        auto& registry = Engine::ComponentRegistry::Default();
        Effects::RegisterEffectsTypes(registry);
        // The default registry outlives a single test, so the holder type is registered only if an
        // earlier test in the same process has not done it.
        if (!registry.Find("AudioSettingsHolder"))
            registry.Register<AudioSettingsHolder>(
                "AudioSettingsHolder",
                [](AudioSettingsHolder& h, Engine::FieldReader& r) { r.Read("_audioSettings", h.settings); });
        // Selected before the scene is loaded, so no source in it meets a real audio device.
        Engine::Audio::UseSilent();
        scene.Load(*Engine::Prefab::Parse(SceneWithAudio(), "test/AudioScene.json"));
        settings = scene.FindObjectOfType<AudioSettingsHolder>()->settings;
    }
    // The reactor may be null, as in a test that never calls Start. It is disposed before the
    // scene because its settings refer to sources that live there.
    void TearDown() override {
        if (reactor) reactor->Dispose();
        scene.Clear();
        EffectsFixture::TearDown();
    }
    // Also serves as the second launch in a test. The old reactor is disposed first; two
    // subscribed at once would play each sound twice.
    void Start() {
        if (reactor) reactor->Dispose();
        reactor = std::make_unique<Effects::AudioReactor>(settings, profile, bus);
        reactor->Initialize();
    }
    // The clips started by one firing, by file name.
    Strings PlayedBy(const std::function<void()>& fire) {
        // Clearing first limits the result to this one firing. Playback is recorded while the
        // signal is being handled, so no frame has to run before reading it.
        Engine::SilentAudioBackend& silent = *Engine::Audio::Silent();
        silent.ClearPlayed();
        fire();
        Strings names;
        for (const auto& p : silent.Played()) names.push_back(Engine::Resources::AssetName(p.clip));
        return names;
    }

    Engine::Scene scene;
    Effects::AudioReactor::Settings settings;
    std::unique_ptr<Effects::AudioReactor> reactor;
};

TEST_F(AudioReactorTest, EachSignalPlaysItsSounds) {
    Start();
    struct Case {
        const char* name;
        // The cases take the bus as a generic parameter, which makes its type dependent; that is
        // why calls with an explicit signal type need the template keyword.
        std::function<void(Engine::SignalBus&)> fire;
        Strings sounds;
    };
    // Sounds are compared as ordered lists, so the impact must come before the cry of pain. An
    // empty list means that silence is expected, also for enum values outside the known kinds,
    // which must not fall through to some default sound.
    const Case cases[] = {
        {"knife strike", [](auto& b) { b.template Fire<GS::Signals::SharpAttacking>(); }, {"knife_whoosh"}},
        {"knife on a female hand",
         [](auto& b) { b.Fire(GS::Signals::HandInteracted(InteractionType::Sharp, Gender::Female)); },
         {"knife_flesh", "hurt_female"}},
        {"hammer on a male hand",
         [](auto& b) { b.Fire(GS::Signals::HandInteracted(InteractionType::Blunt, Gender::Male)); },
         {"hammer_flesh", "hurt_male"}},
        {"knife on the table",
         [](auto& b) { b.Fire(GS::Signals::TableInteracted(InteractionType::Sharp)); },
         {"knife_wood"}},
        {"hammer on the table",
         [](auto& b) { b.Fire(GS::Signals::TableInteracted(InteractionType::Blunt)); },
         {"hammer_wood"}},
        {"food", [](auto& b) { b.template Fire<GS::Signals::FoodInteracted>(); }, {"food_splat"}},
        {"light bulb", [](auto& b) { b.template Fire<GS::Signals::LightbulbDestroyed>(); }, {"glass_break"}},
        {"nail",
         [](auto& b) {
             b.Fire(GS::Signals::NailInteracted({1.f, 0.3f, 2.f}));
         },
         {"nail_metal"}},
        {"an unknown strike kind on the hand",
         [](auto& b) { b.Fire(GS::Signals::HandInteracted(InteractionType(7), Gender(5))); },
         {}},
        {"hit", [](auto& b) { b.template Fire<GS::Signals::Hit>(); }, {}},
        {"miss", [](auto& b) { b.template Fire<GS::Signals::Miss>(); }, {}},
        {"win", [](auto& b) { b.template Fire<GS::Signals::Win>(); }, {}},
        {"lost", [](auto& b) { b.template Fire<GS::Signals::Lost>(); }, {}},
    };
    // One reactor serves all cases in turn, so a sound left over from one case would show up as a
    // failure in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayedBy([&] { c.fire(bus); }), c.sounds);
    }
}

TEST_F(AudioReactorTest, TheSoundSwitchIsStoredAtOnceAndHoldsAcrossLaunches) {
    Start();
    EXPECT_TRUE(reactor->IsSoundsEnabled()) << "on at a first start";
    bus.Fire(Common::Commands::EnableSounds(false));
    // The fallback of -1 tells a stored 0 from a missing key, so the check fails if the command
    // changed only the reactor's memory.
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt("soundsEnabled", -1), 0);
    EXPECT_TRUE(PlayedBy([&] { bus.Fire<GS::Signals::SharpAttacking>(); }).empty());

    // The store has to be dropped before Start, so that the new reactor initializes against what
    // was written to disk.
    Relaunch();
    Start();
    EXPECT_FALSE(reactor->IsSoundsEnabled());
    EXPECT_TRUE(PlayedBy([&] { bus.Fire<GS::Signals::FoodInteracted>(); }).empty());
    // Switching on works on the running reactor, without another launch.
    bus.Fire(Common::Commands::EnableSounds(true));
    EXPECT_EQ(PlayedBy([&] { bus.Fire<GS::Signals::FoodInteracted>(); }), Strings{"food_splat"});
}

TEST_F(AudioReactorTest, ADisposedReactorPlaysNothing) {
    Start();
    // TearDown disposes the same reactor again, so Dispose has to tolerate a second call.
    reactor->Dispose();
    EXPECT_TRUE(PlayedBy([&] { bus.Fire<GS::Signals::FoodInteracted>(); }).empty());
}

TEST_F(AudioReactorTest, SettingsMissingASourceAreRefusedByName) {
    Engine::LogCapture log;
    // A separate scene, so the refused load leaves the fixture's own one as it was.
    Engine::Scene other;
    try {
        other.Load(*Engine::Prefab::Parse(SceneWithAudio("NailHitAudioSource"), "test/AudioScene.json"));
        ADD_FAILURE() << "loaded";
    } catch (const Engine::AssetError& e) {
        // The error carries the name given to Parse, and its text names the absent field, so a
        // broken scene file can be repaired from the message alone.
        EXPECT_EQ(e.File(), "test/AudioScene.json");
        EXPECT_NE(std::string(e.what()).find("NailHitAudioSource"), std::string::npos) << e.what();
    }
}

// Needs neither a scene nor a backend: presets are observed through the log lines written when
// they are played.
class VibrationReactorTest : public EffectsFixture {
protected:
    void TearDown() override {
        if (reactor) reactor->Dispose();
        EffectsFixture::TearDown();
    }
    // Replaces a running reactor in the same order as the audio fixture, so that one signal is not
    // felt twice.
    void Start() {
        if (reactor) reactor->Dispose();
        reactor = std::make_unique<Effects::VibrationReactor>(profile, bus);
        reactor->Initialize();
    }
    // The presets played by one firing.
    Strings FeltFrom(const std::function<void()>& fire) {
        // The capture lives only for this call, so nothing has to be cleared between firings.
        Engine::LogCapture log;
        fire();
        Strings presets;
        // Only lines that begin with the prefix count. It is 8 characters long, so "Haptic:
        // Success" yields "Success". Other info lines are ignored.
        for (const std::string& line : log.Texts(Engine::LogLevel::Info))
            if (line.rfind("Haptic: ", 0) == 0) presets.push_back(line.substr(8));
        return presets;
    }

    std::unique_ptr<Effects::VibrationReactor> reactor;
};

TEST_F(VibrationReactorTest, StrikesResultsAndSkinPicksHaveTheirPresets) {
    Start();
    auto skin = std::make_shared<Skins::Skin>();
    struct Case {
        const char* name;
        std::function<void()> fire;
        Strings presets;
    };
    // The tap itself, Interacted, carries the haptic for a strike. The signals that follow from
    // the same strike are expected to stay quiet, otherwise one tap would be felt several times.
    const Case cases[] = {
        {"knife strike at the tap",
         [&] { bus.Fire(GS::Signals::Interacted(InteractionType::Sharp)); },
         {"LightImpact"}},
        {"hammer strike at the tap",
         [&] { bus.Fire(GS::Signals::Interacted(InteractionType::Blunt)); },
         {"MediumImpact"}},
        {"an unknown strike kind", [&] { bus.Fire(GS::Signals::Interacted(InteractionType(9))); }, {}},
        {"miss", [&] { bus.Fire<GS::Signals::Miss>(); }, {"Warning"}},
        {"win", [&] { bus.Fire<GS::Signals::Win>(); }, {"Success"}},
        {"lost", [&] { bus.Fire<GS::Signals::Lost>(); }, {"Failure"}},
        {"skin picked", [&] { bus.Fire(Skins::Signals::SkinSelected(skin)); }, {"Selection"}},
        {"hit", [&] { bus.Fire<GS::Signals::Hit>(); }, {}},
        {"strike signals other than Interacted",
         [&] {
             bus.Fire<GS::Signals::SharpAttacking>();
             bus.Fire(GS::Signals::TableInteracted(InteractionType::Blunt));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeltFrom(c.fire), c.presets);
    }
}

TEST_F(VibrationReactorTest, SwitchedOffNothingIsFeltUntilSwitchedOnAgain) {
    Start();
    EXPECT_TRUE(reactor->IsVibrationEnabled());
    bus.Fire(Common::Commands::EnableVibration(false));
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt("vibrationEnabled", -1), 0);
    auto skin = std::make_shared<Skins::Skin>();
    // All five signals that normally give a preset share one capture, so a single one that ignores
    // the switch fails the check.
    EXPECT_TRUE(FeltFrom([&] {
                    bus.Fire<GS::Signals::Win>();
                    bus.Fire<GS::Signals::Lost>();
                    bus.Fire<GS::Signals::Miss>();
                    bus.Fire(GS::Signals::Interacted(InteractionType::Sharp));
                    bus.Fire(Skins::Signals::SkinSelected(skin));
                }).empty());
    // Same order as a real restart: the store is reopened, then a new reactor starts from it.
    Relaunch();
    Start();
    EXPECT_TRUE(FeltFrom([&] { bus.Fire<GS::Signals::Win>(); }).empty())
        << "the stored switch holds after a restart";
    // Shows that the new reactor was silent because of the switch and not because it missed the
    // signal.
    bus.Fire(Common::Commands::EnableVibration(true));
    EXPECT_EQ(FeltFrom([&] { bus.Fire<GS::Signals::Win>(); }), Strings{"Success"});
}

}  // namespace
