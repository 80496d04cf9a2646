#include "game/pool/Pooler.h"

#include "engine/assets/Template.h"
#include "engine/core/World.h"

namespace Utility {

Pooler::Pooler(engine::GameObject* original, engine::Transform* parent, int num) : _Parent(parent), _Original(original) {
    for (int i = 0; i < num; ++i)
        if (auto* go = Create()) Free(go);
}

Pooler::Pooler(const std::string& templatePath, engine::Transform* parent, int num)
    : _Parent(parent), _TemplatePath(templatePath) {
    for (int i = 0; i < num; ++i)
        if (auto* go = Create()) Free(go);
}

Pooler::Pooler(std::function<engine::GameObject*(engine::Transform*)> factory, engine::Transform* parent, int num)
    : _Parent(parent), _Factory(std::move(factory)) {
    for (int i = 0; i < num; ++i)
        if (auto* go = Create()) Free(go);
}

engine::GameObject* Pooler::Create() {
    engine::GameObject* go = nullptr;
    if (_Factory)
        go = _Factory(_Parent.get());
    else if (_Original)
        go = engine::Instantiate(_Original.get(), _Parent.get());
    else if (!_TemplatePath.empty())
        go = engine::Instantiate(_TemplatePath, _Parent.get());
    return go;
}

engine::GameObject* Pooler::Get(bool noCreate) {
    if (!_Stack) return nullptr;
    while (!_Stack->empty()) {
        auto ref = _Stack->back();
        _Stack->pop_back();
        if (auto* go = ref.get(); go && !go->IsDestroyPending()) {
            go->SetActive(true);
            return go;
        }
    }
    if (noCreate) return nullptr;
    auto* go = Create();
    if (go) go->SetActive(true);
    return go;
}

void Pooler::Free(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    if (!_Stack) {
        engine::Destroy(go);
        return;
    }
    go->SetActive(false);
    if (_Parent) go->transform()->SetParent(_Parent.get(), false);
    for (auto& r : *_Stack)
        if (r.get() == go) return;  // already idle
    _Stack->push_back(go);
}

void Pooler::Destroy() {
    if (!_Stack) return;
    for (auto& r : *_Stack)
        if (auto* go = r.get(); go && !go->IsDestroyPending()) engine::Destroy(go);
    _Stack.reset();
    _Parent.Reset();
    _Original.Reset();
    _TemplatePath.clear();
    _Factory = nullptr;
}

}  // namespace Utility
