/*
 * Keeps one clone pool per name in a map, so callers asking for the same name share a pool. Start
 * subscribes to the game's status and stage index: an Init status only raises a flag, and the next
 * Update lowers it and fills the pools the current stage needs. A changed stage index destroys and
 * forgets the pools, so a pool pointer kept from an earlier stage still points to an object, but
 * one that hands out nothing.
 */
#include "game/pool/PoolManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/StageManager.h"
#include "game/pool/StagePools.h"

namespace App {

std::shared_ptr<Utility::Pooler> PoolManager::Setup(engine::GameObject* go, int num) {
    if (!go) return nullptr;
    // The name is the whole key. On a hit `num` is ignored and the pool comes back at its present
    // size.
    auto it = _Pooler.find(go->name());
    if (it != _Pooler.end()) return it->second;
    // Filled once shared, so each clone can be given its hand-back.
    auto pool = std::make_shared<Utility::Pooler>(go, transform(), 0, true);
    pool->Prefill(num);
    _Pooler.emplace(go->name(), pool);
    return pool;
}

std::shared_ptr<Utility::Pooler> PoolManager::Setup(const engine::TemplateRef& tmpl, int num) {
    if (tmpl.empty()) return nullptr;
    auto asset = engine::Resources::LoadTemplate(tmpl.path());
    if (!asset) return nullptr;
    // Keyed by the root node's name, not the path, so this shares entries with the overload above,
    // and two files with equal root names get one pool.
    const std::string& name = asset->root.name;
    auto it = _Pooler.find(name);
    if (it != _Pooler.end()) return it->second;
    auto pool = std::make_shared<Utility::Pooler>(tmpl, transform(), 0, true);
    pool->Prefill(num);
    _Pooler.emplace(name, pool);
    return pool;
}

PoolManager* PoolManager::Find(std::string_view tag) {
    auto* go = engine::GameObject::FindWithTag(tag);
    return go ? go->GetComponent<PoolManager>() : nullptr;
}

void PoolManager::DestroyAll() {
    // Callers may still hold these pools, so clearing the map alone would leave them working.
    // After Destroy, Get returns null and Free destroys the clone.
    for (auto& [name, pool] : _Pooler) pool->Destroy();
    _Pooler.clear();
}

void PoolManager::Prebuild(const std::map<std::string, int>& sizes) {
    // Setup does not grow a pool it finds, so Prefill tops it up: with 5 clones made, a count of 8
    // builds 3 more and a count of 4 builds none.
    for (const auto& [path, num] : sizes)
        if (auto pool = Setup(engine::TemplateRef(path), num)) pool->Prefill(num);
}

void PoolManager::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    ObserveStageIndex(gc->StreamStageIndex());
    // The first Init may have gone out before this Start.
    _PrebuildPending = gc->LastStatus() == GameStatus::Init;
    gc->StreamStatus()
        .Subscribe([this](const GameStatus& s) {
            if (s == GameStatus::Init) _PrebuildPending = true;
        })
        .AddTo(this);
}

void PoolManager::Update() {
    if (!_PrebuildPending) return;
    // Lowered before the work, so each Init gets one attempt even when PrebuildStage returns
    // early.
    _PrebuildPending = false;
    PrebuildStage();
}

void PoolManager::PrebuildStage() {
    const bool enemies = gameObject()->CompareTag("Pooler/Enemy");
    if (!enemies && !gameObject()->CompareTag("Pooler/ShellEnemy")) return;
    auto* stage = engine::FindObjectOfType<StageManager>();
    auto* gc = GameController::Instance();
    if (!stage || !gc || !stage->_AssetLevelDesign) return;
    const auto& design = stage->_AssetLevelDesign->LevelDesign;
    const int index = gc->StreamStageIndex().Value();
    if (index < 0 || index >= int(design.size())) return;
    std::vector<engine::TemplateRef> phases;
    for (const auto& phase : design[std::size_t(index)].Level) phases.push_back(phase.PhaseTemplate);
    const StagePoolSizes sizes = CollectStagePools(phases);
    Prebuild(enemies ? sizes.enemies : sizes.shells);
}

void PoolManager::ObserveStageIndex(const engine::IReadOnlyReactiveProperty<int>& stageIndex) {
    // Taken before subscribing, so a repeat of the present stage keeps the pools: from 2,
    // publishing 2 does nothing and publishing 3 empties the map.
    _StageIndex = stageIndex.Value();
    stageIndex
        .Subscribe([this](const int& index) {
            if (index == _StageIndex) return;
            _StageIndex = index;
            DestroyAll();
        })
        .AddTo(this);
}

}  // namespace App
