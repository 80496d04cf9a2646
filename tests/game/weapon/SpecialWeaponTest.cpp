/*
 * Runs the three special weapons through their cycle in a small game world: kills fill the gauge,
 * the SpecialAttack event starts the special, its shells fly, and SpecialAttackFinished closes it.
 * Each test builds its weapon tables in memory with MakeSpecialWeapon and Special, so gauge sizes,
 * shot counts and shell lives are set beside the checks that rely on them. The tests that fire
 * mount the weapon, send GameStatus::Play, send the event and then advance time with Step. The
 * fixture records the events and reads the gauge from the controller, so the checks see what the
 * rest of the game would see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/weapon/UnitShell.h"
#include "game/weapon/UnitWeaponSp1.h"
#include "game/weapon/UnitWeaponSp2.h"
#include "game/weapon/UnitWeaponSp3.h"
#include "game/weapon/Weapon.h"
#include "tests/support/PlayerKit.h"

using namespace App;
using ovtest::PlayerWorld;

namespace {

// A weapon (No 7, damage 10) whose special of `type` is `sp`, shooting `spShell` (No 50).
WeaponParameterPtr MakeSpecialWeapon(SpecialType type, SpecialData sp, ShellData spShell, int no = 7) {
    // The tables are joined by key, so the values must agree: OrbitName "O" finds the orbit of
    // that name, and number 50, written into both spShell and sp below, ties the special to its
    // shell whatever the caller passed. The manager is local, and callers go on using the returned
    // parameter after it is gone.
    DataWeapon w;
    WeaponData wd;
    wd.No = no;
    wd.Name = wd.Name_en = "Test Weapon";
    wd.ShellTemplate = "Weapon/Shell/ShellNeedle";
    wd.ShellNo = 1;
    wd.OrbitName = "O";
    wd.Special = type;
    wd.IntervalShot = 0.5f;
    w.WeaponList.push_back(wd);
    DataWeaponBasic b;
    b.Damage = 10;
    b.DamageRatio = {0.f};
    b.DamageRatioSub = {0.f};
    DataWeaponOrbit o;
    OrbitData od;
    od.Name = "O";
    od.Barrel.push_back(PlayerWorld::Barrel(0));
    o.Orbit.push_back(od);
    DataWeaponSpecial sps;
    // The table is indexed by SpecialType, so it needs a place for each of the three specials
    // although only one is filled; `type` must be below 3.
    sps.Special.resize(3);
    spShell.No = 50;
    sp.ShellNo = 50;
    // A rate of 0 counts as not set and becomes 3, so a caller cannot ask for a special with rate
    // 0.
    if (sp.DamageRate == 0.f) sp.DamageRate = 3.f;
    sps.Special[std::size_t(type)] = sp;
    DataShell s;
    s.ShellList.push_back(PlayerWorld::Shell(ShellType::Normal, 10.f));
    s.ShellList.push_back(spShell);
    WeaponManager m(w, b, o, sps, s);
    return m.MakeWeaponData(no, 0);
}

// The default arguments give a first fill of 30 kills, then 45 (1.5 x 30) and 60 (2 x 30). ShellNo
// is left out because MakeSpecialWeapon sets it.
SpecialData Special(const char* weaponTemplate, const char* shellTemplate, int enemyNum = 30,
                    std::vector<float> rates = {1.5f, 2.f}) {
    SpecialData sp;
    sp.Name = "Special";
    sp.WeaponTemplate = weaponTemplate;
    sp.ShellTemplate = shellTemplate;
    sp.GaugeEnemyNum = enemyNum;
    sp.GaugeCountRate = std::move(rates);
    return sp;
}

// gtest makes a new fixture object for each test, so `events` starts empty every time.
class SpecialWeapon : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // Subscribed before the first step, so that events sent during the controller's first
        // frame are recorded too.
        controller->StreamEvent().Subscribe([this](GameEvent e) { events.push_back(e); });
        Step(1, dt);  // the controller's first frame: Init
    }
    // The special weapon of `p` from its template at `pos`, after its first frame.
    UnitWeaponSpBase* Mount(const WeaponParameterPtr& p, engine::Vec3 pos = {0.f, -4.f, 0.f}) {
        auto* go = engine::Instantiate(p->Special()->WeaponTemplate);
        EXPECT_TRUE(go);
        go->transform()->SetPosition(pos);
        auto* w = go->GetComponent<UnitWeaponSpBase>();
        // The parameter has to be in place before the step below, which runs the weapon's first
        // frame.
        w->SetDelivaryWeaponParameter(p);
        Step(1, dt);
        return w;
    }
    float Gauge() const { return controller->StreamWeaponGauge().Value(); }
    int Count(GameEvent e) const { return int(std::count(events.begin(), events.end(), e)); }
    // Player shells in flight: in the pool container or held under `holder`.
    int Flying(engine::GameObject* holder = nullptr) const {
        // The first special's beam hangs under its weapon and not in the pool, so it is counted
        // only when that weapon is passed as `holder`. An ended shell can remain as an inactive
        // child, hence the activeSelf test.
        int n = ActiveShells();
        if (holder)
            for (auto* c : holder->transform()->children())
                if (c->gameObject()->activeSelf() && c->gameObject()->GetComponent<UnitShell>()) ++n;
        return n;
    }

    std::vector<GameEvent> events;
    // Seconds per frame, so Step(51, dt) advances 0.51 s.
    float dt = 0.01f;
};

}  // namespace

// The use count picks the rate: with no use the need is the base 30, one use takes the first rate
// (1.5 x 30 = 45), two take the second (2 x 30 = 60). From three uses on the table has run out and
// the need falls back to 30 instead of staying at the last rate.
TEST_F(SpecialWeapon, FillNeededGrowsByTheRateTableThenReturnsToTheBase) {
    auto p = MakeSpecialWeapon(SpecialType::Sp1, Special("Weapon/UnitWeaponSp1", "Weapon/Shell/ShellSp1"),
                               PlayerWorld::Shell(ShellType::Laser, 40.f, 1.f, 1));
    auto* sp = Mount(p);
    const std::pair<int, float> cases[] = {{0, 30.f}, {1, 45.f}, {2, 60.f}, {3, 30.f}, {7, 30.f}};
    for (auto [uses, need] : cases) {
        // Written directly, so that each count can be checked without running a special.
        sp->_SpUseCount = uses;
        EXPECT_EQ(sp->GetMaxValue(), need) << uses;
    }
    // The rate is rounded up: ceil(1.1 * 25) = 28.
    auto q = MakeSpecialWeapon(SpecialType::Sp1, Special("Weapon/UnitWeaponSp1", "Weapon/Shell/ShellSp1", 25, {1.1f}),
                               PlayerWorld::Shell(ShellType::Laser, 40.f, 1.f, 1));
    auto* sq = Mount(q);
    sq->_SpUseCount = 1;
    EXPECT_EQ(sq->GetMaxValue(), 28.f);
}

// Filling, full, running (draining), finished, and the next, larger fill.
TEST_F(SpecialWeapon, GaugeFillsFromKillsDrainsDuringTheSpecialAndRestartsFromTheFinish) {
    auto p = MakeSpecialWeapon(SpecialType::Sp1, Special("Weapon/UnitWeaponSp1", "Weapon/Shell/ShellSp1"),
                               PlayerWorld::Shell(ShellType::Laser, 40.f, 1.f, 1));
    auto* sp = Mount(p);
    controller->SendStatus(GameStatus::Play);
    EXPECT_EQ(Gauge(), 0.f);
    controller->SetCrashedEnemyCount(29);
    EXPECT_FLOAT_EQ(Gauge(), 29.f / 30.f);
    controller->SetCrashedEnemyCount(30);
    EXPECT_EQ(Gauge(), 1.f);
    // Kills beyond the need must not push the gauge over 1.
    controller->SetCrashedEnemyCount(31);
    EXPECT_EQ(Gauge(), 1.f);

    // The shell is created inside this call: it is counted below with no step in between.
    controller->SendEvent(GameEvent::SpecialAttack);
    EXPECT_TRUE(sp->IsPlayable());
    EXPECT_EQ(Flying(sp->gameObject()), 1);
    Step(51, dt);  // half the shell's life
    EXPECT_NEAR(Gauge(), 0.5f, 0.03f);
    const float half = Gauge();
    controller->SetCrashedEnemyCount(40);  // kills during the special neither show nor count
    EXPECT_EQ(Gauge(), half);
    EXPECT_EQ(Count(GameEvent::SpecialAttackFinished), 0);
    // 51 + 60 frames make 1.11 s, past the shell's life of 1 s, so the finish must have come, and
    // exactly once.
    Step(60, dt);
    EXPECT_EQ(Count(GameEvent::SpecialAttackFinished), 1);
    EXPECT_FALSE(sp->IsPlayable());
    EXPECT_EQ(Gauge(), 0.f);
    EXPECT_EQ(sp->Em(), 40);
    EXPECT_EQ(sp->_SpUseCount, 1);
    EXPECT_EQ(sp->Max(), 45.f);
    EXPECT_EQ(Flying(sp->gameObject()), 0);
    const float after = sp->Timer();
    Step(10, dt);
    EXPECT_EQ(sp->Timer(), after);  // the drain has stopped

    // The new fill counts from the 40 kills reached at the finish, so those made while the special
    // ran are lost to it: 84 - 40 = 44 of the 45 now needed.
    controller->SetCrashedEnemyCount(40 + 44);
    EXPECT_FLOAT_EQ(Gauge(), 44.f / 45.f);
    controller->SetCrashedEnemyCount(40 + 45);
    EXPECT_EQ(Gauge(), 1.f);
}

// Game over cuts the special short: it stops being playable without sending a finish, and the
// recorded uses go back to 0.
TEST_F(SpecialWeapon, GameOverDuringASpecialPublishesNoFinishAndResetsTheUseCount) {
    auto p = MakeSpecialWeapon(SpecialType::Sp1, Special("Weapon/UnitWeaponSp1", "Weapon/Shell/ShellSp1"),
                               PlayerWorld::Shell(ShellType::Laser, 40.f, 1.f, 1));
    auto* sp = Mount(p);
    controller->SendStatus(GameStatus::Play);
    // Two uses raise the need to 60, which the 100 kills below more than cover.
    sp->_SpUseCount = 2;
    controller->SetCrashedEnemyCount(100);
    controller->SendEvent(GameEvent::SpecialAttack);
    Step(20, dt);
    controller->SendStatus(GameStatus::GameOver);
    // 0.2 s of the special have run; 1.5 s more goes well past the shell's life of 1 s, so a
    // finish still pending would show up here.
    Step(150, dt);
    EXPECT_EQ(Count(GameEvent::SpecialAttackFinished), 0);
    EXPECT_FALSE(sp->IsPlayable());
    EXPECT_EQ(sp->_SpUseCount, 0);
    EXPECT_EQ(sp->Em(), 0);
    // No second special once the play is over.
    controller->SendEvent(GameEvent::SpecialAttack);
    EXPECT_FALSE(sp->IsPlayable());
}

TEST_F(SpecialWeapon, PhaseSkipStartsFromTheUsesItRecords) {
    auto p = MakeSpecialWeapon(SpecialType::Sp1, Special("Weapon/UnitWeaponSp1", "Weapon/Shell/ShellSp1"),
                               PlayerWorld::Shell(ShellType::Laser, 40.f, 1.f, 1));
    auto* sp = Mount(p);
    PhaseSkipData skip;
    skip.SpGaugeUsed = 2;
    // Takes effect at once: the use count and the need are read below without a step.
    controller->SetPhaseSkip(skip);
    EXPECT_EQ(sp->_SpUseCount, 2);
    EXPECT_EQ(sp->Max(), 60.f);  // GaugeCountRate[1] x 30
    // 30 kills would fill the first gauge, but against a need of 60 they are half.
    controller->SetCrashedEnemyCount(30);
    EXPECT_FLOAT_EQ(Gauge(), 0.5f);
}

// Three volleys of two shells: the first 0.2 s after the tap, the next ones IntervalShot (0.5 s)
// apart, at 0.7 s and 1.2 s. The last pair lives 1 s, so the special ends near 2.2 s, inside the
// loop's limit of 300 frames (3 s).
TEST_F(SpecialWeapon, SecondSpecialFlashesThenFiresVolleysUpAndDownFromTheCentreLine) {
    SpecialData def = Special("Weapon/UnitWeaponSp2", "Weapon/Shell/ShellSp2");
    def.ShotNum = 3;
    def.IntervalShot = 0.5f;
    auto p = MakeSpecialWeapon(SpecialType::Sp2, def, PlayerWorld::Shell(ShellType::Through, 0.f, 1.f, 8));
    auto* sp = static_cast<UnitWeaponSp2*>(Mount(p, {1.5f, -4.f, 0.f}));
    ASSERT_TRUE(sp->_CanvasGroup);
    controller->SendStatus(GameStatus::Play);
    controller->SetCrashedEnemyCount(30);
    controller->SendEvent(GameEvent::SpecialAttack);

    std::vector<double> rises;  // seconds after the tap at which more shells were in flight
    float peakFlash = 0.f;
    int last = Flying();
    for (int f = 1; f <= 300 && Count(GameEvent::SpecialAttackFinished) == 0; ++f) {
        Step(1, dt);
        peakFlash = std::max(peakFlash, sp->_CanvasGroup->alpha());
        int n = Flying();
        // Only increases are volleys; the count also drops inside this loop, as the pair fired at
        // 0.2 s reaches the end of its life near 1.2 s.
        if (n > last) {
            rises.push_back(f * dt);
            EXPECT_EQ(n - last, 2);
        }
        // Checked only up to 1.9 s, because the gauge has to be at 0 by the finish near 2.2 s.
        if (f * dt < 1.9) {
            EXPECT_EQ(Gauge(), 1.f) << "the gauge holds";
        }
        last = n;
    }
    ASSERT_EQ(rises.size(), 3u);
    EXPECT_NEAR(rises[0], 0.2, 0.025);
    EXPECT_NEAR(rises[1], 0.7, 0.025);
    EXPECT_NEAR(rises[2], 1.2, 0.025);
    EXPECT_NEAR(peakFlash, 0.5f, 0.05f);
    EXPECT_EQ(sp->_CanvasGroup->alpha(), 0.f);
    // The last pair ends one shell life after it was fired.
    EXPECT_EQ(Count(GameEvent::SpecialAttackFinished), 1);
    EXPECT_EQ(Gauge(), 0.f);
    EXPECT_EQ(Flying(), 0);
}

// The weapon stands at x 1.5, y -4. The shells must take only the height from it and x 0 from the
// centre line.
TEST_F(SpecialWeapon, SecondSpecialShellsStartAtTheCraftHeightOnTheCentreLine) {
    SpecialData def = Special("Weapon/UnitWeaponSp2", "Weapon/Shell/ShellSp2");
    def.ShotNum = 1;
    def.IntervalShot = 0.5f;
    auto p = MakeSpecialWeapon(SpecialType::Sp2, def, PlayerWorld::Shell(ShellType::Through, 0.f, 1.f, 8));
    Mount(p, {1.5f, -4.f, 0.f});
    controller->SendStatus(GameStatus::Play);
    // No kills were sent: the event starts the special even with an unfilled gauge.
    controller->SendEvent(GameEvent::SpecialAttack);
    // 0.25 s is just after the volley at 0.2 s, while both shells are still alive.
    Step(25, dt);
    std::vector<float> dirs;
    for (auto* c : shellPool->children()) {
        auto* g = c->gameObject();
        if (!g->activeSelf()) continue;
        EXPECT_FLOAT_EQ(c->position().x, 0.f);
        EXPECT_FLOAT_EQ(c->position().y, -4.f);
        dirs.push_back(g->GetComponent<UnitShell>()->ShellParam()->Direction().y);
        EXPECT_EQ(g->GetComponent<UnitShell>()->ShellParam()->Damage(), p->SpDamage());
    }
    // Sorted because the order of the shells in the pool is not part of the check.
    std::sort(dirs.begin(), dirs.end());
    EXPECT_EQ(dirs, (std::vector<float>{-1.f, 1.f}));
}

TEST_F(SpecialWeapon, ThirdSpecialCoversTheScreenScrollsAndEndsWithItsShell) {
    auto p = MakeSpecialWeapon(SpecialType::Sp3, Special("Weapon/UnitWeaponSp3", "Weapon/Shell/ShellSp3"),
                               PlayerWorld::Shell(ShellType::FullScreen, 0.f, 1.f, 1));
    auto* sp = Mount(p);
    controller->SendStatus(GameStatus::Play);
    controller->SendEvent(GameEvent::SpecialAttack);
    engine::GameObject* shell = nullptr;
    // The shell is in the pool right after the event, before any step.
    for (auto* c : shellPool->children())
        if (c->gameObject()->activeSelf()) shell = c->gameObject();
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->transform()->position().x, 0.f);
    EXPECT_EQ(shell->transform()->position().y, 0.f);
    // The first child carries both the collider and the sprite, so the scale read from it below
    // applies to the hit area as well as the picture.
    auto* body = shell->transform()->GetChild(0);
    auto box = body->gameObject()->GetComponent<engine::BoxCollider2D>()->size();
    auto* sr = body->gameObject()->GetComponent<engine::SpriteRenderer>();
    Step(30, dt);
    // The box covers the visible screen (x in [-3.6, 3.6], y in [-6.4, 6.4]) around the origin.
    auto s = body->localScale();
    EXPECT_NEAR(box.x * s.x, 7.2f, 1e-3f);
    EXPECT_NEAR(box.y * s.y, 12.8f, 1e-3f);
    // The scroll offset wraps within [0, 1), so the next frame's value may be smaller; the check
    // after the step therefore asks only for a different one.
    const float off = sr->material()->GetFloat("_OffsetY");
    EXPECT_GE(off, 0.f);
    EXPECT_LT(off, 1.f);
    Step(1, dt);
    EXPECT_NE(sr->material()->GetFloat("_OffsetY"), off);
    // The gauge drains over life + 0.9 s and drops to 0 when the shell ends after its life.
    const float maxTime = 1.f + 0.9f;
    // 31 frames have run: (1.9 - 0.31) / 1.9 = 0.84. At the shell's end after 1 s the drain alone
    // would still stand at 0.9 / 1.9 = 0.47, so the 0 expected below shows that the finish cuts it
    // off.
    EXPECT_NEAR(Gauge(), (maxTime - 0.31f) / maxTime, 0.02f);
    Step(75, dt);
    EXPECT_EQ(Count(GameEvent::SpecialAttackFinished), 1);
    EXPECT_EQ(Gauge(), 0.f);
    EXPECT_FALSE(sp->IsPlayable());
    EXPECT_FALSE(shell->activeSelf());
}

TEST_F(SpecialWeapon, ThirdSpecialHitsEveryTargetOnScreenOncePerInterval) {
    ShellData shell = PlayerWorld::Shell(ShellType::FullScreen, 0.f, 1.f, 1);
    shell.IntervalHit = 0.25f;
    auto p = MakeSpecialWeapon(SpecialType::Sp3, Special("Weapon/UnitWeaponSp3", "Weapon/Shell/ShellSp3"), shell);
    Mount(p);
    auto* a = MakeTarget({-3.f, 5.5f, 0.f}, 100000);
    auto* b = MakeTarget({2.5f, -6.f, 0.f}, 100000);
    auto* off = MakeTarget({0.f, 9.f, 0.f}, 100000);  // above the screen
    controller->SendStatus(GameStatus::Play);
    controller->SendEvent(GameEvent::SpecialAttack);
    Step(100, dt);
    for (auto* t : {a, b}) {
        // A life of 1 s with a hit every 0.25 s gives about 4 hits; one more or less is allowed
        // for where the frames fall.
        EXPECT_GE(t->hitIds.size(), 3u);
        EXPECT_LE(t->hitIds.size(), 5u);
        for (const auto& d : t->offered) EXPECT_EQ(d, p->SpDamage());
    }
    EXPECT_TRUE(off->hitIds.empty());
}

// Slot 0 is equipped first with a weapon whose special template exists, then with number 8, whose
// template does not.
TEST_F(SpecialWeapon, MainSlotWithoutASpecialTemplateMountsNoneAndSaysSoOnce) {
    auto ok = MakeSpecialWeapon(SpecialType::Sp1, Special("Weapon/UnitWeaponSp1", "Weapon/Shell/ShellSp1"),
                                PlayerWorld::Shell(ShellType::Laser, 40.f, 1.f, 1), 7);
    auto none = MakeSpecialWeapon(SpecialType::Sp2, Special("Weapon/NoSuchSpecial", "Weapon/Shell/ShellSp2"),
                                  PlayerWorld::Shell(ShellType::Through, 1.f, 1.f, 1), 8);
    auto* craft = engine::GameObject::Create("Craft");
    auto* weapon = craft->AddComponent<Weapon>();
    Step(1, dt);

    // Slot 0 carries the special; another slot never does.
    weapon->SetEquip({0, ok});
    weapon->SetEquip({1, ok});
    weapon->CreateWeapon();
    // The special follows the weapon of slot 0 in the list, which puts the weapon of slot 1 at
    // index 2.
    ASSERT_EQ(weapon->Weapons().size(), 3u);
    EXPECT_TRUE(weapon->Weapons()[1]->GetComponent<UnitWeaponSp1>());
    EXPECT_EQ(weapon->Weapons()[1]->name(), "Special");
    EXPECT_FALSE(weapon->Weapons()[2]->GetComponent<UnitWeaponSpBase>());

    // Raised to 1 so that the 0 expected below proves a reset.
    controller->SetWeaponGauge(1.f);
    weapon->SetEquip({0, none});
    testing::internal::CaptureStdout();
    weapon->CreateWeapon();
    // The second call must leave the same two weapons and print nothing more.
    weapon->CreateWeapon();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(weapon->Weapons().size(), 2u);
    for (auto& w : weapon->Weapons()) EXPECT_FALSE(w->GetComponent<UnitWeaponSpBase>());
    EXPECT_EQ(Gauge(), 0.f);
    const std::string line = "no: 8 has no special weapon template";
    const auto first = out.find(line);
    EXPECT_NE(first, std::string::npos) << out;
    // Searching from first + 1 finds a second copy of the line, if there is one.
    EXPECT_EQ(out.find(line, first + 1), std::string::npos) << out;
}
