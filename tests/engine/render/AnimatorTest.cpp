/*
 * Drives an Animator over a small object tree and checks both the state it reports and the pose it
 * writes into sprites, transforms and active flags. Controllers are built in code or parsed from
 * JSON, then handed to the fixture, which puts the animator on the root object. Time moves in Step
 * calls of 1/60 s per count, so 30 steps are half a second. Parameters set between steps take
 * effect in the next step, which is why checks on transitions follow a Step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class AnimatorTest : public ovtest::WorldTest {
protected:
    // Idle (looping, 1 s) -> Play on trigger "IsEnd"; Play (0.5 s) -> Done at its end;
    // any state -> Hit while bool "IsPlay" is true.
    static std::shared_ptr<AnimatorController> Lever() {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("IsEnd");
        c->AddBool("IsPlay");
        // Idle is added first and no default is named, so the animator starts here. Alpha falls
        // from 1 to 0 over the loop, which lets a test read the time within the pass from the
        // sprite.
        c->AddState("Idle", 1.f, true).Alpha("", {{0.f, 1.f}, {1.f, 0.f}});
        c->AddState("Play", 0.5f)
            .Scale("Knob", {{0.f, {1, 1, 1}}, {0.5f, {2, 3, 1}}})
            .Position("Knob", {{0.f, {0, 0, 0}}, {0.5f, {1, 0, 0}}})
            .Active("Knob/Light", {{0.f, false}, {0.25f, true}});
        c->AddState("Done", 1.f);
        c->AddState("Hit", 1.f);
        // The trigger is used up by the transition, whereas IsPlay below keeps its value and
        // therefore needs an opposite condition to lead out of Hit.
        c->AddTransition("Idle", "Play").When("IsEnd");
        c->AddTransition("Play", "Done").ExitTime(1.f);
        c->AddAnyStateTransition("Hit").When("IsPlay");
        c->AddTransition("Hit", "Idle").When("IsPlay", AnimatorCondition::Mode::IfNot);
        return c;
    }
    // Builds the tree that the track paths refer to: "" is the object with the animator, "Knob"
    // its child and "Knob/Light" the grandchild. The names must match the paths in the
    // controllers. The pointers are replaced on each call, and the fixture does not delete the
    // objects.
    Animator* Make(AnimatorControllerPtr c) {
        root = GameObject::Create("lever");
        sprite = root->AddComponent<SpriteRenderer>();
        knob = GameObject::Create("Knob", root->transform());
        light = GameObject::Create("Light", knob->transform());
        auto* a = root->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    GameObject *root = nullptr, *knob = nullptr, *light = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(AnimatorTest, TriggerMovesOnAndIsConsumed) {
    auto* a = Make(Lever());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    Step(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4);
    // 30 steps are 0.5 s of a 1 s state, halfway from alpha 1 to 0.
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4);
    Step(60);  // looping: normalised time keeps counting passes, the pose wraps
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-4);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4);

    a->SetTrigger("IsEnd");
    a->ResetTrigger("IsEnd");
    Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));  // reset before it was seen
    a->SetTrigger("IsEnd");
    Step(1);
    auto info = a->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Play"));
    EXPECT_FALSE(info.IsName("Idle"));
    // The step that takes the transition leaves Play at its very start, and the pose of time 0 is
    // already applied: the light's first key has switched it off.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.f);
    EXPECT_FALSE(light->activeSelf());
    Step(15);  // 0.25 s into Play
    // Halfway through the 0.5 s keys: y runs from 1 to 3 and gives 2, x of the position runs from
    // 0 to 1 and gives 0.5. The light's key at 0.25 s has just been reached.
    EXPECT_NEAR(knob->transform()->localScale().y, 2.f, 1e-4);
    EXPECT_NEAR(knob->transform()->localPosition().x, 0.5f, 1e-4);
    EXPECT_TRUE(light->activeSelf());
}

TEST_F(AnimatorTest, ExitTimeGoesOnAndCarriesTheOvershoot) {
    auto* a = Make(Lever());
    a->Play("Play");
    Step(29);  // 0.483 s of 0.5
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Play"));
    EXPECT_LT(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.f);
    Step(2);  // 0.517 s: moved on, with the excess already spent in Done
    auto info = a->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Done"));
    // 31 steps are 0.517 s, of which Play uses 0.5 s. The remaining 1/60 s must show up in Done,
    // so that a chain of states does not lose time at frame borders. Multiplying by the length
    // turns normalised time back into seconds.
    EXPECT_NEAR(info.normalizedTime * info.length, 1.f / 60.f, 1e-3);
    EXPECT_NEAR(knob->transform()->localScale().x, 2.f, 1e-4);  // Play's last pose stays
    // A non-looping state without a way out holds its last pose; normalised time passes 1.
    Step(90);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Done"));
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.f);
}

TEST_F(AnimatorTest, BoolParametersAndAnyState) {
    auto* a = Make(Lever());
    EXPECT_FALSE(a->GetBool("IsPlay"));
    a->SetBool("IsPlay", true);
    EXPECT_TRUE(a->GetBool("IsPlay"));
    Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hit"));
    Step(10);  // the bool stays set, but the any-state transition does not restart Hit
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hit"));
    // Ten steps in a 1 s state give about 0.167. Had the transition fired again in each step, the
    // time would have stayed near 0.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f);
    a->SetBool("IsPlay", false);
    // With the bool cleared, the IfNot condition leads back to Idle, and the any-state transition
    // no longer pulls the animator into Hit.
    Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // Unknown names are reported and ignored.
    a->SetTrigger("Nope");
    a->Play("Nowhere");
    EXPECT_FALSE(a->GetBool("Nope"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, SpeedLoopExitTimeAndReenable) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Spin", 1.f, true);
    c->AddState("After", 1.f);
    // Both conditions have to hold: the trigger must be set and the 0.75 mark of a pass must be
    // crossed. The parameter may be declared after the transition that names it, as the next line
    // does.
    c->AddTransition("Spin", "After").ExitTime(0.75f).When("Go");
    c->AddTrigger("Go");
    auto* a = Make(c);
    a->SetSpeed(2.f);
    Step(30);  // 1 s at double speed
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.f, 1e-4);
    a->SetTrigger("Go");
    // 0.1 s at double speed adds 0.2 to the 1.0 reached before. The trigger stays pending while
    // the transition waits for its exit time.
    Step(6);  // 1.2: the 0.75 mark of this pass is still ahead
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Spin"));
    // 0.3 s at double speed adds 0.6, so the time goes from 1.2 to 1.8.
    Step(18);  // crosses 1.75
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("After"));
    // Disabling and enabling starts over in the default state.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Spin"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
}

TEST_F(AnimatorTest, JsonDescription) {
    std::string err;
    // Wait is listed second, so starting there proves that defaultState is obeyed. Key times are
    // in seconds, and a scale key with two numbers leaves z at 1.
    auto c = AnimatorController::FromJsonText(R"({
        "parameters": [{"name": "IsEnd", "type": "trigger"}, {"name": "IsPlay", "type": "bool", "default": true}],
        "defaultState": "Wait",
        "states": [
            {"name": "Start", "length": 1},
            {"name": "Wait", "length": 0.5, "loop": true,
             "tracks": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
                        {"path": "Knob", "property": "scale", "keys": [[0, [2, 2]]]},
                        {"path": "Knob/Light", "property": "active", "keys": [[0, false]]}]},
            {"name": "Play", "length": 1}],
        "transitions": [{"from": "Wait", "to": "Play", "conditions": [{"parameter": "IsEnd"}]}]
    })", err);
    ASSERT_TRUE(c) << err;
    auto* a = Make(c);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Wait"));
    EXPECT_TRUE(a->GetBool("IsPlay"));
    Step(15);
    // 0.25 s into keys that run from 0 to 1 over 0.5 s.
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4);
    EXPECT_EQ(knob->transform()->localScale(), Vec3(2, 2, 1));
    EXPECT_FALSE(light->activeSelf());
    a->SetTrigger("IsEnd");
    Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Play"));

    // Errors read "file: JSON path: problem".
    struct Bad { const char* json; const char* where; } bad[] = {
        {"[1]", "a.json: expected an object"},
        {R"({"states": []})", "a.json: /states: "},
        {R"({"states": [{"name": "A", "length": 0}]})", "a.json: /states/0/length: "},
        {R"({"states": [{"length": 2}]})", "a.json: /states/0/name: missing"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a.json: /states/1/name: duplicate"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "tint", "keys": [[0, 1]]}]}]})", "a.json: /states/0/tracks/0/property: "},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [[0, 1]]}]}]})", "a.json: /states/0/tracks/0/keys/0/1: "},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": []}]}]})", "a.json: /states/0/tracks/0/keys: "},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0, 1]], "ease": 1}]}]})",
         "a.json: /states/0/tracks/0/ease: unknown field"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "a.json: /transitions/0/to: "},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "X"}]}]})",
         "a.json: /transitions/0/conditions/0: "},
        {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "T", "mode": "ifNot"}]}]})", "a.json: /transitions/0/conditions/0: "},
        {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "a.json: /defaultState: "},
        {"{", "a.json: malformed JSON"},
    };
    for (auto& b : bad) {
        // The string is shared by the cases, so a message left from the previous one must not
        // satisfy this check.
        err.clear();
        EXPECT_FALSE(AnimatorController::FromJsonText(b.json, err, "a.json")) << b.json;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The wording after the path is left open where the table ends in a colon and
        // space.
        EXPECT_EQ(err.rfind(b.where, 0), 0u) << b.json << " -> " << err;
    }
}

TEST_F(AnimatorTest, RegisteredFloatAndAlphaHandlers) {
    // Handlers are registered with the class, not with one animator, and stay there after the
    // test. The values they write are static for that reason; references to locals would dangle.
    static float seen = -1.f;
    Animator::RegisterProperty("Test.value", [](GameObject&, float v) { seen = v; });
    static float alpha = -1.f;
    Animator::AddAlphaHandler([](GameObject& go, float v) {
        // Returning false declines the object, so alpha tracks on other objects are not claimed by
        // this handler. Knob has no SpriteRenderer, so the value can be seen only through the
        // handler.
        if (go.name() != "Knob") return false;
        alpha = v;
        return true;
    });
    auto c = std::make_shared<AnimatorController>();
    c->AddState("S", 1.f).Float("", "Test.value", {{0.f, 0.f}, {1.f, 10.f}}).Alpha("Knob", {{0.f, 0.25f}});
    Make(c);
    Step(30);
    // Halfway between 0 and 10 at 0.5 s. The alpha track has a single key, whose value holds at
    // any time.
    EXPECT_NEAR(seen, 5.f, 1e-3);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
}

}  // namespace
