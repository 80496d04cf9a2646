/*
 * Builds the world that the screen tests share and takes it down again. Derived fixtures reach the
 * canvas and its manager through two raw pointers, which SetUp fills and nobody here deletes. The
 * transition state of UIBase is static, so it is reset on both sides of a test.
 */
#pragma once
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManagerComponent.h"
#include "game/ui/UIBase.h"
#include "game/tables/WeaponManagerComponent.h"
#include "tests/support/GameTestWorld.h"

namespace ovtest {

// A game world with the save and weapon services and a "CanvasUI" canvas holding the UI manager.
class ScreenWorldTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        Core::UI::UIBase::ResetTransition();
        auto* services = engine::GameObject::Create("Services");
        services->AddComponent<App::WeaponManagerComponent>();
        services->AddComponent<App::SaveManagerComponent>();
        canvas = engine::ui::CreateCanvas("CanvasUI");
        ui = canvas->AddComponent<App::UIManager>();
    }
    void TearDown() override {
        Core::UI::UIBase::ResetTransition();
        GameWorldTest::TearDown();
    }
    // The cast is unchecked: pass only objects that have a RectTransform.
    static engine::RectTransform* RT(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

    engine::GameObject* canvas = nullptr;
    App::UIManager* ui = nullptr;
};

}  // namespace ovtest
