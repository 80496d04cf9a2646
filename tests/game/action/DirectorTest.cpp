/*
 * Checks how an ActionDirector picks which of an object's movements runs, and how an ActionOrder
 * ends early. Movements are added first, each with a start condition, and StartAction then
 * collects them into _Actiones in that order. New vitality rates sent through gc make the director
 * move on to a later entry, marking the old one Done. FinishAction removes the movements and puts
 * the object back where it started.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/action/ActionDirector.h"
#include "game/action/ActionGenerator.h"
#include "game/action/ActionOrder.h"
#include "game/action/move/ActionCircle.h"
#include "game/action/move/ActionLine.h"
#include "tests/support/EnemyFixture.h"

using namespace App::Action;
using Status = ActionDirector::ActionData::StatusType;

namespace {

using Cond = ActionConditionData::StartType;

class DirectorTest : public ovtest::EnemyWorldTest {
protected:
    // Adds a line movement with the given start condition.
    static void AddLine(engine::GameObject* go, Cond type, float value) {
        auto d = std::make_shared<ActionLineData>();
        d->Speed.Speed = 1;
        d->ActionConditionData = std::make_shared<ActionConditionData>(ActionConditionData{type, value});
        // The position of an entry in _Actiones follows the order of these calls, so tests add
        // movements in the order they expect to see them run.
        IAction* a = ActionGenerator::AddComponent(go, ActionType::Line);
        a->SetData(d);
    }
    std::vector<Status> Statuses(ActionDirector* dir) {
        std::vector<Status> out;
        for (auto& e : dir->_Actiones) out.push_back(e.Status);
        return out;
    }
    void Boss(float v) { gc->SetBossVitalityRate(1, v); }
};

// The director moves on by at most one entry for each rate it receives, and no frame has to pass
// for it.
TEST_F(DirectorTest, ThresholdSwitchingStepsForwardOnly) {
    struct Row { std::vector<float> values; std::vector<Status> expect; };
    // With thresholds 0.5 and 0.2, a drop from 0.6 to 0.1 meets both, yet just the second entry
    // starts; the next rate, 0.15, then brings in the third. A rise from 0.45 to 0.7 changes
    // nothing.
    const Row rows[] = {
        {{0.6f}, {Status::Running, Status::Idol, Status::Idol}},
        {{0.6f, 0.45f}, {Status::Done, Status::Running, Status::Idol}},
        {{0.6f, 0.45f, 0.1f}, {Status::Done, Status::Done, Status::Running}},
        {{0.6f, 0.1f}, {Status::Done, Status::Running, Status::Idol}},  // the first idle match only
        {{0.6f, 0.1f, 0.15f}, {Status::Done, Status::Done, Status::Running}},
        {{0.45f, 0.7f}, {Status::Done, Status::Running, Status::Idol}},  // never back
    };
    for (const Row& r : rows) {
        // gc is shared by the rows, so the last rate of the row before must be cleared before the
        // new director starts.
        Boss(1.0f);
        auto* go = engine::GameObject::Create("Boss");
        AddLine(go, Cond::Immediate, 0);
        AddLine(go, Cond::VitalityRate, 0.5f);
        AddLine(go, Cond::VitalityRate, 0.2f);
        auto* dir = go->AddComponent<ActionDirector>();
        dir->StartAction();
        for (float v : r.values) Boss(v);
        EXPECT_EQ(Statuses(dir), r.expect) << "after " << r.values.size() << " values, last " << r.values.back();
        dir->FinishAction();
        // No frame runs inside this loop, so the old boss is removed at once and cannot react to
        // the next row's rates.
        engine::DestroyImmediate(go);
    }
}

TEST_F(DirectorTest, SingleActionStartsWhateverItsConditionAndDoesNotListen) {
    auto* go = engine::GameObject::Create("Enemy");
    AddLine(go, Cond::VitalityRate, 0.1f);
    auto* dir = go->AddComponent<ActionDirector>();
    dir->StartAction();
    EXPECT_EQ(Statuses(dir), std::vector<Status>{Status::Running});
    Boss(0.05f);
    EXPECT_EQ(Statuses(dir), std::vector<Status>{Status::Running}) << "no listener, nothing to switch";
}

// Unlike a single action, several actions need an immediate one to begin with: a rate of 0.1 lies
// below both thresholds and still starts neither.
TEST_F(DirectorTest, NothingMovesWithoutAnImmediateAction) {
    auto* go = engine::GameObject::Create("Enemy");
    AddLine(go, Cond::VitalityRate, 0.5f);
    AddLine(go, Cond::VitalityRate, 0.2f);
    auto* dir = go->AddComponent<ActionDirector>();
    dir->StartAction();
    Boss(0.1f);
    Step(5, 0.1f);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Statuses(dir), (std::vector<Status>{Status::Idol, Status::Idol}));
    EXPECT_FLOAT_EQ(go->transform()->position().x, 0.f);
}

TEST_F(DirectorTest, SwitchAwayFromACircleWaitsForTheLapEnd) {
    auto* go = engine::GameObject::Create("Boss");
    auto c = std::make_shared<ActionCircleData>();
    CircleData e;
    e.Size = 1;
    e.Speed.Speed = 1;  // one lap per second
    c->CircleDataList = {e};
    // A default condition record starts the circle at once, with no rate needed.
    c->ActionConditionData = std::make_shared<ActionConditionData>();
    ActionGenerator::AddComponent(go, ActionType::Circle)->SetData(c);
    AddLine(go, Cond::VitalityRate, 0.5f);
    auto* dir = go->AddComponent<ActionDirector>();
    dir->StartAction();
    // Four frames of 0.25 s make a lap. The rate drops at a quarter lap, the circle still runs at
    // three quarters, and the line takes over after the lap is complete.
    Step(1, 0.25f);
    Boss(0.4f);
    EXPECT_EQ(Statuses(dir), (std::vector<Status>{Status::Running, Status::Idol})) << "mid-lap";
    Step(2, 0.25f);
    EXPECT_EQ(Statuses(dir), (std::vector<Status>{Status::Running, Status::Idol}));
    Step(1, 0.25f);  // the lap ends in this frame
    Step(1, 0.25f);
    EXPECT_EQ(Statuses(dir), (std::vector<Status>{Status::Done, Status::Running}));
}

TEST_F(DirectorTest, FinishRemovesMovementsAndRestoresAnObjectWithoutUnit) {
    auto* go = engine::GameObject::Create("Part");
    go->transform()->SetLocalPosition({1, 2, 0});
    go->transform()->SetRotationZ(30);
    AddLine(go, Cond::Immediate, 0);
    auto* dir = go->AddComponent<ActionDirector>();
    dir->StartAction();
    ActionGenerator::AddComponent(go, ActionType::Idol);  // added later, not directed
    Step(3, 0.1f);
    // Turned by hand, so that the check for 30 degrees cannot pass merely because nothing had
    // rotated the object.
    go->transform()->SetRotationZ(80);
    dir->FinishAction();
    EXPECT_TRUE(go->GetComponents<IAction>().empty());
    EXPECT_TRUE(dir->_Actiones.empty());
    EXPECT_NEAR(go->transform()->localPosition().x, 1.f, 1e-5f);
    EXPECT_NEAR(go->transform()->localPosition().y, 2.f, 1e-5f);
    EXPECT_NEAR(go->transform()->rotationZ(), 30.f, 1e-4f);
}

// An order whose job is one delayed step.
class DelayedOrder : public ActionOrder {
public:
    int fired = 0;

protected:
    // The order counts as done from inside the delayed step, so it stays open for a full second
    // unless DoneAction ends it.
    void StartAction() override {
        DelayAction(1.0f, [this] {
            ++fired;
            Done();
        });
    }
};

// Both orders sit on one object, so cancelling must be limited to the one component. a is ended at
// 0.5 s, before its step is due; b reaches 1 s within the 1.5 s stepped in all and fires.
TEST_F(DirectorTest, DoneActionCancelsAPendingDelayedStep) {
    auto* go = engine::GameObject::Create("Orders");
    auto* a = go->AddComponent<DelayedOrder>();
    auto* b = go->AddComponent<DelayedOrder>();
    a->OrderAction();
    b->OrderAction();
    Step(2, 0.25f);
    a->DoneAction();
    EXPECT_TRUE(a->IsDone());
    Step(4, 0.25f);
    EXPECT_EQ(a->fired, 0);
    EXPECT_EQ(b->fired, 1);
    EXPECT_TRUE(b->IsDone());
}

}  // namespace
