/*
 * Spawns, moves and ages particles on the CPU and turns them into quads for the 3D scene or the
 * UI. Update passes a time step to Simulate, which first advances the living particles and then
 * emits new ones through SpawnOne, from bursts and from a steady rate. Play, Stop, Pause and Clear
 * change the state or the particles of a whole family of systems, and Simulate acts on that state
 * in its next step. BuildDraw and BuildUIBatch only read the particles, resolving position, colour
 * and size through the same helpers.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace Engine {
namespace {
constexpr float kGravity = 9.81f;

// Keys must be sorted by time. Outside their range the first or last value holds; between keys at
// 0 and 0.5, t = 0.25 gives f = 0.5. Two keys at the same time make a step: the earlier value
// applies up to that time, the later one after it.
template <class T, class Lerp>
T EvaluateKeys(const std::vector<std::pair<float, T>>& keys, float t, T fallback, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            float f = span > 0.f ? (t - keys[i - 1].first) / span : 1.f;
            return lerp(keys[i - 1].second, keys[i].second, f);
        }
    }
    return keys.back().second;
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    return EvaluateKeys<Color>(keys, t, Color::White(),
                               [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
}

float ParticleCurve::Evaluate(float t) const {
    return EvaluateKeys<float>(keys, t, 1.f, [](float a, float b, float f) { return a + (b - a) * f; });
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    auto all = GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
    // Puts this system in front when the search did not return it, so the callers reach it in
    // every case.
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

// Resuming from a pause keeps the clock and the emission remainder, and a call while playing
// changes nothing. Only a stopped system starts over, and particles still alive from the last run
// stay.
void ParticleSystem::PlaySelf() {
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Playing) return;
    _state = State::Playing;
    _emitting = true;
    _time = 0.f;
    _emitAccumulator = 0.f;
    _startPending = true;
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->PlaySelf();
}

// Simulate goes on ageing and moving particles in the Stopped state, so unless they are cleared
// here they live out their time.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (auto* ps : Family(withChildren)) {
        ps->_state = State::Stopped;
        ps->_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->_particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* ps : Family(withChildren))
        if (ps->_state == State::Playing) ps->_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (auto* ps : Family(withChildren))
        if (ps->isEmitting() || !ps->_particles.empty()) return true;
    return false;
}

// Stays true during a pause and during the start delay, so IsAlive does too, even with no
// particles.
bool ParticleSystem::isEmitting() const {
    return _state != State::Stopped && _emitting;
}

// Works in any state, even stopped or paused. Particles beyond main.maxParticles are dropped by
// SpawnOne, not queued.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    if (int(_particles.size()) >= std::max(0, main.maxParticles)) return;
    Vector3 pos(0.f), dir(0, 0, 1);
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // An even z and an even angle spread directions evenly over the sphere; two even
                // angles would crowd them at the poles.
                float z = Random01() * 2.f - 1.f, a = Random01() * 2.f * Math::Pi;
                float r = std::sqrt(std::max(0.f, 1.f - z * z));
                dir = {r * std::cos(a), r * std::sin(a), z};
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::abs(dir.z);
                // The cube root fills the volume evenly, because volume grows with the cube of the
                // radius: a random value of 0.125 lands at half the radius.
                pos = dir * (shape.radius * std::cbrt(Random01()));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // The square root does the same for a disc's area: 0.25 lands at half the radius.
                float a = Random01() * 2.f * Math::Pi, r = std::sqrt(Random01());
                Vector2 disc(std::cos(a) * r, std::sin(a) * r);
                pos = Vector3(disc * shape.radius, 0.f);
                // Directions widen towards the rim, as from the apex of the cone.
                float spread = std::tan(std::clamp(shape.angle, 0.f, 89.f) * Math::Deg2Rad);
                // At an angle of 45 degrees spread is 1, so a particle on the rim leans 45 degrees
                // outwards while one at the centre flies straight along z. The clamp to 89 keeps
                // the tangent finite.
                dir = glm::normalize(Vector3(disc * spread, 1.f));
                break;
            }
            case ParticleSystemShapeType::Box:
                pos = (Vector3(Random01(), Random01(), Random01()) - 0.5f) * shape.boxSize;
                dir = {0, 0, 1};
                break;
        }
    }
    Particle p;
    // The lower limit keeps age / lifetime from dividing by zero when colour and size are
    // evaluated.
    p.lifetime = std::max(1e-3f, main.startLifetime.Evaluate(Random01()));
    p.velocity = dir * main.startSpeed.Evaluate(Random01());
    p.startSize = main.startSize.Evaluate(Random01());
    p.rotation = main.startRotation.Evaluate(Random01());
    p.startColor = Color::Lerp(main.startColor.min, main.startColor.max, Random01());
    p.age = 0.f;
    p.position = pos;
    // World-space particles are converted once, at birth, so they stay behind when the emitter
    // moves. Local ones are stored as they are and follow it through WorldPosition.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(p.velocity);
    }
    _particles.push_back(p);
}

// Living particles advance before new ones are spawned, so a new particle keeps age 0 and its
// start position until the next step.
void ParticleSystem::Simulate(float dt) {
    if (_state == State::Paused || dt <= 0.f) return;
    dt *= std::max(0.f, main.simulationSpeed);

    // Age and move what lives.
    Vector3 gravity(0.f, -kGravity * main.gravityModifier, 0.f);
    // Local particles need world gravity expressed in the emitter's axes; otherwise a tilted
    // emitter would make them fall along its own y axis.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && main.gravityModifier != 0.f)
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_state != State::Playing || !_emitting) return;
    const float before = _time;
    _time += dt;
    const float delay = std::max(0.f, main.startDelay);
    const float duration = std::max(1e-3f, main.duration);
    if (_time < delay) return;
    // Both times count from the end of the delay. With a delay of 1, a step from 0.9 to 1.1 gives
    // from = 0 and to = 0.1.
    const float from = std::max(0.f, before - delay), to = _time - delay;

    if (emission.enabled) {
        // Bursts in (from, to], and at the very start of a play; on a loop every cycle repeats them.
        const int firstCycle = main.loop ? int(std::floor(from / duration)) : 0;
        const int lastCycle = main.loop ? int(std::floor(to / duration)) : 0;
        // A step may cross a loop boundary: with duration 2, going from 1.9 to 2.1 visits cycles 0
        // and 1, and a burst at time 0 fires at 2.0.
        for (int k = firstCycle; k <= lastCycle; ++k) {
            const float start = float(k) * duration;
            for (const Burst& burst : emission.bursts) {
                // Zero or fewer cycles means repeating until the loop cycle ends; the break below
                // is what ends it.
                const int cycles = burst.cycles <= 0 ? (1 << 20) : burst.cycles;
                for (int c = 0; c < cycles; ++c) {
                    float at = start + burst.time + float(c) * std::max(1e-4f, burst.repeatInterval);
                    if (at >= start + duration || at > to) break;
                    // A time equal to from was already handled as the previous step's to, so it is
                    // left out. The first step has no predecessor, and _startPending lets a burst
                    // at time 0 through.
                    if (at > from || (_startPending && at >= from)) {
                        if (burst.probability >= 1.f || Random01() < burst.probability) Emit(burst.count);
                    }
                }
            }
        }
        float emitUntil = main.loop ? to : std::min(to, duration);
        float span = std::max(0.f, emitUntil - from);
        // The accumulator carries fractions from step to step, so the rate does not depend on the
        // frame rate: at 10 per second and steps of 0.016 it gains 0.16, spawns on the seventh
        // step at 1.12 and keeps 0.12.
        _emitAccumulator += span * std::max(0.f, emission.rateOverTime.Evaluate(Random01()));
        while (_emitAccumulator >= 1.f) {
            SpawnOne();
            _emitAccumulator -= 1.f;
        }
    }
    // Reached only once the delay is over, so a burst at time 0 is still pending after any number
    // of waiting steps.
    _startPending = false;
    if (!main.loop && to >= duration) {
        _emitting = false;
        _state = State::Stopped;  // what lives finishes; isStopped once it has
    }
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
    s_active.push_back(this);
    if (main.playOnAwake) {
        // Forces the restart path in PlaySelf, which would otherwise do nothing or merely resume
        // if the system was disabled while playing or paused.
        _state = State::Stopped;
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    std::erase(s_active, this);
    _particles.clear();  // an object switched off and on again does not bring old particles back
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return GetTransform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime.enabled) {
        Color k = colorOverLifetime.color.Evaluate(p.age / p.lifetime);
        c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float s = p.startSize;
    if (sizeOverLifetime.enabled) s *= sizeOverLifetime.size.Evaluate(p.age / p.lifetime);
    return s;
}

void ParticleSystem::BuildDraw(const Vector3& cameraRight, const Vector3& cameraUp, ParticleDraw& out) const {
    out.material = material.get();
    out.vertices.clear();
    out.vertices.reserve(_particles.size() * 4);
    Vector3 sum(0.f);
    const Vector3 scale = GetTransform().LossyScale();
    // Local particles grow with the object by the mean of its three scales, so 2, 2 and 5 give 3;
    // world-space sizes are left alone.
    const float sizeScale = main.simulationSpace == ParticleSystemSimulationSpace::Local
                                ? (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.f
                                : 1.f;
    for (auto& p : _particles) {
        Vector3 c = WorldPosition(p);
        sum += c;
        float half = CurrentSize(p) * sizeScale * 0.5f;
        float a = p.rotation * Math::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        // Turning the camera's right and up axes by the particle's rotation keeps the quad
        // parallel to the view. The corners run lower left, lower right, upper right, upper left,
        // four per particle.
        Vector3 r = (cameraRight * cs + cameraUp * sn) * half;
        Vector3 u = (cameraUp * cs - cameraRight * sn) * half;
        Color col = CurrentColor(p);
        out.vertices.push_back({c - r - u, {0, 0}, col});
        out.vertices.push_back({c + r - u, {1, 0}, col});
        out.vertices.push_back({c + r + u, {1, 1}, col});
        out.vertices.push_back({c - r + u, {0, 1}, col});
    }
    // The mean particle position stands for the whole draw; with no particles the transform's
    // position avoids a division by zero.
    out.center = _particles.empty() ? GetTransform().Position() : sum / float(_particles.size());
}

}  // namespace Engine

namespace Engine {

// Built once, on the first call, and shared afterwards. The pixels are white and only alpha
// varies, so the particle's colour shows unchanged.
const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        const int n = 64;
        auto t = std::make_shared<Texture>(n, n);
        auto& px = t->MutablePixels();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (float(x) + 0.5f) / n * 2.f - 1.f, dy = (float(y) + 0.5f) / n * 2.f - 1.f;
                float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                // Smooths the linear falloff so the dot has no hard edge: 0.5 stays 0.5, but 0.25
                // drops to about 0.16.
                a = a * a * (3.f - 2.f * a);
                std::uint8_t* p = &px[std::size_t(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = std::uint8_t(a * 255.f + 0.5f);
            }
        t->SetName("ParticleDot");
        t->Apply();
        return t;
    }();
    return dot;
}

// Appends to out without clearing it, unlike BuildDraw. The batch holds a plain texture pointer,
// so the material's texture must outlive its use.
void ParticleSystem::BuildUIBatch(const Matrix4& toScreen, UIDrawBatch& out) const {
    const Texture* texture =
        material && material->GetTexture() ? material->GetTexture().get() : DefaultTexture().get();
    out.texture = texture;
    // The length of the matrix's first column, its x scale, converts sizes in both directions.
    // Positions use x and y without dividing by w, so toScreen must not be a perspective matrix.
    const float scale = glm::length(Vector3(toScreen[0]));
    const Color tint =
        material && material->HasColor(Material::ColorId) ? material->GetColor() : Color::White();
    for (auto& p : _particles) {
        Vector4 s = toScreen * Vector4(WorldPosition(p), 1.f);
        Vector2 c(s.x, s.y);
        float half = CurrentSize(p) * scale * 0.5f;
        float a = p.rotation * Math::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        Vector2 r = Vector2(cs, sn) * half, u = Vector2(-sn, cs) * half;
        Color k = CurrentColor(p);
        k = {k.r * tint.r, k.g * tint.g, k.b * tint.b, k.a * tint.a};
        out.AddQuad({c - r - u, {0, 0}, k}, {c + r - u, {1, 0}, k}, {c + r + u, {1, 1}, k},
                    {c - r + u, {0, 1}, k});
    }
}

}  // namespace Engine
