/*
 * Drives weapons from a table record through to shells in flight and checks firing times,
 * positions, beam lengths and turning. The fixture tests build a record with the PlayerWorld
 * helpers, mount the matching weapon template, and where firing matters send Play through the
 * controller; they then advance time in fixed steps and read the shell pool or the weapon.
 * Mounting comes before Play, so the moment Play is sent counts as time zero. The barrel, template
 * and laser edge tests call static functions and need no world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapon/ShellActionLaser.h"
#include "game/weapon/UnitShell.h"
#include "game/weapon/UnitWeaponBase.h"
#include "game/weapon/UnitWeaponLaser.h"
#include "game/weapon/UnitWeaponNormal.h"
#include "game/weapon/Weapon.h"
#include "tests/support/PlayerKit.h"

using namespace App;
using ovtest::PlayerWorld;

namespace {

struct AngleCase {
    float angle;
    float x, y;
};

}  // namespace

TEST(WeaponBarrel, AngleCountsFromUpTowardPlusX) {
    // The direction is (sin, cos) of the angle, so positive angles turn clockwise: 30 degrees
    // gives sin 30 = 0.5 on x and cos 30 = 0.866 on y.
    const AngleCase cases[] = {{0.f, 0.f, 1.f}, {90.f, 1.f, 0.f}, {-90.f, -1.f, 0.f}, {180.f, 0.f, -1.f}, {30.f, 0.5f, 0.8660254f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto d = UnitWeaponBase::BarrelDirection(c.angle);
        EXPECT_NEAR(d.x, c.x, 1e-5f);
        EXPECT_NEAR(d.y, c.y, 1e-5f);
        EXPECT_EQ(d.z, 0.f);
    }
}

TEST(WeaponTemplate, LaserShellsGetTheLaserWeapon) {
    const std::pair<ShellType, const char*> cases[] = {
        {ShellType::Normal, "Weapon/UnitWeaponNormal"},     {ShellType::Laser, "Weapon/UnitWeaponLaser"},
        {ShellType::Refraction, "Weapon/UnitWeaponNormal"}, {ShellType::Reflection, "Weapon/UnitWeaponNormal"},
        {ShellType::Through, "Weapon/UnitWeaponNormal"},    {ShellType::BothSideLaser, "Weapon/UnitWeaponLaser"},
    };
    // Only the shell type varies here; both laser types share one weapon and the other four types
    // share the normal one.
    for (auto [type, path] : cases) {
        auto p = PlayerWorld::MakeWeapon(ovtest::PlayerWorld::Shell(type, 1.f),
                                         ovtest::PlayerWorld::Orbit({ovtest::PlayerWorld::Barrel(0)}), 1);
        ASSERT_TRUE(p);
        EXPECT_EQ(Weapon::GetWeaponTemplate(*p), path) << int(type);
    }
}

class WeaponFiring : public PlayerWorld {
protected:
    // A weapon object from its real template at `pos`, ready after one frame.
    UnitWeaponBase* Mount(const WeaponParameterPtr& p, engine::Vec3 pos = {0.f, -4.f, 0.f}) {
        auto* go = engine::Instantiate(Weapon::GetWeaponTemplate(*p));
        EXPECT_TRUE(go);
        go->transform()->SetPosition(pos);
        auto* w = go->GetComponent<UnitWeaponBase>();
        w->SetDelivaryWeaponParameter(p);
        // This frame runs before any Play status is sent, so the weapon is set up but has not
        // fired when the caller gets it.
        Step(1, dt);
        return w;
    }
    float dt = 0.01f;
};

TEST_F(WeaponFiring, PoolHoldsPoolNumShellsPerBarrel) {
    // The pool size is PoolNum times the barrels, 10 x 3 = 30. Play has not been sent, so all 30
    // shells must still be idle.
    auto p = MakeWeapon(Shell(ShellType::Normal, 0.f, 3.f, 10), Orbit({Barrel(-10), Barrel(0), Barrel(10)}), 5);
    auto* w = Mount(p);
    ASSERT_TRUE(w->Pooleres());
    EXPECT_EQ(w->Pooleres()->IdleCount(), 30u);
    EXPECT_EQ(int(shellPool->children().size()), 30);
}

TEST_F(WeaponFiring, DelayedBarrelsFireStaggered) {
    // With the Delay action the orbit's speed is the gap in seconds between barrels, giving shots
    // at 0, 0.05 and 0.10 s. The 5 s interval keeps a second volley out of the 0.2 s watched, and
    // shells of speed 0 stay in view, so the count can only rise.
    auto p = MakeWeapon(Shell(ShellType::Normal, 0.f), Orbit({Barrel(-5), Barrel(0), Barrel(5)}, WeaponActionType::Delay, 0.05f), 5,
                        5.f);
    Mount(p);
    controller->SendStatus(GameStatus::Play);
    std::vector<std::pair<double, int>> seen;  // time since play at which the count rose
    int last = ActiveShells();
    EXPECT_EQ(last, 1);  // barrel 0 fires at once
    for (int f = 1; f <= 20; ++f) {
        Step(1, dt);
        int n = ActiveShells();
        if (n != last) seen.push_back({f * dt, n});
        last = n;
    }
    ASSERT_EQ(seen.size(), 2u);
    // The tolerance is a little over one 0.01 s frame, since a barrel can only fire on a frame
    // boundary.
    EXPECT_NEAR(seen[0].first, 0.05, 0.011);
    EXPECT_EQ(seen[0].second, 2);
    EXPECT_NEAR(seen[1].first, 0.10, 0.011);
    EXPECT_EQ(seen[1].second, 3);
}

TEST_F(WeaponFiring, IntervalRoundsUpToWholeFramesAndHoldsDuringSpecialAttack) {
    // A life of 100 s keeps every fired shell active, so the active count equals the number of
    // volleys so far.
    auto p = MakeWeapon(Shell(ShellType::Normal, 0.f, 100.f, 10), Orbit({Barrel(0)}), 5, 0.5f);
    Mount(p, {0.f, -4.f, 0.f});
    controller->SendStatus(GameStatus::Play);
    EXPECT_EQ(ActiveShells(), 1);  // t = 0
    std::vector<int> counts;
    for (int f = 1; f <= 6; ++f) {  // frames of 0.2 s: 0.2 ... 1.2
        // The 0.5 s interval is first passed at 0.6 s, and the next one is counted from there: the
        // second volley comes at 1.2 s, not at 1.0 s. The 0.1 s overshoot is not carried over.
        Step(1, 0.2f);
        counts.push_back(ActiveShells());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 2, 3}));  // volleys at 0.6 and 1.2

    controller->SendEvent(GameEvent::SpecialAttack);
    // These six frames cover two volleys that are dropped and not made up later: three frames
    // after the attack ends the count is 4, not 6.
    Step(6, 0.2f);
    EXPECT_EQ(ActiveShells(), 3);  // volleys skipped, the timer keeps running
    controller->SendEvent(GameEvent::SpecialAttackFinished);
    Step(3, 0.2f);
    EXPECT_EQ(ActiveShells(), 4);
    Step(1, 0.01f);  // every shell has had its first frame
    controller->SendStatus(GameStatus::GameOver);
    Step(6, 0.2f);
    EXPECT_EQ(ActiveShells(), 0);  // shells end on game over and firing stops
}

TEST_F(WeaponFiring, ShellsFlyAlongTheirBarrelAndLeaveThePlayArea) {
    // Scale 2 doubles the barrel offset: x is 1 + 0.1 x 2 = 1.2 and y is -4 + 0.2 x 2 = -3.6. The
    // 100 s interval leaves a single shell to follow.
    auto p = MakeWeapon(Shell(ShellType::Normal, 6.f), Orbit({Barrel(90.f, 0.1f, 0.2f)}), 5, 100.f, 2.f);
    Mount(p, {1.f, -4.f, 0.f});
    controller->SendStatus(GameStatus::Play);
    ASSERT_EQ(ActiveShells(), 1);
    // The pointer is taken while the shell is active and read again after it has gone back to the
    // pool, which keeps the object.
    engine::Transform* shell = nullptr;
    for (auto* c : shellPool->children())
        if (c->gameObject()->activeSelf()) shell = c;
    EXPECT_NEAR(shell->position().x, 1.2f, 1e-5f);  // offset x Scale
    EXPECT_NEAR(shell->position().y, -3.6f, 1e-5f);
    EXPECT_NEAR(shell->localScale().x, 2.f, 1e-6f);
    Step(1, dt);  // set-up frame
    // Five frames of 0.1 s at speed 6 cover 3 units; the set-up frame before them adds no
    // movement.
    Step(5, 0.1f);
    EXPECT_NEAR(shell->position().x, 1.2f + 3.f, 1e-4f);  // toward +x at Speed
    EXPECT_NEAR(shell->rotationZ(), -90.f, 1e-3f);       // picture up along the flight
    EXPECT_NEAR(shell->position().y, -3.6f, 1e-4f);
    Step(3, 0.1f);  // beyond the widened edge at x = 5.6
    EXPECT_EQ(ActiveShells(), 0);
    EXPECT_NEAR(shell->localScale().x, 1.f, 1e-6f);  // handed back at scale 1
}

TEST(LaserEdge, DistanceAlongTheFiringDirectionToThePickedEdge) {
    // The up vector picks the edge: the second case has dir pointing the opposite way and still
    // expects the positive distance from -4 to -8.4. On the diagonal the side is reached after 5.6
    // / 0.7071 = 7.92, before the top at 8.4 / 0.7071 = 11.88.
    const engine::Vec2 mn{-5.6f, -8.4f}, mx{5.6f, 8.4f};
    struct Case {
        engine::Vec2 pos, up, dir;
        float expected;
    } cases[] = {
        {{0.f, -4.f}, {0.f, 1.f}, {0.f, 1.f}, 12.4f},                    // straight up: the top edge
        {{0.f, -4.f}, {0.f, -1.f}, {0.f, 1.f}, 4.4f},                    // heading down: the bottom edge
        {{0.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, 5.6f},                      // right: the side edge
        {{0.f, 0.f}, {0.7071f, 0.7071f}, {0.7071f, 0.7071f}, 7.9196f},   // diagonal: nearer side first
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ShellActionLaser::EdgeDistance(c.pos, c.up, c.dir, mn, mx), c.expected, 1e-3f);
}

TEST_F(WeaponFiring, BeamGrowsAtSpeedToTheWidenedTopEdgeAndStays) {
    auto p = MakeWeapon(Shell(ShellType::Laser, 30.f, 0.f, 1), Orbit({Barrel(0)}), 5, 1.f, 1.f, "Weapon/Shell/ShellLaser");
    // The unchecked cast relies on Laser shells being mapped to the laser weapon template, which
    // LaserShellsGetTheLaserWeapon checks.
    auto* w = static_cast<UnitWeaponLaser*>(Mount(p, {0.f, -4.f, 0.f}));
    controller->SendStatus(GameStatus::Play);
    ASSERT_EQ(w->Shells().size(), 1u);
    auto* beam = w->Shells()[0]->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_TRUE(beam);
    Step(2, dt);  // set-up and start
    // The height is sampled after the start frames, so the next difference is one frame of pure
    // growth, 30 x 0.01 = 0.3.
    float h0 = beam->size().y;
    Step(1, dt);
    EXPECT_NEAR(beam->size().y - h0, 30.f * dt, 1e-4f);
    // Unlimited growth would add 60 units here, so a height of 12.4, from y = -4 to the edge at
    // 8.4, shows that the beam stops there.
    Step(200, dt);
    EXPECT_NEAR(beam->size().y, 12.4f, 1e-3f);
    Step(10, dt);
    EXPECT_NEAR(beam->size().y, 12.4f, 1e-3f);

    // A special attack removes the beam itself, whereas a normal weapon keeps its flying shells
    // and only skips volleys. Both the removal and the return happen inside SendEvent, with no
    // frame between.
    controller->SendEvent(GameEvent::SpecialAttack);
    EXPECT_TRUE(w->Shells().empty());
    EXPECT_EQ(ActiveShells(), 0);
    controller->SendEvent(GameEvent::SpecialAttackFinished);
    EXPECT_EQ(w->Shells().size(), 1u);
}

TEST_F(WeaponFiring, RotatingWeaponTurnsAndPendulumSwings) {
    // For the turning actions the orbit's speed is in degrees per second, so 2 s at 45 gives 90.
    // No Play status is sent, as turning does not depend on it.
    auto spin = MakeWeapon(Shell(ShellType::Normal, 0.f), Orbit({Barrel(0)}, WeaponActionType::Rotation, 45.f), 5);
    auto* a = Mount(spin);
    auto pend = MakeWeapon(Shell(ShellType::Normal, 0.f), Orbit({Barrel(0)}, WeaponActionType::RotationPingPong, 90.f, 60.f), 5);
    // Mounting the second weapon runs another 0.01 s frame for the first, worth at most 0.45
    // degrees and so within the 0.5 tolerance below.
    auto* b = Mount(pend);
    Step(1, 0.f);  // both actions start
    Step(20, 0.1f);  // 2 s
    EXPECT_NEAR(a->transform()->localEulerAngles().z, 90.f, 0.5f);
    // 90 deg/s pendulum: a full swing takes 4 s; at 2 s it is at the far side (-30).
    EXPECT_NEAR(b->transform()->localEulerAngles().z, -30.f, 0.5f);
    // Two more seconds complete the 4 s swing and bring the pendulum back to +30. Its 60 degree
    // angle is the whole span, 30 to each side.
    Step(20, 0.1f);
    EXPECT_NEAR(b->transform()->localEulerAngles().z, 30.f, 0.5f);
}
