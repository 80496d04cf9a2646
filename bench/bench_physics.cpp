// One engine frame with 5,000 moving trigger bodies against a bare Box2D world holding the same
// bodies, moved the same way and stepped alone. The engine places its bodies and updates the
// broad phase and contacts without running the solver, so a second bare figure does just that.
#include <benchmark/benchmark.h>

#include "bench/TimingReporter.h"
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kBodies = 5000;
constexpr float kRadius = 0.08f;
// Used for the motion and for the steps of both engine and bare world, so that bodies travel the
// same distance per frame on each side.
constexpr float kDt = 1.f / 60.f;
// The play field is 7.2 x 12.8; the field scale spreads the bodies over a larger area
// (1: the play field itself, crowded; 10: about one neighbour per body within reach).
float g_fieldScale = 10.f;

// Straight motion bouncing off the play field's edges.
struct Motion {
    // Position in world units, velocity in units per second.
    float x, y, vx, vy;
    void Advance() {
        x += vx * kDt;
        y += vy * kDt;
        // The turn comes after the edge is crossed, and the next step leads back inside. At scale
        // 1, x = 3.59 with vx = 1.8 moves to 3.62, flips, and returns to 3.59. The overshoot is
        // thus at most one step.
        if (x < -3.6f * g_fieldScale || x > 3.6f * g_fieldScale) vx = -vx;
        if (y < -6.4f * g_fieldScale || y > 6.4f * g_fieldScale) vy = -vy;
    }
};

// The fixed seed gives every world the same bodies, which makes the figures comparable. Positions
// depend on g_fieldScale, so it must be set before a scene or BareWorld is built.
std::vector<Motion> InitialMotions() {
    std::vector<Motion> m(kBodies);
    std::uint32_t seed = 12345u;
    auto rnd = [&] {
        // Unsigned arithmetic wraps at 2^32 by definition. The shift keeps the upper 24 bits,
        // which a float holds exactly, so the result lies from 0 up to but not including 1.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    // Braces evaluate left to right, so the four draws go to x, y, vx and vy in that order. Speeds
    // lie between -2 and 2 on each axis.
    for (auto& s : m)
        s = {(rnd() * 2.f - 1.f) * 3.6f * g_fieldScale, (rnd() * 2.f - 1.f) * 6.4f * g_fieldScale, (rnd() - 0.5f) * 4.f,
             (rnd() - 0.5f) * 4.f};
    return m;
}

// The engine-side counterpart of BareWorld::Move: each component advances its own copy of a motion
// and writes it to the transform.
class Mover : public engine::Component {
public:
    explicit Mover(Motion m) : motion_(m) {}
    void Update() override {
        motion_.Advance();
        transform()->SetPosition({motion_.x, motion_.y, 0.f});
    }
    void OnTriggerStay2D(engine::Collider2D*) override { ++stays; }
    // Shared by all movers and counts callbacks, not pairs. BM_EngineFrame clears it after
    // BuildScene, whose warm-up frames may already have raised it.
    static inline std::int64_t stays = 0;

private:
    Motion motion_;
};

// Without physics the objects and movers are the same but get no body or collider, so the two
// engine figures differ by the cost of physics.
void BuildScene(bool withPhysics) {
    engine::World::Reset();
    auto motions = InitialMotions();
    for (int i = 0; i < kBodies; ++i) {
        auto* go = engine::GameObject::Create("b");
        go->transform()->SetPosition({motions[i].x, motions[i].y, 0.f});
        if (withPhysics) {
            go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            go->AddComponent<engine::CircleCollider2D>(kRadius);
        }
        go->AddComponent<Mover>(motions[i]);
    }
    engine::FrameLoop::StepFrames(2, kDt);  // starts, first contacts
}

void BM_EngineFrame(benchmark::State& state) {
    g_fieldScale = float(state.range(0));
    BuildScene(true);
    Mover::stays = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::FrameLoop::Step(kDt);
        ++frames;
    }
    // The pairs touching after the last frame, not an average; read before the reset empties the
    // world.
    state.counters["pairs"] = double(engine::PhysicsWorld::Instance().TouchingPairCount());
    state.counters["stays/frame"] = double(Mover::stays) / double(frames);
    engine::World::Reset();
}
// The arguments are field scales and become the name endings "/10" and "/1" that main searches
// for.
BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame with the movers alone: what the frame costs without any physics.
void BM_EngineFrameNoPhysics(benchmark::State& state) {
    g_fieldScale = float(state.range(0));
    BuildScene(false);
    for (auto _ : state) engine::FrameLoop::Step(kDt);
    engine::World::Reset();
}
BENCHMARK(BM_EngineFrameNoPhysics)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

struct CountingListener : b2ContactListener {
    std::int64_t begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

// bodies[i] always belongs to motions[i], which Move relies on. The world owns the bodies; the
// vector only points to them.
struct BareWorld {
    b2World world{b2Vec2(0.f, 0.f)};
    CountingListener listener;
    std::vector<b2Body*> bodies;
    std::vector<Motion> motions = InitialMotions();
    BareWorld() {
        // A sleeping body would drop out of the contact update and make the bare figure look
        // cheaper.
        world.SetAllowSleeping(false);
        world.SetContactListener(&listener);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (auto& m : motions) {
            b2BodyDef def;
            // Box2D makes contacts only where at least one of the two bodies is dynamic, so
            // kinematic bodies here would never meet. Zero gravity leaves Move as the only source
            // of motion.
            def.type = b2_dynamicBody;
            def.gravityScale = 0.f;
            def.allowSleep = false;
            def.position.Set(m.x, m.y);
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fd;
            // CreateFixture copies the shape, so one local circle serves all bodies.
            fd.shape = &circle;
            // A sensor reports overlaps without a collision response, so bodies pass through each
            // other.
            fd.isSensor = true;
            b->CreateFixture(&fd);
            bodies.push_back(b);
        }
    }
    void Move() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            motions[i].Advance();
            bodies[i]->SetTransform(b2Vec2(motions[i].x, motions[i].y), 0.f);
        }
    }
};

void BM_BareBox2DStep(benchmark::State& state) {
    g_fieldScale = float(state.range(0));
    BareWorld w;
    // An untimed step creates the first contacts; clearing the counters afterwards leaves only
    // those that begin during the timed frames.
    w.world.Step(kDt, 8, 3);
    w.listener.begins = w.listener.ends = 0;
    for (auto _ : state) {
        w.Move();
        w.world.Step(kDt, 8, 3);
    }
    // Box2D counts a contact once the bounding boxes overlap, so this can exceed the number of
    // circles that truly touch.
    state.counters["contacts"] = double(w.world.GetContactCount());
    state.counters["begins/frame"] = double(w.listener.begins) / double(state.iterations());
}
BENCHMARK(BM_BareBox2DStep)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

// Bare Box2D doing only what the engine asks of it: broad phase and contact update, no solver.
void BM_BareBox2DContactsOnly(benchmark::State& state) {
    g_fieldScale = float(state.range(0));
    BareWorld w;
    // The accessor returns a const reference, while the two calls below change the manager.
    auto& cm = const_cast<b2ContactManager&>(w.world.GetContactManager());
    for (auto _ : state) {
        w.Move();
        // New pairs are found first, so that Collide already evaluates them in the same pass; it
        // also drops pairs whose boxes have parted.
        cm.FindNewContacts();
        cm.Collide();
    }
}
BENCHMARK(BM_BareBox2DContactsOnly)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ovbench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto get = [&](const std::string& n) { return reporter.Get(n); };
    // These must match the Arg values of the benchmarks, since they complete the names looked up.
    for (const char* arg : {"10", "1"}) {
        std::string a = std::string("/") + arg;
        double engineFrame = get(("BM_EngineFrame" + a).c_str()), bare = get(("BM_BareBox2DStep" + a).c_str());
        double noPhys = get(("BM_EngineFrameNoPhysics" + a).c_str());
        double contacts = get(("BM_BareBox2DContactsOnly" + a).c_str());
        // The main ratio needs both figures, so the whole block is skipped without them. The other
        // two benchmarks are optional and only add their lines.
        if (!(engineFrame > 0 && bare > 0)) continue;
        std::printf("\n%d moving trigger bodies, field scale %s\n", kBodies, arg);
        std::printf("  engine frame (FrameLoop::Step)         %9.1f us\n", engineFrame);
        std::printf("  bare Box2D step (SetTransform+Step)    %9.1f us\n", bare);
        std::printf("  ratio engine / bare                    %9.2f  (goal <= 2)\n", engineFrame / bare);
        if (noPhys > 0) std::printf("  engine frame without physics           %9.1f us\n", noPhys);
        if (contacts > 0) {
            std::printf("  bare Box2D contacts only (no solver)   %9.1f us\n", contacts);
            std::printf("  ratio engine / bare contacts only      %9.2f\n", engineFrame / contacts);
        }
    }
    benchmark::Shutdown();
    return 0;
}
