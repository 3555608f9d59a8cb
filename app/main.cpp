#include <exception>

#include "Starting/GameTypes.h"
#include "core/Application.h"
#include "host/EngineHost.h"

int main() {
    try {
        Starting::RegisterGameTypes();
        Engine::EngineHost host;
        host.LoadScene("scenes/Game.json");
        host.Run();
    } catch (const std::exception& e) {
        // A damaged scene or a missing display leaves nothing to play: say why and leave cleanly.
        Engine::Application::QuitWithError(e.what());
    }
    // Non-zero when the start-up could not go on.
    return Engine::Application::ExitCode();
}
