/*
 * Tests boss units and the parts attached to them: the shared vitality value, the events sent on
 * appearing, leaving and dying, and how parts move, break and grow back. The fixture subscribes to
 * the controller's event and boss vitality streams and stores what arrives, so tests can count
 * events or read the last rate. Bosses are activated as a pool would do it, and most tests step
 * frames of 0.1 s, which makes ten frames one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemy/Enemy0110.h"
#include "game/enemy/Enemy1020.h"
#include "game/enemy/UnitEnemyDirector.h"
#include "game/flow/IdentificationManager.h"
#include "tests/support/EnemyFixture.h"

using App::CustomInteger;
using App::DamageParameter;
using App::GameEvent;

namespace {

class BossTest : public ovtest::EnemyWorldTest {
protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        gc->gameObject()->AddComponent<App::IdentificationManager>();  // a new id per activation
        sub = gc->StreamEvent().Subscribe([this](const GameEvent& e) { events.push_back(e); });
        bossRate = gc->StreamBossVitality().Subscribe([this](const float& v) { rates.push_back(v); });
        Step(1, 0.1f);  // the play's Init (the ids start again there)
    }
    void TearDown() override {
        // Both handlers write into this fixture's vectors, so they are cut off before the world is
        // taken down.
        sub.Dispose();
        bossRate.Dispose();
        EnemyWorldTest::TearDown();
    }
    // A boss of vitality 30 and score 100; `released` counts its returns.
    App::UnitEnemyDirector* Spawn(const char* tmpl) {
        auto* go = engine::Instantiate(tmpl);
        auto* unit = go->GetComponent<App::UnitEnemyDirector>();
        unit->Activation([this] { ++released; });
        Step(1, 0.1f);
        return unit;
    }
    // The id stands for one shot. A target ignores an id it has already taken, so each new hit on
    // it needs a fresh one.
    static void Hit(App::IDeliveryDamage* target, int damage, int id) {
        target->OnDamage(DamageParameter(CustomInteger(damage), id, {}));
    }
    int Count(GameEvent e) const { return int(std::count(events.begin(), events.end(), e)); }

    engine::Subscription sub, bossRate;
    std::vector<GameEvent> events;
    std::vector<float> rates;
    int released = 0;
};

TEST_F(BossTest, BossesShareTheVitalityStreamAndTheLastOneLeavingIsAnnounced) {
    auto* a = Spawn("Enemy/Boss");
    auto* b = Spawn("Enemy/Boss");
    EXPECT_EQ(Count(GameEvent::BossAppear), 2);
    // The value is the sum of the bosses' shares, not an average: two unhurt bosses give 1.0 +
    // 1.0.
    EXPECT_FLOAT_EQ(gc->BossVitality(), 2.0f);
    ASSERT_TRUE(gc->LowestScore().has_value());
    EXPECT_EQ(*gc->LowestScore(), 100) << "set by the first boss";
    gc->SetLowestScore(CustomInteger(7));
    Hit(b, 15, 1);
    Step(1, 0.1f);
    // The hit boss has 15 of 30 left, so the sum is 1.0 + 0.5.
    EXPECT_FLOAT_EQ(gc->BossVitality(), 1.5f);
    EXPECT_EQ(*gc->LowestScore(), 7) << "later bosses leave it";

    b->Invalidation();  // leaves the screen
    EXPECT_EQ(Count(GameEvent::BossDissapear), 0);
    Hit(a, 3, 2);
    Step(1, 0.1f);
    // The boss that left takes its 0.5 out of the sum, and the other stands at 27 / 30.
    EXPECT_FLOAT_EQ(gc->BossVitality(), 0.9f) << "only the remaining boss";
    a->Invalidation();
    EXPECT_EQ(Count(GameEvent::BossDissapear), 1);
    EXPECT_EQ(Count(GameEvent::StageClear), 0) << "plain bosses do not clear the stage";
}

TEST_F(BossTest, StageBossKillClearsTheStageOnceAndLogs) {
    testing::internal::CaptureStdout();
    // Capturing is already on here because the "boss start" line is printed while the boss
    // appears.
    auto* boss = Spawn("Enemy/StageBoss");
    EXPECT_EQ(Count(GameEvent::StageBoss), 1);
    Hit(boss, 1000, 1);  // dies; the unit goes at the end of this frame
    Step(1, 0.1f);
    // The extra frames give a repeated event time to show up, since the counts below must be
    // exactly one.
    Step(3, 0.1f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(GameEvent::StageClear), 1);
    EXPECT_EQ(Count(GameEvent::BossDissapear), 1);
    EXPECT_EQ(released, 1);
    // The log is searched, not compared whole, so other lines printed in these frames do no harm.
    EXPECT_NE(out.find("boss start maxhp : 30\n"), std::string::npos) << out;
    EXPECT_NE(out.find("boss end maxhp : 30\n"), std::string::npos) << out;
    EXPECT_FLOAT_EQ(rates.back(), 0.0f);
}

TEST_F(BossTest, SwingingPartMovesAsideOncePerActivation) {
    auto* boss = Spawn("Enemy/Boss");
    auto* arm = boss->GetComponentInChildren<App::Enemy1020>();
    ASSERT_NE(arm, nullptr);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 25; ++i) {
        Step(1, 0.1f);
        // An Euler angle may read 350 where -10 is meant; wrapping it makes the lowest and highest
        // values comparable.
        float z = engine::mathf::WrapAngle(arm->transform()->localEulerAngles().z);
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    // The swing is sampled only every 0.1 s and can miss its exact turning points, hence the wide
    // tolerance.
    EXPECT_NEAR(lo, -10.f, 0.5f);
    EXPECT_NEAR(hi, 10.f, 0.5f);
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.f, 1e-5f);
    // 15 of 30 leaves the boss at half, which sets off the sideways move of one unit.
    Hit(boss, 15, 1);  // 0.5
    Step(5, 0.1f);
    EXPECT_NEAR(arm->transform()->localPosition().x, 1.f, 1e-4f);
    // The arm is put back by hand so that a second move would show. The next hit leaves 10 of 30,
    // still below half, and must not start one.
    arm->transform()->SetLocalPosition({});
    Hit(boss, 5, 2);
    Step(5, 0.1f);
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.f, 1e-5f) << "not again in this activation";
}

TEST_F(BossTest, DestructiblePartFadesAndReturnsWithFullVitality) {
    auto* boss = Spawn("Enemy/Boss");
    auto* pod = boss->GetComponentInChildren<App::Enemy0110>();
    ASSERT_NE(pod, nullptr);
    ASSERT_TRUE(pod->_Vitality.has_value());
    EXPECT_EQ(*pod->_Vitality, 15) << "half the boss's full vitality";
    // The part is hit directly. It absorbs all of the first 10, then only the 5 it has left of the
    // second, and returns the rest.
    EXPECT_EQ(pod->OnDamage(DamageParameter(CustomInteger(10), 1, {})), 0);
    EXPECT_EQ(pod->OnDamage(DamageParameter(CustomInteger(10), 2, {})), 5) << "5 left, 5 flies on";
    EXPECT_EQ(gc->Score(), 60) << "score: twice the boss's vitality";
    EXPECT_EQ(boss->Vitality(), 30) << "the boss is not touched";
    auto* rb = pod->GetComponent<engine::Rigidbody2D>();
    EXPECT_FALSE(rb->simulated());
    EXPECT_EQ(pod->OnDamage(DamageParameter(CustomInteger(10), 3, {})), 10) << "destroyed parts take nothing";
    Step(25, 0.1f);  // 2.5 s: fade 0.3 + wait 2 done, growing back
    // While the part grows back its body stays out of the simulation; it returns to it only at
    // full size.
    EXPECT_FALSE(rb->simulated());
    EXPECT_LT(pod->transform()->localScale().x, 1.f);
    Step(3, 0.1f);  // 2.8 s
    EXPECT_TRUE(rb->simulated());
    EXPECT_EQ(*pod->_Vitality, 15);
    EXPECT_NEAR(pod->transform()->localPosition().y, -1.f, 1e-4f);
    EXPECT_NEAR(pod->transform()->localScale().x, 1.f, 1e-4f);
}

}  // namespace
