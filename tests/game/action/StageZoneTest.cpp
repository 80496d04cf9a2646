/*
 * Loads the stage phases that exist, finds the generators whose action is a zone, and checks that
 * the highest corner of each zone stays clear of the HUD band. It works from the placed data
 * alone, without stepping any frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/action/ActionGenerator.h"
#include "tests/support/GameTestWorld.h"

namespace {

// The top of the HUD band in world units: 160 of the 1920 reference pixels, 150 px a unit.
constexpr float kBandBottom = 6.4f - 160.f / 150.f;

class StageZoneTest : public ovtest::GameWorldTest {};

}  // namespace

TEST_F(StageZoneTest, EnemiesThatWanderStayBelowTheHudBand) {
    int zones = 0;
    for (int stage = 1; stage <= 7; ++stage)
        for (int phase = 1; phase <= 9; ++phase) {
            const std::string path = "Stage/Stage" + std::to_string(stage) + "/Phase" + std::to_string(phase);
            // Stages may have fewer than nine phases, so absent ones are skipped.
            if (!engine::Resources::Exists("templates", path)) continue;
            engine::World::BeginBatch();
            engine::GameObject* root = engine::Instantiate(path, nullptr);
            ASSERT_NE(root, nullptr) << path;
            for (auto* g : root->GetComponentsInChildren<App::Action::ActionGenerator>(true)) {
                if (g->ActionValue() != App::Action::ActionType::Zone) continue;
                ++zones;
                const auto& z = *g->_ActionZoneData;
                const float a = z.Angle * 3.14159265f / 180.f;
                const float y0 = g->transform()->position().y + z.Offset.y;
                // The highest point of a turned rectangle is one of its corners, so four are
                // enough. Size (2, 1) at 90 degrees reaches y0 + 2, at 0 degrees y0 + 0.5.
                float top = -1e9f;
                // The zone's corners: x along 0..Size.x, y across -Size.y/2..Size.y/2, turned by Angle.
                for (float x : {0.f, z.Size.x})
                    for (float y : {-z.Size.y / 2.f, z.Size.y / 2.f}) top = std::max(top, y0 + x * std::sin(a) + y * std::cos(a));
                EXPECT_LE(top, kBandBottom - 0.4f) << path << " " << g->gameObject()->name() << ": wanders up to y " << top;
            }
            engine::World::EndBatch(root);
            engine::DestroyImmediate(root);
        }
    // Keeps the test from passing without having checked anything, for example if the paths no
    // longer matched.
    EXPECT_GT(zones, 10);
}
