/*
 * Tests particle systems from emission to drawing: how long they live, bursts, rates and caps,
 * shapes, seeds, prewarming, and the curves used by their modules. Most tests create an inactive
 * system, adjust its settings, activate it and then advance it with Step or add particles directly
 * with Emit. The global allocation functions are replaced for the whole test program, with a
 * counter that the drawing test switches on for a short stretch to show that steady running needs
 * no heap memory. Random choices are seeded, so runs can be repeated.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

// Counts heap allocations while armed (this test program only).
namespace {
// Atomic because the replaced operators serve the whole program, whichever thread allocates.
std::atomic<bool> g_countAllocs{false};
std::atomic<long> g_allocs{0};
}  // namespace
// malloc may return null for a size of 0, but operator new must return a usable pointer, so at
// least one byte is requested. The counter is touched only while armed.
void* operator new(std::size_t n) {
    if (g_countAllocs) ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Memory from the replaced operators comes from malloc, so the matching deletes must hand it to
// free. The sized, array and nothrow forms are replaced as well to keep the pairs consistent.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t n) {
    if (g_countAllocs) ++g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow form reports failure by a null pointer, so malloc's result goes back unchecked.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_countAllocs) ++g_allocs;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    if (g_countAllocs) ++g_allocs;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

class ParticleTest : public ovtest::WorldTest {
protected:
    // An inactive object with a system, so settings are in place before it plays on awake.
    ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        // Deactivated before the component is added, so that play on awake waits until the test
        // has finished its settings and calls SetActive(true).
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.looping = false;
        ps->main.duration = 1.f;
        ps->main.startLifetime = 0.5f;
        ps->emission.rateOverTime = 10.f;
        ps->SetRandomSeed(7);
        return ps;
    }
};

TEST_F(ParticleTest, StopsEmittingAtTheEndAndLivesUntilTheLastParticleDies) {
    auto* ps = Make("fx");
    EXPECT_FALSE(ps->IsAlive());  // never played
    ps->gameObject()->SetActive(true);  // play on awake
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Step(30);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 0);
    // 61 steps are 1.017 s: emission is over, but particles born shortly before the end still
    // live, so the system counts as playing and alive.
    Step(31);  // past the 1 s duration
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_GT(ps->particleCount(), 0);
    // 92 steps are 1.533 s, just past the latest possible death at 1.5 s.
    Step(31);  // the last particle was born before 1 s and lives 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    // Stop keeps the particles alive; stop-and-clear ends at once.
    ps->Play();
    Step(20);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    int n = ps->particleCount();
    Step(5);
    // Once emission has stopped the count can only stay or fall.
    EXPECT_LE(ps->particleCount(), n);
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ChildKeepsParentAlive) {
    auto* parent = Make("parent");
    parent->emission.rateOverTime = 0.f;
    parent->main.duration = 0.2f;
    auto* child = Make("child", parent->transform());
    child->main.playOnAwake = false;
    child->main.startLifetime = 3.f;
    child->emission.rateOverTime = 0.f;
    child->emission.bursts = {{0.f, 4, 4}};
    parent->gameObject()->SetActive(true);
    // Make switched off the child itself, so activating the parent is not enough. With playOnAwake
    // off, the child becomes active without starting.
    child->gameObject()->SetActive(true);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();  // with children
    EXPECT_TRUE(child->isPlaying());
    Step(60);
    // The argument false asks about the parent alone. It has no particles and its 0.2 s are over,
    // while the default also looks at the child, whose four particles live 3 s.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_EQ(child->particleCount(), 4);
    EXPECT_TRUE(parent->IsAlive());
    EXPECT_TRUE(parent->IsAlive(true));
    // 190 steps in total are 3.17 s, past the end of the child's particles.
    Step(130);
    EXPECT_FALSE(parent->IsAlive());
    // An inactive child counts for nothing.
    parent->Play();
    Step(2);
    child->gameObject()->SetActive(false);
    // The child's particles would have lasted 3 s, so after about half a second only its inactive
    // state can explain that the parent is no longer alive.
    Step(30);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleTest, BurstCountsAndCycles) {
    auto* ps = Make("burst");
    // Nothing dies during the test, so the particle count equals the number born so far.
    ps->main.startLifetime = 100.f;
    ps->main.looping = true;
    ps->emission.rateOverTime = 0.f;
    // The numbers are time, smallest and largest count, then optionally cycles and the interval
    // between them. The second burst therefore fires 3 particles at 0.5 s and 3 more at 0.6 s.
    ps->emission.bursts = {{0.f, 5, 5}, {0.5f, 3, 3, 2, 0.1f}, {0.9f, 2, 4}};
    ps->gameObject()->SetActive(true);
    Step(1);
    EXPECT_EQ(ps->particleCount(), 5);
    Step(33);  // 0.567 s: first cycle of the second burst
    EXPECT_EQ(ps->particleCount(), 8);
    Step(6);   // 0.667 s: its second cycle
    EXPECT_EQ(ps->particleCount(), 11);
    Step(20);  // 1.0 s: the ranged burst gave 2..4
    // 11 so far plus 2 to 4 from the burst at 0.9 s.
    EXPECT_GE(ps->particleCount(), 13);
    EXPECT_LE(ps->particleCount(), 15);
    int afterOne = ps->particleCount();
    Step(2);  // a new loop fires the first burst again
    EXPECT_EQ(ps->particleCount(), afterOne + 5);
    // Emit adds at once; the cap still holds.
    ps->main.maxParticles = afterOne + 7;
    ps->Emit(10);
    // Five of the seven free places went to the burst of the new loop, so only 2 of the 10
    // requested particles fit.
    EXPECT_EQ(ps->particleCount(), afterOne + 7);
}

TEST_F(ParticleTest, RateAndMaxChangeAtRunTime) {
    auto* ps = Make("rate");
    ps->main.looping = true;
    ps->main.startLifetime = 100.f;
    ps->emission.rateOverTime = 60.f;
    ps->main.maxParticles = 20;
    ps->gameObject()->SetActive(true);
    // At 60 per second, half a second would yield 30 particles, more than the cap allows.
    Step(30);
    EXPECT_EQ(ps->particleCount(), 20);  // capped
    ps->main.maxParticles = 50;
    Step(60);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->main.maxParticles = 10;  // lowering trims at the next step
    Step(1);
    EXPECT_EQ(ps->particleCount(), 10);
    // Clear removes the particles but does not stop the system, which goes on emitting at the new
    // rate.
    ps->Clear();
    ps->main.maxParticles = 1000;
    ps->emission.rateOverTime = 30.f;
    Step(60);
    // One second at 30 per second. Halving the rate below adds 15 in the next second, and a
    // multiplier of 0 adds none. The tolerance of 1 allows for a particle falling just before or
    // after a step.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->emission.rateOverTimeMultiplier = 0.5f;
    Step(60);
    EXPECT_NEAR(ps->particleCount(), 45, 1);
    ps->emission.rateOverTimeMultiplier = 0.f;
    Step(60);
    EXPECT_NEAR(ps->particleCount(), 45, 1);
}

TEST_F(ParticleTest, ShapesSpacesAndSeeds) {
    auto* ps = Make("shape");
    ps->main.startLifetime = 10.f;
    ps->emission.rateOverTime = 0.f;
    ps->shape.shapeType = ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 2.f;
    // No thickness puts the births on the rim itself, so the distance from the centre must equal
    // the radius.
    ps->shape.radiusThickness = 0.f;
    ps->gameObject()->SetActive(true);
    ps->Emit(50);
    for (auto& p : ps->particles()) {
        EXPECT_NEAR(p.position.Length(), 2.f, 1e-4);
        // The dot product of two unit vectors is the cosine of the angle between them; 0.999
        // allows about 2.6 degrees.
        EXPECT_GT(Vec2::Dot(p.position.Normalized(), p.velocity.Normalized()), 0.999f);  // outwards
    }
    // A narrow cone along +x with a zero radius.
    ps->Clear();
    ps->shape.shapeType = ParticleSystem::ShapeType::Cone;
    ps->shape.radius = 0.f;
    ps->shape.angle = 10.f;
    ps->shape.direction = {1.f, 0.f};
    ps->Emit(50);
    for (auto& p : ps->particles()) {
        float deg = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg;
        // The angle counts to either side of the direction, so the whole cone is 20 degrees wide.
        // The small excess absorbs rounding.
        EXPECT_LE(std::fabs(deg), 10.001f);
    }
    // World space keeps particles where they were born; local space moves them with the emitter.
    ps->Clear();
    ps->shape.angle = 0.f;
    ps->main.startSpeed = 0.f;
    ps->transform()->SetLocalPosition({1.f, 0.f, 0.f});
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // The emitter sits at x = 1 and the cone has no radius, so a particle born in world space is
    // stored at (1, 0). In local space it would be stored at the origin. Switching the space
    // afterwards does not convert the stored position.
    ps->Emit(1);
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    EXPECT_EQ(ps->particles()[0].position, Vec2(1.f, 0.f));
    // Same seed, same particles.
    auto run = [&](std::uint32_t seed) {
        // Clearing first and seeding before Play makes each run start from the same state. The
        // rate is 0, so index 2 is the last of the three emitted here, and it matches only if the
        // whole random sequence up to it does.
        ps->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->shape.shapeType = ParticleSystem::ShapeType::Circle;
        ps->shape.radiusThickness = 1.f;
        ps->shape.radius = 1.f;
        ps->SetRandomSeed(seed);
        ps->Play();
        ps->Emit(3);
        return ps->particles()[2].position;
    };
    Vec2 a = run(11), b = run(11), c = run(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleTest, DrawsOneQuadPerParticleWithoutAllocatingInSteadyState) {
    auto* camGo = GameObject::Create("cam");
    auto* cam = camGo->AddComponent<Camera>();
    auto* ps = Make("draw");
    ps->main.looping = true;
    ps->main.startLifetime = 0.5f;
    ps->main.maxParticles = 64;
    ps->emission.rateOverTime = 200.f;
    ps->renderer.additive = true;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(1.f, 0.f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = {{{0.f, Color::White()}, {1.f, Color::White().WithAlpha(0.f)}}};
    ps->gameObject()->SetActive(true);
    Step(60);
    DrawList list;
    DrawContext ctx{list, *cam};
    // Emit has two overloads: with a number it creates particles, with a DrawContext it appends
    // the living ones to the draw list. A quad is two triangles, hence 6 indices per particle.
    ps->Emit(ctx);
    EXPECT_EQ(list.indices.size(), std::size_t(ps->particleCount()) * 6);
    ASSERT_FALSE(list.batches.empty());
    EXPECT_EQ(list.batches.back().blend, BlendMode::Additive);

    // Placement: a unit particle at (1, 2) under an emitter scaled by 2 is 300 px wide there.
    ps->Clear();
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ps->main.startSpeed = 0.f;
    ps->main.startSize = 1.f;
    ps->sizeOverLifetime.enabled = false;
    ps->colorOverLifetime.enabled = false;
    ps->shape.shapeType = ParticleSystem::ShapeType::Point;
    // The birth place is in the emitter's own units, so the scale of 2 set next turns (0.5, 1)
    // into (1, 2) in the world.
    ps->shape.position = {0.5f, 1.f};
    ps->transform()->SetLocalScale({2.f, 2.f, 1.f});
    ps->Emit(1);
    list.Clear();
    ps->Emit(ctx);
    // The list was cleared and only one particle lives, so the four vertices belong to it and the
    // bounds below measure that quad.
    ASSERT_EQ(list.vertices.size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& v : list.vertices) {
        minX = std::min(minX, v.x); maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y); maxY = std::max(maxY, v.y);
    }
    // Size 1 times scale 2 is 2 world units, and at 150 px per unit that makes 300 px.
    EXPECT_NEAR(maxX - minX, 300.f, 0.01f);
    EXPECT_NEAR(maxY - minY, 300.f, 0.01f);
    // The view's centre is at (540, 960). One unit to the right adds 150 px; two units up subtract
    // 300 px, because screen y grows downwards.
    EXPECT_NEAR((minX + maxX) / 2, 540.f + 150.f, 0.01f);
    EXPECT_NEAR((minY + maxY) / 2, 960.f - 300.f, 0.01f);
    ps->transform()->SetLocalScale({1.f, 1.f, 1.f});
    ps->shape.shapeType = ParticleSystem::ShapeType::Cone;
    ps->main.startSpeed = 5.f;
    // A second of warm-up brings births and deaths back into balance before counting starts, so
    // that storage can reach its final size first.
    for (int i = 0; i < 60; ++i) ps->Simulate(1.f / 60.f);

    g_allocs = 0;
    g_countAllocs = true;
    // The volatile pointer keeps the compiler from removing the new and delete pair, which it is
    // otherwise allowed to do.
    int* volatile probe = new int(1);  // the counter itself works
    delete probe;
    EXPECT_EQ(g_allocs.load(), 1);
    g_allocs = 0;
    // 120 steps are 2 s, four lifetimes, so particles are replaced several times and the list is
    // refilled for each frame.
    for (int i = 0; i < 120; ++i) {
        ps->Simulate(1.f / 60.f);
        list.Clear();
        ps->Emit(ctx);
    }
    // Counting ends before the check, so that allocations by the test framework are not included.
    g_countAllocs = false;
    EXPECT_EQ(g_allocs.load(), 0);
}

TEST_F(ParticleTest, EachParticleCanPickItsSprite) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    auto sprite = [](const char* name) {
        auto sp = std::make_shared<Sprite>();
        // The name becomes the texture's source, by which the batches are told apart below.
        sp->texture = std::make_shared<Texture>(16, 16, name);
        sp->rect = {0, 0, 16, 16};
        return SpritePtr(sp);
    };
    auto* ps = Make("mixed");
    ps->main.startLifetime = 10.f;
    ps->renderer.sprites = {sprite("a"), sprite("b")};
    ps->gameObject()->SetActive(true);
    ps->Emit(40);
    DrawList list;
    DrawContext ctx{list, *cam};
    ps->Emit(ctx);
    // No step has run since activation, so exactly the 40 requested particles are drawn.
    EXPECT_EQ(list.indices.size(), 40u * 6);
    std::set<std::string> used;
    for (auto& b : list.batches) used.insert(b.texture ? b.texture->source() : "");
    EXPECT_EQ(used, (std::set<std::string>{"a", "b"}));
}

TEST_F(ParticleTest, PrewarmStartsALoopingSystemInItsSteadyState) {
    // 10 per second living 2 s: about 20 alive once it has run a while.
    auto setup = [&](const char* name, bool prewarm, bool looping) {
        ParticleSystem* ps = Make(name);
        ps->main.looping = looping;
        ps->main.duration = 3.f;
        ps->main.startLifetime = 2.f;
        ps->main.startDelay = 1.f;
        ps->main.prewarm = prewarm;
        ps->gameObject()->SetActive(true);
        return ps;
    };
    ParticleSystem* warm = setup("warm", true, true);
    ParticleSystem* cold = setup("cold", false, true);
    ParticleSystem* once = setup("once", true, false);  // prewarm needs looping
    // Checked before the first step: prewarming fills the system at once in spite of its 1 s start
    // delay, while the cold one is still empty.
    EXPECT_NEAR(warm->particleCount(), 20, 2);
    EXPECT_EQ(cold->particleCount(), 0);
    EXPECT_EQ(once->particleCount(), 0);
    // Ages are spread over the lifetime, not all new.
    float oldest = 0.f;
    for (const auto& p : warm->particles()) oldest = std::max(oldest, p.age);
    // Lifetimes are 2 s, so a system that had simply emitted 20 particles at once would show ages
    // near 0.
    EXPECT_GT(oldest, 1.5f);
    Step(30);
    EXPECT_NEAR(warm->particleCount(), 20, 2);
}

TEST(CurveTest, CurvesAndGradientsInterpolateAndClamp) {
    // Keys given out of order are sorted; outside the keys the end values hold.
    AnimationCurve c{{1.f, 0.f}, {0.f, 1.f}, {0.5f, 3.f}};
    EXPECT_FLOAT_EQ(c.Evaluate(-1.f), 1.f);
    // Sorted, the keys are (0, 1), (0.5, 3) and (1, 0). 0.25 is halfway from 1 to 3 and gives 2;
    // 0.75 is halfway from 3 to 0 and gives 1.5.
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 2.f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 1.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.f), 0.f);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.3f);  // no keys: the identity
    // A size module switched on without keys leaves the size as it is.
    EXPECT_FLOAT_EQ(ParticleSystem::SizeOverLifetimeModule{}.size.Evaluate(0.3f), 1.f);
    Gradient g{{{0.f, Color(1, 0, 0, 1)}, {1.f, Color(0, 0, 1, 0)}}};
    // Halfway from opaque red to transparent blue; alpha is interpolated like the colour channels.
    Color m = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(m.r, 0.5f);
    EXPECT_FLOAT_EQ(m.b, 0.5f);
    EXPECT_FLOAT_EQ(m.a, 0.5f);
}

}  // namespace
