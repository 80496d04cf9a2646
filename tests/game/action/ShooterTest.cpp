/*
 * Fires enemy shells through shooters, invokers and generators and follows them from the order to
 * fire until they return to their pool. The fixture provides the tagged shell pool, and tests read
 * the flying shells from its active children. A shooter needs one frame after creation before
 * OrderAction is called; its volleys then come from stepping the world. Shell flight and damage
 * are tested apart from any shooter, by launching a shell directly and counting its release
 * callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/action/ActionGenerator.h"
#include "game/action/GenerateDirector.h"
#include "game/action/Generator.h"
#include "game/action/Shooter.h"
#include "game/action/ShooterInvoker.h"
#include "game/enemy/UnitEnemyDirector.h"
#include "game/enemy/UnitShellEmCurve.h"
#include "game/enemy/UnitShellEmStraight.h"
#include "tests/support/EnemyFixture.h"

using namespace App::Action;
using App::CustomInteger;
using App::DamageParameter;
using engine::Vec3;

namespace {

class ShooterTest : public ovtest::EnemyWorldTest {
protected:
    // The base world is set up first because the pool object is created inside it. The tag is set
    // along with the pool component so that shooters use this pool; the shells they fire then turn
    // up under shellPools.
    void SetUp() override {
        EnemyWorldTest::SetUp();
        auto* box = engine::GameObject::Create("ShellEnemyPool");
        box->SetTag("Pooler/ShellEnemy");
        shellPools = box->AddComponent<App::PoolManager>();
        Utility::ActionBase::ClearScreenPos();
    }
    // Only fills the settings and does not fire: the caller steps one frame and then calls
    // OrderAction.
    Shooter* MakeShooter(int loopCount, float interval, RadialList atk, const char* shell = "Shell/Straight") {
        auto* go = engine::GameObject::Create("Shooter");
        auto* s = go->AddComponent<Shooter>();
        s->_ShellTemplate = shell;
        s->_LoopCount = loopCount;
        s->_Interval = interval;
        s->_ListAtk = std::move(atk);
        return s;
    }
    static RadialData Down(int shots = 1, float startDelay = 0.f) {
        RadialData e;
        // Shot angles count from straight up, so 180 fires down, which atan2 reports as -90.
        e.Angle = 180;
        e.OneShotNum = shots;
        e.Speed = 1;
        e.StartDelay = startDelay;
        return e;
    }
    // Returned shells remain as inactive children of the pool, so the active flag separates those
    // in flight. The result is a copy of the list, which lets callers release shells while looping
    // over it.
    std::vector<engine::GameObject*> Shells() {
        std::vector<engine::GameObject*> out;
        for (auto* t : shellPools->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject());
        return out;
    }
    // Bypasses the pool: the shell is created from its template and its release only raises the
    // counter. The parameter is delivered before Activation, and the zero-length frame lets the
    // shell start without using up lifetime or moving.
    App::UnitShellEmBase* Launch(const char* tmpl, App::ShellEmParameter p, Vec3 at = {}) {
        auto* go = engine::Instantiate(tmpl);
        go->transform()->SetPosition(at);
        auto* unit = go->GetComponent<App::UnitShellEmBase>();
        unit->SetDelivaryShellParameter(p);
        unit->Activation([this] { ++released; });
        Step(1, 0.f);
        return unit;
    }
    App::PoolManager* shellPools = nullptr;
    int released = 0;
};

TEST_F(ShooterTest, VolleysAndWhenTheShooterReportsDone) {
    struct Row {
        const char* name;
        int loopCount;
        float startDelay;
        int entries;
        std::vector<int> volleyFrames;  // frames after the order (dt 0.1)
        int doneFrame;                  // -1: never
    };
    // With 0.1 s frames an interval of 0.5 s is five frames, hence volleys at 2, 7 and 12. A start
    // delay of 1 s holds back the shot by ten frames but not the volley event: the volley of frame
    // 7 shoots at 17. An empty list is done at once, and a negative count fires one volley without
    // ever reporting done.
    const Row rows[] = {
        {"three volleys", 3, 0.f, 1, {2, 7, 12}, 12},
        {"delayed shots", 2, 1.f, 1, {2, 7}, 18},  // the last shot at 17, seen the frame after
        {"no entries", 3, 0.f, 0, {}, 0},
        {"negative count", -1, 0.f, 1, {2}, -1},
    };
    for (const Row& r : rows) {
        RadialList atk;
        for (int i = 0; i < r.entries; ++i) atk.push_back(Down(1, r.startDelay));
        auto* s = MakeShooter(r.loopCount, 0.5f, atk);
        std::vector<int> volleys;
        int frame = 0;
        auto sub = s->OnShot().Subscribe([&](const engine::Unit&) { volleys.push_back(frame); });
        Step(1, 0.1f);  // the first frame: the pool
        s->OrderAction();
        // Asked before any further frame, because a shooter without entries is done as soon as it
        // is ordered.
        int done = s->IsDone() ? 0 : -1;
        for (frame = 1; frame <= 30; ++frame) {
            Step(1, 0.1f);
            if (done < 0 && s->IsDone()) done = frame;
        }
        EXPECT_EQ(volleys, r.volleyFrames) << r.name;
        EXPECT_EQ(done, r.doneFrame) << r.name;
        // Each volley fires one shell, and the 30 frames last 3 s, well short of the shells' life,
        // so the shells in flight equal the volleys.
        const std::size_t shots = r.entries == 0 ? 0 : r.volleyFrames.size();
        EXPECT_EQ(Shells().size(), shots) << r.name << ": shells in flight (speed 1, life 10)";
        // The subscription writes to variables of this loop pass, so it ends before they go out of
        // scope.
        sub.Dispose();
        // Shells belong to the pool and outlive the shooter; without this they would be counted in
        // the next row.
        for (auto* sh : Shells()) sh->GetComponent<Utility::IPooler>()->Invalidation();
        engine::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShooterTest, ShellsCarryTheVolleyAndTheDeliveredParameter) {
    RadialData e = Down(3);
    e.Range = 90;
    e.Speed = 4;
    e.IsDeceleration = true;
    e.MinimumSpeed = 1;
    e.DecelerationSpeedSec = 0.5f;
    auto* s = MakeShooter(1, 1.f, {e});
    s->transform()->SetPosition({1, 2, 0});
    App::ShellEmParameter given;
    given.Damage = CustomInteger(7);
    given.Score = CustomInteger(3);
    s->SetDelivaryShellParameter(given);
    // The lifetime comes from the shooter, while damage and score come from the delivered
    // parameter; the damage doubles as the shell's vitality.
    s->_Life = 4;
    Step(1, 0.1f);
    s->OrderAction();
    // These frames take no time, so the shells are still at the shooter's position when it is
    // compared below.
    Step(3, 0.f);  // fired in the second frame, the shells' first frame in the third
    auto shells = Shells();
    ASSERT_EQ(shells.size(), 3u);
    std::vector<int> headings;
    for (auto* sh : shells) {
        auto* u = sh->GetComponent<App::UnitShellEmBase>();
        EXPECT_EQ(u->_Vitality, 7);
        EXPECT_EQ(u->_ShellParam.Score, 3);
        EXPECT_FLOAT_EQ(u->_ShellParam.Life, 4);
        EXPECT_NEAR(sh->transform()->position().x, 1.f, 1e-5f);
        EXPECT_NEAR(sh->transform()->position().y, 2.f, 1e-5f);
        headings.push_back(int(std::lround(std::atan2(u->_Dir.y, u->_Dir.x) * engine::kRad2Deg)));
    }
    // Sorted so that the order in which the pool lists the shells does not matter. Three shots
    // over 90 degrees are 45 apart, centred on -90.
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(headings, (std::vector<int>{-135, -90, -45})) << "down, spread 90";
    Step(10, 0.1f);
    EXPECT_NEAR(shells[0]->GetComponent<App::UnitShellEmBase>()->_Speed, 1.f, 1e-4f) << "eased to the minimum";
}

TEST_F(ShooterTest, ShellFlightLifetimeAndScreenEdge) {
    App::ShellEmParameter p;
    p.Direction = {0, -1, 0};
    p.Speed = 0;
    p.Life = 0.5f;
    // Still, it ends with its lifetime.
    Launch("Shell/Straight", p);
    // The launch frame took no time, so four frames make 0.4 s and the fifth reaches the lifetime
    // of 0.5 s.
    Step(4, 0.1f);
    EXPECT_EQ(released, 0);
    Step(1, 0.1f);
    EXPECT_EQ(released, 1);

    // The widened border (x 3.6 + 2) keeps a shell on it and drops one beyond it.
    p.Life = 10;
    released = 0;
    Launch("Shell/Straight", p, {5.6f, 0, 0});
    Step(2, 0.1f);
    EXPECT_EQ(released, 0);
    // The first shell is still in flight, so a count of exactly 1 after the next frame means that
    // only the one beyond 5.6 was dropped.
    Launch("Shell/Straight", p, {5.61f, 0, 0});
    Step(1, 0.1f);
    EXPECT_EQ(released, 1);

    // A curve launched straight down turns toward -x, approaching it without passing it.
    p.Speed = 1;
    auto* curve = Launch("Shell/Curve", p);
    // The same rule as for other headings, motion angle minus 90: straight down is -90, which
    // gives -180.
    EXPECT_FLOAT_EQ(curve->transform()->rotationZ(), -180.f) << "faces its flight";
    Step(30, 0.1f);
    EXPECT_LT(curve->_Dir.x, -0.9f);
    EXPECT_LE(curve->_Dir.y, 0.f);
    EXPECT_LT(curve->transform()->position().x, -0.5f);
}

TEST_F(ShooterTest, ShootingShellsDownForScore) {
    App::ShellEmParameter p;
    p.Direction = {0, -1, 0};
    p.Damage = CustomInteger(20);
    p.Score = CustomInteger(15);
    auto* shell = Launch("Shell/Straight", p);
    struct Row { int damage, hitId, returned; };
    // The rows share one shell with vitality 20, so their order matters, and OnDamage returns the
    // damage it did not use. The first hit takes 5 and returns 0. The same hit id again is ignored
    // and returns all 5. Hit 2 needs only the remaining 15 of its 50 and returns 35. Hit 3 finds
    // the shell already down and gets its 50 back.
    const Row rows[] = {{5, 1, 0}, {5, 1, 5}, {50, 2, 35}, {50, 3, 50}};
    for (const Row& r : rows)
        EXPECT_EQ(shell->OnDamage(DamageParameter(CustomInteger(r.damage), r.hitId, {})), r.returned) << "hit " << r.hitId;
    // Score and count rise once, although another hit followed the one that brought it down.
    EXPECT_EQ(gc->Score(), 15);
    EXPECT_EQ(gc->CrashedEnemyCount(), 1);
    EXPECT_FALSE(shell->GetComponent<engine::Rigidbody2D>()->simulated());
    EXPECT_EQ(released, 0) << "goes at the end of the frame";
    Step(1, 0.1f);
    EXPECT_EQ(released, 1);

    // A shell without vitality cannot be shot down; every shell goes at game over.
    p.Damage = CustomInteger(0);
    released = 0;
    auto* hard = Launch("Shell/Straight", p);
    EXPECT_EQ(hard->OnDamage(DamageParameter(CustomInteger(9), 4, {})), 9);
    gc->SendStatus(App::GameStatus::GameOver);
    Step(1, 0.1f);
    EXPECT_EQ(released, 1);
}

TEST_F(ShooterTest, InvokerFiresOnlyInsideItsVitalityWindow) {
    auto* boss = engine::Instantiate("Enemy/Gunner");  // vitality 30, window [0, 0.5]
    auto* unit = boss->GetComponent<App::UnitEnemyDirector>();
    // The boss is created directly and not taken from a pool, so there is nothing to do on its
    // release.
    unit->Activation([] {});
    auto* shooter = boss->GetComponentInChildren<Shooter>();
    int volleys = 0;
    auto sub = shooter->OnShot().Subscribe([&](const engine::Unit&) { ++volleys; });
    Step(10, 0.1f);
    EXPECT_EQ(volleys, 0) << "full vitality waits";
    // Brings 30 down to 15, a rate of exactly 0.5, which shows that the window includes its upper
    // bound.
    unit->OnDamage(DamageParameter(CustomInteger(15), 1, {}));  // exactly 0.5
    Step(4, 0.1f);
    EXPECT_EQ(volleys, 1);
    auto* first = Shells().at(0)->GetComponent<App::UnitShellEmBase>();
    // Derived from the full 30 and not from the 15 that remain, which would give half as much.
    EXPECT_EQ(first->_Vitality, 15) << "the boss's vitality x ShellVitalityRate 0.5";
    Step(10, 0.1f);
    EXPECT_EQ(volleys, 2);
    // A heal above the window stops it for good, even back inside.
    unit->_Vitality = CustomInteger(30);
    // The invoker needs a frame in which it sees the rate above the window; setting 30 and then 10
    // without a step would go unnoticed.
    Step(2, 0.1f);
    // A rate of one third is inside the window again, yet three more seconds must bring no volley.
    unit->_Vitality = CustomInteger(10);
    Step(30, 0.1f);
    EXPECT_EQ(volleys, 2);
    sub.Dispose();
}

TEST_F(ShooterTest, GeneratorGivesEachEnemyAShooterAndBurstsWhereItDied) {
    // A generator with a firing shooter under it.
    auto* go = engine::Instantiate("Stage/Gunners");
    auto* gun = go->transform()->Find("Gun")->gameObject();
    Step(1, 0.1f);
    EXPECT_FALSE(gun->activeSelf()) << "kept as a template";
    Step(4, 0.1f);
    engine::GameObject* enemy = nullptr;
    for (auto* t : pools->transform()->children())
        if (t->gameObject()->activeSelf()) enemy = t->gameObject();
    ASSERT_NE(enemy, nullptr);
    auto* copy = enemy->GetComponentInChildren<Shooter>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_ShellVitality, 15) << "the enemy's 30 x 0.5";
    EXPECT_EQ(copy->_ShellScore, 10);
    EXPECT_EQ(Shells().size(), 1u);

    // Released, its shooter copy goes with it.
    engine::Ref<engine::GameObject> copyRef(copy->gameObject());
    enemy->GetComponent<Utility::IPooler>()->Invalidation();
    EXPECT_FALSE(copyRef);
    // Emptying the pool first means that a shell found after the next frames could only come from
    // a shooter still firing. It also gives the burst part below a clean start.
    for (auto* sh : Shells()) sh->GetComponent<Utility::IPooler>()->Invalidation();
    Step(3, 0.1f);
    EXPECT_TRUE(Shells().empty());

    // A death burst fires only once its enemy is killed, where it died.
    engine::Instantiate("Stage/Bursters");
    Step(5, 0.1f);
    engine::GameObject* victim = nullptr;
    // The gunner was released above and is inactive, so the active child found here comes from the
    // new stage.
    for (auto* t : pools->transform()->children())
        if (t->gameObject()->activeSelf()) victim = t->gameObject();
    ASSERT_NE(victim, nullptr);
    EXPECT_TRUE(Shells().empty()) << "no burst while alive";
    // Moved away from where it appeared, so that the burst's position tells the place of death
    // from the spawn point.
    victim->transform()->SetPosition({-1, 2, 0});
    victim->GetComponent<App::UnitEnemyDirector>()->OnDamage(DamageParameter(CustomInteger(1000), 9, {}));
    // Frames without time let the burst fire while its shells stay at their origin.
    Step(4, 0.f);
    auto shells = Shells();
    ASSERT_EQ(shells.size(), 8u) << "the ring";
    EXPECT_NEAR(shells[0]->transform()->position().x, -1.f, 1e-4f);
    EXPECT_NEAR(shells[0]->transform()->position().y, 2.f, 1e-4f);
}

TEST_F(ShooterTest, AssetcheckFindsBrokenFireAndPartsOffEnemies) {
    engine::AssetCheckReport report = engine::CheckAllAssets();
    // The report covers all assets, so it is narrowed to the one template that is broken on
    // purpose. The comparison is exact: an additional message for that file fails the test just as
    // a lost one does.
    std::vector<std::string> found;
    for (const auto& e : report.errors)
        if (e.file == "templates/Bad/BrokenFire.json") found.push_back(e.path + " " + e.message);
    std::sort(found.begin(), found.end());
    // Kept in string order to match the sorted findings; a new entry has to go in its sorted
    // place.
    const std::vector<std::string> want = {
        "/children/0/components/0 shell template \"Enemy/Plain\" is not an enemy shell (no UnitShellEmStraight or UnitShellEmCurve)",
        "/children/1/components/0 ShooterInvoker is not on an enemy (no EnemyProvider on it or above)",
        "/children/1/components/0 ShooterInvoker without a Shooter on its object",
        "/children/1/components/1 ActionEventAlpha waits for volleys but its object has no Shooter",
        "/children/1/components/2 ActionEventColliderCircle waits for a vitality rate but is not on an enemy",
        "/children/1/components/2 ActionEventColliderCircle without a CircleCollider2D on its object",
        "/children/1/components/3 Enemy0110 is not on an enemy (no EnemyProvider on it or above)",
        "/children/1/components/3 Enemy0110 needs a Rigidbody2D of its own to be hit",
        "/components/0 a shooter on the generator's own object: put the shooter template on a child",
    };
    EXPECT_EQ(found, want);
}

}  // namespace

TEST_F(ShooterTest, AShellFiredAgainGoesBackToItsPoolEachTime) {
    auto* s = MakeShooter(3, 0.5f, {Down()});
    Step(1, 0.1f);  // the first frame: the pool
    s->OrderAction();
    std::vector<engine::GameObject*> fired;
    for (int frame = 1; frame <= 15; ++frame) {
        Step(1, 0.1f);
        for (auto* sh : Shells()) {
            fired.push_back(sh);
            // Released in the frame it appears, so each shell is recorded once and is idle again
            // before the next volley.
            sh->GetComponent<Utility::IPooler>()->Invalidation();  // shot down at once
        }
    }
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[1], fired[0]) << "the pool hands out the shell it got back";
    EXPECT_EQ(fired[2], fired[0]);
    EXPECT_TRUE(Shells().empty());
    // Has to hold before the first entry of the map is read below.
    ASSERT_EQ(shellPools->PoolCount(), 1u);
    const auto& pool = shellPools->_Pooler.begin()->second;
    // A shell handed back twice would push the idle count above the created count, and a lost one
    // would leave it below.
    EXPECT_EQ(pool->IdleCount(), pool->CreatedCount()) << "every shell is back, however often it flew";
}
