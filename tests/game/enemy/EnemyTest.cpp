/*
 * Tests the ordinary enemy, the enemy group that splits into its members, and the diamond that
 * counts hits, from activation to release. Each unit is instantiated from a template and activated
 * with a callback that counts its release, the way a pool hands units out. Damage goes in through
 * OnDamage, which returns the part not absorbed, while score, coins and status run through the
 * game controller. A unit starts in the frame after its activation, and a killed one is released
 * at the end of its frame, so the Step calls between checks matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/action/ActionGenerator.h"
#include "game/action/move/ActionLine.h"
#include "game/unit/EnemyProvider.h"
#include "game/enemy/UnitEnemyDiamond.h"
#include "game/enemy/UnitEnemyDirector.h"
#include "game/enemy/UnitEnemyGroup.h"
#include "game/pool/Pooler.h"
#include "tests/support/EnemyFixture.h"

using App::CustomInteger;
using App::DamageParameter;

namespace {

class EnemyTest : public ovtest::EnemyWorldTest {
protected:
    // An enemy from the fixture templates, handed out like a pool does; `released` counts releases.
    template <class U>
    U* Spawn(const char* path, engine::Vec3 at = {}) {
        auto* go = engine::Instantiate(path);
        go->transform()->SetPosition(at);
        auto* unit = go->GetComponent<U>();
        unit->Activation([this] { ++released; });
        // The unit starts in this frame; before that it does not react to a game status.
        Step(1, 0.1f);
        return unit;
    }
    static DamageParameter Hit(int damage, int id) { return DamageParameter(CustomInteger(damage), id, {0.f, 0.f}); }
    int released = 0;
};

TEST_F(EnemyTest, DamageLeftOverAndOneHitPerShot) {
    auto* unit = Spawn<App::UnitEnemyDirector>("Enemy/Plain");  // record 1: vitality 30, score 100
    ASSERT_EQ(unit->Vitality(), 30);
    struct Row { int damage, hitId, returned, vitalityAfter; };
    // The rows build on each other and on one unit, so their order matters. Each gives the damage
    // returned and the vitality left: the blow of 100 meets 10 vitality, takes it all and returns
    // 90.
    const Row rows[] = {
        {10, 1, 0, 20},
        {10, 1, 10, 20},   // the same shot again absorbs nothing
        {5, 9, 0, 15},     // shots come in any order of ids
        {5, 4, 0, 10},
        {5, 9, 5, 10},
        {5, 4, 5, 10},
        {5, 1, 5, 10},
        {100, 2, 90, 0},   // kills, the rest flies on
        {100, 3, 100, 0},  // a dead enemy takes nothing
    };
    for (const Row& r : rows) {
        EXPECT_EQ(unit->OnDamage(Hit(r.damage, r.hitId)), r.returned) << "hit " << r.hitId;
        EXPECT_EQ(unit->Vitality(), r.vitalityAfter);
    }
    EXPECT_TRUE(unit->IsDead());
    // The record's score is paid once, although another shot reached the enemy after its death.
    EXPECT_EQ(gc->Score(), 100);
    EXPECT_EQ(gc->CrashedEnemyCount(), 1);
    EXPECT_EQ(released, 0) << "removed at the end of the frame";
    // The kill only marks the unit; finishing the frame releases it.
    Step(1, 0.1f);
    EXPECT_EQ(released, 1);
}

TEST_F(EnemyTest, HundredOnThirtyReturnsSeventy) {
    auto* unit = Spawn<App::UnitEnemyDirector>("Enemy/Plain");
    EXPECT_EQ(unit->OnDamage(Hit(100, 5)), 70);
    // The same shot on an enemy it has already killed gives back all of its damage.
    EXPECT_EQ(unit->OnDamage(Hit(100, 5)), 100);
}

TEST_F(EnemyTest, RoundScalingIsFixedAtActivation) {
    // Both rates are set before the spawn because activation applies them: 30 x 3 = 90 vitality
    // and 100 x 2 = 200 score.
    gc->SetEnemyVitilityRate(CustomInteger(3));
    gc->SetEnemyScoreRate(CustomInteger(2));
    auto* unit = Spawn<App::UnitEnemyDirector>("Enemy/Plain");
    EXPECT_EQ(unit->VitalityMax(), 90);
    EXPECT_EQ(unit->Score(), 200);
    gc->SetEnemyVitilityRate(CustomInteger(10));
    // Were the new rate applied to the live unit, these frames would bring it to 300.
    Step(2, 0.1f);
    EXPECT_EQ(unit->VitalityMax(), 90) << "a later phase does not rescale a live enemy";
}

TEST_F(EnemyTest, EnemyParameterForShells) {
    auto* go = engine::Instantiate("Enemy/Plain");
    auto* unit = go->GetComponent<App::UnitEnemyDirector>();
    // At a rate of 1 the smaller value would be 30 x 0.5 x 0.1 = 1.5; with 20 both results are
    // whole numbers.
    gc->SetEnemyVitilityRate(CustomInteger(20));  // 30 x 20 = 600 vitality, before any activation
    App::EnemyParameter plain = unit->GetEnemyParameter(false);
    App::EnemyParameter ex = unit->GetEnemyParameter(true);
    EXPECT_EQ(plain.Vitality, 300);  // x 0.5
    EXPECT_EQ(ex.Vitality, 30);      // x 0.5 x 0.1
    EXPECT_EQ(plain.Score, 10);      // 100 x 0.1
}

TEST_F(EnemyTest, ImposedRecordLastsOneActivation) {
    auto* go = engine::Instantiate("Enemy/Plain");
    auto* unit = go->GetComponent<App::UnitEnemyDirector>();
    // The imposed record has to be set before the activation it is meant for. That activation uses
    // it up, so the next one falls back to the record in the template.
    unit->SetDataEnemy(5);
    unit->Activation([this] { ++released; });
    Step(1, 0.1f);
    EXPECT_EQ(unit->VitalityMax(), 500);
    unit->Invalidation();
    unit->Activation([] {});
    EXPECT_EQ(unit->VitalityMax(), 30) << "back to its own record";
}

TEST_F(EnemyTest, GameOverRemovesEnemiesWithoutScore) {
    auto* unit = Spawn<App::UnitEnemyDirector>("Enemy/Plain");
    unit->OnDamage(Hit(5, 1));
    // No Step follows: the status reaches the unit inside this call and releases it there.
    gc->SendStatus(App::GameStatus::GameOver);
    EXPECT_EQ(released, 1) << "at once";
    EXPECT_EQ(gc->Score(), 0);
}

TEST_F(EnemyTest, ScreenWatchRemovesOnlyAfterBeingInside) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    struct Row { engine::Vec3 start; float angle; int frames; int released; const char* what; };
    // Speed 10 over frames of 0.1 s is about one unit a frame, with -90 pointing down and 90 up.
    // The first row thus ends near y = 0, the second near 10, and the last two near -14 and -24.
    const Row rows[] = {
        {{0, 10, 0}, -90, 10, 0, "spawned above, flying in: kept"},
        {{0, 0, 0}, 90, 10, 1, "inside, then out of the widened area: removed"},
        {{0, -9, 0}, -90, 5, 0, "never inside, still short of the dead zone: kept"},
        {{0, -9, 0}, -90, 15, 1, "never inside, reaches the dead zone: removed"},
    };
    for (const Row& r : rows) {
        // The counter belongs to the fixture, so it is cleared for each row.
        released = 0;
        auto* go = engine::Instantiate("Enemy/Plain");
        go->transform()->SetPosition(r.start);
        auto* line = go->AddComponent<App::Action::ActionLine>();
        auto d = std::make_shared<App::Action::ActionLineData>();
        d->Angle = r.angle;
        d->Speed.Speed = 10;
        // The movement is attached and filled before the activation, so it is in place when the
        // unit starts.
        line->SetData(d);
        go->GetComponent<App::UnitEnemyDirector>()->Activation([this] { ++released; });
        Step(r.frames, 0.1f);
        EXPECT_EQ(released, r.released) << r.what;
        // The unit is destroyed even if it was kept, so that none is left to fly on during the
        // next row.
        engine::DestroyImmediate(go);
    }
}

TEST_F(EnemyTest, UnitTakenAgainStartsItsWatchAndMoveAfresh) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* go = engine::Instantiate("Enemy/Plain");
    auto* unit = go->GetComponent<App::UnitEnemyDirector>();
    // Handed out the way the generator does: placed, given a fresh movement, activated.
    auto handOut = [&](engine::Vec3 at, float angle) {
        go->transform()->SetPosition(at);
        auto* line = go->AddComponent<App::Action::ActionLine>();
        auto d = std::make_shared<App::Action::ActionLineData>();
        d->Angle = angle;
        d->Speed.Speed = 10;
        line->SetData(d);
        unit->Activation([this] { ++released; });
    };
    handOut({0, 0, 0}, 90);
    // This shot id is used again in the second life, where it must count as new.
    unit->OnDamage(Hit(1, 1));
    Step(10, 0.1f);
    ASSERT_EQ(released, 1) << "inside, then out: removed";

    // Back in the pool, then out again above the screen and flying in.
    go->SetActive(false);
    go->SetActive(true);
    handOut({0, 10, 0}, -90);
    // Three frames bring the unit down to about y = 7. If the upward movement of the last life
    // still ran, it would not get below 10.
    Step(3, 0.1f);
    EXPECT_EQ(released, 1) << "having been inside last time does not remove it now";
    EXPECT_LT(go->transform()->position().y, 10.f) << "it moves the new way";
    const CustomInteger before = unit->Vitality();
    unit->OnDamage(Hit(1, 1));
    EXPECT_LT(unit->Vitality(), before) << "last life's shot ids are forgotten";
}

TEST_F(EnemyTest, UnitMadeAheadByItsPoolHearsTheStatusOnlyOnceStarted) {
    // The pool creates one clone in advance, which has not been activated when the first status is
    // sent.
    Utility::Pooler pool(engine::TemplateRef("Enemy/Plain"), nullptr, 1, true);
    gc->SendStatus(App::GameStatus::GameOver);
    auto* go = pool.Get(true);
    // The waiting clone must still be in the pool after that game over.
    ASSERT_NE(go, nullptr) << "the clone made ahead";
    auto* unit = go->GetComponent<App::UnitEnemyDirector>();
    unit->Activation([this] { ++released; });
    gc->SendStatus(App::GameStatus::GameOver);
    EXPECT_EQ(released, 0) << "out but not started yet: it does not hear the status";
    Step(1, 0.1f);
    gc->SendStatus(App::GameStatus::GameOver);
    EXPECT_EQ(released, 1) << "started: game over removes it";
    pool.Free(go);
    // The pool hands out the freed object again, so the rest of the test runs on the second life
    // of one unit.
    ASSERT_EQ(pool.Get(true), go);
    unit->Activation([this] { ++released; });
    Step(1, 0.1f);
    gc->SendStatus(App::GameStatus::GameOver);
    EXPECT_EQ(released, 2) << "taken again, it still hears the status";
}

class GroupTest : public EnemyTest {
protected:
    App::UnitEnemyGroup* SpawnGroup(App::UnitEnemyGroup::DivisionStartType type, engine::Vec3 at = {0, 2, 0}) {
        auto* go = engine::Instantiate("Enemy/Group");
        go->transform()->SetPosition(at);
        auto* g = go->GetComponent<App::UnitEnemyGroup>();
        // The division type is set on the fresh clone before activation, so the group starts with
        // it.
        g->_DivisionStartType = type;
        g->Activation([this] { ++released; });
        Step(1, 0.1f);
        return g;
    }
    // Copies the members out as plain pointers, skipping empty entries. Tests need the copy
    // because the group clears its own list when it splits.
    std::vector<engine::GameObject*> Members(App::UnitEnemyGroup* g) {
        std::vector<engine::GameObject*> out;
        for (auto& m : g->_ListEnemy)
            if (m) out.push_back(m.get());
        return out;
    }
};

TEST_F(GroupTest, CarriesMembersOnItsSetPoints) {
    auto* g = SpawnGroup(App::UnitEnemyGroup::DivisionStartType::OneHit);
    auto members = Members(g);
    ASSERT_EQ(members.size(), 2u);
    for (auto* m : members) {
        auto* unit = m->GetComponent<App::UnitEnemyBase>();
        EXPECT_TRUE(unit->IsDivisionType());
        EXPECT_EQ(unit->VitalityMax(), 500) << "the group's record number";
        // rfind with position 0 matches only at the start, so this asks whether the parent's name
        // begins with "Set".
        EXPECT_EQ(m->transform()->parent()->gameObject()->name().rfind("Set", 0), 0u);
    }
    EXPECT_NEAR(members[0]->transform()->position().x, -1.f, 1e-5f);
}

TEST_F(GroupTest, OneHitSplitsAtOnceAndVanishesWithoutScore) {
    auto* g = SpawnGroup(App::UnitEnemyGroup::DivisionStartType::OneHit);
    auto members = Members(g);
    EXPECT_EQ(g->OnDamage(Hit(1, 1)), 0);
    // The list is already empty when OnDamage returns; the split does not wait for the end of the
    // frame.
    EXPECT_TRUE(g->_ListEnemy.empty());
    for (auto* m : members) {
        EXPECT_FALSE(m->GetComponent<App::UnitEnemyBase>()->IsDivisionType());
        EXPECT_NE(m->GetComponent<App::Action::ActionLine>(), nullptr) << "division movement added";
        // Members move up to the group's own parent, so they do not go away with the group in the
        // next frame.
        EXPECT_EQ(m->transform()->parent(), g->transform()->parent());
    }
    // The height is read before any frame runs, as the starting point for the flight checked
    // below.
    const float y0 = members[0]->transform()->position().y;
    EXPECT_NEAR(members[0]->transform()->position().x, -1.f, 1e-5f) << "world position kept";
    Step(1, 0.1f);
    EXPECT_EQ(released, 1) << "the group went at the end of the hit's frame";
    EXPECT_EQ(gc->Score(), 0);
    Step(5, 0.1f);
    EXPECT_LT(members[0]->transform()->position().y, y0) << "members fly off along the division line";
    EXPECT_TRUE(members[0]->activeSelf());
}

TEST_F(GroupTest, DeathGroupKilledOnScreenReleasesMembers) {
    auto* g = SpawnGroup(App::UnitEnemyGroup::DivisionStartType::Death);
    auto members = Members(g);
    g->OnDamage(Hit(5, 1));
    EXPECT_EQ(g->_ListEnemy.size(), 2u) << "a Death group keeps its members while alive";
    // This blow kills the group, and only now are the members let go, each active and free of the
    // group.
    g->OnDamage(Hit(1000, 2));
    Step(1, 0.1f);
    EXPECT_EQ(gc->Score(), 100);
    for (auto* m : members) {
        EXPECT_TRUE(m->activeSelf());
        EXPECT_FALSE(m->GetComponent<App::UnitEnemyBase>()->IsDivisionType());
    }
}

TEST_F(GroupTest, DeathGroupLeavingTheScreenTakesItsMembers) {
    auto* g = SpawnGroup(App::UnitEnemyGroup::DivisionStartType::Death);
    auto members = Members(g);
    g->OnDamage(Hit(5, 1));
    // The group is moved far outside the screen while still alive. It is released without dying,
    // so unlike after a kill its members are put away with it.
    g->transform()->SetPosition({0, 30, 0});
    Step(1, 0.1f);
    EXPECT_EQ(released, 1);
    for (auto* m : members) EXPECT_FALSE(m->activeSelf()) << "back in the pool, not released";
}

TEST_F(GroupTest, WithoutDivisionMovementMembersVanish) {
    auto* go = engine::Instantiate("Enemy/Group");
    // The generator supplies the division movement; it is removed before activation, so the
    // members have nothing to fly off with when the group splits.
    engine::DestroyImmediate(go->GetComponent<App::Action::ActionGenerator>());
    auto* g = go->GetComponent<App::UnitEnemyGroup>();
    g->Activation([] {});
    Step(1, 0.1f);
    auto members = Members(g);
    g->OnDamage(Hit(1, 1));
    for (auto* m : members) EXPECT_FALSE(m->activeSelf());
}

TEST_F(EnemyTest, DiamondDiesOnTheFifthDistinctHitAndPaysCoins) {
    auto* d = Spawn<App::UnitEnemyDiamond>("Enemy/Diamond");  // record 9: 5 hits, 700 coins
    gc->SetEnemyVitilityRate(CustomInteger(100));
    for (int i = 1; i <= 4; ++i) {
        // The diamond counts hits instead of damage, so each new shot takes one of its five and
        // returns nothing.
        EXPECT_EQ(d->OnDamage(Hit(1, i)), 0) << "the shot is used up";
        EXPECT_FALSE(d->IsDead());
    }
    EXPECT_EQ(d->OnDamage(Hit(1, 4)), 1) << "a repeated hit id does not count";
    // Even a huge shot counts as a single hit and is used up whole, where a plain enemy would
    // return the surplus.
    EXPECT_EQ(d->OnDamage(Hit(999999, 5)), 0);
    EXPECT_TRUE(d->IsDead());
    // The coins come from the record as they are; the vitality rate of 100 changes neither them
    // nor the number of hits.
    EXPECT_EQ(gc->BonusEnemyCoin(), 700);
    EXPECT_EQ(gc->Score(), 0) << "coins, not score";
    EXPECT_EQ(gc->CrashedEnemyCount(), 1);
}

}  // namespace

namespace {

TEST_F(EnemyTest, AssetcheckFindsEnemiesWithoutTheirRecords) {
    engine::AssetCheckReport report = engine::CheckAllAssets();
    std::vector<std::string> enemyErrors;
    // The check covers all assets, so only the messages from the template under test are kept.
    for (const auto& e : report.errors)
        if (e.file == "templates/Bad/MissingRecord.json") enemyErrors.push_back(e.message);
    // Sorting frees the comparison from the order in which the check visits assets; the wanted
    // list is in alphabetical order for the same reason.
    std::sort(enemyErrors.begin(), enemyErrors.end());
    const std::vector<std::string> want = {
        "enemy template \"Pool/Thing\" carries no EnemyProvider",
        "member template \"Enemy/Member\" has no enemy record 3",
        "no enemy record 42 in \"DataEnemyTest\"",
    };
    EXPECT_EQ(enemyErrors, want);
    // Only the two templates that are broken on purpose may report errors, so a fault in another
    // test asset fails here and prints itself.
    for (const auto& e : report.errors)
        EXPECT_TRUE(e.file == "templates/Bad/MissingRecord.json" || e.file == "templates/Bad/BrokenFire.json") << e.ToString();
}

}  // namespace
