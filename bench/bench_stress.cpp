// The stress frame: 5,000 player needles, 500 enemies of every kind and 1,000 enemy shells, the
// real objects in the "Game" scene, against a bare Box2D world holding the same bodies, moved the same way and stepped
// alone, and against a plain uniform grid over flat arrays doing the same moves and overlap tests.
// The same scene at 500 to 10,000 bodies gives the growth of the frame. Shells fly up and are fired again once they leave the field or hit; enemies circle in
// place over the upper 60% of the field and do not die.
#include <benchmark/benchmark.h>

#include "bench/TimingReporter.h"
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameRegistry.h"
#include "game/action/ActionGenerator.h"
#include "game/action/ShellEmParameter.h"
#include "game/base/Tag.h"
#include "game/unit/UnitEnemyBase.h"
#include "game/pool/IPooler.h"
#include "game/pool/Pooler.h"
#include "game/tables/IDeliveryShellParameter.h"
#include "game/tables/ShellParameter.h"
#include "game/tables/WeaponManager.h"
#include "game/flow/GameController.h"
#include "game/weapon/UnitWeaponNormal.h"
#include "game/weapon/UnitWeaponSp3.h"
#include "bench/AllocationCounter.h"
#include "bench/AllocationTrace.h"
#include "bench/ReturningSession.h"

namespace {

constexpr int kShells = 5000;
constexpr int kEnemies = 500;
constexpr int kEnemyShells = 1000;
constexpr int kBodies = kShells + kEnemies + kEnemyShells;

// How many of each at a total of `bodies`, in the proportions of the stress scene.
struct Counts {
    int shells = kShells, enemies = kEnemies, enemyShells = kEnemyShells;
    static Counts Of(int bodies) {
        Counts c;
        c.shells = bodies * kShells / kBodies;
        c.enemies = bodies * kEnemies / kBodies;
        c.enemyShells = bodies - c.shells - c.enemies;
        return c;
    }
};
constexpr float kEnemyShellSpeed = 2.5f;  // a typical volley
constexpr float kDt = 1.f / 60.f;
// The play field (camera size 6.4, 1080x1920) and the craft's line.
constexpr float kHalfW = 3.6f, kHalfH = 6.4f, kCraftY = -4.6f;
constexpr float kShellSpeed = 14.f;      // the needle's speed in the shell table
constexpr float kEnemyCircle = 0.3f;     // radius of the enemies' circling
constexpr float kEnemyCircleSpeed = 0.4f;

const char* const kEnemyTemplates[] = {"Enemy/Drone",  "Enemy/Dart",   "Enemy/Orb",     "Enemy/Saucer",
                                       "Enemy/Spinner", "Enemy/Wasp",  "Enemy/Crab",    "Enemy/Diamond",
                                       "Enemy/Sentinel", "Enemy/Carrier", "Enemy/CarrierScout"};

std::uint32_t g_seed = 12345u;
float Rnd() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return float(g_seed >> 8) / float(1u << 24);
}
float Range(float a, float b) { return a + (b - a) * Rnd(); }

// Where shells and enemies appear.
engine::Vec3 EnemySpot() { return {Range(-kHalfW + 0.5f, kHalfW - 0.5f), Range(kHalfH - 0.6f * 2.f * kHalfH + 0.3f, kHalfH - 0.6f), 0.f}; }
float ShellX() { return Range(-kHalfW + 0.1f, kHalfW - 0.1f); }

// The needle weapon fired by hand: the game's own shot (the pooled shell's orders rewritten, its
// hand-back kept) from wherever it is put, at any barrel angle, without volleys of its own.
class StressGun : public App::UnitWeaponNormal {
public:
    // Its pool of `n` clones under the shell container.
    void Arm(int n) {
        _Pooleres = std::make_shared<Utility::Pooler>(_WeaponParam->Weapon()->ShellTemplate, ShellContainer(), n);
    }
    void Shoot(float x, float y, float angleDegrees) {
        transform()->SetPosition({x, y, 0.f});
        App::BarrelData barrel;
        barrel.Angle = angleDegrees;
        createShell(barrel);
    }
    // Shells taken from the pool and not handed back yet.
    int Out() const { return _Pooleres ? _Pooleres->CreatedCount() - _Pooleres->IdleCount() : 0; }

protected:
    void Setup() override {}
};

constexpr int kNeedleWeapon = 98;  // the needle in the weapon table

// The stress scene: the real objects, fired and spawned the way the weapon and generators do.
class StressScene {
public:
    explicit StressScene(bool physics, Counts counts = {}) : n_(counts) {
        g_seed = 12345u;
        session_ = ovbench::BootReturningPlayer("stress", "Game", false);
        engine::FrameLoop::StepFrames(2, kDt);

        auto* enemyBox = engine::GameObject::FindWithTag(App::Tag::Pooler::Enemy);
        auto* enemyShellBox = engine::GameObject::FindWithTag("Pooler/ShellEnemy");
        enemyShellPool_ = std::make_shared<Utility::Pooler>(engine::TemplateRef("EnemyShell/Round"),
                                                            enemyShellBox ? enemyShellBox->transform() : nullptr, n_.enemyShells);
        if (auto* tables = App::WeaponManager::Instance())
            if (auto weapon = tables->MakeWeaponData(kNeedleWeapon, 1)) {
                gun_ = engine::GameObject::Create("StressGun")->AddComponent<StressGun>();
                gun_->SetDelivaryWeaponParameter(weapon);
                gun_->Arm(n_.shells);
            }
        if (!gun_) {
            std::fprintf(stderr, "bench_stress: no weapon %d in the weapon tables\n", kNeedleWeapon);
            std::exit(1);
        }
        for (const char* t : kEnemyTemplates)
            enemyPools_.push_back(std::make_shared<Utility::Pooler>(engine::TemplateRef(t),
                                                                     enemyBox ? enemyBox->transform() : nullptr, 0));
        auto* mover = engine::GameObject::Create("StressMovement");
        movement_ = mover->AddComponent<App::Action::ActionGenerator>();
        movement_->_ActionType = App::Action::ActionType::Circle;
        App::Action::CircleData c;
        c.Size = kEnemyCircle;
        c.Speed.Speed = kEnemyCircleSpeed;
        movement_->_ActionCircleData->CircleDataList = {c};

        for (int i = 0; i < n_.enemies; ++i) SpawnEnemy(i % int(enemyPools_.size()));
        for (int i = 0; i < n_.shells; ++i) FireShell(Range(kCraftY, kHalfH - 0.2f));
        for (int i = 0; i < n_.enemyShells; ++i) FireEnemyShell(Range(-kHalfH, kHalfH));
        engine::FrameLoop::StepFrames(3, kDt);  // starts, first contacts
        if (!physics)
            engine::World::ForEachObject([](engine::GameObject* go) {
                if (auto* rb = go->GetComponent<engine::Rigidbody2D>()) rb->SetSimulated(false);
            }, true);
        Refill();
    }
    ~StressScene() {
        session_.reset();
        engine::World::Reset();
    }

    // One frame, then the shells and enemies that went are fired and spawned again. Kept out of
    // line so a profiler can single out the measured frames.
    [[gnu::noinline]] void Frame() {
        engine::FrameLoop::Step(kDt);
        Refill();
    }

    // The third special over the scene: its field blown up over the whole screen, held there (its
    // shell made endless) so every frame measured has it.
    bool CoverWithSp3() {
        auto* tables = App::WeaponManager::Instance();
        if (!tables) return false;
        std::shared_ptr<const App::WeaponData> weapon;
        for (const auto& w : tables->ValidWeaponData())
            if (w->Special == App::SpecialType::Sp3) weapon = w;
        if (!weapon) return false;
        App::DataShell shells = tables->GetShellData();
        const auto sp = tables->FindSpecial(App::SpecialType::Sp3);
        for (auto& sh : shells.ShellList)
            if (sh.No == sp->ShellNo) sh.Life = 0.f;
        App::WeaponManager endless(tables->GetDataWeapon(), tables->GetDataWeaponBasic(), tables->GetDataWeaponOrbit(),
                                   tables->GetDataWeaponSpecial(), shells);
        auto param = endless.MakeWeaponData(weapon->No, 1);
        auto* go = engine::Instantiate(sp->WeaponTemplate);
        if (!go || !param) return false;
        go->transform()->SetPosition({0.f, kCraftY, 0.f});
        go->GetComponent<App::UnitWeaponSpBase>()->SetDelivaryWeaponParameter(param);
        engine::FrameLoop::StepFrames(1, kDt);
        if (auto* gc = App::GameController::Instance()) gc->SendEvent(App::GameEvent::SpecialAttack);
        engine::FrameLoop::StepFrames(12, kDt);  // grown over the screen
        Refill();
        return true;
    }

    int enemiesOut = 0, enemyShellsOut = 0;
    std::int64_t refired = 0;
    std::vector<engine::Ref<engine::GameObject>> enemies;

private:
    void Refill() {
        while (gun_ && gun_->Out() < n_.shells) {
            FireShell(kCraftY);
            ++refired;
        }
        for (std::size_t i = 0; enemiesOut < n_.enemies; i = (i + 1) % enemyPools_.size()) SpawnEnemy(int(i));
        while (enemyShellsOut < n_.enemyShells) FireEnemyShell(kHalfH);
        // A fresh unit remembers no hits; these ones live for ever, so forget the old ones.
        for (auto& e : enemies)
            if (auto* go = e.get())
                if (auto* u = go->GetComponent<App::UnitEnemyBase>(); u && u->_HitIDs.size() > 64) u->_HitIDs.clear();
    }

    // The weapon's own shot, at a random spread and place.
    void FireShell(float y) {
        if (!gun_) return;
        const float a = Range(-0.12f, 0.12f);
        gun_->Shoot(ShellX(), y, a * 180.f / 3.14159265358979f);
    }

    // As Shooter::Shoot: a slow shell falling from the top, too strong to be shot down; it goes
    // when it leaves the screen.
    void FireEnemyShell(float y) {
        auto* go = enemyShellPool_->Get(false);
        if (!go) return;
        App::ShellEmParameter p;
        const float a = Range(-0.3f, 0.3f);
        p.Direction = {std::sin(a), -std::cos(a), 0.f};
        p.Speed = kEnemyShellSpeed;
        p.Life = 1000.f;
        p.Damage = App::CustomInteger(1000000000) * App::CustomInteger(1000000000);
        if (auto* d = go->GetComponent<App::IDeliveryShellEmParameter>()) d->SetDelivaryShellParameter(p);
        go->transform()->SetPosition({ShellX(), y, 0.f});
        if (auto* unit = go->GetComponent<Utility::IPooler>()) {
            std::weak_ptr<Utility::Pooler> pool = enemyShellPool_;
            engine::Ref<engine::GameObject> ref(go);
            unit->Activation([this, pool, ref] {
                --enemyShellsOut;
                auto* g = ref.get();
                if (!g) return;
                if (auto pl = pool.lock()) pl->Free(g);
                else engine::Destroy(g);
            });
        }
        ++enemyShellsOut;
    }

    // As Generator::Spawn: placement, movement, activation with the hand-back.
    void SpawnEnemy(int kind) {
        auto pool = enemyPools_[std::size_t(kind)];
        auto* enemy = pool->Get(false);
        if (!enemy) return;
        enemy->transform()->SetPosition(EnemySpot());
        enemy->transform()->SetRotationZ(0.f);
        auto data = movement_->GetActionData();
        if (auto* action = movement_->AddComponent(enemy)) action->SetData(data);
        if (auto* u = enemy->GetComponent<App::UnitEnemyBase>()) {
            // Too strong to die.
            App::CustomInteger huge = App::CustomInteger(1000000000) * App::CustomInteger(1000000000);
            u->_Vitality = u->_VitalityMax = huge;
            u->_IsSetupValue = true;
        }
        std::weak_ptr<Utility::Pooler> weak = pool;
        engine::Ref<engine::GameObject> ref(enemy);
        ++enemiesOut;
        if (enemies.size() < std::size_t(n_.enemies * 2)) enemies.push_back(ref);
        if (auto* unit = enemy->GetComponent<Utility::IPooler>()) {
            unit->Activation([this, weak, ref] {
                --enemiesOut;
                if (auto* e = ref.get()) {
                    e->transform()->SetPosition({});
                    if (auto p = weak.lock()) p->Free(e);
                    else engine::Destroy(e);
                }
            });
        }
    }

    Counts n_;
    std::unique_ptr<ov::GameSession> session_;
    StressGun* gun_ = nullptr;
    std::shared_ptr<Utility::Pooler> enemyShellPool_;
    std::vector<std::shared_ptr<Utility::Pooler>> enemyPools_;
    App::Action::ActionGenerator* movement_ = nullptr;
};

int CountTagged(const char* tag) {
    int n = 0;
    for (auto* go : engine::GameObject::FindGameObjectsWithTag(tag))
        if (go->activeInHierarchy()) ++n;
    return n;
}

double g_frameAllocations = -1;  // heap allocations per stress frame, from the last run
void BM_StressEngineFrame(benchmark::State& state) {
    StressScene scene(true);
    std::int64_t before = scene.refired;
    const std::uint64_t allocsBefore = ovbench::Allocations();
    ovbench::StartAllocationTrace();
    for (auto _ : state) scene.Frame();
    ovbench::StopAllocationTrace();
    g_frameAllocations = double(ovbench::Allocations() - allocsBefore) / double(state.iterations());
    state.counters["allocs/frame"] = g_frameAllocations;
    state.counters["shells"] = double(CountTagged("Unit/Shell"));
    state.counters["enemies"] = double(CountTagged("Unit/Enemy"));
    state.counters["enemy shells"] = double(CountTagged("Unit/EnemyShell"));
    state.counters["pairs"] = double(engine::PhysicsWorld::Instance().TouchingPairCount());
    state.counters["refired/frame"] = double(scene.refired - before) / double(state.iterations());
}
BENCHMARK(BM_StressEngineFrame)->Unit(benchmark::kMicrosecond);

// The same scene at other sizes (total bodies), for the growth of the frame.
constexpr int kGrowthSizes[] = {500, 1000, 2000, 5000, 10000};
std::map<int, double> g_growthPairs;    // touching pairs at the end of each size's run
std::map<int, double> g_growthRefired;  // shells fired again per frame, at each size
void BM_StressGrowth(benchmark::State& state) {
    StressScene scene(true, Counts::Of(int(state.range(0))));
    const std::int64_t before = scene.refired;
    for (auto _ : state) scene.Frame();
    const double pairs = double(engine::PhysicsWorld::Instance().TouchingPairCount());
    const double refired = double(scene.refired - before) / double(state.iterations());
    state.counters["pairs"] = pairs;
    state.counters["refired/frame"] = refired;
    g_growthPairs[int(state.range(0))] = pairs;
    g_growthRefired[int(state.range(0))] = refired;
}
BENCHMARK(BM_StressGrowth)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same scene under the third special: one full-screen field touching every enemy on screen.
void BM_StressEngineFrameSp3(benchmark::State& state) {
    StressScene scene(true);
    if (!scene.CoverWithSp3()) {
        state.SkipWithError("no third special in the weapon tables");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["shells"] = double(CountTagged("Unit/Shell"));
    state.counters["pairs"] = double(engine::PhysicsWorld::Instance().TouchingPairCount());
}
BENCHMARK(BM_StressEngineFrameSp3)->Unit(benchmark::kMicrosecond);

// The same scene with every body taken out of the simulation: the frame without physics.
void BM_StressEngineFrameNoPhysics(benchmark::State& state) {
    StressScene scene(false);
    for (auto _ : state) scene.Frame();
    state.counters["shells"] = double(CountTagged("Unit/Shell"));
}
BENCHMARK(BM_StressEngineFrameNoPhysics)->Unit(benchmark::kMicrosecond);

// The bare world: the same bodies and shapes (sensors, dynamic, no gravity), shells and enemies
// filtered like the engine's layers (shell-shell, enemy-enemy and enemy-enemy shell make no
// contacts; player shells meet enemy shells).
// Counts the contacts; a shell that touches an enemy or an enemy shell is spent, as the game's
// needles are.
struct CountingListener : b2ContactListener {
    std::int64_t begins = 0;
    std::vector<std::uintptr_t> spent;  // shell index + 1
    void BeginContact(b2Contact* c) override {
        ++begins;
        for (b2Fixture* f : {c->GetFixtureA(), c->GetFixtureB()})
            if (f->GetFilterData().categoryBits == 0x0002) spent.push_back(f->GetBody()->GetUserData().pointer);
    }
};

struct Shape {
    enum Kind { Circle, Box } kind;
    float w, h, ox, oy;
};

// The enemies' collider shapes, read from the templates.
std::vector<std::vector<Shape>> EnemyShapes() {
    engine::World::Reset();
    engine::InitAssets();
    App::RegisterGameTypes();
    std::vector<std::vector<Shape>> out;
    for (const char* t : kEnemyTemplates) {
        std::vector<Shape> shapes;
        if (auto* go = engine::Instantiate(engine::TemplateRef(t), nullptr)) {
            for (auto* c : go->GetComponentsInChildren<engine::Collider2D>(true)) {
                auto o = c->offset();
                if (auto* cc = dynamic_cast<engine::CircleCollider2D*>(c))
                    shapes.push_back({Shape::Circle, cc->radius(), 0.f, o.x, o.y});
                else if (auto* bc = dynamic_cast<engine::BoxCollider2D*>(c))
                    shapes.push_back({Shape::Box, bc->size().x, bc->size().y, o.x, o.y});
                else if (auto* cap = dynamic_cast<engine::CapsuleCollider2D*>(c))
                    shapes.push_back({Shape::Box, cap->size().x, cap->size().y, o.x, o.y});
            }
        }
        if (shapes.empty()) std::fprintf(stderr, "bench_stress: %s has no collider\n", t);
        out.push_back(shapes);
    }
    engine::World::Reset();
    return out;
}

struct BareWorld {
    b2World world{b2Vec2(0.f, 0.f)};
    CountingListener listener;
    struct ShellBody {
        b2Body* body;
        float x, y, dx, dy;
    };
    struct EnemyBody {
        b2Body* body;
        float cx, cy, phase;
    };
    std::vector<ShellBody> shells;
    std::vector<EnemyBody> enemies;
    std::vector<ShellBody> enemyShells;
    float t = 0.f;

    BareWorld() {
        g_seed = 12345u;
        world.SetAllowSleeping(false);
        world.SetContactListener(&listener);
        auto kinds = EnemyShapes();
        for (int i = 0; i < kEnemies; ++i) {
            auto p = EnemySpot();
            b2Body* b = MakeBody(p.x, p.y);
            for (auto& s : kinds[std::size_t(i) % kinds.size()]) AddShape(b, s, 0x0001, 0x0002);
            enemies.push_back({b, p.x, p.y, Rnd() * 6.2832f});
        }
        for (int i = 0; i < kShells; ++i) {
            float a = Range(-0.12f, 0.12f);
            float x = ShellX(), y = Range(kCraftY, kHalfH - 0.2f);
            b2Body* b = MakeBody(x, y);
            b->GetUserData().pointer = shells.size() + 1;
            AddShape(b, {Shape::Box, 0.0667f, 0.3467f, 0.f, 0.f}, 0x0002, 0x0001 | 0x0004);
            shells.push_back({b, x, y, std::sin(a), std::cos(a)});
        }
        for (int i = 0; i < kEnemyShells; ++i) {
            float a = Range(-0.3f, 0.3f);
            float x = ShellX(), y = Range(-kHalfH, kHalfH);
            b2Body* b = MakeBody(x, y);
            AddShape(b, {Shape::Circle, 0.08f, 0.f, 0.f, 0.f}, 0x0004, 0x0002);
            enemyShells.push_back({b, x, y, std::sin(a), -std::cos(a)});
        }
    }
    b2Body* MakeBody(float x, float y) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0.f;
        def.allowSleep = false;
        def.position.Set(x, y);
        return world.CreateBody(&def);
    }
    static void AddShape(b2Body* b, const Shape& s, std::uint16_t category, std::uint16_t mask) {
        b2FixtureDef fd;
        fd.isSensor = true;
        fd.filter.categoryBits = category;
        fd.filter.maskBits = mask;
        b2CircleShape circle;
        b2PolygonShape box;
        if (s.kind == Shape::Circle) {
            circle.m_radius = s.w;
            circle.m_p.Set(s.ox, s.oy);
            fd.shape = &circle;
        } else {
            box.SetAsBox(s.w * 0.5f, s.h * 0.5f, b2Vec2(s.ox, s.oy), 0.f);
            fd.shape = &box;
        }
        b->CreateFixture(&fd);
    }
    // Shells straight on and back to the craft's line once out or spent; enemies circling.
    void Move() {
        t += kDt;
        for (auto i : listener.spent) shells[i - 1].y = kHalfH + 1.f;
        listener.spent.clear();
        for (auto& s : shells) {
            s.x += s.dx * kShellSpeed * kDt;
            s.y += s.dy * kShellSpeed * kDt;
            if (s.y > kHalfH || s.x < -kHalfW || s.x > kHalfW) {
                s.x = ShellX();
                s.y = kCraftY;
            }
            s.body->SetTransform(b2Vec2(s.x, s.y), std::atan2(s.dy, s.dx) - 1.5708f);
        }
        for (auto& s : enemyShells) {
            s.x += s.dx * kEnemyShellSpeed * kDt;
            s.y += s.dy * kEnemyShellSpeed * kDt;
            if (s.y < -kHalfH - 2.f || s.x < -kHalfW - 2.f || s.x > kHalfW + 2.f) {
                s.x = ShellX();
                s.y = kHalfH;
            }
            s.body->SetTransform(b2Vec2(s.x, s.y), std::atan2(s.dy, s.dx) - 1.5708f);
        }
        const float w = kEnemyCircleSpeed / kEnemyCircle;
        for (auto& e : enemies) {
            float th = e.phase + w * t;
            e.body->SetTransform(b2Vec2(e.cx + kEnemyCircle * std::cos(th), e.cy + kEnemyCircle * std::sin(th)), 0.f);
        }
    }
};

void BM_StressBareBox2DStep(benchmark::State& state) {
    BareWorld w;
    w.world.Step(kDt, 8, 3);
    w.listener.begins = 0;
    for (auto _ : state) {
        w.Move();
        w.world.Step(kDt, 8, 3);
    }
    state.counters["contacts"] = double(w.world.GetContactCount());
    state.counters["begins/frame"] = double(w.listener.begins) / double(state.iterations());
}
BENCHMARK(BM_StressBareBox2DStep)->Unit(benchmark::kMicrosecond);

// The plain reference: the same bodies on the same paths, overlaps found on a uniform grid over
// flat arrays, no objects. Enemies and enemy shells go into the grid each frame; every player
// shell looks at the cells under it and tests the shapes exactly (a needle is a turned box).
struct GridReference {
    static constexpr float kCell = 0.5f;
    static constexpr float kMinX = -kHalfW - 2.5f, kMinY = -kHalfH - 2.5f;
    static constexpr int kCols = int((2.f * kHalfW + 5.f) / kCell) + 1, kRows = int((2.f * kHalfH + 5.f) / kCell) + 1;
    struct Box {
        bool circle;
        float hx, hy, ox, oy;  // half size (radius in hx) and offset
    };
    // Flat arrays: shells, enemy shells, enemies and their shapes.
    std::vector<float> sx, sy, sdx, sdy, ex, ey, edx, edy, cx, cy, phase, px, py;
    std::vector<int> shapeBegin, shapeEnd;
    std::vector<Box> shapes;
    std::vector<int> cellStart, cellItems, itemCells, lastSeen;
    std::vector<float> minX, minY, maxX, maxY;  // per grid item: enemies, then enemy shells
    float t = 0.f;
    int enemies = 0;
    std::int64_t hits = 0, grazes = 0, refired = 0;  // touches of enemies and of enemy shells; needles fired again

    explicit GridReference(Counts n = {}) {
        g_seed = 12345u;
        auto kinds = EnemyShapes();
        std::vector<Shape> flat;
        enemies = n.enemies;
        for (int i = 0; i < enemies; ++i) {
            auto p = EnemySpot();
            cx.push_back(p.x);
            cy.push_back(p.y);
            phase.push_back(Rnd() * 6.2832f);
            shapeBegin.push_back(int(shapes.size()));
            for (auto& sh : kinds[std::size_t(i) % kinds.size()])
                shapes.push_back({sh.kind == Shape::Circle, sh.kind == Shape::Circle ? sh.w : sh.w * 0.5f, sh.h * 0.5f, sh.ox, sh.oy});
            shapeEnd.push_back(int(shapes.size()));
        }
        for (int i = 0; i < n.shells; ++i) {
            float a = Range(-0.12f, 0.12f);
            float x = ShellX(), y = Range(kCraftY, kHalfH - 0.2f);
            sx.push_back(x);
            sy.push_back(y);
            sdx.push_back(std::sin(a));
            sdy.push_back(std::cos(a));
        }
        for (int i = 0; i < n.enemyShells; ++i) {
            float a = Range(-0.3f, 0.3f);
            ex.push_back(ShellX());
            ey.push_back(Range(-kHalfH, kHalfH));
            edx.push_back(std::sin(a));
            edy.push_back(-std::cos(a));
        }
        px.resize(std::size_t(enemies));
        py.resize(std::size_t(enemies));
        const std::size_t items = std::size_t(enemies) + ex.size();
        minX.resize(items);
        minY.resize(items);
        maxX.resize(items);
        maxY.resize(items);
        lastSeen.assign(items, -1);
        cellStart.resize(std::size_t(kCols * kRows + 1));
    }

    static int Col(float x) { return std::clamp(int((x - kMinX) / kCell), 0, kCols - 1); }
    static int Row(float y) { return std::clamp(int((y - kMinY) / kCell), 0, kRows - 1); }

    // A needle (centre, unit direction, half width across, half length along) against a circle.
    static bool NeedleCircle(float x, float y, float dx, float dy, float r, float qx, float qy) {
        constexpr float hw = 0.0667f * 0.5f, hl = 0.3467f * 0.5f;
        float ox = qx - x, oy = qy - y;
        float along = std::clamp(ox * dx + oy * dy, -hl, hl), across = std::clamp(ox * dy - oy * dx, -hw, hw);
        float nx = x + along * dx + across * dy - qx, ny = y + along * dy - across * dx - qy;
        return nx * nx + ny * ny <= r * r;
    }
    // A needle against an upright box: separating axes.
    static bool NeedleBox(float x, float y, float dx, float dy, float bx, float by, float hx, float hy) {
        constexpr float hw = 0.0667f * 0.5f, hl = 0.3467f * 0.5f;
        float ox = bx - x, oy = by - y;
        // The box's axes.
        if (std::fabs(ox) > hx + hl * std::fabs(dx) + hw * std::fabs(dy)) return false;
        if (std::fabs(oy) > hy + hl * std::fabs(dy) + hw * std::fabs(dx)) return false;
        // The needle's axes.
        if (std::fabs(ox * dx + oy * dy) > hl + hx * std::fabs(dx) + hy * std::fabs(dy)) return false;
        if (std::fabs(ox * dy - oy * dx) > hw + hx * std::fabs(dy) + hy * std::fabs(dx)) return false;
        return true;
    }

    void Frame() {
        t += kDt;
        const float w = kEnemyCircleSpeed / kEnemyCircle;
        for (int i = 0; i < enemies; ++i) {
            float th = phase[std::size_t(i)] + w * t;
            px[std::size_t(i)] = cx[std::size_t(i)] + kEnemyCircle * std::cos(th);
            py[std::size_t(i)] = cy[std::size_t(i)] + kEnemyCircle * std::sin(th);
        }
        for (std::size_t i = 0; i < ex.size(); ++i) {
            ex[i] += edx[i] * kEnemyShellSpeed * kDt;
            ey[i] += edy[i] * kEnemyShellSpeed * kDt;
            if (ey[i] < -kHalfH - 2.f || ex[i] < -kHalfW - 2.f || ex[i] > kHalfW + 2.f) {
                ex[i] = ShellX();
                ey[i] = kHalfH;
            }
        }
        for (std::size_t i = 0; i < sx.size(); ++i) {
            sx[i] += sdx[i] * kShellSpeed * kDt;
            sy[i] += sdy[i] * kShellSpeed * kDt;
            if (sy[i] > kHalfH || sx[i] < -kHalfW || sx[i] > kHalfW) {
                sx[i] = ShellX();
                sy[i] = kCraftY;
                ++refired;
            }
        }
        // Bounds of the grid items, then a counting sort of them into the cells.
        for (int i = 0; i < enemies; ++i) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int k = shapeBegin[std::size_t(i)]; k < shapeEnd[std::size_t(i)]; ++k) {
                const Box& b = shapes[std::size_t(k)];
                float hx = b.hx, hy = b.circle ? b.hx : b.hy;
                x0 = std::min(x0, px[std::size_t(i)] + b.ox - hx);
                x1 = std::max(x1, px[std::size_t(i)] + b.ox + hx);
                y0 = std::min(y0, py[std::size_t(i)] + b.oy - hy);
                y1 = std::max(y1, py[std::size_t(i)] + b.oy + hy);
            }
            minX[std::size_t(i)] = x0, minY[std::size_t(i)] = y0, maxX[std::size_t(i)] = x1, maxY[std::size_t(i)] = y1;
        }
        for (std::size_t i = 0; i < ex.size(); ++i) {
            std::size_t k = std::size_t(enemies) + i;
            minX[k] = ex[i] - 0.08f, maxX[k] = ex[i] + 0.08f, minY[k] = ey[i] - 0.08f, maxY[k] = ey[i] + 0.08f;
        }
        std::fill(cellStart.begin(), cellStart.end(), 0);
        const std::size_t items = minX.size();
        for (std::size_t k = 0; k < items; ++k)
            for (int r = Row(minY[k]); r <= Row(maxY[k]); ++r)
                for (int c = Col(minX[k]); c <= Col(maxX[k]); ++c) ++cellStart[std::size_t(r * kCols + c + 1)];
        for (std::size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
        cellItems.resize(std::size_t(cellStart.back()));
        itemCells.assign(cellStart.begin(), cellStart.end());
        for (std::size_t k = 0; k < items; ++k)
            for (int r = Row(minY[k]); r <= Row(maxY[k]); ++r)
                for (int c = Col(minX[k]); c <= Col(maxX[k]); ++c) cellItems[std::size_t(itemCells[std::size_t(r * kCols + c)]++)] = int(k);
        // Every needle against what lies in its cells; a needle that touches an enemy or an enemy
        // shell is spent (the shell is too strong to be shot down and takes all its damage).
        std::fill(lastSeen.begin(), lastSeen.end(), -1);
        constexpr float reach = 0.3467f * 0.5f + 0.0667f;
        for (std::size_t i = 0; i < sx.size(); ++i) {
            float x = sx[i], y = sy[i], dx = sdx[i], dy = sdy[i];
            bool spent = false;
            for (int r = Row(y - reach); r <= Row(y + reach); ++r)
                for (int c = Col(x - reach); c <= Col(x + reach); ++c) {
                    std::size_t cell = std::size_t(r * kCols + c);
                    for (int at = cellStart[cell]; at < cellStart[cell + 1]; ++at) {
                        std::size_t k = std::size_t(cellItems[std::size_t(at)]);
                        if (lastSeen[k] == int(i)) continue;
                        lastSeen[k] = int(i);
                        if (x + reach < minX[k] || x - reach > maxX[k] || y + reach < minY[k] || y - reach > maxY[k]) continue;
                        if (k >= std::size_t(enemies)) {
                            std::size_t e = k - std::size_t(enemies);
                            if (NeedleCircle(x, y, dx, dy, 0.08f, ex[e], ey[e])) {
                                ++grazes;
                                spent = true;
                            }
                            continue;
                        }
                        bool hit = false;
                        for (int s = shapeBegin[k]; s < shapeEnd[k] && !hit; ++s) {
                            const Box& b = shapes[std::size_t(s)];
                            float bx = px[k] + b.ox, by = py[k] + b.oy;
                            hit = b.circle ? NeedleCircle(x, y, dx, dy, b.hx, bx, by) : NeedleBox(x, y, dx, dy, bx, by, b.hx, b.hy);
                        }
                        hits += hit;
                        spent |= hit;
                    }
                }
            if (spent) sy[i] = kHalfH + 1.f;
        }
    }
};

void BM_StressGridReference(benchmark::State& state) {
    GridReference g;
    g.Frame();
    g.hits = g.grazes = g.refired = 0;
    for (auto _ : state) g.Frame();
    state.counters["hits/frame"] = double(g.hits) / double(state.iterations());
    state.counters["grazes/frame"] = double(g.grazes) / double(state.iterations());
    state.counters["refired/frame"] = double(g.refired) / double(state.iterations());
}
BENCHMARK(BM_StressGridReference)->Unit(benchmark::kMicrosecond);

// The reference at the growth sizes: how the same work grows without objects.
void BM_StressGridGrowth(benchmark::State& state) {
    GridReference g(Counts::Of(int(state.range(0))));
    g.Frame();
    for (auto _ : state) g.Frame();
}
BENCHMARK(BM_StressGridGrowth)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Least-squares slope of log(time) over log(size).
double GrowthExponent(const std::vector<std::pair<double, double>>& points) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto [size, time] : points) {
        if (!(size > 0 && time > 0)) continue;
        double x = std::log(size), y = std::log(time);
        n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    if (n < 2) return 0.0;
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ovbench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto get = [&](const std::string& n) { return reporter.Get(n); };
    double engineFrame = get("BM_StressEngineFrame"), bare = get("BM_StressBareBox2DStep");
    double noPhys = get("BM_StressEngineFrameNoPhysics");
    if (engineFrame > 0 && bare > 0) {
        std::printf("\n%d player shells, %d enemies and %d enemy shells in the Game scene\n", kShells, kEnemies, kEnemyShells);
        std::printf("  engine frame (FrameLoop::Step + refire)  %9.1f us\n", engineFrame);
        std::printf("  bare Box2D step (SetTransform+Step)      %9.1f us\n", bare);
        std::printf("  ratio engine / bare                      %9.2f  (goal <= 0.1)\n", engineFrame / bare);
        if (noPhys > 0) std::printf("  engine frame without physics             %9.1f us\n", noPhys);
        std::printf("ratio stress_engine_over_box2d %.3f\n", engineFrame / bare);
    }
    if (g_frameAllocations >= 0) std::printf("allocations stress_frame %.1f\n", g_frameAllocations);
    if (double grid = get("BM_StressGridReference"); grid > 0 && engineFrame > 0) {
        std::printf("\nthe same moves and overlap tests on a uniform grid over flat arrays\n");
        std::printf("  grid reference frame                     %9.1f us\n", grid);
        std::printf("ratio stress_engine_over_grid %.2f\n", engineFrame / grid);
    }
    std::vector<std::pair<double, double>> growth;
    for (int n : kGrowthSizes)
        if (double t = get("BM_StressGrowth/" + std::to_string(n)); t > 0) growth.push_back({double(n), t});
    if (growth.size() >= 2) {
        std::printf("\nthe stress frame by size\n");
        std::vector<std::pair<double, double>> pairs, refires, grids;
        for (auto [n, t] : growth) {
            const double p = g_growthPairs[int(n)];
            const double grid = get("BM_StressGridGrowth/" + std::to_string(int(n)));
            refires.push_back({n, g_growthRefired[int(n)]});
            if (grid > 0) grids.push_back({n, grid});
            std::printf("  %6.0f bodies  %9.1f us  %8.0f touching pairs  %7.0f refired/frame  grid %7.1f us\n", n, t, p,
                        g_growthRefired[int(n)], grid);
            pairs.push_back({n, p});
        }
        std::printf("exponent stress_growth %.2f\n", GrowthExponent(growth));
        // In the fixed play field the overlaps themselves grow about with the square of the
        // bodies; this is how the work the game does per contact grows.
        std::printf("exponent stress_growth_of_pairs %.2f\n", GrowthExponent(pairs));
        // Every spent or departed shell is fired again through the game's own shot.
        std::printf("exponent stress_growth_of_refires %.2f\n", GrowthExponent(refires));
        // The flat reference over the same sizes: the floor the work itself sets.
        if (grids.size() == growth.size()) std::printf("exponent stress_growth_of_grid %.2f\n", GrowthExponent(grids));
    }
    if (double sp3 = get("BM_StressEngineFrameSp3"); sp3 > 0 && engineFrame > 0) {
        std::printf("\nthe third special covering the screen in the same scene\n");
        std::printf("  engine frame with the full-screen field  %9.1f us\n", sp3);
        std::printf("  over the frame without it                %9.2f\n", sp3 / engineFrame);
        std::printf("ratio stress_sp3_over_stress %.2f\n", sp3 / engineFrame);
    }
    ovbench::PrintAllocationTraces();  // of the stress frames, with OV_BENCH_ALLOC_TRACE
    benchmark::Shutdown();
    return 0;
}
