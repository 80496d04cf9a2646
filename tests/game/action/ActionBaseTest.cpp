#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/base/ActionBase.h"
#include "tests/support/TestWorld.h"

namespace {

// Exposes the protected services; `onFrame` runs inside its per-frame step at a given frame.
class Probe : public Utility::ActionBase {
public:
    using ActionBase::CallEndOfFrame;
    using ActionBase::IntervalAction;
    using ActionBase::IsDeadZone;
    using ActionBase::IsOuterScreen;
    using ActionBase::NextFrameAction;
    using ActionBase::SetNothing;
    using ActionBase::SetupScreenPos;
    using ActionBase::_Update;
};

class ActionBaseTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Utility::ActionBase::ClearScreenPos();
        probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
    }
    void TearDown() override {
        Utility::ActionBase::ClearScreenPos();
        WorldTest::TearDown();
    }
    Probe* probe = nullptr;
};

TEST_F(ActionBaseTest, IntervalDropsTheSurplus) {
    struct Case {
        bool immediate;
        std::vector<int> firedAtFrames;  // frame steps of 0.4 s, counted from 1
    };
    const Case cases[] = {
        {false, {3, 6}},     // 1.2 s, then 1.2 s again (the 0.2 s surplus is lost)
        {true, {0, 3, 6}},   // once at once, then as above
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.immediate);
        std::vector<int> fired;
        int step = 0;
        probe->IntervalAction(1.0f, [&] { fired.push_back(step); }, c.immediate);
        for (step = 1; step <= 7; ++step) Step(1, 0.4f);
        EXPECT_EQ(fired, c.firedAtFrames);
        probe->SetNothing();
    }
}

TEST_F(ActionBaseTest, NextFrameRunsTwoFramesLater) {
    Step(1);
    std::int64_t calledAt = -1;
    std::int64_t askedAt = -1;
    probe->_Update = [&] {
        if (askedAt < 0) {
            askedAt = engine::Time::frameCount();
            probe->NextFrameAction([&] { calledAt = engine::Time::frameCount(); });
        }
    };
    Step(1);
    ASSERT_GT(askedAt, 0);
    Step(1);
    EXPECT_EQ(calledAt, -1);  // not in frame n + 1
    Step(1);
    EXPECT_EQ(calledAt, askedAt + 2);
}

TEST_F(ActionBaseTest, DelaysDieWithTheObject) {
    int calls = 0;
    probe->DelayAction(0.5f, [&] { ++calls; });
    probe->CallEndOfFrame([&] { ++calls; });
    probe->gameObject()->SetActive(false);  // stops the object's routines
    Step(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionBaseTest, DelayRunsAfterScaledTime) {
    int calls = 0;
    probe->DelayAction(0.5f, [&] { ++calls; });
    engine::Time::SetTimeScale(0.f);
    Step(60);
    EXPECT_EQ(calls, 0);  // paused with the game clock
    engine::Time::SetTimeScale(1.f);
    Step(31);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionBaseTest, PlayAreaBordersAndDeadZone) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    // The first test sets the bounds up from the main camera.
    EXPECT_FALSE(probe->IsOuterScreen());
    ASSERT_TRUE(Utility::ActionBase::WorldMaxPos().has_value());
    const engine::Vec2 max = *Utility::ActionBase::WorldMaxPos();
    const engine::Vec2 min = *Utility::ActionBase::WorldMinPos();
    EXPECT_NEAR(max.x, 3.6f + 2.f, 1e-4f);
    EXPECT_NEAR(min.y, -6.4f - 2.f, 1e-4f);

    struct Case {
        engine::Vec3 p;
        bool outer, dead;
    };
    const Case cases[] = {
        {{max.x, 0.f, 0.f}, false, false},          // on the widened border: inside
        {{max.x + 0.001f, 0.f, 0.f}, true, false},  // just beyond it
        {{min.x, min.y, 0.f}, false, false},
        {{0.f, min.y - 0.001f, 0.f}, true, false},
        {{0.f, 25.f, 0.f}, true, true},              // dead zone
        {{-20.f, 0.f, 0.f}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        probe->transform()->SetPosition(c.p);
        EXPECT_EQ(probe->IsOuterScreen(), c.outer);
        EXPECT_EQ(probe->IsDeadZone(), c.dead);
    }

    // Later camera changes are not seen until the bounds are set up again.
    cam->GetComponent<engine::Camera>()->SetOrthographicSize(12.8f);
    probe->transform()->SetPosition({max.x + 1.f, 0.f, 0.f});
    EXPECT_TRUE(probe->IsOuterScreen());
    probe->SetupScreenPos(nullptr);
    EXPECT_FALSE(probe->IsOuterScreen());
}

}  // namespace
