/*
 * Checks that a 0.1 frame at time scale 0.5 gives a scaled delta of 0.05, resetting the static
 * clock around it.
 */
#include <gtest/gtest.h>
#include "engine/core/Time.h"

TEST(Time, ScaledDeltaFollowsTimeScale) {
    engine::Time::Reset();
    engine::Time::SetTimeScale(0.5f);
    engine::Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(engine::Time::frameCount(), 1);
    engine::Time::Reset();
}
