#pragma once

namespace Engine {
class ParticleSystem;
}

namespace UI {

// The screens' few particle calls, each with the system's children. A screen without the optional
// effect (none set in its data) simply shows none.
class Particles final {
public:
    static void Play(Engine::ParticleSystem* system);
    // clear: the live particles vanish too; otherwise they finish their lives.
    static void Stop(Engine::ParticleSystem* system, bool clear);
    static void Pause(Engine::ParticleSystem* system);
};

}  // namespace UI
