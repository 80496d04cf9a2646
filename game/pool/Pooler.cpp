#include "game/pool/Pooler.h"

#include "engine/assets/Template.h"
#include "engine/core/World.h"

namespace Utility {

Pooler::Pooler(engine::GameObject* original, engine::Transform* parent, int num, bool prepare)
    : _Stack(std::vector<engine::Ref<engine::GameObject>>{}), _Parent(parent), _Original(original), _Prepare(prepare) {
    for (int i = 0; i < num; ++i) {
        if (auto* go = Create()) {
            go->SetActive(false);
            _Stack->push_back(go);
        }
    }
}

Pooler::Pooler(const engine::TemplateRef& original, engine::Transform* parent, int num, bool prepare)
    : _Stack(std::vector<engine::Ref<engine::GameObject>>{}), _Parent(parent), _OriginalTemplate(original), _Prepare(prepare) {
    for (int i = 0; i < num; ++i) {
        if (auto* go = Create()) {
            go->SetActive(false);
            _Stack->push_back(go);
        }
    }
}

engine::GameObject* Pooler::Create() {
    engine::GameObject* go = nullptr;
    if (_Original) {
        go = engine::Instantiate(_Original.get(), _Parent.get());
    } else if (!_OriginalTemplate.empty()) {
        go = engine::Instantiate(_OriginalTemplate, _Parent.get());
    }
    if (!go) return nullptr;
    ++_Created;
    if (_Prepare)
        if (auto* unit = go->GetComponent<IPooler>()) unit->Prepare(weak_from_this().expired() ? nullptr : HandBack(go));
    return go;
}

HandBackFn Pooler::HandBack(engine::GameObject* go) {
    return [pool = weak_from_this(), ref = engine::Ref<engine::GameObject>(go)] {
        auto* s = ref.get();
        if (!s) return;
        if (auto pl = pool.lock()) pl->Free(s);
        else engine::Destroy(s);
    };
}

void Pooler::Prefill(int total) {
    if (!_Stack) return;
    while (_Created < total) {
        auto* go = Create();
        if (!go) return;
        go->SetActive(false);
        _Stack->push_back(go);
    }
}

engine::GameObject* Pooler::Get(bool noCreate) {
    if (!_Stack) return nullptr;
    engine::GameObject* go = nullptr;
    while (!_Stack->empty() && !go) {
        go = _Stack->back().get();  // a clone destroyed meanwhile (scene change) is skipped
        _Stack->pop_back();
    }
    if (!go) {
        if (noCreate) return nullptr;
        go = Create();
        if (!go) return nullptr;
    }
    // Clones are often taken in runs: the next ones out are asked for now, the object first,
    // its components one take later.
    const std::size_t idle = _Stack->size();
    if (idle >= 1)
        if (auto* next = (*_Stack)[idle - 1].get()) next->Prefetch(true);
    if (idle >= 2)
        if (auto* after = (*_Stack)[idle - 2].get()) after->Prefetch(false);
    go->SetActive(true);
    return go;
}

void Pooler::Free(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    if (!_Stack) {
        engine::Destroy(go);
        return;
    }
    // Idle clones are inactive: an active one cannot be on the stack, so only an inactive one
    // (freed twice, or switched off by its owner) needs the scan.
    const bool mayBeIdle = !go->activeSelf();
    go->SetActive(false);
    if (_Parent) go->transform()->SetParent(_Parent.get(), false);
    if (mayBeIdle)
        for (auto& r : *_Stack)
            if (r.get() == go) return;  // freed twice: keep one entry
    _Stack->push_back(go);
}

void Pooler::Destroy() {
    if (_Stack) {
        while (!_Stack->empty()) {
            if (auto* go = _Stack->back().get()) engine::Destroy(go);
            _Stack->pop_back();
        }
    }
    _Stack.reset();
    _Parent.Reset();
    _Original.Reset();
    _OriginalTemplate = engine::TemplateRef();
}

}  // namespace Utility
