/*
 * Checks how generators spawn pooled enemies: when each pattern spawns, where circle and radial
 * layouts place the enemies, and which movement each enemy receives. A GenerateDirector on the
 * same object orders the Generator in the first frame, so tests change the generator's fields
 * after MakeGenerator and before the first Step. Spawned enemies sit below pools and count in
 * AliveCount until Invalidation releases them. Further tests cover bursts fired by a dying enemy,
 * movement handed to parts of a boss, and the stop at game over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/action/ActionGenerator.h"
#include "game/action/GenerateDirector.h"
#include "game/action/Generator.h"
#include "game/action/ActionDirector.h"
#include "game/action/ActionGeneratorInvoker.h"
#include "game/action/GeneratorAction.h"
#include "game/action/move/ActionCircle.h"
#include "game/action/move/ActionIdol.h"
#include "game/unit/EnemyProvider.h"
#include "game/enemy/UnitEnemyDirector.h"
#include "tests/support/EnemyFixture.h"

using namespace App::Action;
using engine::Vec2;
using engine::Vec3;

namespace {

class GeneratorTest : public ovtest::EnemyWorldTest {
protected:
    // A generator object: the generator first, then its director (so a started interval first
    // counts in the next frame).
    Generator* MakeGenerator(Generator::PatternType pattern, int num, float interval,
                             Generator::GeneratorType type = Generator::GeneratorType::Point) {
        auto* go = engine::GameObject::Create("Generator");
        auto* g = go->AddComponent<Generator>();
        g->_EnemyTemplate = "Enemy/Plain";
        g->_PatternType = pattern;
        g->_GeneratorType = type;
        g->_Num = num;
        g->_Interval = interval;
        // The director gives the order by itself once frames run, so no test has to call
        // OrderAction on the generator.
        go->AddComponent<GenerateDirector>();
        return g;
    }
    // Released enemies stay below pools as inactive children, so the active flag tells the living
    // from the waiting.
    std::vector<engine::GameObject*> ActiveEnemies() {
        std::vector<engine::GameObject*> out;
        for (auto* t : pools->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject());
        return out;
    }
};

// Spawns are found by watching AliveCount after each frame, and times are taken from the first
// spawn, so the frame in which the generator starts does not matter.
TEST_F(GeneratorTest, LoopSpawnsEveryIntervalThenReportsDone) {
    struct Row { int num; std::vector<double> times; };
    const Row rows[] = {{3, {0.0, 2.0, 4.0}}, {1, {0.0}}};
    for (const Row& r : rows) {
        auto* g = MakeGenerator(Generator::PatternType::Loop, r.num, 2.0f);
        std::vector<double> times;
        int last = 0;
        double first = -1;
        // 24 frames of 0.5 s cover 12 s, far beyond the last expected spawn at 4 s, so a surplus
        // spawn would show up. Steps of 0.5 are exact in binary, which lets the times be compared
        // for equality.
        for (int f = 0; f < 24; ++f) {
            Step(1, 0.5f);
            if (g->AliveCount() != last) {
                if (first < 0) first = engine::Time::time();
                times.push_back(engine::Time::time() - first);
                last = g->AliveCount();
            }
        }
        EXPECT_EQ(times, r.times) << "num " << r.num;
        EXPECT_TRUE(g->IsDone());
        // The enemies belong to pools and not to the generator, so destroying it alone would leave
        // them active for the next row.
        for (auto* e : ActiveEnemies()) e->GetComponent<Utility::IPooler>()->Invalidation();
        engine::DestroyImmediate(g->gameObject());
    }
}

// The interval keeps running whether or not there is room. Counting frames from 1, ticks fall on
// frames 2, 4, 6, 8 and 10: the limit of 2 is reached at 4, an enemy is released after 8, frame 9
// brings nothing and frame 10 refills.
TEST_F(GeneratorTest, LimitRefillsOnTheNextTickNotEarlier) {
    auto* g = MakeGenerator(Generator::PatternType::Limit, 2, 1.0f);
    Step(1, 0.5f);  // ordered during this frame
    Step(1, 0.5f);
    EXPECT_EQ(g->AliveCount(), 1) << "the first tick comes on the first frame";
    Step(2, 0.5f);
    EXPECT_EQ(g->AliveCount(), 2);
    Step(4, 0.5f);
    EXPECT_EQ(g->AliveCount(), 2) << "never more than the limit";
    ActiveEnemies().front()->GetComponent<Utility::IPooler>()->Invalidation();
    EXPECT_EQ(g->AliveCount(), 1);
    Step(1, 0.5f);
    EXPECT_EQ(g->AliveCount(), 1) << "waits for the next tick";
    Step(1, 0.5f);
    EXPECT_EQ(g->AliveCount(), 2);
    // A released enemy can be replaced at a later tick, so reaching the limit does not finish the
    // generator.
    EXPECT_FALSE(g->IsDone());
}

TEST_F(GeneratorTest, EvenlyCirclePlacesEnemiesAtEqualPhases) {
    auto* g = MakeGenerator(Generator::PatternType::Evenly, 4, 1.0f, Generator::GeneratorType::Circle);
    // Size is the radius: around the centre (1, 1) the four enemies land 2 units away, a quarter
    // turn apart.
    g->_GeneratorCircleData->Size = 2;
    g->transform()->SetPosition({1, 1, 0});
    Step(1, 0.1f);
    auto enemies = ActiveEnemies();
    ASSERT_EQ(enemies.size(), 4u);
    std::vector<Vec2> got;
    for (auto* e : enemies) got.push_back(e->transform()->position().xy());
    // The angle around (1, 1), brought into 0 to 2 pi by adding a full turn first. For (1, -1)
    // atan2 gives -pi/2, which becomes 3/2 pi, so that point sorts last.
    auto phase = [](Vec2 p) { return std::fmod(std::atan2(p.y - 1.f, p.x - 1.f) + 2.f * engine::kPi, 2.f * engine::kPi); };
    std::sort(got.begin(), got.end(), [&](Vec2 a, Vec2 b) { return phase(a) < phase(b) - 1e-3f; });
    const Vec2 want[] = {{3, 1}, {1, 3}, {-1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[std::size_t(i)].x, want[i].x, 1e-4f) << "phase " << i * 0.25;
        EXPECT_NEAR(got[std::size_t(i)].y, want[i].y, 1e-4f) << "phase " << i * 0.25;
    }
}

TEST_F(GeneratorTest, CircleGeneratorHandsEachEnemyItsOwnCircle) {
    auto* g = MakeGenerator(Generator::PatternType::Evenly, 2, 1.0f, Generator::GeneratorType::Circle);
    g->_GeneratorCircleData->Size = 1;
    auto* ag = g->gameObject()->AddComponent<ActionGenerator>();
    ag->_ActionType = ActionType::Circle;
    CircleData entry;
    entry.Speed.Speed = 3;
    // One entry for each of the two enemies; each enemy must end up with a record of its own that
    // holds a single entry.
    ag->_ActionCircleData->CircleDataList = {entry, entry};
    Step(1, 0.1f);
    for (auto* e : ActiveEnemies()) {
        auto* move = e->GetComponent<ActionCircle>();
        ASSERT_TRUE(move);
        auto circle = std::dynamic_pointer_cast<ActionCircleData>(move->Data());
        ASSERT_TRUE(circle);
        EXPECT_TRUE(circle->IsGeneratorCircle());
        ASSERT_EQ(circle->CircleDataList.size(), 1u);
        EXPECT_FLOAT_EQ(circle->CircleDataList[0].Speed.Speed, 3.f);
    }
    EXPECT_EQ(ag->_ActionCircleData->CircleDataList.size(), 2u) << "the authored record is untouched";
}

// Angles count from straight up, positive toward +x. A full circle of 4 steps by 360 / 4 = 90,
// since both ends are the same direction; an arc of 90 with 3 shots includes both ends and steps
// by 90 / 2 = 45. Reversing changes the order of the shots and not their directions.
TEST_F(GeneratorTest, RadialVolleyAnglesFromUpTowardRight) {
    struct Row { float angle, range; int n; bool reverse; std::vector<float> degreesFromUp; };
    const Row rows[] = {
        {0, 360, 4, false, {-180, -90, 0, 90}},
        {0, 90, 3, false, {-45, 0, 45}},
        {0, 90, 3, true, {45, 0, -45}},
        {0, 0, 1, false, {0}},
    };
    // Shot takes a component as its owner; an ActionIdol is enough for that.
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<App::Action::ActionIdol>();
    for (const Row& r : rows) {
        GeneratorRadialData data;
        RadialData e;
        e.Angle = r.angle;
        e.Range = r.range;
        e.OneShotNum = r.n;
        e.IsReverse = r.reverse;
        data.ListRadial = {e};
        std::vector<Vec2> dirs;
        data.Shot(owner, [&](Vec2 d, const RadialData&) { dirs.push_back(d); });
        ASSERT_EQ(dirs.size(), r.degreesFromUp.size());
        for (std::size_t i = 0; i < dirs.size(); ++i) {
            // With 0 pointing up and +x on the positive side, the direction is (sin a, cos a), not
            // the usual (cos a, sin a).
            float a = r.degreesFromUp[i] * engine::kDeg2Rad;
            EXPECT_NEAR(dirs[i].x, std::sin(a), 1e-5f) << "range " << r.range << " shot " << i;
            EXPECT_NEAR(dirs[i].y, std::cos(a), 1e-5f) << "range " << r.range << " shot " << i;
        }
        // Without a delay the whole volley leaves inside the Shot call, so it is finished with no
        // frame run.
        EXPECT_TRUE(data.IsFinish());
    }
}

TEST_F(GeneratorTest, RadialSteppedDelaysFollowTheSweepOrder) {
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<App::Action::ActionIdol>();
    GeneratorRadialData data;
    RadialData e;
    e.Range = 90;
    e.OneShotNum = 3;
    // One shot goes out every 0.5 s. After the first frame there is one, and by 1.25 s all three
    // are out. The outer shots lie at 45 degrees, where x is about 0.71 or -0.71, clear of the 0.5
    // bounds.
    e.Delay = 0.5f;
    e.IsReverse = true;
    data.ListRadial = {e};
    std::vector<float> xs;
    data.Shot(owner, [&](Vec2 d, const RadialData&) { xs.push_back(d.x); });
    EXPECT_FALSE(data.IsFinish());
    Step(1, 0.25f);
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_GT(xs[0], 0.5f) << "reversed sweep starts on the +x side";
    Step(4, 0.25f);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_LT(xs[2], -0.5f);
    EXPECT_TRUE(data.IsFinish());
}

// For a radial loop _Num counts volleys and not enemies: 2 volleys of 5 give 10, and later frames
// add none.
TEST_F(GeneratorTest, RadialLoopFinishesAfterNumTimesTheVolley) {
    auto* g = MakeGenerator(Generator::PatternType::Loop, 2, 1.0f, Generator::GeneratorType::Radial);
    RadialData e;
    e.Range = 360;
    e.OneShotNum = 5;
    g->_GeneratorRadialData->ListRadial = {e};
    // Twelve is more than the ten enemies that are alive together at the end.
    pools->Setup(engine::TemplateRef("Enemy/Plain"), 12);
    Step(1, 0.5f);
    EXPECT_EQ(g->AliveCount(), 5);
    EXPECT_FALSE(g->IsDone());
    Step(2, 0.5f);
    EXPECT_EQ(g->AliveCount(), 10);
    EXPECT_TRUE(g->IsDone());
    Step(6, 0.5f);
    EXPECT_EQ(g->AliveCount(), 10);
    // Every enemy faces its shot direction.
    std::vector<int> headings;
    // An enemy's rotation is 0 when it faces +x, so the first shot, -180 degrees from up and thus
    // straight down, gives a heading of -90. The five directions are 72 degrees apart, so each
    // volley has one such shot.
    for (auto* en : ActiveEnemies()) headings.push_back(int(std::lround(engine::mathf::WrapAngle(en->transform()->rotationZ()))));
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(std::count(headings.begin(), headings.end(), -90), 2) << "the shot straight down, once per volley";
}

// Whether an enemy counts is settled when it spawns, so releasing it lowers the count even after
// the phase flag has changed.
TEST_F(GeneratorTest, AllKillCountFollowsReleasesAndNeverGoesBelowZero) {
    gc->SetIsAllKillPhase(true);
    auto* g = MakeGenerator(Generator::PatternType::Evenly, 2, 1.0f);
    Step(1, 0.1f);
    EXPECT_EQ(gc->PhaseEnemyNum(), 2);
    gc->SetIsAllKillPhase(false);  // the phase changed meanwhile
    auto enemies = ActiveEnemies();
    enemies[0]->GetComponent<Utility::IPooler>()->Invalidation();
    EXPECT_EQ(gc->PhaseEnemyNum(), 1) << "spawned in an all-kill phase";
    // The count is forced to 0 while an enemy is still alive; its release must leave 0 and not -1.
    gc->SetPhaseEnemyNum(0);
    enemies[1]->GetComponent<Utility::IPooler>()->Invalidation();
    EXPECT_EQ(gc->PhaseEnemyNum(), 0);
    EXPECT_EQ(g->AliveCount(), 0);
    EXPECT_EQ(ActiveEnemies().size(), 0u) << "both back in the pool";
}

// An order that counts its starts.
class CountingOrder : public ActionOrder {
public:
    int started = 0;

protected:
    void StartAction() override {
        ++started;
        // Finishing inside StartAction lets the director find its orders done by the next frame.
        Done();
    }
};

// DeadAction is called by hand in each row, so the director itself has to tell a kill on screen
// from the other ways an enemy goes away.
TEST_F(GeneratorTest, DeadDirectorBurstsOnlyForAnEnemyKilledOnScreen) {
    struct Row { Vec3 at; bool kill; bool fires; };
    const Row rows[] = {
        {{0, 0, 0}, true, true},
        {{0, 30, 0}, true, false},   // dead zone / off screen
        {{0, 0, 0}, false, false},   // removed without dying (left the screen, game over)
    };
    for (const Row& r : rows) {
        auto* enemy = engine::Instantiate("Enemy/Plain");
        enemy->transform()->SetPosition(r.at);
        auto* unit = enemy->GetComponent<App::UnitEnemyDirector>();
        unit->Activation([] {});
        Step(1, 0.1f);
        // The burst hangs below the enemy and has to leave it when it fires, or it would go away
        // together with its parent.
        auto* burst = engine::GameObject::Create("Burst", enemy->transform());
        auto* order = burst->AddComponent<CountingOrder>();
        auto* dir = burst->AddComponent<GenerateDirector>();
        dir->_DirectorType = GenerateDirector::DirectorType::Dead;
        Step(1, 0.1f);
        // The reference turns false once the object is destroyed, which the plain pointer could
        // not show.
        engine::Ref<engine::GameObject> burstRef(burst);
        if (r.kill) unit->OnDamage(App::DamageParameter(App::CustomInteger(1000), 1, {}));
        dir->DeadAction();
        if (!r.fires) {
            EXPECT_FALSE(burstRef) << "discarded at once";
            engine::DestroyImmediate(enemy);
            continue;
        }
        ASSERT_TRUE(burstRef);
        EXPECT_EQ(burst->transform()->parent(), nullptr) << "detached where the enemy died";
        Step(1, 0.1f);
        EXPECT_EQ(order->started, 1);
        Step(1, 0.1f);
        EXPECT_FALSE(burstRef) << "removed once its orders are done";
        engine::DestroyImmediate(enemy);
    }
}

}  // namespace

namespace {

class GeneratorPartsTest : public GeneratorTest {};

// The generator moves down while its enemy circles it; the enemy's path must be the generator's
// path plus the circle.
TEST_F(GeneratorPartsTest, CircleFollowsAMovingGenerator) {
    auto* g = MakeGenerator(Generator::PatternType::Once, 0, 1.0f, Generator::GeneratorType::Circle);
    g->_GeneratorCircleData->Size = 1;
    // GeneratorAction moves the generator's own object, while the ActionGenerator below supplies
    // the movement given to spawned enemies.
    auto* self = g->gameObject()->AddComponent<GeneratorAction>();
    self->_ActionType = ActionType::Line;
    self->_ActionLineData->Angle = -90;
    self->_ActionLineData->Speed.Speed = 1;
    auto* ag = g->gameObject()->AddComponent<ActionGenerator>();
    ag->_ActionType = ActionType::Circle;
    CircleData e;
    e.Speed.Speed = 0.0001f;  // practically still on its circle
    ag->_ActionCircleData->CircleDataList = {e};
    Step(3, 0.25f);
    auto enemies = ActiveEnemies();
    ASSERT_EQ(enemies.size(), 1u);
    const Vec3 hub0 = g->transform()->position();
    const Vec3 e0 = enemies[0]->transform()->position();
    // One second at speed 1 takes the generator down by about 1. Comparing distances travelled,
    // not positions, leaves out the enemy's fixed place on the circle.
    Step(4, 0.25f);
    const Vec3 hub1 = g->transform()->position();
    EXPECT_LT(hub1.y, hub0.y - 0.9f) << "the generator moves itself";
    EXPECT_NEAR(enemies[0]->transform()->position().y - e0.y, hub1.y - hub0.y, 1e-3f) << "the circle rides along";
    EXPECT_FALSE(g->IsDone());
}

TEST_F(GeneratorPartsTest, InvokerMovesPartsAndStartsTheirComponents) {
    // A boss-like object: a part with its own movement template and director.
    auto* root = engine::GameObject::Create("Boss");
    auto* invoker = root->AddComponent<ActionGeneratorInvoker>();
    auto* part = engine::GameObject::Create("Arm", root->transform());
    auto* ag = part->AddComponent<ActionGenerator>();
    ag->_ActionType = ActionType::Line;
    ag->_ActionLineData->Angle = 0;
    ag->_ActionLineData->Speed.Speed = 2;
    auto* dir = part->AddComponent<ActionDirector>();
    // The order inside StartAction matters: parts get their movements first and their components
    // start afterwards, because a director started earlier would find nothing to direct.
    invoker->StartAction();
    ASSERT_EQ(invoker->_ListActionEnemy.size(), 1u) << "only components below the invoker's own object";
    ASSERT_EQ(dir->_Actiones.size(), 1u) << "the part got its movement before its director started";
    // Two frames of 0.5 s at speed 2 along angle 0, which is +x, give x = 2.
    Step(2, 0.5f);
    EXPECT_NEAR(part->transform()->position().x, 2.f, 1e-4f);
    invoker->FinishAction();
    EXPECT_TRUE(invoker->_ListActionEnemy.empty());
    EXPECT_TRUE(part->GetComponents<IAction>().empty());
    EXPECT_NEAR(part->transform()->localPosition().x, 0.f, 1e-4f) << "a part without a unit goes back to its place";
}

}  // namespace

namespace {

class GeneratorStopTest : public GeneratorTest {};

TEST_F(GeneratorStopTest, NothingSpawnsFromAPhaseBeingRemovedOrAfterGameOver) {
    // A phase created in the frame the play ends: its generators have not started yet.
    auto* phase = engine::GameObject::Create("Phase");
    auto* g = MakeGenerator(Generator::PatternType::Infinity, 0, 0.5f);
    g->transform()->SetParent(phase->transform());
    gc->SendStatus(App::GameStatus::GameOver);
    // Destroy, unlike DestroyImmediate, leaves the phase to be removed when the frame runs, so its
    // generator could still start in that frame and must not spawn.
    engine::Destroy(phase);
    Step(1, 0.1f);
    EXPECT_TRUE(ActiveEnemies().empty());

    // A running generator stops for good at game over.
    auto* running = MakeGenerator(Generator::PatternType::Infinity, 0, 0.5f);
    Step(2, 0.1f);
    ASSERT_EQ(ActiveEnemies().size(), 1u);
    gc->SendStatus(App::GameStatus::GameOver);
    EXPECT_TRUE(ActiveEnemies().empty()) << "enemies leave at once";
    // Two seconds are four intervals of 0.5 s, enough for a generator that was still running to
    // spawn again.
    Step(20, 0.1f);
    EXPECT_TRUE(ActiveEnemies().empty());
    EXPECT_TRUE(running->IsDone());
}

}  // namespace
