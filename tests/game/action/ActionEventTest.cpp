/*
 * Checks the enemy actions that wait for a trigger, either a vitality rate or a shooter's volley,
 * and then fade, move, reorder or resize their object, and also the follow and scale actions that
 * need no trigger. The tests build a small object tree below an enemy, set the public fields, run
 * a frame, call StartAction and step the clock by 0.1 s. Triggers come from damage to the enemy or
 * from OrderAction on a Shooter beside the event. Restarting and finishing are checked too,
 * because the actions differ in what they restore and what they leave changed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/action/ActionEventAlpha.h"
#include "game/action/ActionEventColliderCircle.h"
#include "game/action/ActionEventDisappear.h"
#include "game/action/ActionEventMoveFrom.h"
#include "game/action/ActionEventMoveTo.h"
#include "game/action/ActionEventSpriteOrder.h"
#include "game/action/ActionFollow.h"
#include "game/action/ActionScaleHeartbeats.h"
#include "game/action/ActionScalePingPong.h"
#include "game/action/Shooter.h"
#include "game/enemy/UnitEnemyDirector.h"
#include "tests/support/EnemyFixture.h"

using namespace App::Action;
using engine::Vec3;

namespace {

// Counts its events and its starts and finishes.
class CountingEvent : public ActionEventBase {
public:
    int events = 0, starts = 0, finishes = 0;

protected:
    void ActionStart() override { ++starts; }
    void ActionFinish() override { ++finishes; }
    void OnEvent() override { ++events; }
};

// An enemy component that only counts.
class CountingEnemyPart : public engine::Component, public IActionEnemy {
public:
    int starts = 0, finishes = 0;
    void StartAction() override { ++starts; }
    void FinishAction() override { ++finishes; }
};

class ActionEventTest : public ovtest::EnemyWorldTest {
protected:
    // An enemy of vitality 30 (record 1), activated, with a part below it.
    App::UnitEnemyDirector* MakeEnemy() {
        auto* go = engine::Instantiate("Enemy/Plain");
        auto* unit = go->GetComponent<App::UnitEnemyDirector>();
        unit->Activation([] {});
        return unit;
    }
    static engine::SpriteRenderer* AddSprite(engine::GameObject* go) {
        auto* s = go->AddComponent<engine::SpriteRenderer>();
        // The fades are measured from this alpha, so it is set here and not left to the
        // component's default.
        s->SetColor(s->color().WithAlpha(1.0f));
        return s;
    }
    static void Hit(App::UnitEnemyDirector* u, int damage, int id) {
        u->OnDamage(App::DamageParameter(App::CustomInteger(damage), id, {}));
    }
};

// The two kinds of trigger count differently: a vitality event fires once for each StartAction,
// however far the rate falls afterwards, while a shot event fires again with each volley of the
// shooter on its own object.
TEST_F(ActionEventTest, TriggersByVitalityOnceAndByEveryVolley) {
    auto* enemy = MakeEnemy();
    auto* part = engine::GameObject::Create("Part", enemy->transform());
    auto* byVitality = part->AddComponent<CountingEvent>();
    byVitality->_ActionEventType = ActionEventBase::ActionEventType::VitalityRate;
    byVitality->_VitalityRate = 0.3f;
    auto* noShooter = part->AddComponent<CountingEvent>();  // Shot trigger, no shooter here
    // The shooter gets an object of its own, so that noShooter on "Part" has none beside it while
    // byShot does.
    auto* gun = engine::GameObject::Create("Gun", enemy->transform());
    auto* shooter = gun->AddComponent<Shooter>();
    shooter->_ShellTemplate = "Shell/Straight";
    // Three volleys 0.5 s apart need at most 1.5 s, so the 20 frames of 0.1 s further down see
    // them all.
    shooter->_LoopCount = 3;
    shooter->_Interval = 0.5f;
    RadialData e;
    e.OneShotNum = 1;
    shooter->_ListAtk = {e};
    auto* byShot = gun->AddComponent<CountingEvent>();
    Step(1, 0.1f);
    for (auto* ev : {byVitality, noShooter, byShot}) ev->StartAction();
    EXPECT_EQ(byVitality->starts, 1);

    Hit(enemy, 20, 1);  // 10 of 30 left: 0.33
    Step(3, 0.1f);
    EXPECT_EQ(byVitality->events, 0);
    // 9 of 30 is left, exactly the threshold, so a rate equal to _VitalityRate already counts as
    // reached.
    Hit(enemy, 1, 2);  // 0.3
    Step(1, 0.1f);
    EXPECT_EQ(byVitality->events, 1);
    // 4 of 30 is left, still under the threshold, and the event must not fire a second time.
    Hit(enemy, 5, 3);
    Step(3, 0.1f);
    EXPECT_EQ(byVitality->events, 1) << "once per activation";

    shooter->OrderAction();
    Step(20, 0.1f);
    EXPECT_EQ(byShot->events, 3) << "one per volley";
    EXPECT_EQ(noShooter->events, 0);
    // The shooter is ordered again after this and fires new volleys, so a count that stays at 3
    // shows that FinishAction ended the listening.
    byShot->FinishAction();
    shooter->OrderAction();
    Step(20, 0.1f);
    EXPECT_EQ(byShot->events, 3) << "finished: no longer listening";
    EXPECT_EQ(byShot->finishes, 1);
}

TEST_F(ActionEventTest, FadesDisappearanceAndRestart) {
    // Alpha: no sprites, nothing happens; a fade stopped half way stays there.
    auto* enemy = MakeEnemy();
    // An unhurt enemy has the rate 30 / 30 = 1, which meets a threshold of 1.0, so events set up
    // this way fire without a hit.
    auto* bare = engine::GameObject::Create("Bare", enemy->transform());
    auto* alphaBare = bare->AddComponent<ActionEventAlpha>();
    alphaBare->_ActionEventType = ActionEventBase::ActionEventType::VitalityRate;
    alphaBare->_VitalityRate = 1.0f;  // fires on the first frame, with nothing to fade
    auto* go = engine::GameObject::Create("Faded");
    auto* sprite = AddSprite(go);
    auto* child = AddSprite(engine::GameObject::Create("Child", go->transform()));
    go->transform()->SetParent(enemy->transform());
    auto* alpha = go->AddComponent<ActionEventAlpha>();
    alpha->_ActionEventType = ActionEventBase::ActionEventType::VitalityRate;
    alpha->_VitalityRate = 1.0f;  // fires on the first frame
    alpha->_Alpha = 0.0f;
    alpha->_Sec = 1.0f;
    Step(1, 0.1f);
    alphaBare->StartAction();
    alpha->StartAction();
    // About 0.6 s of a 1 s fade from 1 to 0 should leave roughly 0.4; the wide bounds below leave
    // room for a late first frame.
    Step(6, 0.1f);
    const float half = sprite->color().a;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    EXPECT_FLOAT_EQ(child->color().a, half) << "children fade together";
    // _UniqueId stays at -1 as long as no fade has been started.
    EXPECT_EQ(alphaBare->_UniqueId, -1) << "no sprites, no fade";
    alpha->FinishAction();
    Step(10, 0.1f);
    EXPECT_FLOAT_EQ(sprite->color().a, half) << "stopped where it was";

    // Disappear: fade out, stop the part's enemy components, no collision; a restart brings it back.
    auto* part = engine::GameObject::Create("Part", enemy->transform());
    AddSprite(part);
    auto* collider = part->AddComponent<engine::CircleCollider2D>();
    auto* counter = part->AddComponent<CountingEnemyPart>();
    auto* gone = part->AddComponent<ActionEventDisappear>();
    gone->_ActionEventType = ActionEventBase::ActionEventType::VitalityRate;
    gone->_VitalityRate = 1.0f;
    // The fade is over well within the six frames (0.6 s) stepped after the start.
    gone->_Sec = 0.3f;
    Step(1, 0.1f);
    gone->StartAction();
    Step(6, 0.1f);
    EXPECT_EQ(counter->finishes, 1);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FLOAT_EQ(part->GetComponent<engine::SpriteRenderer>()->color().a, 0.0f);
    // The enemy is still at full vitality, so with the old threshold the restart would fire again;
    // 0 keeps the event waiting and lets the restored state be seen.
    gone->_VitalityRate = 0.0f;  // restarted, it waits again
    // No frame runs between this call and the checks, so the collider and the alpha have to be
    // restored inside StartAction itself.
    gone->StartAction();
    EXPECT_TRUE(collider->enabled());
    EXPECT_FLOAT_EQ(part->GetComponent<engine::SpriteRenderer>()->color().a, 1.0f);
}

TEST_F(ActionEventTest, MovesOrderAndCollider) {
    auto* enemy = MakeEnemy();
    auto* part = engine::GameObject::Create("Part", enemy->transform());
    part->transform()->SetLocalPosition({1, 0, 0});
    part->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* from = part->AddComponent<ActionEventMoveFrom>();
    from->_ActionEventType = ActionEventBase::ActionEventType::VitalityRate;
    from->_VitalityRate = 1.0f;
    // Turned by 90 degrees, (0, 2) becomes (-2, 0), so the part jumps from x = 1 to x = -1. It
    // waits there for 0.5 s and slides back in 0.2 s, done before the 1 s stepped below is over.
    from->_Offset = {0, 2};  // rotated by 90: toward -x
    from->_AppearDelay = 0.5f;
    from->_AppearSec = 0.2f;
    auto* sprite = AddSprite(part);
    sprite->SetSortingOrder(5);
    auto* order = part->AddComponent<ActionEventSpriteOrder>();
    order->_ActionEventType = ActionEventBase::ActionEventType::VitalityRate;
    order->_VitalityRate = 1.0f;
    order->_OrderInLayer = 90;
    auto* circle = part->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.5f);
    auto* shape = part->AddComponent<ActionEventColliderCircle>();
    shape->_ActionEventType = ActionEventBase::ActionEventType::VitalityRate;
    shape->_VitalityRate = 1.0f;
    shape->_IsRadius = true;
    shape->_Radius = 1.5f;
    Step(1, 0.1f);
    // The element type is written out because the three pointers have different types, from which
    // a bare braced list could not deduce one.
    for (ActionEventBase* e : std::initializer_list<ActionEventBase*>{from, order, shape}) e->StartAction();
    Step(1, 0.1f);
    EXPECT_NEAR(part->transform()->localPosition().x, -1.f, 1e-4f) << "jumped away";
    EXPECT_EQ(sprite->sortingOrder(), 90);
    EXPECT_FLOAT_EQ(circle->radius(), 1.5f);
    Step(10, 0.1f);
    EXPECT_NEAR(part->transform()->localPosition().x, 1.f, 1e-4f) << "slid back";
    for (ActionEventBase* e : std::initializer_list<ActionEventBase*>{from, order, shape}) e->FinishAction();
    // A threshold of 0 keeps the restarted events from firing, so what is checked next is the work
    // of StartAction alone: the sorting order returns to 5, the radius stays at 1.5.
    order->_VitalityRate = 0.0f;
    shape->_VitalityRate = 0.0f;
    order->StartAction();
    shape->StartAction();
    EXPECT_EQ(sprite->sortingOrder(), 5) << "back to the authored order";
    EXPECT_FLOAT_EQ(circle->radius(), 1.5f) << "the collider keeps its change";

    // MoveTo: each event moves once more from where it is.
    auto* slider = engine::GameObject::Create("Slider", enemy->transform());
    auto* to = slider->AddComponent<ActionEventMoveTo>();
    // The trigger is left at its default, the shot. Two volleys move the slider by 1 each, from 0
    // to 2; the 1 s between them lets the first 0.2 s move end before the second begins.
    to->_Offset = {1, 0};
    to->_Sec = 0.2f;
    auto* gun = slider->AddComponent<Shooter>();
    gun->_ShellTemplate = "Shell/Straight";
    gun->_LoopCount = 2;
    gun->_Interval = 1.0f;
    RadialData e;
    gun->_ListAtk = {e};
    Step(1, 0.1f);
    to->StartAction();
    gun->OrderAction();
    Step(25, 0.1f);
    EXPECT_NEAR(slider->transform()->localPosition().x, 2.f, 1e-4f);
}

TEST_F(ActionEventTest, FollowAndScaleLooks) {
    // Follow: keeps its authored offset from the point, at its own speed.
    auto* anchor = engine::GameObject::Create("Anchor");
    auto* go = engine::GameObject::Create("Follower");
    go->transform()->SetPosition({1, 0, 0});
    auto* follow = go->AddComponent<ActionFollow>();
    follow->_Parent = anchor->transform();
    follow->_Speed = 2.0f;
    Step(1, 0.1f);
    follow->StartAction();
    // With the authored offset (1, 0) the goal is now (1, 1), one unit above the follower. A frame
    // covers 2.0 x 0.1 = 0.2.
    anchor->transform()->SetPosition({0, 1, 0});
    Step(1, 0.1f);
    EXPECT_NEAR(go->transform()->position().y, 0.2f, 1e-4f) << "one step of speed x dt";
    Step(10, 0.1f);
    // The tolerance is just over one 0.2 step, so the follower may stop that far from its goal.
    EXPECT_NEAR(go->transform()->position().y, 1.f, 0.21f);
    EXPECT_NEAR(go->transform()->position().x, 1.f, 0.21f);

    // Heartbeats: the peak is absolute; finishing leaves the scale where it is.
    auto* beat = engine::GameObject::Create("Beat");
    auto* body = engine::GameObject::Create("Body", beat->transform());
    body->transform()->SetLocalScale({2, 2, 2});
    auto* hb = beat->AddComponent<ActionScaleHeartbeats>();
    // The size is a scale, not a factor: a body of scale 2 shrinks to 1.5 and does not grow to 3.
    hb->_MaxSize = 1.5f;
    hb->_Interval = 1.0f;
    hb->_ScaleUpSec = 0.2f;
    hb->_ScaleDownSec = 0.2f;
    Step(1, 0.1f);
    hb->StartAction();
    float low = 2.f;
    // Even a beat that first waits out the 1 s interval ends at 1.4 s, inside these 1.6 s. The
    // smallest scale is recorded on the way because the peak has passed by the end.
    for (int i = 0; i < 16; ++i) {
        Step(1, 0.1f);
        low = std::min(low, body->transform()->localScale().x);
    }
    EXPECT_NEAR(low, 1.5f, 1e-3f) << "one beat down to the peak size";
    EXPECT_NEAR(body->transform()->localScale().x, 2.f, 1e-3f) << "and back to its own scale";
    hb->FinishAction();

    // Ping-pong without a delay starts at once; it works on the object itself without a "Body".
    auto* breath = engine::GameObject::Create("Breath");
    auto* pp = breath->AddComponent<ActionScalePingPong>();
    pp->_MaxSize = 2.0f;
    pp->_Sec = 1.0f;
    Step(1, 0.1f);
    pp->StartAction();
    // At an even rate the scale is near 1.6 after these 0.6 s and, one second later, near 1.4 on
    // the way back; the bounds are looser than that.
    Step(6, 0.1f);
    EXPECT_GT(breath->transform()->localScale().x, 1.2f);
    Step(10, 0.1f);
    EXPECT_LT(breath->transform()->localScale().x, 1.8f) << "and back";
    pp->FinishAction();
}

}  // namespace
