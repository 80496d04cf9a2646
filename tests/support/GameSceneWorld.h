#pragma once
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/ui/UIBase.h"
#include "tests/support/GameTestWorld.h"

namespace ovtest {

// A game world with the engine's modules started, no input held and no screen transition left
// over: the base of the tests that load and play the "Game" scene.
class GameSceneWorldTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Engine::Init({});
        engine::Input::Reset();
        Core::UI::UIBase::ResetTransition();
    }
};

}  // namespace ovtest
