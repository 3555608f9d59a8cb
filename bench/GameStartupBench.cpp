// The game's start as a player meets it with consent already given, from the process start to the
// menu, over several fresh processes. Without arguments it starts itself a number of times
// (GAME_STARTUP_RUNS, 7 unless set) with "--once" and prints the median, smallest and largest of
// each phase; "--once" is one start that prints its own figures:
//   main   the process has reached main (the dynamic loader's share)
//   scene  the scene loaded and its first frame drawn
//   menu   the menu state entered and the loading complete (the skin equipped, the level built)
//   taps   the main menu takes taps: the loading bar has completed and the loading screen is gone
//   cpu    processor time of all the process's threads until then (the software rasteriser's too)
//   rss    peak resident memory until then
// The frames run in real time, paced to 60 a second as the game paces them; the data lives in a
// folder of its own, never the player's.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Starting/GameTypes.h"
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

// Seconds since this process started, from the kernel's start time (clock ticks since boot, so
// good to a tick: 10 ms on most kernels).
double SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces; the start
    // time is field 22.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 -
           double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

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

int Several(int runs) {
    std::vector<std::array<double, Figures>> rows;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (int i = 0; i < runs; ++i) {
        const std::string command = "'" + self + "' --once 2>/dev/null";
        FILE* child = ::popen(command.c_str(), "r");
        if (!child) return 1;
        std::array<double, Figures> row{};
        const int read = std::fscanf(child, "%lf %lf %lf %lf %lf %lf", &row[0], &row[1], &row[2], &row[3],
                                     &row[4], &row[5]);
        const int status = ::pclose(child);
        if (read != Figures || status != 0 || row[3] <= 0) {
            std::fprintf(stderr, "start %d did not reach the menu\n", i + 1);
            return 1;
        }
        rows.push_back(row);
    }
    std::printf("%d starts with consent stored (median, min - max)\n", runs);
    for (int f = 0; f < Figures; ++f) {
        std::vector<double> values;
        for (const auto& row : rows) values.push_back(row[std::size_t(f)]);
        std::sort(values.begin(), values.end());
        std::printf("  %-6s %8.1f %s   (%.1f - %.1f)\n", Names[f], values[values.size() / 2], Units[f],
                    values.front(), values.back());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // This machine has no display: SDL's offscreen driver, unless one is chosen.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc > 1 && std::string(argv[1]) == "--once") return Once();
    const char* runs = std::getenv("GAME_STARTUP_RUNS");
    return Several(runs ? std::max(1, std::atoi(runs)) : 7);
}
