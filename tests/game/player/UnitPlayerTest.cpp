/*
 * Drives the player's craft through game statuses, drags, contacts, camera zoom and weapon
 * mounting, then reads back its position, sprite alphas, physics state and the number of Death
 * events. A typical test makes the craft, sends Init and Play through the controller, and then
 * calls the craft directly or steps the world. The order matters: the controller starts before the
 * craft exists, and a drag start is recorded only once Init has been sent. Time advances only
 * through Step, so the step counts below stand for durations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/IObservablePropFloat.h"
#include "game/player/UnitPlayer.h"
#include "game/weapon/Weapon.h"
#include "tests/support/PlayerKit.h"

using namespace App;
using ovtest::PlayerWorld;

namespace {

// The camera's zoom source: publishes the orthographic size when asked.
class FakeZoom : public engine::Component, public IObservablePropFloat {
public:
    // A Subject does not replay past values: a subscriber sees only sizes sent after it
    // subscribed, so a test has to publish once the craft is set up.
    engine::Subject<float> zoom;
    engine::Observable<float> OnStreamPropFloat() override { return zoom.AsObservable(); }
};

// The view reaches 6.4 up and down from its centre, and a strip of 12.8 * 0.0885 = 1.1333 at the
// bottom is closed to the craft.
constexpr float kMinY = -6.4f + 12.8f * 0.088541664f;  // -5.26667

}  // namespace

// Fixture that counts Death events and leaves making the craft to each test, so that a test can
// first add to the scene what the craft should find at set-up.
class CraftTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // Subscribed before the craft exists, so that no Death it causes is missed. AddTo ends the
        // subscription together with the controller.
        controller->StreamEvent()
            .Where([](GameEvent e) { return e == GameEvent::Death; })
            .Subscribe([this](GameEvent) { ++deaths; })
            .AddTo(controller);
        Step(1, 0.01f);  // the controller starts and publishes its first Init before the craft exists
    }
    // Sets the craft member that the helpers below dereference, so call it before them. The single
    // step lets the craft run its set-up before the test touches it.
    UnitPlayer* MakeCraft() {
        auto* go = engine::Instantiate("Player/UnitPlayer");
        EXPECT_TRUE(go);
        craft = go->GetComponent<UnitPlayer>();
        Step(1, 0.01f);  // set-up
        return craft;
    }
    engine::Vec3 Pos() const { return craft->transform()->position(); }
    // Makes a tagged collider parked at (3, 5), away from the craft's start at (0, -4.2), so no
    // contact happens by itself. Tests either pass it straight to OnTriggerEnter2D or move it onto
    // the craft.
    engine::Collider2D* Other(const std::string& tag, bool withBody = true) {
        auto* go = engine::GameObject::Create("Other");
        go->SetTag(tag);
        go->transform()->SetPosition({3.f, 5.f, 0.f});
        if (withBody) go->AddComponent<engine::Rigidbody2D>();
        return go->AddComponent<engine::CircleCollider2D>(0.2f);
    }
    std::vector<float> Alphas() const {
        std::vector<float> a;
        for (auto* r : craft->GetComponentsInChildren<engine::SpriteRenderer>(true)) a.push_back(r->color().a);
        return a;
    }
    bool Simulated() const { return craft->GetComponent<engine::Rigidbody2D>()->simulated(); }
    // Init puts the craft back at its start position and Play lets drags move it and contacts
    // count, so both are sent, in this order.
    void Play() {
        controller->SendStatus(GameStatus::Init);
        controller->SendStatus(GameStatus::Play);
    }

    UnitPlayer* craft = nullptr;
    int deaths = 0;
};

TEST_F(CraftTest, SetupPublishesThePlayerDataAndTheViewBounds) {
    MakeCraft();
    ASSERT_TRUE(controller->DataPlayer());
    EXPECT_FLOAT_EQ(controller->DataPlayer()->PenaltySec, 3.f);
    // The half width is 6.4 * 9 / 16 = 3.6. Three sides match the view, and only the lower bound
    // is raised.
    EXPECT_NEAR(craft->MaxPos().x, 3.6f, 1e-4f);
    EXPECT_NEAR(craft->MaxPos().y, 6.4f, 1e-4f);
    EXPECT_NEAR(craft->MinPos().x, -3.6f, 1e-4f);
    EXPECT_NEAR(craft->MinPos().y, kMinY, 1e-4f);
    EXPECT_FALSE(craft->IsAction());
    EXPECT_FALSE(craft->IsReqTap());
}

// The rows run in order on one craft, each starting where the last one ended. The grab leaves the
// craft 0.5 left of the finger. Finger 5.0 asks for 4.5 and stops at 3.6, which makes the gap 1.4;
// finger 6.0 widens it to 2.4. Moving back to 5.5 therefore gives 3.1 at once, with no dead
// stretch. The y axis works alike: finger -7.0 stops at the lower bound, and -6.9 lifts the craft
// by 0.1.
TEST_F(CraftTest, RelativeDragReanchorsAtTheBounds) {
    MakeCraft();
    Play();
    struct Row {
        bool start;
        engine::Vec2 finger;
        engine::Vec2 craft;
    } rows[] = {
        {true, {0.5f, -4.7f}, {0.f, -4.2f}},     // grab below-right of the craft: no jump
        {false, {2.5f, -4.7f}, {2.f, -4.2f}},    // follows with the grab offset
        {false, {5.0f, -4.7f}, {3.6f, -4.2f}},   // stops on the right bound
        {false, {6.0f, -4.7f}, {3.6f, -4.2f}},   // finger runs on, craft rests
        {false, {5.5f, -4.7f}, {3.1f, -4.2f}},   // first move back moves it at once, by the same amount
        {false, {5.5f, -7.0f}, {3.1f, kMinY}},   // the lower bound sits above the view's bottom
        {false, {5.5f, -6.9f}, {3.1f, kMinY + 0.1f}},
        {false, {-9.f, 9.f}, {-3.6f, 6.4f}},     // the opposite corner
    };
    for (const auto& r : rows) {
        if (r.start) craft->DragStart({r.finger.x, r.finger.y, 0.f});
        else craft->DragMove({r.finger.x, r.finger.y, 0.f});
        EXPECT_NEAR(Pos().x, r.craft.x, 1e-4f) << r.finger.x << "," << r.finger.y;
        EXPECT_NEAR(Pos().y, r.craft.y, 1e-4f) << r.finger.x << "," << r.finger.y;
        // Compared exactly: a drag must leave the depth at zero, with no rounding allowed.
        EXPECT_EQ(Pos().z, 0.f);
    }
}

TEST_F(CraftTest, DragsMoveOnlyWhilePlayingAndTheClockRuns) {
    MakeCraft();
    craft->DragStart({1.f, -4.f, 0.f});  // before the first Init: not recorded
    EXPECT_EQ(craft->Offset().x, 0.f);

    controller->SendStatus(GameStatus::Init);
    craft->DragStart({1.f, -4.7f, 0.f});  // recorded during Init
    craft->DragMove({2.f, -4.7f, 0.f});   // but no move yet
    EXPECT_NEAR(Pos().x, 0.f, 1e-5f);
    controller->SendStatus(GameStatus::Play);
    craft->DragMove({2.f, -4.7f, 0.f});
    // The grab was 1 right of the craft, so finger 2 puts it at 1. This also shows that the move
    // refused during Init left the grab offset alone.
    EXPECT_NEAR(Pos().x, 1.f, 1e-5f);  // with the offset taken at Init
    EXPECT_NEAR(Pos().y, -4.2f, 1e-5f);

    // Finger 3 would bring the craft to 2, so staying at 1 proves the move was refused. The time
    // scale is engine-wide and is set back before the test goes on.
    engine::Time::SetTimeScale(0.f);
    craft->DragMove({3.f, -4.7f, 0.f});
    EXPECT_NEAR(Pos().x, 1.f, 1e-5f);
    engine::Time::SetTimeScale(1.f);

    // The same finger position again, now with the clock running, so only the status can be what
    // holds the craft.
    controller->SendStatus(GameStatus::GameOver);
    craft->DragMove({3.f, -4.7f, 0.f});
    EXPECT_NEAR(Pos().x, 1.f, 1e-5f);
    controller->SendStatus(GameStatus::Init);  // back to its start position
    EXPECT_NEAR(Pos().x, 0.f, 1e-5f);
}

// Takes the same drag through the input queue, with one step after each event so that it is
// handled before the next. The finger moves by (1, 1), which takes the craft from (0, -4.2) to (1,
// -3.2). The tolerance is wider because the points pass through screen coordinates.
TEST_F(CraftTest, FollowsAFingerThroughTouchInput) {
    MakeCraft();
    Play();
    engine::Input::Inject({engine::PointerEvent::Kind::Down, Screen(0.5f, -4.7f)});
    Step(1, 0.01f);
    engine::Input::Inject({engine::PointerEvent::Kind::Move, Screen(1.5f, -3.7f)});
    Step(1, 0.01f);
    EXPECT_NEAR(Pos().x, 1.f, 1e-3f);
    EXPECT_NEAR(Pos().y, -3.2f, 1e-3f);
    Step(3, 0.01f);  // finger resting: nothing changes
    EXPECT_NEAR(Pos().x, 1.f, 1e-3f);
    engine::Input::Inject({engine::PointerEvent::Kind::Up, Screen(1.5f, -3.7f)});
    Step(1, 0.01f);
}

// A contact needs one of the two enemy tags and a rigid body on the other object: the last row has
// the right tag but no body and counts nothing.
TEST_F(CraftTest, ContactsCountOnlyEnemiesAndEnemyShells) {
    MakeCraft();
    struct Case {
        const char* tag;
        bool body;
        int deaths;
    } cases[] = {{"Unit/Enemy", true, 1}, {"Unit/EnemyShell", true, 1}, {"Unit/Player", true, 0},
                 {"Unit/Shell", true, 0}, {"Untagged", true, 0},       {"Unit/Enemy", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.body ? "" : " without body"));
        Play();
        // All rows share one craft, so the count starts again for each.
        deaths = 0;
        craft->OnTriggerEnter2D(Other(c.tag, c.body));
        EXPECT_EQ(deaths, c.deaths);
        // 70 steps make 0.7 s, longer than the 0.6 s blink. Without this wait the blink from the
        // first row would swallow the contact of the second.
        Step(70, 0.01f);  // any blink is over
        EXPECT_TRUE(Simulated());
    }
    controller->SendStatus(GameStatus::GameOver);
    controller->SendStatus(GameStatus::Init);  // not playing: nothing counts
    deaths = 0;
    craft->OnTriggerEnter2D(Other("Unit/Enemy"));
    EXPECT_EQ(deaths, 0);
}

TEST_F(CraftTest, BlinkMakesTheCraftUntouchableForSixTenths) {
    MakeCraft();
    Play();
    auto* enemy = Other("Unit/Enemy");
    craft->OnTriggerEnter2D(enemy);
    EXPECT_EQ(deaths, 1);
    // Physics is switched off inside the contact call itself, before any step has run.
    EXPECT_FALSE(Simulated());
    Step(30, 0.01f);
    // A direct call goes past the physics engine, so the craft's own code must refuse the contact
    // as well. At this point 0.3 s of the blink have passed.
    craft->OnTriggerEnter2D(enemy);  // during the blink
    EXPECT_EQ(deaths, 1);
    // Together with the earlier 30 steps this makes 0.65 s, just past the end of the blink.
    Step(35, 0.01f);
    EXPECT_TRUE(Simulated());
    for (float a : Alphas()) EXPECT_FLOAT_EQ(a, 1.f);
    craft->OnTriggerEnter2D(enemy);
    EXPECT_EQ(deaths, 2);
}

// Uses real overlaps instead of direct calls. The enemy rests on the craft for five steps yet
// counts once, because the first contact turns the craft's simulation off.
TEST_F(CraftTest, PhysicsContactWithAnEnemyBlinksOnce) {
    MakeCraft();
    Play();
    auto* enemy = Other("Unit/Enemy");
    enemy->transform()->SetPosition(Pos());
    Step(5, 0.01f);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(Simulated());
    // Moved away before the blink ends, since an enemy still lying on the craft could count again
    // when simulation returns.
    enemy->transform()->SetPosition({3.f, 5.f, 0.f});

    // A special attack makes the craft intangible.
    Step(70, 0.01f);
    EXPECT_EQ(deaths, 1);
    deaths = 0;
    controller->SendEvent(GameEvent::SpecialAttack);
    enemy->transform()->SetPosition(Pos());
    Step(5, 0.01f);
    // The overlap lasts five steps, as in the first part where it cost a death, so only the
    // special attack makes the difference.
    EXPECT_EQ(deaths, 0);
    enemy->transform()->SetPosition({3.f, 5.f, 0.f});
    controller->SendEvent(GameEvent::SpecialAttackFinished);
    // The craft gets two steps to become touchable again before the enemy returns.
    Step(2, 0.01f);
    enemy->transform()->SetPosition(Pos());
    Step(2, 0.01f);
    EXPECT_EQ(deaths, 1);
}

// The rows are successive moments of one round, not separate cases: each builds on the state the
// previous one left. Shield and collider are checked as opposites, so whenever the shield is
// visible the collider must be off.
TEST_F(CraftTest, TheShieldShowsExactlyWhileTheCraftIsIntangible) {
    MakeCraft();
    Play();
    auto* shield = craft->_Shield.get();
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(shield->GetComponent<engine::SpriteRenderer>(), nullptr);
    auto* collider = craft->GetComponent<engine::Collider2D>();
    struct Case {
        const char* what;
        std::vector<GameEvent> events;
        std::vector<GameStatus> statuses;
        bool shown;
    } cases[] = {
        {"playing", {}, {}, false},
        {"special running", {GameEvent::SpecialAttack}, {}, true},
        {"special over", {GameEvent::SpecialAttackFinished}, {}, false},
        {"special again", {GameEvent::SpecialAttack}, {}, true},
        // Game over cuts the special short and its end is never reported.
        {"next play", {}, {GameStatus::GameOver, GameStatus::Init, GameStatus::Play}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto e : c.events) controller->SendEvent(e);
        // The last row sends no SpecialAttackFinished, so the status changes alone have to clear
        // the intangible state. If they did not, the next play would begin with the shield up.
        for (auto s : c.statuses) controller->SendStatus(s);
        Step(2, 0.01f);
        EXPECT_EQ(shield->activeInHierarchy(), c.shown);
        EXPECT_EQ(collider->enabled(), !c.shown);
    }
}

TEST_F(CraftTest, GameOverDuringABlinkEndsItThenFadesOut) {
    MakeCraft();
    Play();
    craft->OnTriggerEnter2D(Other("Unit/Enemy"));
    // 0.15 s in, so the blink is well short of its 0.6 s when the game ends.
    Step(15, 0.01f);
    controller->SendStatus(GameStatus::GameOver);
    EXPECT_TRUE(Simulated());  // the blink finished at once
    auto a = Alphas();
    ASSERT_FALSE(a.empty());
    for (float x : a) EXPECT_FLOAT_EQ(x, 0.f);  // not playing any more
    Step(1, 0.01f);
    Step(1, 0.01f);
    // One step of a 0.5 s fade takes off 0.01 / 0.5 = 0.02, leaving 0.98. The tolerance of 0.025
    // allows the fade to be one step ahead or behind.
    for (float x : Alphas()) EXPECT_NEAR(x, 1.f - 0.01f / 0.5f, 0.025f);  // the fade starts from 1
    // 0.6 s more outlasts the 0.5 s fade. Init then has to bring the alphas back to 1, or the next
    // round would start with an invisible craft.
    Step(60, 0.01f);
    for (float x : Alphas()) EXPECT_FLOAT_EQ(x, 0.f);
    controller->SendStatus(GameStatus::Init);
    for (float x : Alphas()) EXPECT_FLOAT_EQ(x, 1.f);
}

TEST_F(CraftTest, CameraZoomShrinksTheAreaAndPullsTheCraftIn) {
    // The zoom source is on the camera before the craft is made, so that it is there during the
    // craft's set-up.
    auto* zoom = camera->gameObject()->AddComponent<FakeZoom>();
    MakeCraft();
    Play();
    // Grabbing the craft at its own position gives no offset, so the next move puts it exactly on
    // the finger.
    craft->DragStart(Pos());
    craft->DragMove({3.f, -4.2f, 0.f});
    // The camera and the published size are changed together, so they agree whichever of them the
    // craft reads. Size 3.2 gives a half width of 3.2 * 9 / 16 = 1.8, which pulls the craft in
    // from 3. The lower bound rises to -3.2 + 0.5667 = -2.6333, above the craft's -4.2.
    camera->SetOrthographicSize(3.2f);
    zoom->zoom.OnNext(3.2f);
    EXPECT_NEAR(craft->MaxPos().x, 1.8f, 1e-4f);
    EXPECT_NEAR(Pos().x, 1.8f, 1e-4f);
    EXPECT_NEAR(Pos().y, -3.2f + 6.4f * 0.088541664f, 1e-4f);
}

// Follows the equipment from the slot entries to mounted child objects and back. SetEquip only
// records entries; the weapons are built when Init arrives and taken down at GameOver.
TEST_F(CraftTest, WeaponsAreMountedAtInitAndRemovedAtGameOver) {
    MakeCraft();
    auto normal = MakeWeapon(Shell(ShellType::Normal, 5.f, 3.f, 2), Orbit({Barrel(0)}), 10, 0.2f, 1.f,
                             "Weapon/Shell/ShellNeedle", 98);
    auto other = MakeWeapon(Shell(ShellType::Normal, 5.f, 3.f, 2), Orbit({Barrel(0)}), 10, 0.2f, 1.f,
                            "Weapon/Shell/ShellNeedle", 101);
    auto laser = MakeWeapon(Shell(ShellType::Laser, 30.f, 0.f, 1), Orbit({Barrel(0)}), 10, 1.f, 1.f,
                            "Weapon/Shell/ShellLaser", 106);
    auto* weapon = craft->GetComponent<Weapon>();
    // What the equipment stream delivers.
    weapon->SetEquip({0, normal});
    weapon->SetEquip({1, other});
    weapon->SetEquip({2, laser});
    weapon->SetEquip({1, nullptr});  // slot 1 emptied: the later entry wins
    // Three entries after four calls: the second entry for slot 1 replaced the first instead of
    // being added.
    ASSERT_EQ(weapon->Equips().size(), 3u);
    EXPECT_EQ(weapon->Equips()[1].WeaponParameter, nullptr);

    ::testing::internal::CaptureStdout();
    controller->SendStatus(GameStatus::Init);
    std::string out = ::testing::internal::GetCapturedStdout(), log;
    // Keeps only the text from each "slot:" to the end of its line, so other output printed during
    // Init does not disturb the comparison.
    for (std::size_t at = out.find("slot:"); at != std::string::npos; at = out.find("slot:", at + 1))
        log += out.substr(at, out.find('\n', at) + 1 - at);
    // Slot 1 is skipped because its parameter is null, while slots 0 and 2 keep their own numbers.
    EXPECT_EQ(log, "slot:0 no: 98 lv:0\nslot:2 no: 106 lv:0\n");
    ASSERT_EQ(weapon->Weapons().size(), 2u);  // no special template: no special weapon
    EXPECT_TRUE(craft->transform()->Find("Weapon98"));
    EXPECT_TRUE(craft->transform()->Find("Weapon106"));

    Step(1, 0.01f);
    ::testing::internal::CaptureStdout();
    controller->SendStatus(GameStatus::Init);  // again, without a game over: rebuilt, not doubled
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(weapon->Weapons().size(), 2u);
    // The replaced weapons need a step to leave the child list, so the count is taken after it.
    Step(1, 0.01f);
    EXPECT_EQ(craft->transform()->childCount(), 3 + 2);  // thrusters, body, shield, two weapons
    controller->SendStatus(GameStatus::Play);
    Step(30, 0.01f);
    EXPECT_GT(ActiveShells(), 0);
    controller->SendStatus(GameStatus::GameOver);
    Step(1, 0.01f);
    EXPECT_TRUE(weapon->Weapons().empty());
    EXPECT_FALSE(craft->transform()->Find("Weapon98"));
    EXPECT_EQ(shellPool->childCount(), 0);  // every player shell is gone
}

// Both weapons come from the same tables, so the slot is what decides whether the special is
// mounted too.
TEST_F(CraftTest, OnlyTheMainSlotBringsItsSpecialWeapon) {
    MakeCraft();
    // A special whose weapon template exists (any weapon template serves here).
    DataWeapon w;
    for (int no : {98, 99}) {
        WeaponData d;
        d.No = no;
        d.Name = d.Name_en = "W";
        d.ShellTemplate = "Weapon/Shell/ShellNeedle";
        d.ShellNo = 1;
        d.OrbitName = "O";
        d.IntervalShot = 1.f;
        w.WeaponList.push_back(d);
    }
    DataWeaponBasic b;
    b.DamageRatio = {0.f};
    b.DamageRatioSub = {0.f};
    DataWeaponOrbit o;
    o.Orbit.push_back(Orbit({Barrel(0)}));
    o.Orbit[0].Name = "O";
    DataWeaponSpecial sp;
    // Three entries exist, but only the first gets a name and a weapon template.
    sp.Special.resize(3);
    sp.Special[0].Name = "SpecialOne";
    sp.Special[0].WeaponTemplate = "Weapon/UnitWeaponNormal";
    DataShell s;
    s.ShellList.push_back(Shell(ShellType::Normal, 1.f));
    WeaponManager m(w, b, o, sp, s);
    auto* weapon = craft->GetComponent<Weapon>();
    // Slot 2 is filled before slot 0, and the mounted list keeps that order: 99, then 98, with the
    // special last.
    weapon->SetEquip({2, m.MakeWeaponData(99, 0)});
    weapon->SetEquip({0, m.MakeWeaponData(98, 0)});
    ::testing::internal::CaptureStdout();
    controller->SendStatus(GameStatus::Init);
    ::testing::internal::GetCapturedStdout();
    // Two weapons and one special. If both slots brought their special, there would be four.
    ASSERT_EQ(weapon->Weapons().size(), 3u);
    EXPECT_EQ(weapon->Weapons()[0]->name(), "Weapon99");
    EXPECT_EQ(weapon->Weapons()[1]->name(), "Weapon98");
    EXPECT_EQ(weapon->Weapons()[2]->name(), "SpecialOne");
}
