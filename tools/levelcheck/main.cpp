// Checks the shipped levels: levelcheck [--root <asset folder>] [<sequence>] [<reactor settings>]
#include <cstdio>
#include <string>
#include <vector>

#include "Gameplay/GameplayTypes.h"
#include "LevelChecker.h"
#include "Skins/SkinsTypes.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "physics/PhysicsComponents.h"
#include "render/RenderTypes.h"

// Both checks add to one fault list, which is read only after they finish, so a fault in the
// sequence doesn't keep the reactor settings from being checked.
int main(int argc, char** argv) {
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as its value, so the folder never lands among the positional
        // paths: "--root data a.json" leaves a.json as paths[0] and the settings at their default.
        if (arg == "--root" && i + 1 < argc)
            Engine::Resources::SetRoot(argv[++i]);
        else
            paths.push_back(arg);
    }
    const std::string sequence = paths.size() > 0 ? paths[0] : "levels/LevelsSequence.json";
    // Positional, so naming a settings file means naming the sequence first.
    const std::string settings = paths.size() > 1 ? paths[1] : "gameplay/GameplayReactorSettings.json";

    Engine::Log::SetConsoleEnabled(false);
    // Component types are registered before the checker loads any template that uses them.
    Engine::RegisterRenderTypes();
    Engine::PhysicsComponents::Register();
    Gameplay::RegisterGameplayTypes();
    Skins::RegisterSkinsTypes();

    LevelCheck::LevelChecker checker;
    checker.CheckSequence(sequence);
    checker.CheckReactorSettings(settings);
    for (const auto& fault : checker.Faults()) std::printf("%s\n", fault.Text().c_str());
    if (checker.Faults().empty()) {
        const auto& area = checker.PlayArea();
        std::printf(
            "%s: every level checks out, its route, weapon, aim marker, fingers and pieces inside the play "
            "area (x %.0f to %.0f, y %.0f to %.0f of the 1080 x 1920 reference)\n",
            sequence.c_str(), area.x, area.x + area.width, area.y, area.y + area.height);
    }
    // Any fault makes the exit code 1, so a calling script can stop on it.
    return checker.Faults().empty() ? 0 : 1;
}
