/*
 * Plays stage 1 from the shipped data and checks what reaches the field. The fixture swaps the
 * hand-made tuning of FlowTest for the loaded assets and adds the enemy pools and an effect
 * manager, so the stage manager runs as it does in play. One test follows the phases and kinds
 * that appear while ShootVisible() scores kills, another builds each listed enemy template by
 * itself, and the last compares pool sizes before and after a long play. The calls go in a fixed
 * order: MakeSave(), MakeScene(), a Step() that publishes Init, then Play().
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/action/ActionDirector.h"
#include "game/unit/EnemyProvider.h"
#include "game/pool/PoolSetter.h"
#include "game/unit/UnitEnemyBase.h"
#include "game/pool/EffectManager.h"
#include "game/pool/PoolManager.h"
#include "game/pool/StagePools.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

// Stage 1 as authored, played by the stage manager: the phases spawn enemies from the pools, kills
// pay score and move the stage on.
class StageOneTest : public flowtest::FlowTest {
protected:
    // The base SetUp() leaves small hand-made design and game objects; these copies of the loaded
    // assets replace them. That has to happen before MakeScene(), which hands both pointers to the
    // controller and the stage manager. A failed ASSERT here keeps the test body from running, so
    // a missing asset is reported once and not as a string of later failures.
    void SetUp() override {
        FlowTest::SetUp();
        engine::InitAssets(engine::Resources::DefaultRoot());
        auto level = engine::Resources::LoadData<App::DataLevelDesign>("DataLevelDesign");
        auto data = engine::Resources::LoadData<App::DataGame>("DataGame");
        ASSERT_TRUE(level && data);
        design = std::make_shared<App::DataLevelDesign>(*level);
        game = std::make_shared<App::DataGame>(*data);
        ASSERT_FALSE(design->LevelDesign.empty());
    }
    // MakeScene() calls this while its batch is still open, so the effect templates are in place
    // before EndBatch(). Each entry pairs a template with the number 4.
    void AddToScene(engine::GameObject* root) override {
        auto* pool = engine::GameObject::Create("PoolerEnemy", root->transform());
        pool->SetTag("Pooler/Enemy");
        pools = pool->AddComponent<App::PoolManager>();
        auto* fx = engine::GameObject::Create("EffectManager", root->transform());
        auto* em = fx->AddComponent<App::EffectManager>();
        em->_Templates = {{engine::TemplateRef("Effect/Kill"), 4}, {engine::TemplateRef("Effect/HitMark"), 4}};
    }
    // Searches the scene anew on each call, because enemies come and go between frames and a kept
    // list would soon be stale.
    std::vector<App::UnitEnemyBase*> Enemies() { return engine::FindObjectsOfType<App::UnitEnemyBase>(); }
    // Shoots the enemies that are on screen, as a steady player would.
    void ShootVisible(int& hitId) {
        // The window is 7.2 wide and 12.8 high around the origin; an enemy at y = 7 is left alone
        // until it has flown in. Each shot takes the next hitId, and the caller keeps the counter
        // between calls, so no two shots of a run share an id.
        for (auto* e : Enemies()) {
            auto p = e->transform()->position();
            if (e->IsDead() || p.y > 6.4f || p.y < -6.4f || p.x < -3.6f || p.x > 3.6f) continue;
            e->OnDamage(App::DamageParameter(App::CustomInteger(12), hitId++, {p.x, p.y}));
        }
    }
    App::PoolManager* pools = nullptr;
};

TEST_F(StageOneTest, PhasesSpawnFormationsAndAdvanceOnKills) {
    MakeSave();
    MakeScene();
    Step();
    Play();
    ASSERT_NE(sm->_Phase.get(), nullptr);
    EXPECT_EQ(sm->_Phase->name(), "Phase1");
    // At 60 frames a second, 120 frames are the two seconds named in the message below.
    Step(120);
    auto first = Enemies();
    ASSERT_GE(first.size(), 3u) << "drones arrive in the first two seconds";
    for (auto* e : first) EXPECT_EQ(e->gameObject()->name(), "Drone");

    std::set<std::string> kinds;
    std::set<std::string> phases;
    int hitId = 1;
    // The cap is 3600 frames, one minute of play. The loop ends sooner once the phase index
    // reaches 3, and if the stage stalls the cap ends it and the check on _IndexPhase fails.
    for (int f = 0; f < 60 * 60 && sm->_IndexPhase < 3; ++f) {
        Step();
        // One volley every 12 frames makes five a second.
        if (f % 12 == 0) ShootVisible(hitId);
        // Names are gathered each frame since an enemy may be killed or leave before the loop
        // ends. Sets drop the repeats.
        for (auto* e : Enemies()) kinds.insert(e->gameObject()->name());
        if (sm->_Phase) phases.insert(sm->_Phase->name());
    }
    EXPECT_GE(sm->_IndexPhase, 3) << "score and time carried the stage through its first phases";
    EXPECT_GT(gc->CrashedEnemyCount(), 10);
    for (const char* k : {"Drone", "Dart", "Orb", "Saucer", "Wasp", "Spinner"}) EXPECT_TRUE(kinds.count(k)) << k;
    EXPECT_TRUE(phases.count("Phase2") && phases.count("Phase3"));

    // Game over clears the field without score, and nothing spawns before the phase goes.
    const auto score = gc->Score();
    // The field has to be empty as soon as SendStatus() returns, with no Step() between. The 30
    // frames after it then show that nothing new is spawned.
    gc->SendStatus(App::GameStatus::GameOver);
    EXPECT_TRUE(Enemies().empty());
    Step(30);
    EXPECT_TRUE(Enemies().empty());

    EXPECT_EQ(gc->Score(), score);
}

}  // namespace

namespace {

// Adds nothing to the stage fixture; it gives the template checks a suite name of their own.
class EnemyContentTest : public StageOneTest {};

TEST_F(EnemyContentTest, EveryEnemyTemplateIsCompleteAndComesIntoView) {
    MakeSave();
    MakeScene();
    Step();
    const char* kinds[] = {"Drone", "Saucer", "Dart", "Orb", "Crab", "Sentinel", "Spinner", "Wasp", "Carrier", "CarrierScout", "Diamond"};
    for (const char* kind : kinds) {
        const std::string path = std::string("Enemy/") + kind;
        // Built straight from the template and not taken from a pool, so a part missing in the
        // template shows up here under its own path.
        auto* go = engine::Instantiate(path.c_str());
        ASSERT_NE(go, nullptr) << path;
        go->SetActive(true);
        EXPECT_EQ(go->tag(), "Unit/Enemy") << path;
        EXPECT_NE(go->GetComponent<engine::Collider2D>(), nullptr) << path;
        EXPECT_NE(go->GetComponent<engine::Rigidbody2D>(), nullptr) << path;
        EXPECT_NE(go->GetComponent<App::EnemyProvider>(), nullptr) << path;
        EXPECT_NE(go->GetComponent<App::PoolSetter>(), nullptr) << path;
        EXPECT_NE(go->GetComponent<App::Action::ActionDirector>(), nullptr) << path << " moves only through its director";
        auto* unit = go->GetComponent<App::UnitEnemyBase>();
        ASSERT_NE(unit, nullptr) << path;
        // The vitality and fade checks below come after Activation() and 30 frames, about half a
        // second, which is the time the body sprite has to reach full alpha.
        unit->Activation([] {});
        Step(30);
        EXPECT_GT(unit->VitalityMax(), 0) << path << " finds its enemy record";
        auto* body = go->transform()->Find("Body");
        ASSERT_NE(body, nullptr) << path;
        auto* sprite = body->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_NE(sprite->sprite(), nullptr) << path;
        EXPECT_FLOAT_EQ(sprite->color().a, 1.f) << path << " fades in";
        // Each unit is shut down and removed before the next kind is made, so the templates are
        // checked one at a time.
        unit->Invalidation();
        engine::DestroyImmediate(go);
    }
}

}  // namespace

namespace {

// Stage 1 with an enemy-shell pool as well, to see which pools its phases take from.
class StagePoolTest : public StageOneTest {
protected:
    void AddToScene(engine::GameObject* root) override {
        StageOneTest::AddToScene(root);
        auto* shells = engine::GameObject::Create("PoolerShellEnemy", root->transform());
        shells->SetTag("Pooler/ShellEnemy");
        shellPools = shells->AddComponent<App::PoolManager>();
    }
    // Adds up the objects made so far over all pools of the manager. Taking from a pool with idle
    // objects leaves the sum alone, so a higher sum later means that a pool had to grow.
    static int Created(const App::PoolManager* pm) {
        int n = 0;
        for (const auto& [name, pool] : pm->_Pooler) n += pool->CreatedCount();
        return n;
    }
    // The pool of a template path, or null.
    static Utility::Pooler* PoolOf(const App::PoolManager* pm, const std::string& path) {
        // The pools are keyed by the name of the template's root object and not by its path, so
        // the template is loaded first to learn that name.
        auto asset = engine::Resources::LoadTemplate(path);
        if (!asset) return nullptr;
        auto it = pm->_Pooler.find(asset->root.name);
        return it == pm->_Pooler.end() ? nullptr : it->second.get();
    }
    App::PoolManager* shellPools = nullptr;
};

TEST_F(StagePoolTest, TheStagesPoolsAreBuiltAtInitAndPlayTakesFromThem) {
    std::vector<engine::TemplateRef> phases;
    for (const auto& phase : design->LevelDesign[0].Level) phases.push_back(phase.PhaseTemplate);
    const App::StagePoolSizes sizes = App::CollectStagePools(phases);
    // Guards the comparisons below: with empty size maps the loops over them would pass without
    // checking anything.
    ASSERT_TRUE(sizes.enemies.count("Enemy/Drone") && sizes.shells.count("EnemyShell/Round"));
    EXPECT_TRUE(App::CollectStagePools({engine::TemplateRef("No/Such"), engine::TemplateRef()}).enemies.empty())
        << "a missing phase template adds nothing";

    MakeSave();
    MakeScene();
    Step();  // Init, and the pools built behind it
    const std::pair<App::PoolManager*, const std::map<std::string, int>*> sets[] = {{pools, &sizes.enemies},
                                                                                   {shellPools, &sizes.shells}};
    for (const auto& [pm, kinds] : sets) {
        // Equal counts rule out extra pools, and the loop below rules out missing ones.
        EXPECT_EQ(pm->PoolCount(), kinds->size());
        for (const auto& [path, num] : *kinds) {
            auto* pool = PoolOf(pm, path);
            ASSERT_NE(pool, nullptr) << path;
            // Play has not begun, so the whole stock is still idle.
            EXPECT_EQ(pool->IdleCount(), num) << path;
            if (pm == pools) {
                EXPECT_GE(num, App::PoolSetter::NumOf(path)) << path;
            }
        }
    }
    // Baseline for the two later comparisons, after the second Init and after the play.
    const int enemies = Created(pools), shells = Created(shellPools);

    // A second Init of the same stage builds nothing more.
    gc->SendStatus(App::GameStatus::Init);
    Step(2);
    EXPECT_EQ(Created(pools), enemies);
    EXPECT_EQ(Created(shellPools), shells);

    Play();
    int hitId = 1;
    // 2400 frames, or 40 seconds. The check on _IndexPhase below makes sure this was long enough
    // to pass through several phases, without which unchanged counts would say little.
    for (int f = 0; f < 40 * 60; ++f) {
        Step();
        if (f % 12 == 0) ShootVisible(hitId);
    }
    EXPECT_GE(sm->_IndexPhase, 2) << "the play went through several phases";
    EXPECT_EQ(Created(pools), enemies) << "the enemies came from the pools";
    EXPECT_EQ(Created(shellPools), shells) << "the enemy shells came from the pools";
}

}  // namespace
