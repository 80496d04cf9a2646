#pragma once
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

namespace ovtest {

// Fixture: a fresh world before and after each test, stepped with a fixed 1/60 s.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
    static void Step(int frames = 1, float dt = 1.f / 60.f) { engine::FrameLoop::StepFrames(frames, dt); }
};

}  // namespace ovtest
