/*
 * Tests for a null system before each call, so callers can pass an unset optional effect straight
 * through; the true argument takes the children along.
 */
#include "UI/Particles.h"

#include "render/ParticleSystem.h"

namespace UI {

void Particles::Play(Engine::ParticleSystem* system) {
    if (system) system->Play(true);
}

void Particles::Stop(Engine::ParticleSystem* system, bool clear) {
    if (!system) return;
    system->Stop(true, clear ? Engine::ParticleSystemStopBehavior::StopEmittingAndClear
                             : Engine::ParticleSystemStopBehavior::StopEmitting);
}

void Particles::Pause(Engine::ParticleSystem* system) {
    if (system) system->Pause(true);
}

}  // namespace UI
