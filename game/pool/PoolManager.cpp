#include "game/pool/PoolManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameController.h"

namespace App {

std::shared_ptr<Utility::Pooler> PoolManager::Setup(engine::GameObject* go, int num) {
    if (!go) return nullptr;
    auto it = _Pooler.find(go->name());
    if (it != _Pooler.end()) return it->second;
    auto pool = std::make_shared<Utility::Pooler>(go, transform(), num);
    _Pooler.emplace(go->name(), pool);
    return pool;
}

std::shared_ptr<Utility::Pooler> PoolManager::Setup(const engine::TemplateRef& tmpl, int num) {
    if (tmpl.empty()) return nullptr;
    auto asset = engine::Resources::LoadTemplate(tmpl.path());
    if (!asset) return nullptr;
    const std::string& name = asset->root.name;
    auto it = _Pooler.find(name);
    if (it != _Pooler.end()) return it->second;
    auto pool = std::make_shared<Utility::Pooler>(tmpl, transform(), num);
    _Pooler.emplace(name, pool);
    return pool;
}

PoolManager* PoolManager::Find(const std::string& tag) {
    auto* go = engine::GameObject::FindWithTag(tag);
    return go ? go->GetComponent<PoolManager>() : nullptr;
}

void PoolManager::DestroyAll() {
    for (auto& [name, pool] : _Pooler) pool->Destroy();
    _Pooler.clear();
}

void PoolManager::Start() {
    if (auto* gc = GameController::Instance()) ObserveStageIndex(gc->StreamStageIndex());
}

void PoolManager::ObserveStageIndex(const engine::IReadOnlyReactiveProperty<int>& stageIndex) {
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
