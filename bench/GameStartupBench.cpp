// The game's start as a player meets it with consent already given, from the process start to the
// menu, over several fresh processes, each beside a start of the floor program (startup_floor: a
// window, a GL context and one cleared frame), so the figures read as ratios on a shared machine.
// Without arguments it starts itself and the floor in turn a number of times (GAME_STARTUP_RUNS,
// 9 unless set) and prints the median, smallest and largest of each phase and of each ratio to the
// floor of the same round, against the budgets; "--once" is one start that prints its own figures:
//   main   the process has reached main (the dynamic loader's share)
//   scene  the scene loaded and its first frame drawn
//   menu   the menu state entered and the loading complete (the skin equipped, the level built)
//   taps   the main menu takes taps: the loading bar has completed and the loading screen is gone
//   cpu    processor time of all the process's threads until then (the software rasteriser's too)
//   rss    peak resident memory until then
// GAME_STARTUP_GAME names another build's game_startup_bench to start instead of this one (to set
// two builds side by side against the same floor).
// The frames run in real time, paced to 60 a second as the game paces them; the data lives in a
// folder of its own, never the player's.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Starting/GameTypes.h"
#include "StartupClock.h"
#include "States/GameStateMachine.h"
#include "States/MenuState.h"
#include "UserConsent/UserConsentManager.h"
#include "core/Application.h"
#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/KeyValueStore.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "core/UserDataFolder.h"
#include "di/SceneContext.h"
#include "gui/CanvasGroup.h"
#include "host/EngineHost.h"

namespace {

constexpr int Figures = 6;
const char* const Names[Figures] = {"main", "scene", "menu", "taps", "cpu", "rss"};
const char* const Units[Figures] = {"ms", "ms", "ms", "ms", "ms", "MB"};

using StartupClock::CpuSeconds;
using StartupClock::PeakMegabytes;
using StartupClock::ReadFigures;
using StartupClock::SinceProcessStart;

const Engine::CanvasGroup* Group(Engine::Scene& scene, const char* name) {
    for (Engine::GameObject* root : scene.RootObjects())
        if (Engine::Transform* t = root->GetTransform().RecursiveFindChild(name))
            return t->GetGameObject().GetComponent<Engine::CanvasGroup>();
    return nullptr;
}

bool MenuTakesTaps(Engine::Scene& scene) {
    const auto* menu = Group(scene, "MainMenu");
    const auto* loading = Group(scene, "LoadingScreen");
    return menu && loading && menu->Alpha() > 0.99f && menu->BlocksRaycasts() && loading->Alpha() < 0.01f &&
           !loading->BlocksRaycasts();
}

int Once() {
    const auto mainStart = std::chrono::steady_clock::now();
    const double beforeMain = SinceProcessStart();
    auto now = [&] {
        return beforeMain +
               std::chrono::duration<double>(std::chrono::steady_clock::now() - mainStart).count();
    };

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Engine::SetUserDataFolder(folder.string());
    {
        // Consent given on an earlier start.
        auto& store = Engine::KeyValueStore::Instance();
        store.SetInt(UserConsentManager::ConsentKey, 1);
        store.Save();
    }

    double scene = 0, menu = 0, taps = 0;
    {
        Starting::RegisterGameTypes();
        Engine::EngineHost host;
        host.LoadScene("scenes/Game.json");
        auto& states = host.Context()->GetContainer().Resolve<States::GameStateMachine>();
        Engine::EngineLoop& loop = host.Loop();

        using Steady = std::chrono::steady_clock;
        auto last = Steady::now();
        const auto deadline = last + std::chrono::seconds(20);
        while (Steady::now() < deadline) {
            const auto frameStart = Steady::now();
            loop.Tick(
                std::min(std::chrono::duration<float>(frameStart - last).count(), loop.MaximumDeltaTime()));
            last = frameStart;
            if (scene == 0) scene = now();
            if (menu == 0 && dynamic_cast<States::MenuState*>(states.Current())) menu = now();
            if (menu != 0 && MenuTakesTaps(loop.GetScene())) {
                taps = now();
                break;
            }
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / 60));
        }
        std::printf("%.1f %.1f %.1f %.1f %.1f %.1f\n", beforeMain * 1e3, scene * 1e3, menu * 1e3, taps * 1e3,
                    CpuSeconds() * 1e3, PeakMegabytes());
        std::fflush(stdout);
        Engine::Application::RaiseQuitting();
    }
    Engine::KeyValueStore::ResetInstance();
    std::filesystem::remove_all(folder);
    return taps > 0 ? 0 : 1;
}

struct Spread {
    double median, min, max;
};
Spread Of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

int Several(int runs) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const char* other = std::getenv("GAME_STARTUP_GAME");
    const std::string game = "'" + (other ? std::string(other) : self.string()) + "' --once";
    const std::string floor = "'" + (self.parent_path() / "startup_floor").string() + "'";
    std::vector<std::array<double, Figures>> rows;
    std::vector<std::array<double, 3>> floors;  // frame, cpu, rss
    for (int i = 0; i < runs; ++i) {
        std::array<double, 3> f{};
        std::array<double, Figures> row{};
        if (!ReadFigures(floor, f)) {
            std::fprintf(stderr, "the floor program did not draw its frame\n");
            return 1;
        }
        if (!ReadFigures(game, row) || row[3] <= 0) {
            std::fprintf(stderr, "start %d did not reach the menu\n", i + 1);
            return 1;
        }
        floors.push_back(f);
        rows.push_back(row);
    }
    auto column = [&](auto&& value) {
        std::vector<double> v;
        for (int i = 0; i < runs; ++i) v.push_back(value(std::size_t(i)));
        return Of(v);
    };
    std::printf("%d starts with consent stored, each beside a floor start (median, min - max)\n", runs);
    for (int f = 0; f < Figures; ++f) {
        const Spread s = column([&](std::size_t i) { return rows[i][std::size_t(f)]; });
        std::printf("  %-6s %8.1f %s   (%.1f - %.1f)\n", Names[f], s.median, Units[f], s.min, s.max);
    }
    const Spread floorFrame = column([&](std::size_t i) { return floors[i][0]; });
    const Spread floorCpu = column([&](std::size_t i) { return floors[i][1]; });
    const Spread floorRss = column([&](std::size_t i) { return floors[i][2]; });
    std::printf("  floor  %8.1f ms   (%.1f - %.1f), cpu %.1f ms, rss %.1f MB\n", floorFrame.median,
                floorFrame.min, floorFrame.max, floorCpu.median, floorRss.median);
    std::printf("against the floor of the same round (median, min - max; budget):\n");
    auto ratio = [&](const char* name, std::size_t f, double budget) {
        const Spread s = column([&](std::size_t i) { return rows[i][f] / floors[i][0]; });
        std::printf("  %-22s %6.2fx  (%.2f - %.2f)   at most %.0fx: %s\n", name, s.median, s.min, s.max,
                    budget, s.median <= budget ? "within" : "OVER");
    };
    ratio("scene / floor", 1, 3);
    ratio("menu / floor", 2, 4);
    // The loading bar's designed second comes on top of the work.
    const Spread taps = column([&](std::size_t i) { return (rows[i][3] - 1000.0) / floors[i][0]; });
    std::printf("  %-22s %6.2fx  (%.2f - %.2f)   at most 4x: %s\n", "(taps - 1 s) / floor", taps.median,
                taps.min, taps.max, taps.median <= 4 ? "within" : "OVER");
    const Spread cpu = column([&](std::size_t i) { return rows[i][4]; });
    std::printf("  %-22s %6.0f ms (%.0f - %.0f)  under 1500 ms: %s\n", "cpu to the first tap", cpu.median,
                cpu.min, cpu.max, cpu.median < 1500 ? "within" : "OVER");
    const Spread rss = column([&](std::size_t i) { return rows[i][5] - floors[i][2]; });
    std::printf("  %-22s %+6.1f MB (%+.1f - %+.1f) at most +50 MB: %s\n", "rss at the menu - floor",
                rss.median, rss.min, rss.max, rss.median <= 50 ? "within" : "OVER");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // This machine has no display: SDL's offscreen driver, unless one is chosen.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc > 1 && std::string(argv[1]) == "--once") return Once();
    const char* runs = std::getenv("GAME_STARTUP_RUNS");
    return Several(runs ? std::max(1, std::atoi(runs)) : 9);
}
