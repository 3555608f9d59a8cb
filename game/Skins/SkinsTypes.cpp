/*
 * Teaches the engine to read skins and weapons from designers' files and stops bad data while it
 * loads. RegisterSkinsTypes hands the readers to the engine. Later a skin file goes through
 * ReadSkin, which checks its weapon template with RootHasWeapon, and a sequence file goes through
 * ReadSkinsSequence, which checks its skins against each other. The statics in RegisterSkinsTypes
 * keep repeat calls from registering the same reader twice.
 */
#include "Skins/SkinsTypes.h"

#include <mutex>
#include <set>
#include <string>

#include "Skins/Skin.h"
#include "Skins/SkinsSequence.h"
#include "Skins/Weapon.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "render/MeshRenderer.h"
#include "render/RenderTypes.h"
#include "render/Sprite.h"

namespace Skins {
namespace {

// Whether the template's root object (or the template it instances) carries a Weapon.
bool RootHasWeapon(const Engine::Prefab& prefab, int depth = 0) {
    const auto roots = prefab.Roots();
    // A template with no root or several has no single object to check, so it counts as
    // weaponless. The depth limit ends a chain of templates that instance each other: depths 0 to
    // 8 are examined, at most nine templates.
    if (roots.size() != 1 || depth > 8) return false;
    const Engine::Prefab::ObjectData& root = prefab.Objects()[std::size_t(roots.front())];
    for (const auto& component : root.components)
        if (component.type == "Weapon") return true;
    if (root.prefab.empty()) return false;
    auto nested = Engine::Resources::TryLoad<Engine::Prefab>(root.prefab);
    return nested && RootHasWeapon(*nested, depth + 1);
}

void ReadSkin(Skin& skin, Engine::FieldReader& r) {
    skin.Name = Engine::Resources::AssetName(r.Context().file);
    if (!r.Read("Index", skin.Index)) r.Fail("Index", "every skin needs its Index");
    r.Read("Icon", skin.Icon);
    r.Read("Silhouette", skin.Silhouette);
    r.Read("Prefab", skin.Prefab);
    if (!skin.Icon) r.Fail("Icon", "every skin needs an icon sprite");
    if (!skin.Silhouette) r.Fail("Silhouette", "every skin needs a silhouette sprite");
    if (!skin.Prefab) r.Fail("Prefab", "every skin needs its weapon template");
    // Comes after the null check because it dereferences the template.
    if (!RootHasWeapon(*skin.Prefab))
        r.Fail("Prefab", "the template '" + skin.Prefab->Source() + "' has no Weapon on its root object");
}

void ReadSkinsSequence(SkinsSequence& sequence, Engine::FieldReader& r) {
    sequence.Name = Engine::Resources::AssetName(r.Context().file);
    std::vector<std::shared_ptr<Skin>> skins;
    r.Read("Skins", skins);
    // Collects the indexes seen so far. With indexes 1, 2, 2 the third insert reports a duplicate
    // and the failure names Skins[2].
    std::set<int> indexes;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const std::string where = "Skins[" + std::to_string(i) + "]";
        if (!skins[i]) r.Fail(where, "a skin is missing");
        if (!indexes.insert(skins[i]->Index).second)
            r.Fail(where, "Index " + std::to_string(skins[i]->Index) + " is used by more than one skin");
    }
    // Skin 1 is owned from the first start and is the default selected skin.
    if (!indexes.contains(1)) r.Fail("Skins", "no skin has Index 1");
    sequence.Skins.assign(skins.begin(), skins.end());
}

void RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Common::Weapon>("Weapon", [](Common::Weapon& w, Engine::FieldReader& r) {
        r.Read("_renderer", w._renderer);
        r.Read("_materialIndex", w._materialIndex);
        r.Read("_colorName", w._colorName);
    });
}

}  // namespace

void RegisterSkinsTypes(Engine::ComponentRegistry& registry) {
    static std::mutex mutex;
    static std::set<Engine::ComponentRegistry*> done;
    static bool assets = false;
    // Guards both statics: the data assets register once per process, the components once per
    // registry address.
    std::lock_guard lock(mutex);
    Engine::RegisterRenderTypes(registry);
    if (!assets) {
        Engine::Resources::RegisterDataAsset<Skin>("Skin", &ReadSkin);
        Engine::Resources::RegisterDataAsset<SkinsSequence>("SkinsSequence", &ReadSkinsSequence);
        assets = true;
    }
    if (done.insert(&registry).second) RegisterComponents(registry);
}

void RegisterSkinsTypes() {
    RegisterSkinsTypes(Engine::ComponentRegistry::Default());
}

}  // namespace Skins
