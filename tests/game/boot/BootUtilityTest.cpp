/*
 * Tests the small helpers used at startup and throughout play: layer masks, screen metrics, the
 * seeded random source, delayed calls, the component singleton, timers and the fader. The
 * time-based tests create objects, register callbacks that count into local variables, then step
 * the world and compare the counts. Step without a length advances frames of one sixtieth of a
 * second, so Step(20) is about 0.33 s, and the frame counts are chosen to fall clearly before or
 * after a deadline.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/base/Def.h"
#include "game/base/FadeManager.h"
#include "game/base/Layer.h"
#include "game/base/ScreenUtility.h"
#include "game/base/Singleton.h"
#include "game/base/Timer.h"
#include "game/base/Utility.h"
#include "tests/support/TestWorld.h"

namespace {

class BootUtilityTest : public ovtest::WorldTest {
protected:
    void TearDown() override {
        // The size forced by ScreenMetrics is static and would outlast that test.
        Util::ScreenUtility::SetScreenSizeForTest(0, 0);
        WorldTest::TearDown();
    }
};

TEST_F(BootUtilityTest, LayerMasks) {
    // With no layer to leave out all 32 bits stay set, which reads as -1 in a signed integer.
    EXPECT_EQ(Layer::Inverse(std::initializer_list<std::string_view>{}), -1);
    // Exclusive clears the top bit as well as the named layer's bit, so the result stays positive;
    // Inverse keeps the top bit, and the two-layer case below gives -34.
    EXPECT_EQ(Layer::Exclusive(Layer::Default), 0x7FFFFFFE);
    EXPECT_EQ(Layer::Mask(Layer::UI), 1 << 5);
    EXPECT_EQ(Layer::Inverse({Layer::Default, Layer::UI}), ~((1 << 0) | (1 << 5)));
    EXPECT_EQ(Layer::Number(Layer::IgnoreRaycast), 2);
    EXPECT_EQ(Layer::Number("NoSuchLayer"), -1);
    // An unknown name gives an empty mask, not a shift by the -1 that Number returns, which would
    // be undefined in C++.
    EXPECT_EQ(Layer::Mask("NoSuchLayer"), 0);
    // Name to number and back must give the same name, so a layer that is not registered under its
    // constant fails here.
    for (const char* name : {Layer::Ground, Layer::Body, Layer::Attack, Layer::Water, Layer::Outline, Layer::VsGround,
                             Layer::Currency, Layer::Preview, Layer::TransparentFX, Layer::Ragdoll})
        EXPECT_EQ(Layer::Name(Layer::Number(name)), name);
}

TEST_F(BootUtilityTest, ScreenMetrics) {
    struct Case {
        int w, h;
        bool verticallyLong;
        int scaledWidth450;
    };
    // 1920 / 1080 is about 1.78 and does not count as long, while 2400 / 1080, about 2.22, does.
    // The scaled width follows the screen width alone: 450 x 720 / 1080 = 300, and the height
    // makes no difference between the first two rows.
    const Case cases[] = {{1080, 2400, true, 450}, {1080, 1920, false, 450}, {720, 1280, false, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Util::ScreenUtility::SetScreenSizeForTest(c.w, c.h);
        EXPECT_EQ(Util::ScreenUtility::IsVerticallyLong(), c.verticallyLong);
        EXPECT_EQ(Util::ScreenUtility::ScalingWidth(450), c.scaledWidth450);
    }
    Util::ScreenUtility::SetScreenSizeForTest(640, 960);
    EXPECT_TRUE(Util::ScreenUtility::IsIphone4());
    EXPECT_FALSE(Util::ScreenUtility::IsIphone5());
}

TEST_F(BootUtilityTest, RandomSourceFollowsTheSeed) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 16; ++i) v.push_back(Utility::GetRandom(3, 9));
        return v;
    };
    Utility::SetRandomSeed(42);
    const auto a = draw();
    // Setting the same seed again restarts the sequence, so all 16 draws must repeat in order.
    Utility::SetRandomSeed(42);
    EXPECT_EQ(draw(), a);
    for (int x : a) {
        EXPECT_GE(x, 3);
        // The upper bound is exclusive: 3 to 8 can come up, 9 cannot.
        EXPECT_LT(x, 9);
    }
    EXPECT_EQ(Utility::GetRandom(1), 0);
}

TEST_F(BootUtilityTest, DelaysNeverOutliveTheirOwner) {
    auto* owner = engine::GameObject::Create("Owner");
    int kept = 0, dropped = 0;
    Def::DelaySec(0.1f, owner, [&] { ++dropped; });
    Def::DelayFrame(3, owner, [&] { ++dropped; });
    Def::EndOfFrame(owner, [&] { ++dropped; });
    auto* other = engine::GameObject::Create("Other");
    Def::DelaySec(0.1f, other, [&] { ++kept; });
    Def::DelayFrame(2, other, [&] { ++kept; });
    // The owner goes before a single frame has run, so all three kinds of delay are still pending
    // and must be dropped. The calls on the other object show that the delays themselves work: 20
    // frames are past both 0.1 s and two frames.
    engine::DestroyImmediate(owner);
    Step(20);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(kept, 2);
}

class Service : public Core::Singleton<Service> {};

TEST_F(BootUtilityTest, SingletonSearchesAgainOnceItsObjectIsGone) {
    // With no such component in the world the result is null and nothing is created. The miss is
    // not remembered either, as the next lookup finds the new component.
    EXPECT_EQ(Service::Instance(), nullptr);
    auto* a = engine::GameObject::Create("A")->AddComponent<Service>();
    auto* b = engine::GameObject::Create("B")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), a);
    engine::DestroyImmediate(a->gameObject());
    // The destroyed component must not be handed out from an earlier lookup; the search runs again
    // and finds the remaining one.
    EXPECT_EQ(Service::Instance(), b);
}

TEST_F(BootUtilityTest, TimerRemovesItsObjectOrItself) {
    int calls = 0;
    // Without a target the timer lives on an object of its own named "Timer", which goes once it
    // has fired. With a target only the component is added and later removed, and the target
    // stays.
    Utility::Timer::Set(0.5f, [&] { ++calls; });
    auto* target = engine::GameObject::Create("Target");
    Utility::Timer::Set(target, 0.25f, [&] { ++calls; });
    // 20 frames are about 0.33 s, past the 0.25 s timer but short of the 0.5 s one; the next 15
    // bring the total to about 0.58 s.
    Step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target->GetComponent<Utility::Timer>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Timer"), nullptr);
    Step(15);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(engine::GameObject::Find("Timer"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Target"), nullptr);
}

TEST_F(BootUtilityTest, FaderCoversThenUncovers) {
    auto* fade = engine::GameObject::Create("Fade")->AddComponent<Core::FadeManager>();
    int covered = 0, clear = 0;
    fade->BlackOut(0.5f, [&] { ++covered; });
    // About 0.25 s is half of the fade: the overlay already shows, but the callback has to wait
    // for full cover.
    Step(15);
    EXPECT_EQ(covered, 0);
    EXPECT_GT(fade->FadeAlpha(), 0.f);
    Step(20);
    EXPECT_EQ(covered, 1);
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 1.f);
    {
        // The overlay is a black quad over the whole reference picture.
        const auto& frame = engine::Renderer::BuildFrame();
        ASSERT_GE(frame.vertices.size(), 4u);
        // The overlay is drawn last, so its four corners end the vertex list; the third of them is
        // the corner farthest from the origin.
        const auto& v = frame.vertices[frame.vertices.size() - 2];
        EXPECT_EQ(v.r, 0);
        EXPECT_EQ(v.a, 255);
        EXPECT_FLOAT_EQ(v.x, 1080.f);
        EXPECT_FLOAT_EQ(v.y, 1920.f);
    }
    fade->WhiteOut(0.5f, [&] { ++covered; });  // already covered, no fade running: at once
    EXPECT_EQ(covered, 2);
    fade->BlackIn(0.5f, [&] { ++clear; });
    Step(35);
    EXPECT_EQ(clear, 1);
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 0.f);
}

}  // namespace
