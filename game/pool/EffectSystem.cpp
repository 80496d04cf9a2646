/*
 * Plays pooled effects by type number, which indexes both the templates and their pools. Start
 * makes the pools empty, and the first Update or Activate fills them. Each effect object gets a
 * callback that returns it to its pool when it ends.
 */
#include "game/pool/EffectSystem.h"

#include "engine/core/World.h"
#include "game/pool/EffectBase.h"

namespace Core::Effect {

namespace {
engine::Ref<EffectSystem>& Slot() {
    static engine::Ref<EffectSystem> slot;
    return slot;
}
}  // namespace

EffectSystem* EffectSystem::Instance() {
    if (EffectSystem* s = Slot().get()) return s;
    EffectSystem* found = engine::FindObjectOfType<EffectSystem>();
    Slot() = found;
    return found;
}

void EffectSystem::Awake() {
    // The first system to register keeps the slot; a later one takes it only when the slot is
    // empty.
    if (!Slot()) Slot() = this;
}

void EffectSystem::Start() {
    for (auto& t : _Templates) _Pooler.push_back(std::make_shared<Utility::Pooler>(t.Template, transform(), 0));
}

void EffectSystem::Update() {
    if (!filled_) Fill();
}

void EffectSystem::Fill() {
    filled_ = true;
    for (std::size_t i = 0; i < _Pooler.size() && i < _Templates.size(); ++i) _Pooler[i]->Prefill(_Templates[i].Num);
}

void EffectSystem::Activate(int type, engine::Vec3 wpos, engine::Transform* parent) {
    // Before Start there are no pools, so a request made that early is dropped here.
    if (type < 0 || type >= int(_Pooler.size())) return;
    if (!filled_) Fill();
    auto pool = _Pooler[std::size_t(type)];
    engine::GameObject* go = pool->Get(true);
    if (!go) return;
    go->transform()->SetPosition(wpos);
    if (parent) go->transform()->SetParent(parent, true);
    // An effect object belongs to its type's pool for life: its hand-back is made once.
    if (auto* eff = go->GetComponent<EffectBase>(); eff && !eff->OnFinished) {
        engine::Ref<engine::GameObject> ref(go);
        // The weak pointer keeps the callback from extending the pool's life, and the reference is
        // tested before the object is handed back.
        std::weak_ptr<Utility::Pooler> weak = pool;
        eff->OnFinished = [ref, weak] {
            if (auto p = weak.lock(); p && ref) p->Free(ref.get());
        };
    }
}

}  // namespace Core::Effect
