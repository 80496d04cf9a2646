/*
 * Checks when coroutine routines run, resume and stop. Runner supplies sample routines that write
 * marks such as "one@2", meaning mark one in frame 2, into its log; the tests start a routine,
 * step the world and compare the log. StartRoutine runs the body straight away up to its first
 * wait, so marks before that wait carry the frame of the start. The log lives in the component, so
 * it can be read as long as the component exists, whether or not the routine has ended.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/task/Routine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class RoutineTest : public ovtest::WorldTest {};

struct Runner : Component {
    std::vector<std::string> log;
    void Mark(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }

    Routine TwoFrames() {
        Mark("start");
        co_await NextFrame();
        Mark("one");
        co_await NextFrame();
        Mark("two");
    }
    Routine Child() {
        Mark("child");
        co_await WaitForSeconds(0.05);
        Mark("child-done");
    }
    Routine Parent() {
        // Awaiting runs the child to its end first. The parent then goes on in the same frame in
        // which the child finished, with no extra frame between them.
        co_await Child();
        Mark("parent-after");
        co_await WaitForEndOfFrame();
        Mark("eof");
    }
    bool flag = false;
    Routine Waiter() {
        // The predicate reads the flag through this, so a change made by the test between two
        // Steps is seen in the next frame.
        co_await WaitUntil([this] { return flag; });
        Mark("flag");
    }
    Routine Forever() {
        // Has no end of its own, so a test using it must stop it from outside.
        for (;;) {
            co_await NextFrame();
            Mark("tick");
        }
    }
    // Waits until a resume handed out by the wait is called; keeps every resume it was given.
    std::vector<std::function<void()>> resumes;
    // The name is taken by value because the coroutine outlives the call; a reference to a
    // temporary string would dangle after the first wait.
    Routine OnCall(std::string name) {
        co_await WaitCallback([this](std::function<void()> resume) {
            resumes.push_back(std::move(resume));
            return std::function<void()>();
        });
        Mark(name);
        co_await NextFrame();
        Mark(name + "-end");
    }
    Routine Throws() {
        // Puts the throw inside a later Step instead of inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

}  // namespace

TEST_F(RoutineTest, NextFrameTwiceLandsTwoFramesLater) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    Step();  // frame 1
    r->StartRoutine(r->TwoFrames());
    Step(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"start@1", "one@2", "two@3"}));
}

TEST_F(RoutineTest, AwaitedRoutineFinishesBeforeTheParentGoesOn) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    auto h = r->StartRoutine(r->Parent());
    EXPECT_TRUE(h.IsRunning());
    Step(3, 0.02f);  // 0.06 s: the child's 0.05 s wait ends in frame 3
    EXPECT_EQ(r->log, (std::vector<std::string>{"child@0", "child-done@3", "parent-after@3", "eof@3"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Waiter());
    Step(2);
    r->flag = true;
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"flag@3"}));
}

TEST_F(RoutineTest, StoppedByDeactivationDestructionAndStopAll) {
    auto* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    auto h = r->StartRoutine(r->Forever());
    Step(2);
    go->SetActive(false);
    Step(2);
    // Switching the object back on does not revive the routine: two more frames add no tick.
    go->SetActive(true);
    Step(2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"tick@1", "tick@2"}));
    EXPECT_FALSE(h.IsRunning());

    auto h2 = r->StartRoutine(r->Forever());
    r->StopAllRoutines();
    EXPECT_FALSE(h2.IsRunning());

    auto h3 = r->StartRoutine(r->Forever());
    // Destruction waits for the end of the frame, so the Step is needed before checking. The
    // handle can still be asked afterwards, but r must not be used.
    Destroy(go);
    Step();
    EXPECT_FALSE(h3.IsRunning());
}

TEST_F(RoutineTest, NotStartedOnInactiveObjectAndExceptionStopsRoutine) {
    auto* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    go->SetActive(false);
    // The coroutine is created but its body is not entered, which is why even the "start" mark is
    // missing.
    EXPECT_FALSE(r->StartRoutine(r->TwoFrames()).IsRunning());
    EXPECT_TRUE(r->log.empty());
    go->SetActive(true);
    auto h = r->StartRoutine(r->Throws());
    // The exception is thrown in the first of these frames and does not escape from Step.
    Step(2);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StopFromInsideTheRoutineIsSafe) {
    struct SelfStop : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            gameObject()->SetActive(false);  // stops this very routine
            ++after;
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStop>();
    s->StartRoutine(s->Run());
    Step(3);
    EXPECT_EQ(s->after, 1) << "the routine runs on to its next wait, then ends";
}

TEST_F(RoutineTest, AWaitResumesOnceAndAStaleResumeTouchesNoOtherRoutine) {
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    Step();  // frame 1
    r->StartRoutine(r->OnCall("a"));
    ASSERT_EQ(r->resumes.size(), 1u);
    // Resumes the routine inside this call, so "a" is marked in frame 1 without another Step.
    r->resumes[0]();
    r->resumes[0]();  // fired twice: the second does nothing
    Step();           // frame 2: "a" ends and its state is free for the next routine
    EXPECT_EQ(r->log, (std::vector<std::string>{"a@1", "a-end@2"}));

    r->log.clear();
    auto b = r->StartRoutine(r->OnCall("b"));
    // Resumes are kept for the whole test, so index 0 belongs to a, 1 to b and 2 to c.
    ASSERT_EQ(r->resumes.size(), 2u);
    r->resumes[0]();  // a's old resume must not wake b
    EXPECT_TRUE(r->log.empty());
    EXPECT_TRUE(b.IsRunning());
    b.Stop();
    r->resumes[1]();  // nor does a stopped routine's
    Step(2);
    EXPECT_TRUE(r->log.empty());

    auto c = r->StartRoutine(r->OnCall("c"));
    // This one belongs to the stopped b and must leave c waiting; the next line is c's own and
    // wakes it in frame 4.
    r->resumes[1]();
    r->resumes[2]();
    EXPECT_EQ(r->log, (std::vector<std::string>{"c@4"}));
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"c@4", "c-end@5"}));
    EXPECT_FALSE(c.IsRunning());
}
