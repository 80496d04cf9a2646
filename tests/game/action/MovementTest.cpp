/*
 * Runs the movement actions at fixed frame times and compares where the object ends up with values
 * worked out by hand. A movement test fills a data object, lets the fixture put the matching
 * action on a fresh object and start it, then steps the world and reads the transform. Frame times
 * and speeds are chosen so that strokes, laps and segments end exactly on a frame. The later look
 * tests share the fixture but check the rotation and the sprite's alpha.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/action/ActionAdjustDir.h"
#include "game/action/ActionAppearAlpha.h"
#include "game/action/ActionGenerator.h"
#include "game/action/move/ActionCircle.h"
#include "game/action/move/ActionCurve.h"
#include "game/action/move/ActionLine.h"
#include "game/action/move/ActionLinePingPong.h"
#include "game/action/move/ActionSpiral.h"
#include "game/action/move/ActionZigZag.h"
#include "game/action/move/ActionZone.h"
#include "tests/support/EnemyFixture.h"

using namespace App::Action;
using engine::Vec3;

namespace {

class MovementTest : public ovtest::EnemyWorldTest {
protected:
    // An object at `pos` rotated by `rot` carrying the movement for `type`, started with `data`.
    engine::GameObject* Mover(ActionType type, std::shared_ptr<ActionDataBase> data, Vec3 pos = {}, float rot = 0.f) {
        auto* go = engine::GameObject::Create("Mover");
        go->transform()->SetPosition(pos);
        go->transform()->SetRotationZ(rot);
        IAction* a = ActionGenerator::AddComponent(go, type);
        a->SetData(std::move(data));
        a->StartAction();
        return go;
    }
    // Checks x and y only, within 0.001 to absorb the rounding that adds up over many frames.
    static void ExpectAt(engine::GameObject* go, float x, float y, const char* what) {
        Vec3 p = go->transform()->position();
        EXPECT_NEAR(p.x, x, 1e-3f) << what;
        EXPECT_NEAR(p.y, y, 1e-3f) << what;
    }
};

TEST_F(MovementTest, LineDecelerationWindowAndLastSpeedKept) {
    auto d = std::make_shared<ActionLineData>();
    d->Speed.Speed = 10;
    d->Speed.IsDeceleration = true;
    d->Speed.MinimumSpeed = 0;
    d->Speed.UntilDecelerationSec = 1;
    d->Speed.DecelerationSpeedSec = 1;
    auto* go = Mover(ActionType::Line, d);
    // Frames of 0.25 s: full speed for 1 s, then 5, 3.75, 2.5, 1.25, then 0 from 2 s on.
    struct Row { int frames; float x; };
    // The same object runs on from row to row, so x is cumulative. Each slowed frame adds speed x
    // 0.25: 10 + 5 x 0.25 = 11.25, + 3.75 x 0.25 = 12.1875, + 2.5 x 0.25 = 12.8125, + 1.25 x 0.25
    // = 13.125. The last two rows show that the object then stays put instead of picking up speed
    // again.
    const Row rows[] = {{4, 10.f}, {1, 11.25f}, {1, 12.1875f}, {1, 12.8125f}, {1, 13.125f}, {1, 13.125f}, {4, 13.125f}};
    for (const Row& r : rows) {
        Step(r.frames, 0.25f);
        ExpectAt(go, r.x, 0.f, "line");
    }
}

TEST_F(MovementTest, LineWithoutDecelerationTurnsWithTheObject) {
    auto d = std::make_shared<ActionLineData>();
    d->Angle = 0;
    d->Speed.Speed = 2;
    // Angle 0 counts from the object's own rotation, so at 90 degrees the motion is along world
    // +y: 2 units/s for 1 s leads from (1, 1) to (1, 3).
    auto* go = Mover(ActionType::Line, d, {1, 1, 0}, 90.f);
    Step(2, 0.5f);
    ExpectAt(go, 1.f, 3.f, "rotated line");
}

TEST_F(MovementTest, PingPongStartsMidStrokeAndStopsAtBase) {
    auto d = std::make_shared<ActionLinePingPongData>();
    d->Speed = 2;  // stroke 2 units
    d->MoveSec = 1;
    // Half of the 2 unit stroke is already behind the object, which puts the base at x = -1 and
    // the far end at x = 1.
    d->StartPos = 0.5f;
    d->LoopCount = 1;
    auto* go = Mover(ActionType::PingPong, d);
    struct Row { int frames; float x; };
    // Base is 1 behind the start; forward first, back to base after 1.5 s, then still.
    const Row rows[] = {{1, 0.5f}, {1, 1.0f}, {2, 0.0f}, {2, -1.0f}, {4, -1.0f}};
    for (const Row& r : rows) {
        Step(r.frames, 0.25f);
        ExpectAt(go, r.x, 0.f, "ping-pong");
    }
}

TEST_F(MovementTest, PingPongWithZeroMoveSecStaysFinite) {
    auto d = std::make_shared<ActionLinePingPongData>();
    // The stroke length, speed x MoveSec, becomes zero here. A division by either would turn the
    // position into NaN or infinity, so the test asks for finite values first and then for the
    // unchanged start point.
    d->MoveSec = 0;
    auto* go = Mover(ActionType::PingPong, d, {2, 3, 0});
    Step(5, 0.1f);
    Vec3 p = go->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    ExpectAt(go, 2.f, 3.f, "zero stroke");
}

TEST_F(MovementTest, ZigZagFirstSegmentRotatedLaterInWorldAxes) {
    auto d = std::make_shared<ActionZigZagData>();
    d->LoopCount = 1;
    // Both segments have angle 0 and cover one unit in one second, so any difference in their
    // direction comes from how the object's 90 degree rotation is applied.
    d->ZigZagList = {{0.f, 1.f, 1.f}, {0.f, 1.f, 1.f}};
    auto* go = Mover(ActionType::ZigZag, d, {}, 90.f);
    Step(2, 0.5f);
    ExpectAt(go, 0.f, 1.f, "first segment along the object's +x (world +y)");
    Step(2, 0.5f);
    ExpectAt(go, 1.f, 1.f, "second segment along world +x");
    Step(4, 0.5f);
    ExpectAt(go, 1.f, 1.f, "stopped after one pass");
}

TEST_F(MovementTest, ZigZagLoopCounts) {
    struct Row { int loopCount; float xAfter5s; };
    // Ten frames of 0.5 s are 5 s, enough for five one-unit segments. Three loops stop at x = 3
    // and one loop at x = 1, while 0 sets no limit and reaches x = 5.
    const Row rows[] = {{3, 3.f}, {0, 5.f}, {1, 1.f}};
    for (const Row& r : rows) {
        auto d = std::make_shared<ActionZigZagData>();
        d->LoopCount = r.loopCount;
        d->ZigZagList = {{0.f, 1.f, 1.f}};
        auto* go = Mover(ActionType::ZigZag, d);
        Step(10, 0.5f);
        ExpectAt(go, r.xAfter5s, 0.f, ("loop count " + std::to_string(r.loopCount)).c_str());
        // Removes the finished object so that the next row steps only its own.
        engine::DestroyImmediate(go);
    }
}

TEST_F(MovementTest, CircleEntriesAlternateThroughTheStartPoint) {
    auto d = std::make_shared<ActionCircleData>();
    CircleData c0;
    c0.Size = 1;
    c0.Speed.Speed = 1;  // one lap per second
    CircleData c1;
    c1.Size = 2;
    // A quarter lap is a phase of 90 degrees. For the start point to lie there on an ellipse of
    // size 2, the centre has to be 2 below it.
    c1.StartPos = 0.25f;
    c1.Speed.Speed = 1;
    d->CircleDataList = {c0, c1};
    auto* go = Mover(ActionType::Circle, d);
    auto* circle = go->GetComponent<ActionCircle>();
    ExpectAt(go, 0.f, 0.f, "starts where it is");
    EXPECT_TRUE(circle->CanChangeAction());
    // The first entry begins at phase 0, so its centre is one radius to the left, at (-1, 0). A
    // quarter lap later the object is directly above that centre.
    Step(1, 0.25f);
    ExpectAt(go, -1.f, 1.f, "quarter lap around (-1, 0)");
    EXPECT_FALSE(circle->CanChangeAction()) << "mid-lap";
    Step(3, 0.25f);
    ExpectAt(go, 0.f, 0.f, "lap end: back at the start");
    EXPECT_EQ(circle->_Index, 1);
    EXPECT_TRUE(circle->CanChangeAction()) << "lap end";
    // Size 2 at the same speed takes two seconds a lap, so 0.25 s is an eighth of a lap: (0.25 +
    // 0.125) x 360 = 135 degrees.
    Step(1, 0.25f);
    // Second entry: centre (0, -2), phase 0.25 + 0.125 laps.
    ExpectAt(go, 2.f * std::cos(135.f * engine::kDeg2Rad), -2.f + 2.f * std::sin(135.f * engine::kDeg2Rad), "second ellipse");
    // With the frame before, these seven make the eight frames of the two second lap.
    Step(7, 0.25f);
    EXPECT_EQ(circle->_Index, 0) << "Normal order wraps";
    ExpectAt(go, 0.f, 0.f, "each lap passes through the start");
}

TEST_F(MovementTest, CircleEntryOrderAtStart) {
    struct Row { ActionCircleData::OrderType order; int index; };
    // With three entries, reverse order begins at the last one, index 2.
    const Row rows[] = {{ActionCircleData::OrderType::Normal, 0}, {ActionCircleData::OrderType::Reverse, 2}};
    for (const Row& r : rows) {
        auto d = std::make_shared<ActionCircleData>();
        d->CircleDataList.resize(3);
        d->Order = r.order;
        auto* go = Mover(ActionType::Circle, d);
        EXPECT_EQ(go->GetComponent<ActionCircle>()->_Index, r.index);
        engine::DestroyImmediate(go);
    }
}

TEST_F(MovementTest, CircleOfSizeZeroUsesATinyLap) {
    auto d = std::make_shared<ActionCircleData>();
    CircleData c;
    // A zero size gives the lap no length, so a lap rate derived from speed and size would divide
    // by zero. The checks require a finite position that does not leave the start point.
    c.Size = 0;
    d->CircleDataList = {c};
    auto* go = Mover(ActionType::Circle, d, {1, 2, 0});
    Step(3, 0.1f);
    Vec3 p = go->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    ExpectAt(go, 1.f, 2.f, "a zero ellipse stays on its point");
}

TEST_F(MovementTest, SpiralTurnRateHalvesFromRadiusTwoToFour) {
    auto d = std::make_shared<ActionSpiralData>();
    d->Speed.Speed = 0.25f;  // laps per second while r <= 2
    // The radius grows by one unit a second, so four frames of 0.5 s reach r = 2 and eight reach r
    // = 4.
    d->SpeedRadius = 1;
    auto* go = Mover(ActionType::Spiral, d);
    auto angleAt = [&] {
        Vec3 p = go->transform()->position();
        return std::atan2(p.y, p.x) * engine::kRad2Deg;
    };
    Step(3, 0.5f);
    float a3 = angleAt();
    Step(1, 0.5f);  // r = 2
    float a4 = angleAt();
    EXPECT_NEAR(go->transform()->position().Length(), 2.f, 1e-4f);
    Step(3, 0.5f);
    float a7 = angleAt();
    Step(1, 0.5f);  // r = 4
    float a8 = angleAt();
    EXPECT_NEAR(go->transform()->position().Length(), 4.f, 1e-4f);
    // Only the last frame before each radius is measured. At r = 2 it turns 0.25 laps/s x 0.5 s x
    // 360 = 45 degrees, at r = 4 half of that. The wrap is needed because atan2 jumps from 180 to
    // -180, which would distort a plain difference.
    EXPECT_NEAR(engine::mathf::WrapAngle(a4 - a3), 45.f, 1e-2f);
    EXPECT_NEAR(engine::mathf::WrapAngle(a8 - a7), 22.5f, 1e-2f);
}

TEST_F(MovementTest, ZoneRetargetsOnArrivalAndStaysInside) {
    auto d = std::make_shared<ActionZoneData>();
    // A zone without extent leaves a single possible target, (5, 0), which makes the arrival
    // predictable: 5 units at speed 5 take four frames of 0.25 s.
    d->Size = {0, 0};
    d->Offset = {5, 0};
    d->Speed.Speed = 5;
    d->SetGeneratorPos({});
    auto* go = Mover(ActionType::Zone, d);
    Step(4, 0.25f);
    ExpectAt(go, 5.f, 0.f, "reached the only point of the zone");
    Step(4, 0.25f);
    ExpectAt(go, 5.f, 0.f, "a target on the current position is re-picked, not overshot");

    auto z = std::make_shared<ActionZoneData>();
    z->Angle = 90;
    // Turned by 90 degrees, the length of 2 runs up from y = 0 to 2 and the width of 1 lies across
    // x from -0.5 to 0.5.
    z->Size = {2, 1};
    z->Speed.Speed = 3;
    auto* wander = Mover(ActionType::Zone, z);
    // One frame's travel, 0.15 units, is allowed beyond each edge.
    const float slack = 3.f * 0.05f;
    for (int i = 0; i < 200; ++i) {
        Step(1, 0.05f);
        Vec3 p = wander->transform()->position();
        ASSERT_GE(p.x, -0.5f - slack);
        ASSERT_LE(p.x, 0.5f + slack);
        ASSERT_GE(p.y, -slack);
        ASSERT_LE(p.y, 2.f + slack);
    }
}

TEST_F(MovementTest, CurveBendsAQuarterTurnAtMost) {
    struct Row { bool reverse; float sideSign; };
    for (const Row& r : {Row{false, 1.f}, Row{true, -1.f}}) {
        auto d = std::make_shared<ActionCurveData>();
        d->Rate = 2;
        d->IsReverse = r.reverse;
        d->Speed.Speed = 1;
        auto* go = Mover(ActionType::Curve, d);
        Vec3 last = go->transform()->position();
        for (int i = 0; i < 100; ++i) {
            Step(1, 0.1f);
            Vec3 p = go->transform()->position();
            // Checked on each frame, since the end position alone would not reveal a curve that
            // swung back for a while. The small negative margin allows for rounding once the path
            // runs almost straight to the side.
            ASSERT_GE(p.x - last.x, -1e-5f) << "never turns past the side direction";
            last = p;
        }
        Vec3 p = go->transform()->position();
        // Ten seconds at speed 1 make a path of 10 units; more than half of it has to lead to the
        // side that IsReverse selects.
        EXPECT_GT(p.y * r.sideSign, 5.f);
        engine::DestroyImmediate(go);
    }
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the tests on appearance a suite name of their own.
class LookTest : public MovementTest {};

TEST_F(LookTest, AdjustDirFacesTheMotionAndCirclesTurnTheObjectThemselves) {
    struct Row { float angle; bool back; float heading; };
    // Rotation 0 faces up, so the heading is the motion angle minus 90, and facing backwards takes
    // off another 180: a line at -90 gives -180, or -360 when back is set.
    const Row rows[] = {{-90, false, -180}, {-90, true, -360}, {0, false, -90}, {90, false, 0}};
    for (const Row& r : rows) {
        auto d = std::make_shared<ActionLineData>();
        d->Angle = r.angle;
        d->Speed.Speed = 1;
        auto* go = Mover(ActionType::Line, d);
        auto* adj = go->AddComponent<ActionAdjustDir>();
        adj->SetIsBack(r.back);
        adj->StartAction();
        Step(2, 0.1f);
        // Wrapping the difference makes headings a full turn apart equal, such as -360 and 0.
        EXPECT_NEAR(engine::mathf::WrapAngle(go->transform()->rotationZ() - r.heading), 0.f, 1e-3f) << "line at " << r.angle;
        engine::DestroyImmediate(go);
    }
    // On a circle the heading component stays idle and the circle sets Angle + theta.
    engine::Time::Reset();  // the circle's first step runs at once with the current frame time
    auto c = std::make_shared<ActionCircleData>();
    CircleData e;
    e.Speed.Speed = 1;
    c->CircleDataList = {e};
    auto* go = engine::GameObject::Create("Circler");
    auto* adj = go->AddComponent<ActionAdjustDir>();
    IAction* a = ActionGenerator::AddComponent(go, ActionType::Circle);
    a->SetData(c);
    a->StartAction();
    adj->StartAction();
    Step(1, 0.25f);
    // The quarter lap leads up and to the left, a motion angle of 135 degrees that the heading
    // component would turn into 45. Reading 90 shows that the circle's own value is the one that
    // stays.
    EXPECT_NEAR(go->transform()->rotationZ(), 90.f, 1e-3f);
}

TEST_F(LookTest, AppearAlphaFadesInOverAtLeastAHundredthOfASecond) {
    auto* go = engine::GameObject::Create("Enemy");
    auto* body = engine::GameObject::Create("Body", go->transform());
    // The renderer sits on a child while the fade goes on the parent, so the fade has to reach
    // renderers below its own object.
    auto* sr = body->AddComponent<engine::SpriteRenderer>();
    auto* fade = go->AddComponent<ActionAppearAlpha>();
    EXPECT_FLOAT_EQ(sr->color().a, 0.f) << "transparent from creation";
    // A zero duration is treated as 0.01 s: one frame of 0.005 s gives alpha 0.5, and two more
    // pass the end, where alpha stops at 1.
    fade->_Sec = 0;
    fade->StartAction();
    Step(1, 0.005f);
    EXPECT_NEAR(sr->color().a, 0.5f, 1e-4f);
    Step(2, 0.005f);
    EXPECT_FLOAT_EQ(sr->color().a, 1.f);
}

}  // namespace
