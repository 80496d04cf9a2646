/*
 * Runs a particle emitter from spawning to drawing. LateUpdate passes the scaled frame time to
 * Simulate, which moves and removes particles, waits out the start delay and hands slices of the
 * emission cycle to RunEmission; that spawns through EmitOne, and Emit with a DrawContext draws
 * what is alive. The flags playing_, emitting_ and paused_ steer this: emission can end while
 * playing_ stays set until the last particle is gone. Restart seeds rng_ and resets the clock
 * before a new run.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Hands out seeds to systems with useAutoRandomSeed. It starts from a fixed seed, so they come in
// the same sequence each run unless SetGlobalSeed is called.
ParticleRandom& GlobalSeeds() {
    static ParticleRandom r(20261222u);
    return r;
}

Vec2 Rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Keys must be in time order, as the first one at or after t ends the search. With keys at
        // 0 and 0.5, t = 0.125 blends a quarter of the way.
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return span <= 0.f ? b.color : Color::Lerp(a.color, b.color, (t - a.time) / span);
        }
    }
    return keys.back().color;
}

void ParticleRandom::Seed(std::uint32_t seed) {
    std::uint64_t z = std::uint64_t(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The lowest bit is forced on because Next only shifts, xors and multiplies: from a state of
    // zero it would return zero forever.
    state_ = (z ^ (z >> 31)) | 1u;
}

std::uint32_t ParticleRandom::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return std::uint32_t((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

void ParticleSystem::SetGlobalSeed(std::uint32_t seed) { GlobalSeeds().Seed(seed); }

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    useAutoRandomSeed = false;
    randomSeed = seed;
    rng_.Seed(seed);
}

// Visits the systems below this one, not itself. An inactive child is skipped with its whole
// subtree. Callers pass false on to each child, since the walk reaches deeper ones itself and
// would otherwise repeat them.
template <class F> void ParticleSystem::ForEachChild(const F& fn) const {
    // Depth-first over the descendants, without building a list.
    struct Walk {
        const F& fn;
        void operator()(const Transform* t) const {
            for (Transform* c : t->children()) {
                GameObject* go = c->gameObject();
                if (!go->activeInHierarchy()) continue;
                if (auto* ps = go->GetComponent<ParticleSystem>()) fn(*ps);
                (*this)(c);
            }
        }
    };
    Walk{fn}(transform());
}

// Reserving the whole maximum up front keeps spawning from reallocating. When maxParticles was
// lowered, the surplus is cut from the end; a negative value counts as 0.
void ParticleSystem::EnsureCapacity() {
    std::size_t max = std::size_t(std::max(0, main.maxParticles));
    if (particles_.capacity() < max) particles_.reserve(max);
    if (particles_.size() > max) particles_.resize(max);
}

void ParticleSystem::Restart() {
    rng_.Seed(useAutoRandomSeed ? GlobalSeeds().Next() : randomSeed);
    time_ = 0.f;
    emitCarry_ = 0.f;
    delay_ = std::max(0.f, rng_.Range(main.startDelay));
    playing_ = emitting_ = true;
    paused_ = false;
    EnsureCapacity();
    // Prewarm runs one full cycle in steps of 1/30 s, 60 of them for a duration of 2, so a looping
    // effect starts already filled. The flags above must be set first, or Simulate would not emit.
    if (main.prewarm && main.looping) {
        delay_ = 0.f;
        const float step = 1.f / 30.f;
        int steps = int(std::ceil(std::max(0.f, main.duration) / step));
        for (int i = 0; i < steps; ++i) Simulate(step);
    }
}

void ParticleSystem::Play(bool withChildren) {
    if (paused_) {
        paused_ = false;
    } else if (!isEmitting()) {
        Restart();
    }
    if (withChildren) ForEachChild([](ParticleSystem& c) { c.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    emitting_ = false;
    paused_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
    // With particles left, playing_ stays set and Simulate clears it once they have died.
    if (particles_.empty()) playing_ = false;
    if (withChildren) ForEachChild([behavior](ParticleSystem& c) { c.Stop(false, behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle, empty system is not marked paused, or the next Play would only lift the pause and
    // not reach Restart.
    if (playing_ || !particles_.empty()) paused_ = true;
    if (withChildren) ForEachChild([](ParticleSystem& c) { c.Pause(false); });
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (!emitting_) playing_ = false;
    if (withChildren) ForEachChild([](ParticleSystem& c) { c.Clear(false); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if ((playing_ && emitting_) || !particles_.empty()) return true;
    if (!withChildren) return false;
    bool alive = false;
    ForEachChild([&alive](const ParticleSystem& c) { alive = alive || c.IsAlive(false); });
    return alive;
}

void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= main.maxParticles) return;
    if (particles_.size() == particles_.capacity()) EnsureCapacity();
    if (particles_.size() == particles_.capacity()) return;
    Vec2 pos{}, dir{0.f, 1.f};
    if (shape.enabled) {
        float thick = mathf::Clamp01(shape.radiusThickness);
        switch (shape.shapeType) {
        case ShapeType::Point:
            dir = Vec2::FromAngle(rng_.Range(0.f, shape.arc));
            break;
        case ShapeType::Circle: {
            dir = Vec2::FromAngle(rng_.Range(0.f, shape.arc));
            float inner = 1.f - thick;
            // The square root spreads points evenly over the area: with full thickness a draw of
            // 0.25 gives half the radius, which encloses a quarter of the disc. Thickness 0 puts
            // them on the rim.
            float r = shape.radius * std::sqrt(mathf::Lerp(inner * inner, 1.f, rng_.Value()));
            pos = dir * r;
            break;
        }
        case ShapeType::Cone: {
            Vec2 axis = shape.direction.SqrLength() > 1e-12f ? shape.direction.Normalized() : Vec2{0.f, 1.f};
            // The sign of f picks the side of the axis, its size the distance from it: with a
            // radius and thickness 0.5, f = 0.5 gives fr = 0.75 and -0.5 gives -0.75.
            float f = rng_.Range(-1.f, 1.f);
            if (shape.radius > 1e-6f) {
                // Points across the base flare outwards up to the cone angle at its rim.
                float fr = f < 0 ? -(1.f - thick + thick * -f) : (1.f - thick + thick * f);
                pos = Vec2{-axis.y, axis.x} * (shape.radius * fr);
                dir = Rotate(axis, -shape.angle * fr);
            } else {
                dir = Rotate(axis, shape.angle * f);
            }
            break;
        }
        }
        pos += shape.position;
    } else {
        dir = Vec2::FromAngle(rng_.Range(0.f, 360.f));
    }
    Particle p{};
    // Kept above zero because the drawing code divides age by it.
    p.lifetime = std::max(1e-4f, rng_.Range(main.startLifetime));
    float speed = rng_.Range(main.startSpeed);
    p.size = rng_.Range(main.startSize);
    p.rotation = rng_.Range(main.startRotation);
    p.angularVelocity = rotationOverLifetime.enabled ? rng_.Range(rotationOverLifetime.angularVelocity) : 0.f;
    p.sprite = renderer.sprites.size() > 1 ? rng_.Next() % std::uint32_t(renderer.sprites.size()) : 0u;
    p.color = main.randomBetweenTwoColors ? Color::Lerp(main.startColor, main.startColor2, rng_.Value()) : main.startColor;
    // World particles are placed once and ignore later moves of the emitter; local ones stay in
    // its space and follow it when drawn.
    if (main.simulationSpace == SimulationSpace::World) {
        const Affine2& m = transform()->localToWorld();
        p.position = m.Apply(pos);
        p.velocity = m.ApplyVector(dir * speed);
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    for (int i = 0; i < count; ++i) EmitOne();
}

// Covers the cycle from `from` up to but not including `to`, so a burst on the border of two
// slices fires once.
void ParticleSystem::RunEmission(float from, float to) {
    if (!emission.enabled) return;
    for (const Burst& b : emission.bursts) {
        // 0 or fewer cycles means repeating to the end of the cycle; the loop leaves at `to`, and
        // the floor on the interval keeps `at` moving towards it.
        int cycles = b.cycles > 0 ? b.cycles : 1 << 30;
        float interval = std::max(1e-4f, b.interval);
        for (int k = 0; k < cycles; ++k) {
            float at = b.time + float(k) * interval;
            if (at >= to || at >= main.duration) break;
            if (at < from) continue;
            if (b.probability < 1.f && rng_.Value() >= b.probability) continue;
            int n = b.minCount >= b.maxCount ? b.minCount : b.minCount + int(rng_.Next() % unsigned(b.maxCount - b.minCount + 1));
            for (int i = 0; i < n; ++i) EmitOne();
        }
    }
    float rate = 0.5f * (emission.rateOverTime.min + emission.rateOverTime.max) * emission.rateOverTimeMultiplier;
    if (rate > 0.f) {
        // The fraction carries over: a rate of 20 over 0.125 s is 2.5, so from an empty carry 2
        // spawn now and 3 in the next such slice.
        emitCarry_ += rate * (to - from);
        int n = int(emitCarry_);
        emitCarry_ -= float(n);
        for (int i = 0; i < n; ++i) EmitOne();
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.f) return;
    EnsureCapacity();
    // Age and move what is there.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so that one is aged in turn. Order
            // among particles is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    if (playing_ && emitting_) {
        float left = dt;
        if (delay_ > 0.f) {
            float d = std::min(delay_, left);
            delay_ -= d;
            left -= d;
        }
        float duration = std::max(1e-3f, main.duration);
        // A step may cross the end of a looping cycle: with duration 1, clock 0.9 and 0.3 left it
        // emits for 0.9 to 1, then 0 to 0.2. The guard limits one call to 64 slices, so a very
        // short cycle cannot stall a frame; time beyond that is dropped.
        for (int guard = 0; left > 0.f && emitting_ && guard < 64; ++guard) {
            float to = std::min(duration, time_ + left);
            // A rest too small to move the clock: the steps left would change nothing.
            if (to == time_ && time_ < duration) break;
            RunEmission(time_, to);
            left -= to - time_;
            time_ = to;
            if (time_ >= duration) {
                if (main.looping) {
                    time_ = 0.f;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderable::OnDisable();
    // This also drops paused_ and emitting_, so a later Play starts afresh instead of resuming.
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::LateUpdate() {
    Simulate((main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * std::max(0.f, main.simulationSpeed));
}

void ParticleSystem::Emit(DrawContext& ctx) {
    if (particles_.empty()) return;
    const SpritePtr& single = renderer.sprite ? renderer.sprite : SpriteLibrary::White();
    const Sprite* current = nullptr;
    Texture* tex = nullptr;
    Vec2 uv[4];
    auto use = [&](const Sprite* sp) {
        // Texture and UVs are worked out again only when the sprite changes. False means there is
        // no texture, and the particle is skipped.
        if (sp == current) return tex != nullptr;
        current = sp;
        tex = sp && sp->texture ? sp->texture.get() : nullptr;
        if (!tex) return false;
        float tw = float(tex->width()), th = float(tex->height());
        uv[0] = {sp->rect.x / tw, sp->rect.y / th};
        uv[1] = {(sp->rect.x + sp->rect.width) / tw, sp->rect.y / th};
        uv[2] = {(sp->rect.x + sp->rect.width) / tw, (sp->rect.y + sp->rect.height) / th};
        uv[3] = {sp->rect.x / tw, (sp->rect.y + sp->rect.height) / th};
        return true;
    };
    BlendMode blend = renderer.additive ? BlendMode::Additive : BlendMode::Alpha;
    const Affine2& m = transform()->localToWorld();
    bool local = main.simulationSpace == SimulationSpace::Local;
    // World to pixels is affine for an orthographic camera: take it once.
    Vec2 o = ctx.ToPixels({0.f, 0.f}), ex = ctx.ToPixels({1.f, 0.f}) - o, ey = ctx.ToPixels({0.f, 1.f}) - o;
    Affine2 toPx{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    // Holds the emitter's turn and scale plus the step to pixels, without translation, for the
    // corner offsets from the centre.
    Affine2 linear = toPx * Affine2{m.a, m.b, m.c, m.d, 0.f, 0.f};
    linear.tx = linear.ty = 0.f;
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float size = p.size * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.f);
        Color c = p.color;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t);
        if (size <= 0.f || c.a <= 0.f) continue;
        const Sprite* sp = renderer.sprites.empty() ? single.get()
                                                    : renderer.sprites[p.sprite % renderer.sprites.size()].get();
        if (!use(sp)) continue;
        float h = size * 0.5f;
        Vec2 centre = toPx.Apply(local ? m.Apply(p.position) : p.position);
        // Corners clockwise from the top-left, scaled and turned with the emitter.
        float cs = 1.f, sn = 0.f;
        if (p.rotation != 0.f) {
            cs = std::cos(p.rotation * kDeg2Rad);
            sn = std::sin(p.rotation * kDeg2Rad);
        }
        Vec2 u = linear.ApplyVector({cs * h, sn * h}), v = linear.ApplyVector({-sn * h, cs * h});
        Vec2 px[4] = {centre - u + v, centre + u + v, centre + u - v, centre - u - v};
        ctx.list.Quad(tex, px, uv, c, blend);
    }
}

}  // namespace engine
