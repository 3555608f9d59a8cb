/*
 * Registers what the template loader needs for this namespace: the OffsetRandomizer component with
 * its fields, and a reader for AudioReactor::Settings. The engine's render and audio types are
 * registered first on the same registry. A lock and two static records let repeated calls, also
 * from several threads, pass without registering this namespace's own types twice.
 */
#include "Effects/EffectsTypes.h"

#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "Effects/AudioReactor.h"
#include "Effects/OffsetRandomizer.h"
#include "audio/AudioComponents.h"
#include "audio/AudioSource.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "render/MeshRenderer.h"
#include "render/RenderTypes.h"

namespace Effects {
namespace {

// Works from a table of field names and pointers into the settings, so a new source needs its
// member in Settings and one row here.
void ReadAudioSettings(AudioReactor::Settings& s, Engine::FieldReader& r) {
    const std::pair<std::string_view, Engine::Handle<Engine::AudioSource>*> fields[] = {
        {"SharpAttackAudioSource", &s.SharpAttackAudioSource},
        {"SharpTableHitAudioSource", &s.SharpTableHitAudioSource},
        {"BluntTableHitAudioSource", &s.BluntTableHitAudioSource},
        {"SharpHandHitAudioSource", &s.SharpHandHitAudioSource},
        {"BluntHandHitAudioSource", &s.BluntHandHitAudioSource},
        {"FoodHitAudioSource", &s.FoodHitAudioSource},
        {"LightbulbDestructionAudioSource", &s.LightbulbDestructionAudioSource},
        {"NailHitAudioSource", &s.NailHitAudioSource},
        {"MaleHurtAudioSource", &s.MaleHurtAudioSource},
        {"FemaleHurtAudioSource", &s.FemaleHurtAudioSource},
    };
    // Every one is played without a test, so each must name a source.
    for (auto& [name, source] : fields) {
        // The handle is tested after the read, so a missing field and a reference that leads to no
        // source are reported in the same way, under the field's own name.
        r.Read(name, *source);
        if (!*source) r.Fail(name, "needs a reference to an object with an AudioSource");
    }
}

void RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<OffsetRandomizer>("OffsetRandomizer", [](OffsetRandomizer& o, Engine::FieldReader& r) {
        r.Read("_renderer", o._renderer);
        r.Read("_materialIndex", o._materialIndex);
        r.Read("_textureName", o._textureName);
        r.Read("_bumpName", o._bumpName);
    });
}

}  // namespace

void RegisterEffectsTypes(Engine::ComponentRegistry& registry) {
    static std::mutex mutex;
    static std::set<Engine::ComponentRegistry*> done;
    // Struct readers are registered without naming a registry, so one flag covers the whole
    // process, while components are tracked for each registry in the set above.
    static bool structs = false;
    std::lock_guard lock(mutex);
    Engine::RegisterRenderTypes(registry);
    Engine::AudioComponents::Register(registry);
    if (!structs) {
        Engine::FieldReader::RegisterStruct<AudioReactor::Settings>(&ReadAudioSettings);
        structs = true;
    }
    if (done.insert(&registry).second) RegisterComponents(registry);
}

void RegisterEffectsTypes() {
    RegisterEffectsTypes(Engine::ComponentRegistry::Default());
}

}  // namespace Effects
