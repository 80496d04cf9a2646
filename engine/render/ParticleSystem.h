#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/BlockPool.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

// A value picked uniformly in [min, max] (a constant when equal).
struct MinMaxFloat {
    float min = 0.f, max = 0.f;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

// Colour keys over [0, 1], alpha included (empty: white).
struct Gradient {
    struct Key { float time; Color color; };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
};

// Small deterministic random source (xorshift with a splitmix seed).
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t Next();
    float Value() { return float(Next() >> 8) * (1.f / 16777216.f); }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    float Range(const MinMaxFloat& r) { return r.min == r.max ? r.min : Range(r.min, r.max); }

private:
    std::uint64_t state_ = 1;
};

// 2-D particles drawn as sprite quads. Settings are plain module fields (changeable at any time:
// a new maxParticles is honoured on the next step). Particle storage is reserved for maxParticles,
// so a running system allocates nothing per frame.
class ParticleSystem : public Renderable {
public:
    enum class SimulationSpace { Local, World };
    enum class ShapeType { Point, Circle, Cone };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Burst {
        float time = 0.f;
        int minCount = 0, maxCount = 0;
        int cycles = 1;         // 0: repeat for the whole duration
        float interval = 0.01f;
        float probability = 1.f;
    };

    struct MainModule {
        float duration = 5.f;
        bool looping = true;
        // Looping systems start as if they had already run for one duration.
        bool prewarm = false;
        MinMaxFloat startDelay{0.f};
        MinMaxFloat startLifetime{5.f};
        MinMaxFloat startSpeed{5.f};
        MinMaxFloat startSize{1.f};
        MinMaxFloat startRotation{0.f};  // degrees
        Color startColor = Color::White();
        Color startColor2 = Color::White();
        bool randomBetweenTwoColors = false;
        int maxParticles = 1000;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnAwake = true;
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxFloat rateOverTime{10.f};  // particles per second (the mean of the range)
        float rateOverTimeMultiplier = 1.f;
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1.f;
        float radiusThickness = 1.f;  // 0: from the edge only, 1: the whole area
        float arc = 360.f;            // degrees, counter-clockwise from +x (circle, point)
        float angle = 25.f;           // cone half-angle, degrees
        Vec2 direction{0.f, 1.f};     // cone axis, local space
        Vec2 position{0.f, 0.f};      // offset of the shape
    };
    struct SizeOverLifetimeModule { bool enabled = false; AnimationCurve size = AnimationCurve::Constant(1.f); };
    struct ColorOverLifetimeModule { bool enabled = false; Gradient color; };
    struct RotationOverLifetimeModule { bool enabled = false; MinMaxFloat angularVelocity{0.f}; };  // degrees/s
    struct RendererModule {
        SpritePtr sprite;  // null: the white sprite
        // When not empty, each particle picks one of these at birth instead of `sprite`.
        std::vector<SpritePtr> sprites;
        bool additive = false;
    };

    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, angularVelocity;
        Color color;
        std::uint32_t sprite;  // index into renderer.sprites
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    RendererModule renderer;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (limited by maxParticles).
    void Emit(int count);
    // Advances the simulation by `seconds` (what each frame does with its delta).
    void Simulate(float seconds);

    // Playing: started and not stopped, or stopped emitting with particles still alive.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Alive while it (or, with children, a child system) still emits or shows particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return int(particles_.size()); }
    // In block-pool memory: the room a pooled effect takes at its first play comes from a chunk.
    using ParticleList = std::vector<Particle, BlockPoolAllocator<Particle>>;
    const ParticleList& particles() const { return particles_; }
    float time() const { return time_; }  // playback time within the current cycle

    // Random seed: with useAutoRandomSeed every play draws a new seed from the global source,
    // otherwise each play replays the same sequence.
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;
    void SetRandomSeed(std::uint32_t seed);
    // The source of automatic seeds (set once from the game's seed for reproducible runs).
    static void SetGlobalSeed(std::uint32_t seed);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Emit(DrawContext& ctx) override;

private:
    template <class F> void ForEachChild(const F& fn) const;
    void Restart();
    void EmitOne();
    void EnsureCapacity();
    void RunEmission(float from, float to);

    ParticleList particles_;
    ParticleRandom rng_;
    bool playing_ = false, emitting_ = false, paused_ = false;
    float time_ = 0.f;
    float delay_ = 0.f;
    float emitCarry_ = 0.f;
};

}  // namespace engine
