/*
 * Remembers the latest count-down value and decides from it, at each enable, whether the extra
 * part joins the burst.
 */
#include "game/pool/EffectBurst2.h"

#include "game/base/IObservablePropFloat.h"

namespace Core::Effect {

void EffectBurst2::Awake() {
    EffectBase::Awake();
    auto* cd = engine::GameObject::FindWithTag("CountDown");
    if (!cd) return;
    if (auto* prop = cd->GetComponent<App::IObservablePropFloat>()) {
        prop->OnStreamPropFloat().Subscribe([this](const float& sec) { _Sec = sec; }).AddTo(this);
    }
}

void EffectBurst2::OnEnable() {
    // Must precede PlayAll, so the part's active state is settled before its particles are played.
    if (_Ball1) _Ball1->SetActive(_Sec < _Ball1Sec);
    PlayAll();
}

}  // namespace Core::Effect
