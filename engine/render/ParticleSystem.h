#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace Engine {

class Material;
class Texture;
struct ParticleDraw;
struct UIDrawBatch;

// A constant, or a random value between two constants drawn per particle.
struct MinMaxCurve {
    float min = 0.f;
    float max = 0.f;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : min(constant), max(constant) {}
    MinMaxCurve(float a, float b) : min(a), max(b) {}
    float Evaluate(float t01) const { return min + (max - min) * t01; }
};

struct MinMaxGradient {
    Color min = Color::White();
    Color max = Color::White();
    MinMaxGradient() = default;
    MinMaxGradient(Color constant) : min(constant), max(constant) {}
    MinMaxGradient(Color a, Color b) : min(a), max(b) {}
};

// Keys (time 0..1, value), linear between them, held beyond the ends.
struct Gradient {
    std::vector<std::pair<float, Color>> keys;
    Color Evaluate(float t) const;
};
struct ParticleCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float t) const;
};

struct Burst {
    float time = 0.f;
    int count = 10;
    int cycles = 1;  // 0 repeats for as long as the system emits
    float repeatInterval = 0.01f;
    float probability = 1.f;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 4, Box = 5 };

// CPU particles drawn as camera-facing quads. Play/Stop/Clear/IsAlive act on the child systems too
// unless told otherwise; after StopEmitting the live particles finish their lives.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        float startDelay = 0.f;
        MinMaxCurve startLifetime{5.f};
        MinMaxCurve startSpeed{5.f};
        MinMaxCurve startSize{1.f};
        MinMaxCurve startRotation{0.f};  // degrees
        MinMaxGradient startColor;
        float gravityModifier = 0.f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        float simulationSpeed = 1.f;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.f};
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25.f;  // cone half-angle, degrees
        float radius = 1.f;
        Vector3 boxSize{1.f};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        ParticleCurve size;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        Color startColor;
        float startSize;
        float rotation;  // degrees
        float lifetime;
        float age;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    std::shared_ptr<Material> material;  // null draws soft round dots
    // Systems under a UI canvas are drawn by the UI, not in the 3D scene.
    bool drawnByUI = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsAlive(bool withChildren = true) const;
    void Emit(int count);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped && _particles.empty(); }
    bool isEmitting() const;
    int particleCount() const { return int(_particles.size()); }
    float time() const { return _time; }
    const std::vector<Particle>& Particles() const { return _particles; }

    // Advances this system alone by dt seconds (Update does it with the frame's time).
    void Simulate(float dt);
    void SetRandomSeed(std::uint32_t seed) { _rng.seed(seed); }

    // Particle world position and current colour / size, for drawing.
    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    // Camera-facing quads (four vertices each) for the 3D scene.
    void BuildDraw(const Vector3& cameraRight, const Vector3& cameraUp, ParticleDraw& out) const;
    // Screen-aligned quads for a system the UI draws: toScreen maps world units to screen pixels (its
    // x axis length scales the sizes). Appends to out and sets its texture.
    void BuildUIBatch(const Matrix4& toScreen, UIDrawBatch& out) const;
    // The soft round dot drawn when a system has no material texture.
    static const std::shared_ptr<Texture>& DefaultTexture();

    static const std::vector<ParticleSystem*>& AllActive() { return s_active; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void PlaySelf();
    void SpawnOne();
    float Random01() { return std::uniform_real_distribution<float>(0.f, 1.f)(_rng); }

    State _state = State::Stopped;
    bool _emitting = false;
    float _time = 0.f;  // since Play, delay included
    float _emitAccumulator = 0.f;
    bool _startPending = false;
    std::vector<Particle> _particles;
    std::mt19937 _rng{0x5eed1u};
    static inline std::vector<ParticleSystem*> s_active;
};

}  // namespace Engine
