// One frame of the player's side of a play: three equipped weapons firing pooled shells (a spread
// of needles, bouncing balls, a sweeping double beam) across a field of enemy-like targets.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/player/PlayerRegistration.h"
#include "game/touch/TouchRegistration.h"
#include "game/weapon/WeaponRegistration.h"
#include "game/tables/IDeliveryDamage.h"
#include "game/weapon/Weapon.h"
#include "game/tables/WeaponManager.h"

namespace {

// Absorbs nothing: every shell carries on, so the field stays busy.
class Dummy : public engine::Component, public App::IDeliveryDamage {
public:
    App::CustomInteger OnDamage(const App::DamageParameter& p) override { return p.Damage(); }
};

// Builds the whole scene from nothing, in an order that later steps rely on. The world is emptied
// first, so a second run with another target count inherits no objects. Assets and component types
// are set up before the craft is made from its template, and the controller object exists before
// Instance() is dereferenced further down.
void BuildPlay(int targets) {
    engine::World::Reset();
    engine::Engine::Init({});
    engine::InitAssets();
    App::RegisterTouchComponents();
    App::RegisterWeaponComponents();
    App::RegisterPlayerComponents();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* gc = engine::GameObject::Create("GameController");
    gc->AddComponent<App::IdentificationManager>();
    gc->AddComponent<App::GameController>();
    engine::GameObject::Create("ShellPool")->SetTag("Pooler/Shell");
    for (int i = 0; i < targets; ++i) {
        auto* t = engine::GameObject::Create("Target");
        t->SetTag("Unit/Enemy");
        // Rows of ten spread over x from -3 to 3, stacked upwards from y = 1. With 40 targets the
        // divisor is 40 / 10 + 1 = 5, so target 39 lands at x = 3, y = 1 + 4 * 3 / 5 = 3.4. The
        // added one keeps the divisor above zero for fewer than ten targets.
        t->transform()->SetPosition({-3.f + 6.f * float(i % 10) / 9.f, 1.f + 4.f * float(i / 10) / float(targets / 10 + 1), 0.f});
        t->AddComponent<engine::Rigidbody2D>();
        t->AddComponent<engine::CircleCollider2D>(0.3f);
        t->AddComponent<Dummy>();
    }
    engine::FrameLoop::Step(1.f / 60.f);

    auto m = App::WeaponManager::Load();
    auto* craft = engine::Instantiate("Player/UnitPlayer");
    auto* weapon = craft->GetComponent<App::Weapon>();
    const int nos[] = {109, 103, 108};
    for (int slot = 0; slot < 3; ++slot) weapon->SetEquip({slot, m->MakeWeaponData(nos[slot], 10)});
    engine::FrameLoop::Step(1.f / 60.f);
    auto* controller = App::GameController::Instance();
    controller->SendStatus(App::GameStatus::Init);
    engine::FrameLoop::StepFrames(2, 1.f / 60.f);
    controller->SendStatus(App::GameStatus::Play);
    engine::FrameLoop::StepFrames(120, 1.f / 60.f);  // the pools settle into their steady state
}

// BuildPlay and the final reset stand outside the state loop, so the time reported is that of
// settled frames alone.
void BM_PlayerFrame(benchmark::State& state) {
    BuildPlay(int(state.range(0)));
    for (auto _ : state) engine::FrameLoop::Step(1.f / 60.f);
    engine::World::Reset();
}
// The run with no targets is the baseline; what 40 add to it is the cost of having them in the
// field.
BENCHMARK(BM_PlayerFrame)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
