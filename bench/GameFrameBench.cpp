// Frames of steady play in the real game on the real backends (SDL's offscreen driver with Mesa's
// software rasteriser here), level after level: a player striking every half second or so,
// mostly between the fingers, going through the screens between levels. Frames are 1/60 s on the
// manual clock and paced to 60 a second; only those that the playing state runs are measured.
// Counters per measured frame, in milliseconds:
//   main_*  processor time of the game's thread (its logic, the UI, physics and the draw calls)
//   proc_*  processor time of the whole process, the software rasteriser's threads too (the work a
//           phone's graphics processor would do): proc_median and proc_p99 within the frame's
//           tick, proc_play_mean from one frame of play to the next (the figure held against the
//           budget), proc_mean_all over every frame of the run, screens between levels included
//   scene_redrawn  the share of the scene's picture drawn again per frame of play
//   window_redrawn the share of the window copied from the scene and drawn over by the UI again
//   wall_*  the frame's duration
// and the process's peak resident memory in MB.
// With GAME_FRAME_LEVELS=n it measures memory instead: n levels won one after another as fast as
// the game goes (frames unpaced, a careful player who never strikes the hand), then the process's
// peak resident memory beside that of the floor program (startup_floor) started just before.
// With GAME_FRAME_SHOTS set to a folder, a few frames are also saved there as PNG pictures (the
// loading screen, the menu, frames of play), the same frames on every run, to set two builds'
// pictures side by side.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "StartupClock.h"

#include "Gameplay/GameplayReactor.h"
#include "Gameplay/Interaction/HandPart.h"
#include "Gameplay/Interaction/Interactable.h"
#include "Gameplay/LevelGenerator.h"
#include "Starting/GameTypes.h"
#include "States/GameStateMachine.h"
#include "States/LostState.h"
#include "States/MenuState.h"
#include "States/PlayingState.h"
#include "States/WinState.h"
#include "UserConsent/UserConsentManager.h"
#include "core/Application.h"
#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/Input.h"
#include "core/KeyValueStore.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "core/UserDataFolder.h"
#include "di/SceneContext.h"
#include "gui/CanvasGroup.h"
#include "gui/UISystem.h"
#include "host/EngineHost.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "services/AdNetwork.h"
#include "services/LocalAdNetwork.h"

namespace {

constexpr float Frame = 1.f / 60.f;

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game and a player who keeps it in play.
class Player {
public:
    // A careful player strikes only between the fingers.
    explicit Player(bool careful = false) : _careful(careful) {
        _folder = std::filesystem::temp_directory_path() / ("game-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        Engine::SetUserDataFolder(_folder.string());
        auto& store = Engine::KeyValueStore::Instance();
        store.SetInt(UserConsentManager::ConsentKey, 1);
        store.Save();
        Starting::RegisterGameTypes();
        Engine::HostSettings settings;
        // Paced here, outside the measured part of each frame.
        settings.window.framePacing = false;
        settings.sound = false;
        _host = std::make_unique<Engine::EngineHost>(settings);
        _host->LoadScene("scenes/Game.json");
    }
    ~Player() {
        Engine::Application::RaiseQuitting();
        _host.reset();
        Engine::KeyValueStore::ResetInstance();
        std::filesystem::remove_all(_folder);
    }

    bool Playing() const { return Is<States::PlayingState>(); }
    bool Won() const { return Is<States::WinState>(); }
    const Engine::Renderer& Renderer() const { return _host->GetRenderer(); }
    void Tick() { _host->Loop().Tick(Frame); }
    // The rest of the frame's 1/60 s, as the game waits it out.
    void WaitForNextFrame() {
        _nextFrame += std::chrono::microseconds(1000000 / 60);
        const auto now = std::chrono::steady_clock::now();
        if (_nextFrame < now) _nextFrame = now;
        std::this_thread::sleep_until(_nextFrame);
    }

    // What the player does before the next frame.
    void Act() {
        ++_frame;
        if (_pointerDown) {
            Engine::Input::PushUp(0, _pointerAt);
            _pointerDown = false;
            return;
        }
        if (AdShowing()) {
            // Closed as soon as it can be.
            if (Engine::GameObject* close = Find("Close"); close && close->ActiveInHierarchy()) Press(*close);
            return;
        }
        if (Is<States::MenuState>()) {
            if (Shown("MainMenu") && Hidden("LoadingScreen")) Press(Find("MainMenu", "PlayButton"));
        } else if (Playing()) {
            if (_frame - _lastStrike >= 30 && WorthStriking()) {
                _lastStrike = _frame;
                const Engine::Renderer& r = _host->GetRenderer();
                PressAt({r.Width() * 0.5f, r.Height() * 0.45f});
            }
        } else if (Is<States::WinState>()) {
            if (Shown("SkinOwnedMenu")) return Press(Find("SkinOwnedMenu", "ContinueButton"));
            if (!Shown("SkinUnlockingMenu")) return;
            for (const char* button : {"ContinueButton", "GetButton"})
                if (Engine::GameObject* b = Find("SkinUnlockingMenu", button); b && b->ActiveInHierarchy())
                    return Press(*b);
        } else if (Is<States::LostState>()) {
            if (!Shown("GameOverMenu")) return;
            for (const char* button : {"RestartButton", "CancelButton"})
                if (Engine::GameObject* b = Find("GameOverMenu", button); b && b->ActiveInHierarchy())
                    return Press(*b);
        }
    }

private:
    template <class TState>
    bool Is() const {
        return dynamic_cast<TState*>(
                   _host->Context()->GetContainer().Resolve<States::GameStateMachine>().Current()) != nullptr;
    }
    bool AdShowing() const {
        auto* local = dynamic_cast<Engine::LocalAdNetwork*>(&Engine::AdNetwork::Service());
        return local && local->Showing();
    }
    Engine::GameObject* Find(const std::string& name) const {
        for (Engine::GameObject* root : _host->Loop().GetScene().RootObjects()) {
            if (root->Name() == name) return root;
            if (Engine::Transform* t = root->GetTransform().RecursiveFindChild(name))
                return &t->GetGameObject();
        }
        return nullptr;
    }
    Engine::GameObject* Find(const std::string& parent, const std::string& name) const {
        Engine::GameObject* p = Find(parent);
        Engine::Transform* t = p ? p->GetTransform().RecursiveFindChild(name) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    }
    bool Shown(const std::string& screen) const {
        Engine::GameObject* o = Find(screen);
        const auto* g = o ? o->GetComponent<Engine::CanvasGroup>() : nullptr;
        return g && g->Alpha() > 0.99f && g->BlocksRaycasts();
    }
    bool Hidden(const std::string& screen) const {
        Engine::GameObject* o = Find(screen);
        const auto* g = o ? o->GetComponent<Engine::CanvasGroup>() : nullptr;
        return g && g->Alpha() < 0.01f && !g->BlocksRaycasts();
    }
    // Mostly between the fingers; one strike in five lands wherever the weapon is.
    bool WorthStriking() {
        auto& reactor = _host->Context()->GetContainer().Resolve<Gameplay::GameplayReactor>();
        if (reactor.AttackTween().IsActive()) return false;
        if (!_careful && ++_strikes % 5 == 0) return true;
        Engine::GameObject* weaponObject = Find("WeaponCarrier", "Weapon");
        if (!weaponObject) return false;
        const Engine::Transform& weapon = weaponObject->GetTransform();
        Engine::RaycastHit hit;
        if (_careful) {
            // Only what pays is struck (the table between the fingers, a nail, a fruit), never the
            // hand nor a bulb.
            const bool nails =
                _host->Context()->GetContainer().Resolve<Gameplay::LevelGenerator>().Nails() != nullptr;
            const Engine::GameObject* struck = Struck(weapon, nails);
            if (!struck || struck->GetComponent<Gameplay::Interaction::HandPart>()) return false;
            const auto* i = struck->GetComponent<Gameplay::Interaction::Interactable>();
            return i && i->GetInteractionResult() == Gameplay::Interaction::InteractionResult::Hit;
        }
        if (!Engine::Physics::Raycast(weapon.Position(), weapon.TransformDirection({0.f, -1.f, 0.f}), hit,
                                      Gameplay::GameplayReactor::AttackDistance) ||
            !hit.transform) {
            --_strikes;
            return false;
        }
        const bool hand =
            hit.transform->GetGameObject().GetComponent<Gameplay::Interaction::HandPart>() != nullptr;
        if (hand) --_strikes;
        return !hand;
    }
    // What a strike would meet, cast as the game casts it: a sphere on nail levels, else a ray.
    static const Engine::GameObject* Struck(const Engine::Transform& weapon, bool nails) {
        const Engine::Vector3 down = weapon.TransformDirection({0.f, -1.f, 0.f});
        Engine::RaycastHit hit;
        const bool met = nails ? Engine::Physics::SphereCast(
                                     weapon.Position(), Gameplay::GameplayReactor::SphereCastRadius, down,
                                     hit, Gameplay::GameplayReactor::AttackDistance)
                               : Engine::Physics::Raycast(weapon.Position(), down, hit,
                                                          Gameplay::GameplayReactor::AttackDistance);
        return met && hit.transform ? &hit.transform->GetGameObject() : nullptr;
    }
    void Press(Engine::GameObject* object) {
        if (object) Press(*object);
    }
    void Press(Engine::GameObject& object) {
        Engine::UISystem::Current()->Layout();
        PressAt(object.GetRectTransform()->WorldRect().Center());
    }
    void PressAt(Engine::Vector2 at) {
        Engine::Input::PushDown(0, at);
        _pointerAt = at;
        _pointerDown = true;
    }

    bool _careful;
    std::filesystem::path _folder;
    std::unique_ptr<Engine::EngineHost> _host;
    std::chrono::steady_clock::time_point _nextFrame = std::chrono::steady_clock::now();
    long _frame = 0;
    long _lastStrike = 0;
    int _strikes = 0;
    bool _pointerDown = false;
    Engine::Vector2 _pointerAt{0.f};
};

// The frame's picture, when pictures are asked for.
void Shot(const char* name, long frame) {
    static const char* folder = std::getenv("GAME_FRAME_SHOTS");
    if (folder)
        Engine::Screenshot::Save(std::string(folder) + "/" + name + "-" + std::to_string(frame) + ".png");
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[i];
}

void BM_SteadyPlayFrame(benchmark::State& state) {
    Player player;
    // Up to the first level in play, unmeasured.
    for (int i = 0; i < 60 * 20 && !player.Playing(); ++i) {
        player.Act();
        player.Tick();
        if (i == 10 || i == 40 || i == 100) Shot("start", i);
        player.WaitForNextFrame();
    }
    if (!player.Playing()) {
        state.SkipWithError("the game never came to play");
        return;
    }
    std::vector<double> mainMs, procMs, wallMs;
    double scenePixels = 0, windowPixels = 0;
    // Processor time from the start of one frame of play to the start of the next, when both are in
    // play: the rasteriser's work for a frame, wherever it falls, counted with that frame.
    std::vector<double> playMs;
    double lastPlayStart = -1;
    long ticks = 0;
    const double processStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        // Frames outside play (results, screens, the menu) run unmeasured.
        for (int idle = 0;; ++idle) {
            player.Act();
            if (player.Playing()) break;
            lastPlayStart = -1;
            if (idle > 60 * 60) {
                state.SkipWithError("a minute without play");
                return;
            }
            player.Tick();
            ++ticks;
            player.WaitForNextFrame();
        }
        const double thread0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        const double process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        if (lastPlayStart >= 0) playMs.push_back((process0 - lastPlayStart) * 1e3);
        lastPlayStart = process0;
        const double wall0 = Seconds(CLOCK_MONOTONIC);
        player.Tick();
        ++ticks;
        const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
        mainMs.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - thread0) * 1e3);
        procMs.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0) * 1e3);
        wallMs.push_back(wall * 1e3);
        scenePixels += player.Renderer().Stats().scenePixelsDrawn;
        windowPixels += player.Renderer().Stats().windowPixelsDrawn;
        state.SetIterationTime(wall);
        if (const long n = long(mainMs.size()); n == 1 || n == 45 || n == 300 || n == 1200) Shot("play", n);
        player.WaitForNextFrame();
    }
    // The rasteriser draws a frame while the next one is prepared: its share shows whole only
    // averaged over every frame of the run, the unmeasured ones too.
    state.counters["proc_mean_all"] =
        ticks > 0 ? (Seconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * 1e3 / double(ticks) : 0.0;
    // The share of the scene's picture drawn again per frame (where the renderer keeps it).
    state.counters["scene_redrawn"] =
        mainMs.empty() ? 0.0
                       : scenePixels / double(mainMs.size()) /
                             (double(player.Renderer().Width()) * double(player.Renderer().Height()));
    state.counters["window_redrawn"] =
        mainMs.empty() ? 0.0
                       : windowPixels / double(mainMs.size()) /
                             (double(player.Renderer().Width()) * double(player.Renderer().Height()));
    state.counters["main_median"] = Percentile(mainMs, 0.5);
    state.counters["main_p99"] = Percentile(mainMs, 0.99);
    double playSum = 0;
    for (double ms : playMs) playSum += ms;
    state.counters["proc_play_mean"] = playMs.empty() ? 0.0 : playSum / double(playMs.size());
    state.counters["proc_median"] = Percentile(procMs, 0.5);
    state.counters["proc_p99"] = Percentile(procMs, 0.99);
    state.counters["wall_median"] = Percentile(wallMs, 0.5);
    state.counters["wall_p99"] = Percentile(wallMs, 0.99);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

int PlayLevels(int levels) {
    const std::filesystem::path floor =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "startup_floor";
    std::array<double, 3> floorFigures{};  // frame, cpu, rss
    if (!StartupClock::ReadFigures("'" + floor.string() + "'", floorFigures)) {
        std::fprintf(stderr, "the floor program did not draw its frame\n");
        return 1;
    }
    Player player(true);
    int won = 0;
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (bool winning = false; won < levels && frames < long(levels) * 60 * 60; ++frames) {
        player.Act();
        player.Tick();
        if (player.Won() && !winning) ++won;
        winning = player.Won();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rss = StartupClock::PeakMegabytes(), over = rss - floorFigures[2];
    std::printf("%d levels won in %ld frames (%.0f s)\n", won, frames, seconds);
    std::printf("  peak rss %.1f MB, floor %.1f MB: %+.1f MB, at most +60 MB: %s\n", rss, floorFigures[2],
                over, over <= 60 ? "within" : "OVER");
    return won == levels ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // This machine has no display: SDL's offscreen driver, unless one is chosen.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A minute and a half of play unless GAME_FRAME_SECONDS says otherwise: several levels, their
    // strikes, results and effects.
    if (const char* levels = std::getenv("GAME_FRAME_LEVELS"))
        return PlayLevels(std::max(1, std::atoi(levels)));
    const char* seconds = std::getenv("GAME_FRAME_SECONDS");
    benchmark::RegisterBenchmark("BM_SteadyPlayFrame", BM_SteadyPlayFrame)
        ->Iterations(60 * (seconds ? std::max(1, std::atoi(seconds)) : 90))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
