/*
 * Lets a test fire weapons at targets without real game tables. PlayerWorld's SetUp registers the
 * component types and creates the camera, the controller and the tagged shell container. Its
 * static helpers fill single table rows, which MakeWeapon joins into a small manager to get one
 * weapon record. FakeTarget stands in for an enemy and logs the hits it accepts, and ActiveShells
 * counts the shells in flight.
 */
#pragma once
// Shared set-up for the craft, weapon and gesture suites: a main camera, a game controller, the
// shell pool container, the real templates, and weapon records built from small tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/base/ActionBase.h"
#include "game/data/DataRegistration.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/player/PlayerRegistration.h"
#include "game/touch/TouchRegistration.h"
#include "game/weapon/WeaponRegistration.h"
#include "game/tables/IDeliveryDamage.h"
#include "game/tables/WeaponManager.h"
#include "tests/support/TestWorld.h"

namespace ovtest {

// A target that takes hits like an enemy: absorbs at most its vitality, each hit id once.
class FakeTarget : public engine::Component, public App::IDeliveryDamage {
public:
    App::CustomInteger vitality = 100;
    std::vector<int> hitIds;
    std::vector<App::CustomInteger> offered;
    // Returns the part of the damage that was not absorbed. With 100 vitality left, a hit of 130
    // deals 100 and returns 30. A target at zero, or one that has already taken this hit id,
    // absorbs nothing, returns the full damage and logs nothing.
    App::CustomInteger OnDamage(const App::DamageParameter& p) override {
        if (vitality <= 0) return p.Damage();
        for (int id : hitIds)
            if (id == p.HitID()) return p.Damage();
        hitIds.push_back(p.HitID());
        // Logs the full damage of the hit, not the part dealt, so a test can see what the shell
        // brought.
        offered.push_back(p.Damage());
        App::CustomInteger dealt = p.Damage() < vitality ? p.Damage() : vitality;
        vitality = vitality - dealt;
        return p.Damage() - dealt;
    }
};

class PlayerWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Engine::Init({});
        engine::Input::Reset();
        engine::InitAssets();
        App::RegisterDataComponents();
        App::RegisterTouchComponents();
        App::RegisterWeaponComponents();
        App::RegisterPlayerComponents();
        // The time scale and the play area bounds are shared by all tests, so both start from
        // known values here, whatever ran before.
        engine::Time::SetTimeScale(1.f);
        Utility::ActionBase::ClearScreenPos();
        auto* camGo = engine::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camera = camGo->AddComponent<engine::Camera>();
        auto* gcGo = engine::GameObject::Create("GameController");
        gcGo->AddComponent<App::IdentificationManager>();
        controller = gcGo->AddComponent<App::GameController>();
        auto* pool = engine::GameObject::Create("ShellPool");
        pool->SetTag("Pooler/Shell");
        shellPool = pool->transform();
    }
    void TearDown() override {
        Utility::ActionBase::ClearScreenPos();
        engine::Input::Reset();
        WorldTest::TearDown();
    }

public:
    // A weapon record of damage `damage` per hit over one shell and one orbit.
    static App::WeaponParameterPtr MakeWeapon(App::ShellData shell, App::OrbitData orbit, int damage,
                                              float intervalShot = 0.5f, float scale = 1.f,
                                              std::string shellTemplate = "Weapon/Shell/ShellNeedle", int no = 98) {
        // The tables link by key: the weapon finds its shell by No and its orbit by name, so both
        // keys are copied from the rows passed in.
        App::DataWeapon w;
        App::WeaponData wd;
        wd.No = no;
        wd.Name = wd.Name_en = "Test Weapon";
        wd.ShellTemplate = std::move(shellTemplate);
        wd.ShellNo = shell.No;
        // An orbit without a name gets one, because the weapon looks it up by name.
        orbit.Name = orbit.Name.empty() ? "TestOrbit" : orbit.Name;
        wd.OrbitName = orbit.Name;
        wd.IntervalShot = intervalShot;
        wd.Scale = scale;
        w.WeaponList.push_back(wd);
        App::DataWeaponBasic b;
        // With zero ratios and level 0 the formula leaves only this base, so the record's damage
        // equals the argument.
        b.Damage = damage;
        b.DamageRatio = {0.f};
        b.DamageRatioSub = {0.f};
        App::DataWeaponOrbit o;
        o.Orbit.push_back(orbit);
        App::DataWeaponSpecial sp;
        // Three blank rows give each special type up to Sp3, index 2, a record to find.
        sp.Special.resize(3);
        App::DataShell s;
        s.ShellList.push_back(shell);
        App::WeaponManager m(w, b, o, sp, s);
        // The manager is a local and ends here; the returned record keeps the tables it needs
        // alive.
        return m.MakeWeaponData(no, 0);
    }
    static App::ShellData Shell(App::ShellType type, float speed, float life = 3.f, int poolNum = 4) {
        App::ShellData s;
        // One fixed number is enough, as MakeWeapon puts a single shell in its table.
        s.No = 1;
        s.Type = type;
        s.Speed = speed;
        s.Life = life;
        s.PoolNum = poolNum;
        return s;
    }
    static App::OrbitData Orbit(std::vector<App::BarrelData> barrels,
                                App::WeaponActionType action = App::WeaponActionType::Fixed, float speed = 0.f,
                                float angle = 0.f) {
        // What speed means depends on the action: seconds between barrels for Delay, degrees per
        // second for Rotation and RotationPingPong. The angle is the full span of the pendulum
        // swing.
        App::OrbitData o;
        o.WeaponAction = action;
        o.Speed = speed;
        o.Angle = angle;
        o.Barrel = std::move(barrels);
        return o;
    }
    // The angle is in degrees from straight up, with 90 pointing toward +x. The offset is
    // multiplied by the weapon's scale when a shell is placed.
    static App::BarrelData Barrel(float angle, float x = 0.f, float y = 0.f) {
        App::BarrelData b;
        b.Angle = angle;
        b.Offset = {x, y};
        return b;
    }

    // A target of `vitality` with a box collider, tagged `tag`.
    FakeTarget* MakeTarget(engine::Vec3 pos, int vitality, engine::Vec2 size = {0.4f, 0.3f},
                           const std::string& tag = "Unit/Enemy") {
        auto* go = engine::GameObject::Create("Target");
        go->SetTag(tag);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::BoxCollider2D>(size);
        auto* t = go->AddComponent<FakeTarget>();
        // Replaces the default of 100 before any hit can arrive.
        t->vitality = vitality;
        return t;
    }

    // Computes the shared play-area bounds from `cam`.
    static void SetupBounds(engine::Camera* cam) {
        // A small ActionBase subclass gives the test a way to call SetupScreenPos. Its object
        // lives only for that call, while the bounds are shared and stay until ClearScreenPos.
        struct Setter : Utility::ActionBase {
            void Run(engine::Camera* c) { SetupScreenPos(c); }
        };
        auto* go = engine::GameObject::Create("BoundsSetter");
        go->AddComponent<Setter>()->Run(cam);
        engine::World::DestroyImmediate(go);
    }

    // Active player shells in the pool container.
    int ActiveShells() const {
        // Spent shells stay in the container as inactive children, so the plain number of children
        // would give the pool size instead.
        int n = 0;
        for (auto* c : shellPool->children())
            if (c->gameObject()->activeSelf()) ++n;
        return n;
    }

    // Reference-pixel screen position of a world point (main camera at the origin, size 6.4).
    static engine::Vec2 Screen(float wx, float wy) { return {540.f + wx * 150.f, 960.f + wy * 150.f}; }

    // Filled anew by SetUp for each test; the objects belong to the world and are not freed here.
    engine::Camera* camera = nullptr;
    App::GameController* controller = nullptr;
    engine::Transform* shellPool = nullptr;
};

}  // namespace ovtest
