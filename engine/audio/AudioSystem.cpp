/*
 * Joins the engine loop for exactly its own lifetime, so the loop must outlive it, and passes
 * unscaled frame time to the backend.
 */
#include "audio/AudioSystem.h"

#include "audio/Audio.h"
#include "core/EngineLoop.h"
#include "core/Time.h"

namespace Engine {

AudioSystem::AudioSystem(EngineLoop& loop) : _loop(loop) {
    loop.AddSystem(*this, Order);
}

AudioSystem::~AudioSystem() {
    _loop.RemoveSystem(*this);
}

void AudioSystem::OnUpdate() {
    Audio::Backend().Update(Time::UnscaledDeltaTime());
}

}  // namespace Engine
