#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/weapon/ShellActionReflection.h"
#include "game/weapon/ShellActionRefraction.h"
#include "game/weapon/ShellActionRotation.h"
#include "game/weapon/IActionShell.h"
#include "game/weapon/ShellAdjuster.h"
#include "game/weapon/UnitShell.h"
#include "game/weapon/UnitWeaponBase.h"
#include "game/weapon/UnitWeaponLaser.h"
#include "game/weapon/Weapon.h"
#include "tests/support/PlayerKit.h"

using namespace App;
using ovtest::FakeTarget;
using ovtest::PlayerWorld;

class ShellTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        SetupBounds(camera);  // widened: x in [-5.6, 5.6], y in [-8.4, 8.4]
    }
    static ShellParameterPtr Param(engine::Vec3 dir, const ShellData& data, engine::Transform* parent = nullptr) {
        auto p = std::make_shared<ShellParameter>();
        p->SetDirection(dir);
        p->SetData(std::make_shared<const ShellData>(data));
        p->SetParent(parent);
        p->SetDamage(10);
        return p;
    }
    // A started shell action of type T on a fresh object at `pos`.
    template <class T> T* Action(engine::Vec3 pos, ShellParameterPtr p, float radius = 0.f) {
        auto* go = engine::GameObject::Create("Shell");
        go->transform()->SetPosition(pos);
        if (radius > 0.f) go->AddComponent<engine::CircleCollider2D>(radius);
        auto* a = go->AddComponent<T>();
        a->SetDelivaryShellParameter(std::move(p));
        Step(1, 0.f);  // first frame
        a->StartShell();
        return a;
    }
    UnitWeaponBase* Mount(const WeaponParameterPtr& p, engine::Vec3 pos) {
        auto* go = engine::Instantiate(Weapon::GetWeaponTemplate(*p));
        go->transform()->SetPosition(pos);
        auto* w = go->GetComponent<UnitWeaponBase>();
        w->SetDelivaryWeaponParameter(p);
        Step(1, 0.01f);
        return w;
    }
};

TEST_F(ShellTest, ReflectionTurnsOnlyWhenMovingIntoAVisibleEdge) {
    // Visible edges x = +-3.6, y = +-6.4; radius 0.5; one frame moves 0.01.
    struct Case {
        engine::Vec3 pos, dir;
        engine::Vec3 after;
    } cases[] = {
        {{3.095f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},  // reaches 3.1 + 0.5: bounces
        {{3.095f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}}, // already leaving: kept
        {{3.0f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},     // not there yet
        {{-3.095f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, // left edge
        {{0.f, 5.895f, 0.f}, {0.f, 1.f, 0.f}, {0.f, -1.f, 0.f}},  // top edge
        {{3.095f, -5.895f, 0.f}, {0.7071f, -0.7071f, 0.f}, {-0.7071f, 0.7071f, 0.f}},  // a corner turns both
    };
    auto data = Shell(ShellType::Reflection, 1.f);
    for (const auto& c : cases) {
        auto* a = Action<ShellActionReflection>(c.pos, Param(c.dir, data), 0.5f);
        EXPECT_FLOAT_EQ(a->Radius(), 0.5f);
        Step(1, 0.01f);
        EXPECT_NEAR(a->Dir().x, c.after.x, 1e-5f) << c.pos.x << "," << c.pos.y;
        EXPECT_NEAR(a->Dir().y, c.after.y, 1e-5f) << c.pos.x << "," << c.pos.y;
        engine::World::DestroyImmediate(a->gameObject());
    }
}

TEST_F(ShellTest, ReflectionVanishesWhenASpecialAttackStarts) {
    auto p = MakeWeapon(Shell(ShellType::Reflection, 1.f, 10.f), Orbit({Barrel(30)}), 5, 100.f, 1.f, "Weapon/Shell/ShellBouncer");
    Mount(p, {0.f, -4.f, 0.f});
    controller->SendStatus(GameStatus::Play);
    Step(3, 0.01f);
    EXPECT_EQ(ActiveShells(), 1);
    controller->SendEvent(GameEvent::SpecialAttack);
    EXPECT_EQ(ActiveShells(), 0);
}

TEST_F(ShellTest, RefractionFliesOutThenTurnsOnceTowardThePointAboveTheWeapon) {
    auto* weapon = engine::GameObject::Create("Weapon");
    weapon->transform()->SetPosition({1.f, -4.f, 0.f});
    auto data = Shell(ShellType::Refraction, 5.f);
    data.RefractionSec = 0.25f;  // four frames of 1/16 s, exact in binary
    data.CrossDistance = 9.f;
    auto dir = UnitWeaponBase::BarrelDirection(30.f);
    auto* a = Action<ShellActionRefraction>({1.f, -4.f, 0.f}, Param({dir.x, dir.y, 0.f}, data, weapon->transform()));
    weapon->transform()->SetPosition({-2.f, -4.f, 0.f});  // the weapon moves on; the aim point does not
    Step(3, 0.0625f);
    EXPECT_NEAR(a->Dir().x, dir.x, 1e-5f);  // still along the barrel
    Step(1, 0.0625f);                       // RefractionSec reached: turns
    auto pos = a->transform()->position();
    engine::Vec2 want{1.f - pos.x, 5.f - pos.y};
    float len = std::sqrt(want.x * want.x + want.y * want.y);
    EXPECT_NEAR(a->Dir().x, want.x / len, 1e-4f);
    EXPECT_NEAR(a->Dir().y, want.y / len, 1e-4f);
    auto turned = a->Dir();
    Step(5, 0.0625f);
    EXPECT_NEAR(a->Dir().x, turned.x, 1e-6f);  // once only
    EXPECT_NEAR(a->transform()->rotationZ(), std::atan2(turned.y, turned.x) * 57.29578f - 90.f, 1e-2f);
}

TEST_F(ShellTest, RotationSpinsAboutItsOwnAxis) {
    auto* a = Action<ShellActionRotation>({0.f, 0.f, 0.f}, Param({0.f, 1.f, 0.f}, Shell(ShellType::Normal, 0.f)));
    Step(10, 0.1f);
    EXPECT_NEAR(a->transform()->localEulerAngles().z, 40.f, 1e-3f);
}

// The star shell flies straight while its picture, a child, spins; every flight from the pool
// starts the spin again.
TEST_F(ShellTest, StarPictureSpinsOnEveryFlight) {
    auto p = MakeWeapon(Shell(ShellType::Normal, 1.f, 0.5f, 1), Orbit({Barrel(0)}), 1, 1.f, 1.f, "Weapon/Shell/ShellStar");
    Mount(p, {0.f, -4.f, 0.f});
    controller->SendStatus(GameStatus::Play);
    ASSERT_EQ(ActiveShells(), 1);
    auto* shell = shellPool->children().at(0);
    auto* star = shell->GetComponentInChildren<ShellActionRotation>();
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->gameObject(), shell->gameObject());
    const float speed = star->_RotationSpeed;
    ASSERT_GT(speed, 0.f);
    auto spin = [&] { return star->transform()->localEulerAngles().z; };

    for (int flight = 0; flight < 2; ++flight) {
        SCOPED_TRACE(flight);
        Step(3, 1.f / 60.f);
        const float start = spin();
        EXPECT_LT(start, speed * 5.f / 60.f);  // begun again, not carried over
        Step(12, 1.f / 60.f);
        EXPECT_NEAR(spin() - start, speed * 12.f / 60.f, 1e-2f);
        EXPECT_NEAR(shell->rotationZ(), 0.f, 1e-4f);  // the shell itself keeps its heading
        // The flight ends by its life; the weapon fires the same pooled object again.
        for (int i = 0; i < 120 && ActiveShells() == 1; ++i) Step(1, 1.f / 60.f);
        ASSERT_EQ(ActiveShells(), 0);
        for (int i = 0; i < 120 && ActiveShells() == 0; ++i) Step(1, 1.f / 60.f);
        ASSERT_EQ(ActiveShells(), 1);
        ASSERT_EQ(shellPool->children().at(0), shell);
    }
}

namespace {
struct Counts {
    int starts = 0, finishes = 0;
};
// Counts the starts and finishes it is given (into counts that outlive it).
struct CountingAction : engine::Component, IActionShell {
    Counts* n = nullptr;
    void StartShell() override { ++n->starts; }
    void FinishShell() override { ++n->finishes; }
};
}  // namespace

// A pooled shell starts and finishes the actions it holds at that moment, on itself and its
// children, however they came and went between or during flights.
TEST_F(ShellTest, EachFlightStartsAndFinishesTheActionsTheShellHoldsThen) {
    auto p = MakeWeapon(Shell(ShellType::Normal, 1.f, 0.5f, 1), Orbit({Barrel(0)}), 1, 1.f);
    Mount(p, {0.f, -4.f, 0.f});
    auto* shell = shellPool->children().at(0)->gameObject();
    auto* unit = shell->GetComponent<UnitShell>();
    auto land = [&] {  // the flight ends by its life
        for (int i = 0; i < 120 && ActiveShells() == 1; ++i) Step(1, 1.f / 60.f);
        ASSERT_EQ(ActiveShells(), 0);
    };
    auto launch = [&] {  // the weapon fires the same object again
        for (int i = 0; i < 120 && ActiveShells() == 0; ++i) Step(1, 1.f / 60.f);
        ASSERT_EQ(ActiveShells(), 1);
        ASSERT_EQ(shellPool->children().at(0)->gameObject(), shell);
    };
    Counts a, b, c, d;
    auto add = [](engine::GameObject* go, Counts& n) {
        auto* action = go->AddComponent<CountingAction>();
        action->n = &n;
        return action;
    };
    add(shell, a);  // on the idle shell
    controller->SendStatus(GameStatus::Play);
    Step(1, 1.f / 60.f);
    ASSERT_EQ(ActiveShells(), 1);
    EXPECT_EQ(a.starts, 1);

    // Joined in flight: on the shell itself and on a new child.
    auto* actionB = add(shell, b);
    auto* child = engine::GameObject::Create("Picture", shell->transform());
    add(child, c);
    land();
    EXPECT_EQ(a.finishes, 1);
    EXPECT_EQ(b.finishes, 1);
    EXPECT_EQ(c.finishes, 1);
    launch();
    EXPECT_EQ(a.starts, 2);
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(c.starts, 1);

    // Taken off in flight: gone once its frame is over.
    engine::Destroy(actionB);
    Step(1, 1.f / 60.f);
    unit->Invalidation();
    EXPECT_EQ(a.finishes, 2);
    EXPECT_EQ(b.finishes, 1);
    EXPECT_EQ(c.finishes, 2);
    launch();
    EXPECT_EQ(a.starts, 3);
    EXPECT_EQ(c.starts, 2);

    // A child moved off the shell takes its action along; one moved under it brings its own.
    auto* other = engine::GameObject::Create("Other");
    add(other, d);
    other->transform()->SetParent(shell->transform(), false);
    child->transform()->SetParent(nullptr, false);
    land();
    EXPECT_EQ(c.finishes, 2);
    EXPECT_EQ(d.finishes, 1);
    launch();
    EXPECT_EQ(c.starts, 2);
    EXPECT_EQ(d.starts, 1);
    engine::Destroy(other);  // with its action
    Step(1, 1.f / 60.f);
    land();
    EXPECT_EQ(d.finishes, 1);
    launch();
    EXPECT_EQ(a.starts, 5);
    EXPECT_EQ(a.finishes, 4);
}

TEST_F(ShellTest, AdjusterKeepsTheInnermostBarrelAndStretchesTheOthers) {
    OrbitData orbit = Orbit({Barrel(0, -0.6f, 0.1f), Barrel(0, -0.4f), Barrel(0, -0.2f), Barrel(0, 0.2f), Barrel(0, 0.4f),
                             Barrel(0, 0.6f, 0.3f)});
    orbit.Name = "Wide";
    auto p = MakeWeapon(Shell(ShellType::Normal, 0.f), orbit, 1, 1.f, 1.5f);
    auto* go = engine::GameObject::Create("Shell");
    auto* adj = go->AddComponent<ShellAdjuster>();
    adj->_AdjusterData = {{"Other", {9.f, 9.f}}, {"Wide", {2.f, 1.f}}};
    const engine::Vec3 at{1.f, -4.f, 0.5f};
    struct Case {
        int barrel;
        float x, y;  // offset from the weapon, in weapon units
    } cases[] = {
        {5, (0.6f - 0.2f) * 2.f + 0.2f, 0.3f},    // 1.0
        {4, (0.4f - 0.2f) * 2.f + 0.2f, 0.f},     // 0.6
        {3, 0.2f, 0.f},                          // the innermost stays
        {0, (-0.6f + 0.2f) * 2.f - 0.2f, 0.1f},  // mirrored on the left
        {2, -0.2f, 0.f},
    };
    for (const auto& c : cases) {
        adj->SetPosition(at, p->Orbit()->Barrel[std::size_t(c.barrel)], *p);
        auto w = go->transform()->position();
        EXPECT_NEAR(w.x, at.x + c.x * 1.5f, 1e-5f) << c.barrel;
        EXPECT_NEAR(w.y, at.y + c.y * 1.5f, 1e-5f) << c.barrel;
        EXPECT_NEAR(w.z, at.z, 1e-5f);
    }
    adj->_AdjusterData = {{"Other", {9.f, 9.f}}};  // no entry for this orbit: the plain offset
    adj->SetPosition(at, p->Orbit()->Barrel[5], *p);
    EXPECT_NEAR(go->transform()->position().x, at.x + 0.6f * 1.5f, 1e-5f);
}

// Shells fired straight up through a column of targets.
struct PierceCase {
    const char* name;
    ShellType type;
    std::vector<int> vitality;
    std::vector<int> left;        // vitality after the pass
    std::vector<int> offered;     // damage offered to each target at its hit
    bool shellEnds;
};

class ShellDamage : public ShellTest, public ::testing::WithParamInterface<PierceCase> {};

TEST_P(ShellDamage, ThroughTargets) {
    const auto& c = GetParam();
    std::vector<FakeTarget*> targets;
    for (std::size_t i = 0; i < c.vitality.size(); ++i)
        targets.push_back(MakeTarget({0.f, -3.f + float(i), 0.f}, c.vitality[i]));
    auto p = MakeWeapon(Shell(c.type, 6.f, 10.f, 1), Orbit({Barrel(0)}), 100, 100.f, 1.f,
                        c.type == ShellType::Through ? "Weapon/Shell/ShellArrow" : "Weapon/Shell/ShellNeedle");
    Mount(p, {0.f, -4.f, 0.f});
    controller->SendStatus(GameStatus::Play);
    ASSERT_EQ(ActiveShells(), 1);
    Step(120, 1.f / 60.f);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i]->vitality, c.left[i]);
        ASSERT_EQ(targets[i]->offered.size(), c.offered[i] ? 1u : 0u);
        if (c.offered[i]) {
            EXPECT_EQ(targets[i]->offered[0], c.offered[i]);
        }
    }
    EXPECT_EQ(ActiveShells(), c.shellEnds ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellDamage,
                         ::testing::Values(
                             // A normal shell carries on with what is left and ends when it is used up.
                             PierceCase{"NormalWearsOut", ShellType::Normal, {30, 50, 40, 40}, {0, 0, 20, 40}, {100, 70, 20, 0}, true},
                             // A through shell hits each target once with its full damage.
                             PierceCase{"ThroughHitsEachOnce", ShellType::Through, {1000, 1000, 1000}, {900, 900, 900}, {100, 100, 100}, false}),
                         [](const ::testing::TestParamInfo<PierceCase>& i) { return std::string(i.param.name); });

TEST_F(ShellTest, LaserRenewsItsHitOncePerInterval) {
    auto* target = MakeTarget({0.f, 0.f, 0.f}, 1000000);
    auto shell = Shell(ShellType::Laser, 30.f, 0.f, 1);
    shell.IntervalHit = 0.1f;
    auto p = MakeWeapon(shell, Orbit({Barrel(0)}), 7, 1.f, 1.f, "Weapon/Shell/ShellLaser");
    Mount(p, {0.f, -4.f, 0.f});
    controller->SendStatus(GameStatus::Play);
    Step(60, 1.f / 60.f);  // the beam reaches the target within half a second
    std::size_t before = target->hitIds.size();
    EXPECT_GE(before, 1u);
    Step(60, 1.f / 60.f);  // one more second resting on it
    std::size_t hits = target->hitIds.size() - before;
    EXPECT_GE(hits, 9u);
    EXPECT_LE(hits, 11u);
    for (auto& d : target->offered) EXPECT_EQ(d, 7);  // a lasting shell keeps its full damage
}

TEST_F(ShellTest, ColliderWithoutBodyOrReceiverIsIgnored) {
    auto* bare = engine::GameObject::Create("Bare");
    auto* col = bare->AddComponent<engine::CircleCollider2D>(0.3f);
    auto* noReceiver = engine::GameObject::Create("NoReceiver");
    noReceiver->AddComponent<engine::Rigidbody2D>();
    auto* col2 = noReceiver->AddComponent<engine::CircleCollider2D>(0.3f);
    auto p = MakeWeapon(Shell(ShellType::Normal, 0.f, 10.f, 1), Orbit({Barrel(0)}), 100, 100.f);
    Mount(p, {0.f, 0.f, 0.f});
    controller->SendStatus(GameStatus::Play);
    Step(2, 0.01f);
    UnitShell* unit = nullptr;
    for (auto* c : shellPool->children())
        if (c->gameObject()->activeSelf()) unit = c->gameObject()->GetComponent<UnitShell>();
    ASSERT_TRUE(unit);
    unit->ApplyDamage(col);
    unit->ApplyDamage(col2);
    EXPECT_EQ(unit->ShellParam()->Damage(), 100);
    EXPECT_EQ(ActiveShells(), 1);
}

TEST_F(ShellTest, LifeEndsTheFlightUnlessEndless) {
    const std::pair<float, int> cases[] = {{0.5f, 0}, {0.f, 1}, {-1.f, 1}};
    for (auto [life, alive] : cases) {
        auto p = MakeWeapon(Shell(ShellType::Normal, 0.f, life, 1), Orbit({Barrel(0)}), 100, 100.f);
        auto* w = Mount(p, {0.f, 0.f, 0.f});
        controller->SendStatus(GameStatus::Play);
        Step(70, 0.01f);
        EXPECT_EQ(ActiveShells(), alive) << life;
        engine::World::DestroyImmediate(w->gameObject());
        for (auto* c : std::vector<engine::Transform*>(shellPool->children().begin(), shellPool->children().end()))
            engine::World::DestroyImmediate(c->gameObject());
    }
}
