/*
 * Exercises pooling on three levels: a single pool, the manager that keeps pools by template name,
 * and the effect system that plays pooled clones. Objects leave a pool through Get and return
 * through Free or through their own Invalidation, which uses the hand-back given by a managed
 * pool. Destruction takes hold during a step, so the tests step the world before they check that
 * an object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/rx/Rx.h"
#include "game/base/IObservablePropFloat.h"
#include "game/pool/EffectBurst2.h"
#include "game/pool/EffectManager.h"
#include "game/pool/EffectSystem.h"
#include "game/pool/PoolManager.h"
#include "game/pool/PoolSetter.h"
#include "game/pool/IPooler.h"
#include "game/pool/Pooler.h"
#include "tests/support/EnemyFixture.h"

using Utility::Pooler;

namespace {

class PoolTest : public ovtest::EnemyWorldTest {
protected:
    engine::Transform* Holder() { return engine::GameObject::Create("Holder")->transform(); }
};

// The pool starts with two clones, so the third Get has to create one. Freed in the order a, c, b,
// they come back as b, then c.
TEST_F(PoolTest, GetGrowsWhenEmptyAndReusesLastFreedFirst) {
    Pooler pool(engine::TemplateRef("Pool/Thing"), Holder(), 2);
    EXPECT_EQ(pool.IdleCount(), 2);
    auto* a = pool.Get(false);
    auto* b = pool.Get(false);
    auto* c = pool.Get(false);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pool.CreatedCount(), 3) << "the third Get made a new clone";
    EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
    pool.Free(a);
    pool.Free(c);
    pool.Free(b);
    EXPECT_EQ(pool.IdleCount(), 3);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool.Get(false), b) << "last in, first out";
    EXPECT_EQ(pool.Get(false), c);
}

TEST_F(PoolTest, FreeingTwiceKeepsOneEntry) {
    Pooler pool(engine::TemplateRef("Pool/Thing"), Holder(), 0);
    auto* a = pool.Get(false);
    auto* b = pool.Get(false);
    pool.Free(a);
    pool.Free(a);  // already idle
    // With b inactive before its first Free, the pool cannot take "inactive" to mean "already
    // idle". The idle count of 2 shows that b was accepted once and its second Free ignored.
    b->SetActive(false);  // switched off by its owner before it goes back
    pool.Free(b);
    pool.Free(b);
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.Get(false), b);
    EXPECT_EQ(pool.Get(false), a);
    // A doubled entry would still be idle here, and the pool could then hand one object to two
    // users.
    EXPECT_EQ(pool.IdleCount(), 0);
}

// Get(true) takes only what is idle and returns null when nothing is left, whereas Get(false)
// creates a clone.
TEST_F(PoolTest, GetTrueOnAnEmptyPoolIsRefused) {
    Pooler pool(engine::TemplateRef("Pool/Thing"), Holder(), 1);
    EXPECT_NE(pool.Get(true), nullptr);
    EXPECT_EQ(pool.Get(true), nullptr);
    EXPECT_EQ(pool.CreatedCount(), 1) << "nothing created";
}

TEST_F(PoolTest, FreeingIntoADestroyedPoolDestroysTheObject) {
    auto* holder = Holder();
    Pooler pool(engine::TemplateRef("Pool/Thing"), holder, 2);
    auto* out = pool.Get(false);
    // The Ref turns false once its object is destroyed, so it can be tested where the raw pointer
    // can't.
    engine::Ref<engine::GameObject> outRef(out);
    pool.Destroy();
    Step(1);
    EXPECT_EQ(holder->childCount(), 1) << "idle clones destroyed, the one in use untouched";
    EXPECT_TRUE(outRef);
    pool.Free(out);
    Step(1);
    EXPECT_FALSE(outRef);
    // A destroyed pool returns null even for Get(false), which would otherwise create a clone.
    EXPECT_EQ(pool.Get(false), nullptr);
}

// The key is the template's own name, not its path. The second Setup therefore returns the first
// pool, and its count of 3 has no effect: one clone stays idle.
TEST_F(PoolTest, ManagerKeepsOnePoolPerTemplateName) {
    auto first = pools->Setup(engine::TemplateRef("Pool/Thing"), 1);
    auto second = pools->Setup(engine::TemplateRef("Pool/OtherThing"), 3);  // also named "Thing"
    EXPECT_EQ(first, second);
    EXPECT_EQ(pools->PoolCount(), 1u);
    EXPECT_EQ(first->IdleCount(), 1);
    EXPECT_EQ(App::PoolSetter::NumOf("Enemy/Plain"), 2);
    EXPECT_EQ(App::PoolSetter::NumOf("Pool/Thing"), 10) << "no PoolSetter: the default";
}

TEST_F(PoolTest, ManagerClonesComeWithTheirPoolsHandBack) {
    Pooler plain(engine::TemplateRef("Enemy/Plain"), Holder(), 1);
    EXPECT_FALSE(plain.Get(true)->GetComponent<Utility::IPooler>()->Reactivation()) << "a plain pool gives none";

    auto pool = pools->Setup(engine::TemplateRef("Enemy/Plain"), 1);
    auto* go = pool->Get(true);
    ASSERT_NE(go, nullptr);
    auto* unit = go->GetComponent<Utility::IPooler>();
    ASSERT_TRUE(unit->Reactivation()) << "out for the first time with the pool's own hand-back";
    Step(1);
    // Invalidation sends the object back through the hand-back it was given, without the caller
    // naming the pool.
    unit->Invalidation();
    EXPECT_EQ(pool->IdleCount(), 1) << "handed back to its pool";
    EXPECT_FALSE(go->activeSelf());

    engine::Ref<engine::GameObject> ref(pool->Get(true));
    ASSERT_TRUE(unit->Reactivation());
    // Destroys the pool and drops the test's own handle while the unit is still out. The unit's
    // hand-back must cope with this, and it ends with the unit destroyed instead of stored.
    pools->DestroyAll();
    pool.reset();
    unit->Invalidation();
    Step(1);
    EXPECT_FALSE(ref) << "its pool is gone: destroyed";
}

TEST_F(PoolTest, StageChangeThrowsPoolsAway) {
    engine::ReactiveProperty<int> stage(0);
    pools->ObserveStageIndex(stage);
    auto pool = pools->Setup(engine::TemplateRef("Enemy/Plain"), 2);
    auto* inPlay = pool->Get(false);
    engine::Ref<engine::GameObject> inPlayRef(inPlay);
    stage.SetValue(0);
    EXPECT_EQ(pools->PoolCount(), 1u) << "same stage: kept";
    stage.SetValue(1);
    EXPECT_EQ(pools->PoolCount(), 0u);
    EXPECT_TRUE(pool->IsDestroyed());
    Step(1);
    EXPECT_TRUE(inPlayRef) << "an enemy in play stays until it is freed";
    pool->Free(inPlay);
    Step(1);
    EXPECT_FALSE(inPlayRef);
    // The old pool is still held here, so its address cannot be reused and differing pointers do
    // mean a new pool.
    EXPECT_NE(pools->Setup(engine::TemplateRef("Enemy/Plain"), 2), pool) << "a fresh pool for the new stage";
}

class EffectTest : public ovtest::EnemyWorldTest {
protected:
    // The template list is filled before the step, because the clones are made during that step.
    // Two entries make 0 and 1 the valid kinds, so 2 is the first index out of range.
    Core::Effect::EffectSystem* MakeSystem(int num) {
        auto* go = engine::GameObject::Create("Effects");
        auto* sys = go->AddComponent<App::EffectManager>();
        sys->_Templates = {{engine::TemplateRef("Effect/Test"), num}, {engine::TemplateRef("Effect/Test"), 1}};
        Step(1, 0.1f);
        return sys;
    }
    // Clones are children of the system and wait inactive, so the active children are the effects
    // now playing.
    static int Playing(Core::Effect::EffectSystem* sys) {
        int n = 0;
        for (auto* t : sys->transform()->children())
            if (t->gameObject()->activeSelf()) ++n;
        return n;
    }
};

TEST_F(EffectTest, AKindWhoseOnlyCloneIsPlayingDropsTheNextOne) {
    auto* sys = MakeSystem(1);
    EXPECT_EQ(Playing(sys), 0) << "clones wait inactive";
    App::EffectManager::Activate(App::EffectType::Kill, {1, 2, 0});
    App::EffectManager::Activate(App::EffectType::Kill, {3, 4, 0});
    EXPECT_EQ(Playing(sys), 1);
    // After 0.3 s the effect still runs; after 1.3 s it has ended and its clone is idle again.
    Step(3, 0.1f);
    EXPECT_EQ(Playing(sys), 1);
    Step(10, 0.1f);
    EXPECT_EQ(Playing(sys), 0) << "ended by itself and went back";
    App::EffectManager::Activate(App::EffectType::Kill, {0, 0, 0});
    EXPECT_EQ(Playing(sys), 1) << "free again";
}

TEST_F(EffectTest, OutOfRangeTypesAndMissingSystemAreIgnored) {
    App::EffectManager::Activate(App::EffectType::Kill, {});  // no effect system yet
    auto* sys = MakeSystem(2);
    sys->Activate(-1, {}, nullptr);
    sys->Activate(2, {}, nullptr);
    EXPECT_EQ(Playing(sys), 0);
    sys->Activate(0, {5, 5, 0}, nullptr);
    sys->Activate(0, {6, 6, 0}, nullptr);
    EXPECT_EQ(Playing(sys), 2);
}

// The play count-down as effects see it.
class FakeCountDown : public engine::Component, public App::IObservablePropFloat {
public:
    engine::Observable<float> OnStreamPropFloat() override { return sec.AsObservable(); }
    // A ReactiveProperty gives its current value on subscribing, so an effect that subscribes late
    // still learns the time left.
    engine::ReactiveProperty<float> sec{30.f};
};

TEST_F(EffectTest, Burst2ShowsItsExtraPartOnlyLateInTheCountDown) {
    auto* cdObj = engine::GameObject::Create("CountDown");
    cdObj->SetTag("CountDown");
    auto* cd = cdObj->AddComponent<FakeCountDown>();
    auto* go = engine::GameObject::Create("Effects");
    Core::Effect::EffectSystem* sys = go->AddComponent<App::EffectManager>();
    sys->_Templates = {{engine::TemplateRef("Effect/Burst2"), 1}};
    Step(1, 0.1f);
    struct Row { float remaining; bool ball; };
    // Exactly 5 s left does not count as late, while 4.5 s does. The row with 5 comes last so that
    // the same clone, having just shown the part, must hide it again.
    for (const Row& r : {Row{6.f, false}, Row{4.5f, true}, Row{5.f, false}}) {
        cd->sec.SetValue(r.remaining);
        sys->Activate(0, {}, nullptr);
        auto* fx = sys->transform()->GetChild(0)->gameObject();
        ASSERT_TRUE(fx->activeSelf());
        EXPECT_EQ(fx->transform()->Find("Ball")->gameObject()->activeSelf(), r.ball) << r.remaining << " s left";
        // There is only one clone, so it has to finish within this 0.5 s or the next row's
        // Activate would be dropped.
        Step(5, 0.1f);
        ASSERT_FALSE(fx->activeSelf()) << "finished";
    }
}

}  // namespace
