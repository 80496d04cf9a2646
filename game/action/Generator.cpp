/*
 * Setup readies the enemy pool and the shooter template, and StartAction turns the pattern fields
 * into immediate, repeating or per-frame calls of Spawn, by way of Volley for the Radial type.
 * Spawn takes one enemy from the pool, adds its movement, places it, attaches shooters and
 * activates it with a release callback. That callback lowers the alive count, deals with the
 * enemy's own shooter and hands the enemy back. Spawn does nothing once _IsFinishedActionOrder is
 * set.
 */
#include "game/action/Generator.h"

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/action/ActionGenerator.h"
#include "game/action/GeneratorAction.h"
#include "game/action/ShellEmParameter.h"
#include "game/action/Shooter.h"
#include "game/action/ActionRandom.h"
#include "game/unit/UnitEnemyBase.h"
#include "game/flow/GameController.h"
#include "game/pool/IPooler.h"
#include "game/pool/PoolManager.h"
#include "game/pool/PoolSetter.h"

namespace App::Action {

namespace {
// The movement template for spawned enemies: the first that is not the generator's own motion.
ActionGenerator* FindActionGenerator(engine::GameObject* go) {
    // GeneratorAction derives from ActionGenerator, so the first cast accepts it too; without the
    // second cast enemies could receive the generator's own motion.
    for (const auto& c : go->components())
        if (auto* g = dynamic_cast<ActionGenerator*>(c.get()); g && !c->IsDestroyed() && !dynamic_cast<GeneratorAction*>(g))
            return g;
    return nullptr;
}

// Walks depth first and matches names that begin with "Set". An inactive object hides its whole
// subtree, while a matching one is still searched, so nested sets are collected as well.
void CollectSets(engine::Transform* t, std::vector<engine::Transform*>& out) {
    for (auto* c : t->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        if (c->gameObject()->name().rfind("Set", 0) == 0) out.push_back(c);
        CollectSets(c, out);
    }
}
}  // namespace

void Generator::Start() {
    Setup();
    // The phase goes at the end of a game-over frame; nothing may spawn into the next play meanwhile.
    if (auto* gc = GameController::Instance()) {
        gc->StreamStatus()
            .Subscribe([this](const GameStatus& s) {
                if (s == GameStatus::GameOver) Done();
            })
            .AddTo(this);
    }
}

void Generator::Setup() {
    // Both Start and StartAction call this, so whichever comes first does the work.
    if (_IsSetup) return;
    _IsSetup = true;
    if (auto* pm = PoolManager::Find("Pooler/Enemy")) _Pooler = pm->Setup(_EnemyTemplate, PoolSetter::NumOf(_EnemyTemplate));
    // The shooter template: the first active shooter below the generator (one on the generator's
    // own object would copy the generator itself and is refused by the content check).
    static std::vector<Shooter*> shooters;
    gameObject()->GetComponentsInChildren(shooters, false);
    for (auto* s : shooters) {
        if (s->gameObject() == gameObject()) continue;
        _Shooteres = s->gameObject();
        // The template is switched off so that only the copies made in Spawn act.
        s->gameObject()->SetActive(false);
        break;
    }
    shooters.clear();
}

void Generator::StartAction() {
    Setup();
    _Index = 0;
    *_Alive = 0;
    _Loop = _Num;
    _Turn = 0.0f;
    if (_GeneratorType == GeneratorType::Radial) {
        int shots = 0;
        for (auto& e : _GeneratorRadialData->ListRadial) shots += std::max(e.OneShotNum, 0);
        // _Loop counts enemies, not volleys: _Num 3 with entries of 4 and 2 shots gives 18.
        _Loop = _Num * shots;
        Volley();
        // With _Num 1 and undelayed shots, the first volley already brings a Loop order to 0 and
        // calls Done, so no interval may be set up after it.
        if (_IsFinishedActionOrder) return;
        if (_PatternType == PatternType::Infinity || (_PatternType == PatternType::Loop && _Loop > 0))
            IntervalAction(_Interval, [this] {
                if (_PatternType == PatternType::Infinity || _Loop > 0) Volley();
            }, false);
        return;
    }
    switch (_PatternType) {
        case PatternType::Once: Spawn(); break;
        case PatternType::Infinity:
            Spawn();
            IntervalAction(_Interval, [this] { Spawn(); }, false);
            break;
        case PatternType::Loop:
            Spawn();
            if (!_IsFinishedActionOrder && _Loop > 0) IntervalAction(_Interval, [this] { Spawn(); }, false);
            break;
        case PatternType::Evenly:
            for (int i = 0; i < _Num; ++i) {
                _Index = i;
                Spawn();
            }
            break;
        case PatternType::Limit: {
            // Starting at _Interval makes the first update spawn at once instead of after a full
            // wait. The value is shared so that it lives on in the closure.
            auto timer = engine::MakePooled<float>(_Interval);
            _Update = [this, timer] {
                *timer += engine::Time::deltaTime();
                if (*timer < _Interval) return;
                *timer = 0.0f;
                if (*_Alive < _Num) Spawn();
                // A zone refills all its missing enemies in one go, while the other types here add
                // at most one per interval.
                if (_GeneratorType == GeneratorType::Zone)
                    while (*_Alive < _Num && _Pooler) {
                        const int before = *_Alive;
                        Spawn();
                        // Spawn can return without adding an enemy, for example when the pool
                        // gives none; without this exit the loop would never end.
                        if (*_Alive == before) break;
                    }
            };
            break;
        }
    }
}

void Generator::Volley() {
    _GeneratorRadialData->Shot(this, [this](engine::Vec2 dir, const RadialData&) {
        // Delayed shots arrive after Shot has returned, and an earlier shot of the same volley may
        // have finished the order, so each one checks again.
        if (_IsFinishedActionOrder) return;
        // The angle is measured from the x axis in degrees: a direction of (0, 1) gives 90.
        _Turn = std::atan2(dir.y, dir.x) * engine::kRad2Deg;
        Spawn();
    });
}

void Generator::Spawn() {
    if (_IsFinishedActionOrder || !_Pooler || _Pooler->IsDestroyed()) return;
    // A phase being removed (its template goes at the end of this frame) spawns nothing more.
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return;
    engine::GameObject* enemy = _Pooler->Get(false);
    if (!enemy) return;
    engine::Transform* et = enemy->transform();
    et->SetPosition(transform()->position());
    et->SetRotationZ(transform()->rotationZ() + _Turn);

    // Movement.
    ActionGenerator* ag = FindActionGenerator(gameObject());
    std::shared_ptr<ActionDataBase> data;
    ActionType type = ActionType::Idol;
    IAction* action = nullptr;
    if (ag) {
        type = ag->ActionValue();
        data = ag->GetActionData();
        action = ag->AddComponent(enemy);
    }

    // Placement.
    engine::Vec3 offset{};
    switch (_GeneratorType) {
        case GeneratorType::Point: offset = _GeneratorPointData->GetPos(type); break;
        case GeneratorType::Zone: offset = _GeneratorZoneData->GetPos(type); break;
        case GeneratorType::Radial: offset = _GeneratorRadialData->GetPos(type); break;
        case GeneratorType::Circle: {
            // The random size, start position and speed belong to this one enemy. Writing them to
            // the shared data would make the size grow from spawn to spawn.
            auto copy = _GeneratorCircleData->Clone();
            if (_IsRandom) copy->Size += RandomRange(0.0f, _AngleRange);
            // Spreads the enemies over one turn: with _Num 4 the start positions are 0, 0.25, 0.5
            // and 0.75.
            if (_PatternType == PatternType::Evenly && _Num > 0) copy->StartPos = float(_Index) / float(_Num);
            // Circle movement data takes over this circle as its only entry but keeps the speed
            // and direction of its former first entry. GetPos returns no offset for the Circle
            // type.
            if (auto circle = std::dynamic_pointer_cast<ActionCircleData>(data)) {
                circle->SetIsGeneratorCircle(true);
                if (!circle->CircleDataList.empty()) {
                    copy->Speed = circle->CircleDataList[0].Speed;
                    copy->IsReverse = circle->CircleDataList[0].IsReverse;
                }
                circle->CircleDataList = {CircleData(*copy)};
            }
            offset = copy->GetPos(type);
            break;
        }
    }
    et->SetPosition(et->position() + offset);

    // With a GeneratorAction present the generator itself moves, so the movement data gets its
    // transform as Parent.
    if (data && GetComponent<GeneratorAction>()) data->Parent = transform();
    // Handed over only now because the placement and the line above may still change the data.
    if (action) action->SetData(data);

    // Shooters.
    engine::Ref<engine::GameObject> ownShooter;
    Shooter* shooterTemplate = _Shooteres ? _Shooteres->GetComponent<Shooter>() : nullptr;
    if (shooterTemplate && shooterTemplate->IsValid()) {
        // Buffers kept between spawns (a spawn from within this one takes fresh ones).
        static std::vector<engine::Transform*> keptSets;
        static std::vector<IDeliveryShellEmParameter*> keptDeliveries;
        std::vector<engine::Transform*> sets = std::move(keptSets);
        sets.clear();
        CollectSets(et, sets);
        // Each set gets its own copy, left inactive here. With no set, or with a GroupAction on
        // the template, a single active copy goes directly under the enemy.
        if (!sets.empty() && !_Shooteres->GetComponent<GroupAction>()) {
            for (auto* s : sets) {
                if (auto* copy = engine::Instantiate(_Shooteres.get(), s)) {
                    copy->SetActive(false);
                    copy->transform()->SetLocalPosition({});
                    copy->transform()->SetLocalEulerAngles({});
                }
            }
        } else if (auto* copy = engine::Instantiate(_Shooteres.get(), et)) {
            copy->transform()->SetLocalPosition({});
            copy->transform()->SetLocalEulerAngles({});
            copy->SetActive(true);
            if (auto* unit = enemy->GetComponent<UnitEnemyBase>()) {
                EnemyParameter p = unit->GetEnemyParameter(false);
                ShellEmParameter sp;
                // The shells of this copy take the enemy's Vitality as their damage.
                sp.Damage = p.Vitality;
                sp.Score = p.Score;
                std::vector<IDeliveryShellEmParameter*> deliveries = std::move(keptDeliveries);
                copy->GetComponentsInChildren(deliveries, true);
                for (auto* d : deliveries) d->SetDelivaryShellParameter(sp);
                keptDeliveries = std::move(deliveries);
            }
            ownShooter = copy;
        }
        keptSets = std::move(sets);
    }

    // Activation with the release callback.
    auto* gc = GameController::Instance();
    const bool allKill = gc && gc->IsAllKillPhase();
    // The callback may outlive the generator; then the lock fails and the count is skipped.
    std::weak_ptr<int> alive = _Alive;
    engine::Ref<engine::GameObject> enemyRef(enemy);
    auto release = [alive, handBack = _Pooler->HandBack(enemy), enemyRef, ownShooter, allKill] {
        if (auto a = alive.lock()) --*a;
        // This comes before the enemy is handed back, because DeadAction finds the provider
        // through the parent and may detach the shooter to run its burst.
        if (ownShooter) {
            if (auto* d = ownShooter->GetComponent<IActionDirector>()) d->DeadAction();
            else engine::DestroyImmediate(ownShooter.get());
        }
        if (auto* e = enemyRef.get()) {
            e->transform()->SetPosition({});
            e->transform()->SetRotationZ(0.0f);
            handBack();
        }
        if (allKill)
            if (auto* g = GameController::Instance()) g->SetPhaseEnemyNum(std::max(g->PhaseEnemyNum() - 1, 0));
    };
    // Counted before activation, since the release callback lowers both counts and runs at once
    // when the enemy has no IPooler.
    ++*_Alive;
    if (allKill) gc->SetPhaseEnemyNum(gc->PhaseEnemyNum() + 1);
    if (auto* unit = enemy->GetComponent<Utility::IPooler>()) {
        unit->Activation(release);
    } else {
        release();
    }

    if (_PatternType == PatternType::Loop) {
        // The early returns above skip this, so a call that gets no enemy uses up no turn.
        --_Loop;
        if (_Loop <= 0) Done();
    }
}

}  // namespace App::Action
