/*
 * Loads the screen templates as plain data, without creating any component, and collects every
 * broken rule as a line of text. Check goes through the files one after another; a file that
 * cannot be read adds its own line and the remaining checks still run. The small helpers find
 * components and follow references, and PlayArea supplies the geometry for the banner rule.
 */
#include "UI/ScreenDataCheck.h"

#include <fmt/format.h>

#include "UI/PlayArea.h"
#include "core/AssetError.h"
#include "core/Prefab.h"
#include "core/Resources.h"

namespace UI {

namespace {

using Engine::Prefab;

// Both pointers point into the prefab that was searched, so a Found must not outlive it. They are
// set together or both null.
struct Found {
    const Prefab::ObjectData* object = nullptr;
    const Prefab::ComponentData* component = nullptr;
};

// The first match in object order wins; later components of the same type are not looked at.
Found FindComponent(const Prefab& prefab, const std::string& type) {
    for (const auto& o : prefab.Objects())
        for (const auto& c : o.components)
            if (c.type == type) return {&o, &c};
    return {};
}

const Prefab::ObjectData* FindObject(const Prefab& prefab, const std::string& id) {
    for (const auto& o : prefab.Objects())
        if (o.id == id) return &o;
    return nullptr;
}

// The id a {"ref": id} field names, or empty.
std::string RefId(const nlohmann::json& fields, const char* field) {
    // A field that is absent, is not an object or has no string under "ref" gives an empty id
    // instead of an exception.
    auto it = fields.find(field);
    if (it == fields.end() || !it->is_object() || !it->contains("ref") || !(*it)["ref"].is_string())
        return {};
    return (*it)["ref"].get<std::string>();
}

// The object itself counts as being under the ancestor. The walk goes up through the parent
// indices and ends at a root, whose parent is negative; a null object gives false.
bool IsUnder(const Prefab& prefab, const Prefab::ObjectData* object, const std::string& ancestorId) {
    while (object) {
        if (object->id == ancestorId) return true;
        object = object->parent >= 0 ? &prefab.Objects()[std::size_t(object->parent)] : nullptr;
    }
    return false;
}

std::shared_ptr<const Prefab> LoadScreen(const std::string& path, std::vector<std::string>& problems) {
    try {
        return Prefab::Load(path);
    } catch (const Engine::AssetError& e) {
        // Only AssetError becomes a problem line; any other exception leaves Check.
        problems.push_back(e.what());
        return nullptr;
    }
}

}  // namespace

std::vector<std::string> ScreenDataCheck::Check(int largestMissGoal, const std::string& screensFolder) {
    std::vector<std::string> problems;
    // Dereferences both pointers of the Found, so it may be called only once the component is
    // known to exist.
    auto problem = [&](const std::string& file, const Found& where, const char* field,
                       const std::string& what) {
        problems.push_back(fmt::format("{}: object {}, field {}.{}: {}", file, where.object->label,
                                       where.component->type, field, what));
    };

    const std::string hudFile = screensFolder + "/Hud.json";
    if (auto hud = LoadScreen(hudFile, problems)) {
        Found f = FindComponent(*hud, "Hud");
        if (!f.component) {
            problems.push_back(hudFile + ": no Hud component");
        } else {
            // A missing list is read as an empty one and so counts as 0 icons.
            const auto& lives = f.component->fields.value("_lifeIndicators", nlohmann::json::array());
            // With 3 icons and a goal of 5, 3 < 5 is reported; 5 icons for 5 misses pass.
            if (int(lives.size()) < largestMissGoal)
                problem(hudFile, f, "_lifeIndicators",
                        fmt::format("{} life icons for a level that allows {} misses", lives.size(),
                                    largestMissGoal));
        }
    }

    const std::string reactionsFile = screensFolder + "/AttackReactions.json";
    if (auto reactions = LoadScreen(reactionsFile, problems)) {
        Found f = FindComponent(*reactions, "AttackReactionSpawner");
        if (!f.component) {
            problems.push_back(reactionsFile + ": no AttackReactionSpawner component");
        } else {
            // Each list is checked by itself, so a screen lacking both kinds of picture gets two
            // lines. A field that is not an array is treated like an empty one.
            for (const char* list : {"_hitSprites", "_missSprites"}) {
                auto it = f.component->fields.find(list);
                if (it == f.component->fields.end() || !it->is_array() || it->empty())
                    problem(reactionsFile, f, list, "no picture to show");
            }
        }
    }

    const std::string unlockingFile = screensFolder + "/SkinUnlockingMenu.json";
    if (auto unlocking = LoadScreen(unlockingFile, problems)) {
        Found f = FindComponent(*unlocking, "SkinUnlockingMenu");
        if (f.component) {
            // While the skin is not complete, continue must be the only way on.
            const std::string group = RefId(f.component->fields, "_unlockedSkinGroup");
            for (const char* button : {"_getButton", "_denyButton"}) {
                const std::string id = RefId(f.component->fields, button);
                // A reference to an id that no object has gives a null object, for which IsUnder
                // is false, so a dangling button reference is reported here as well.
                if (!IsUnder(*unlocking, FindObject(*unlocking, id), group))
                    problem(unlockingFile, f, button, "must lie inside the unlocked look ('" + group + "')");
            }
        }
    }

    const std::string gameOverFile = screensFolder + "/GameOverMenu.json";
    if (auto gameOver = LoadScreen(gameOverFile, problems)) {
        Found f = FindComponent(*gameOver, "GameOverMenu");
        if (f.component) {
            // A missing countdown is read as 0 and therefore fails the test below. A value of 2.5
            // is reported, while exactly 3 passes.
            const auto& countdown = f.component->fields.value("_countdownTime", nlohmann::json(0));
            if (!countdown.is_number() || countdown.get<double>() < 3.0)
                problem(gameOverFile, f, "_countdownTime",
                        "too short to decide on a continue (3 s at least)");
        }
    }

    // A button the banner covers cannot be pressed.
    const float bannerTop = PlayArea::BannerBand().Max().y;
    // These screens are tested for buttons only, by their lower edge. With a band up to 120, a
    // button starting at 100 is reported and one starting at 120 passes, however far up either
    // reaches.
    for (const char* name : {"MainMenu", "Hud", "SettingsButton", "SettingsPopup", "ShopMenu", "GameOverMenu",
                             "SkinUnlockingMenu", "SkinOwnedMenu"}) {
        const std::string file = screensFolder + "/" + name + ".json";
        if (auto screen = LoadScreen(file, problems))
            for (const auto& button : PlayArea::Layout(*screen, {"Button"}))
                if (button.rect.y < bannerTop)
                    problems.push_back(
                        fmt::format("{}: object {}: the button reaches down to {:.0f}, under the banner's "
                                    "band (up to {:.0f} "
                                    "of the 1080 x 1920 reference)",
                                    file, button.label, button.rect.y, bannerTop));
    }
    // The lines stand in the order of the checks, with the banner problems last.
    return problems;
}

}  // namespace UI
