#include <exception>

#include "Starting/GameTypes.h"
#include "core/Log.h"
#include "host/EngineHost.h"

int main() {
    try {
        Starting::RegisterGameTypes();
        Engine::EngineHost host;
        host.LoadScene("scenes/Game.json");
        host.Run();
    } catch (const std::exception& e) {
        // A damaged scene or a missing display leaves nothing to play: say why and leave cleanly.
        Engine::Log::Error(std::string("The game cannot start: ") + e.what());
        return 1;
    }
    return 0;
}
