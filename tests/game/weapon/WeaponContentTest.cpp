/*
 * Checks the authored weapon content by playing it: the tables are loaded with
 * WeaponManager::Load, each valid weapon and one weapon per special type is mounted from its
 * template, and the world is stepped until shells or a finish event appear. Every round ends by
 * destroying the weapon and the shells in the pool, since all rounds share one world. A separate
 * test runs the asset check and looks only at errors from weapon, shell and player files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapon/ShellActionBase.h"
#include "game/weapon/UnitShell.h"
#include "game/weapon/UnitWeaponBase.h"
#include "game/weapon/Weapon.h"
#include "tests/support/PlayerKit.h"

using namespace App;
using ovtest::PlayerWorld;

class WeaponContent : public PlayerWorld {};

// Every authored weapon mounts from its template and puts shells of the right action in the air.
TEST_F(WeaponContent, EveryAuthoredWeaponFires) {
    auto m = WeaponManager::Load();
    ASSERT_TRUE(m);
    // This fixture adds no SetUp of its own, so the controller's first frame is run here, before
    // anything is mounted.
    Step(1, 0.01f);
    for (const auto& w : m->ValidWeaponData()) {
        SCOPED_TRACE("weapon " + std::to_string(w->No));
        auto p = m->MakeWeaponData(w->No, 1);
        ASSERT_TRUE(p);
        auto* go = engine::Instantiate(Weapon::GetWeaponTemplate(*p));
        ASSERT_TRUE(go);
        go->transform()->SetPosition({0.f, -4.f, 0.f});
        auto* unit = go->GetComponent<UnitWeaponBase>();
        ASSERT_TRUE(unit);
        unit->SetDelivaryWeaponParameter(p);
        Step(1, 0.01f);
        controller->SendStatus(GameStatus::Play);
        // 0.3 s of play: each weapon must have a shell in the air at the end of it.
        Step(30, 0.01f);
        int flying = 0;
        auto check = [&](engine::Transform* t) {
            auto* g = t->gameObject();
            // Children that are inactive or are not shells are neither counted nor checked.
            if (!g->activeSelf() || !g->GetComponent<UnitShell>()) return;
            ++flying;
            EXPECT_TRUE(g->CompareTag("Unit/Shell"));
            EXPECT_TRUE(g->GetComponentInChildren<engine::SpriteRenderer>());
            EXPECT_TRUE(g->GetComponent<engine::Rigidbody2D>());
            // Exactly one action: with none or two the shell's movement would be missing or
            // contested.
            EXPECT_EQ(g->GetComponents<IActionShell>().size(), 1u);
        };
        for (auto* c : shellPool->children()) check(c);
        for (auto* c : go->transform()->children()) check(c);  // beams hang under their weapon
        EXPECT_GE(flying, 1);
        controller->SendStatus(GameStatus::GameOver);
        engine::World::DestroyImmediate(go);
        // The children are copied first, because destroying one changes the list being walked.
        // Clearing them keeps this weapon's shells out of the next one's count.
        for (auto* c : std::vector<engine::Transform*>(shellPool->children().begin(), shellPool->children().end()))
            engine::World::DestroyImmediate(c->gameObject());
    }
}

TEST_F(WeaponContent, AssetCheckFindsEveryShellTemplate) {
    // Errors in other files do not fail this test; each loop filters by a part of the file name.
    auto report = engine::CheckAllAssets();
    for (const auto& e : report.errors)
        EXPECT_EQ(e.file.find("DataWeapon"), std::string::npos) << e.ToString();
    for (const auto& e : report.errors)
        EXPECT_EQ(e.file.find("templates/Weapon"), std::string::npos) << e.ToString();
    for (const auto& e : report.errors)
        EXPECT_EQ(e.file.find("templates/Player"), std::string::npos) << e.ToString();
}

// Each authored special mounts from its template, runs on SpecialAttack and publishes its finish.
TEST_F(WeaponContent, EveryAuthoredSpecialRunsToItsFinish) {
    auto m = WeaponManager::Load();
    ASSERT_TRUE(m);
    int finished = 0;
    controller->StreamEvent().Subscribe([&](GameEvent e) { finished += e == GameEvent::SpecialAttackFinished; });
    Step(1, 0.02f);
    std::set<SpecialType> seen;
    for (const auto& w : m->ValidWeaponData()) {
        // insert reports false for a type already seen, so only the first weapon of each special
        // is run.
        if (!seen.insert(w->Special).second) continue;
        SCOPED_TRACE("special " + std::to_string(int(w->Special)));
        auto p = m->MakeWeaponData(w->No, 1);
        auto* go = engine::Instantiate(p->Special()->WeaponTemplate);
        ASSERT_TRUE(go);
        go->transform()->SetPosition({0.f, -4.f, 0.f});
        go->GetComponent<UnitWeaponBase>()->SetDelivaryWeaponParameter(p);
        Step(1, 0.02f);
        controller->SendStatus(GameStatus::Play);
        const int before = finished;
        controller->SendEvent(GameEvent::SpecialAttack);
        // Stops at the finish, or after 600 frames of 0.02 s (12 s) for a special that never ends.
        for (int f = 0; f < 600 && finished == before; ++f) Step(1, 0.02f);
        EXPECT_EQ(finished, before + 1);
        engine::World::DestroyImmediate(go);
        for (auto* c : std::vector<engine::Transform*>(shellPool->children().begin(), shellPool->children().end()))
            engine::World::DestroyImmediate(c->gameObject());
    }
    EXPECT_EQ(seen.size(), 3u);
}
