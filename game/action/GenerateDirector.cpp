/*
 * Lists the orders on its own object once, then polls them each frame, starting each when its
 * start type allows and afterwards asking whether it is done. Start decides when the polling
 * begins, except for the Dead type, which waits for DeadAction from the generator's release
 * callback. Once all orders are done the polling ends, and a Dead director destroys its object.
 */
#include "game/action/GenerateDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/unit/EnemyProvider.h"

namespace App::Action {

void GenerateDirector::CollectOrders() {
    // Start and DeadAction can both get here; without the flag the orders would be listed, and so
    // started, twice.
    if (_Collected) return;
    _Collected = true;
    // Only read in this loop (nothing it calls comes back here), so one buffer serves every call.
    static std::vector<IActionOrder*> orders;
    gameObject()->GetComponents(orders);
    _OrderList.reserve(_OrderList.size() + orders.size());
    for (auto* o : orders) _OrderList.push_back({false, false, o, 0.0f});
}

void GenerateDirector::Start() {
    CollectOrders();
    switch (_DirectorType) {
        case DirectorType::Immediately: StartOrdering(); break;
        case DirectorType::Time: DelayAction(_Delay, [this] { StartOrdering(); }); break;
        case DirectorType::Dead: break;
    }
}

void GenerateDirector::StartOrdering() {
    _Update = [this] {
        const float dt = engine::Time::deltaTime();
        bool allDone = true;
        for (std::size_t i = 0; i < _OrderList.size(); ++i) {
            auto& e = _OrderList[i];
            if (e.IsDone) continue;
            // An order is first asked on the frame after its start, so even an instant one keeps
            // the director running for two frames.
            if (e.IsStarted) {
                e.IsDone = e.Order->IsDone();
            } else {
                // Timers run side by side from StartOrdering, not from the previous order: delays
                // of 1 and 3 start about 1 and 3 seconds in.
                e.Timer += dt;
                const StartType type = e.Order->GetStartType();
                if (type == StartType::Immediately || (type == StartType::Time && e.Timer >= e.Order->GetStartDelay())) {
                    e.IsStarted = true;
                    e.Order->OrderAction();
                }
            }
            if (!e.IsDone) allDone = false;
        }
        if (!allDone) return;
        SetNothing();
        if (_DirectorType == DirectorType::Dead) engine::DestroyImmediate(gameObject());
    };
}

void GenerateDirector::DeadAction() {
    // The provider is looked up through the parent, so this must come before the detaching below.
    auto* provider = transform()->parent() ? transform()->parent()->gameObject()->GetComponentInParent<EnemyProvider>() : nullptr;
    if (_DirectorType != DirectorType::Dead || !gameObject()->activeInHierarchy() || IsOuterScreen() || !provider ||
        !provider->IsDead()) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    CollectOrders();
    // Detaching lets the burst outlive the enemy, which the release callback hands back to its
    // pool right after this call.
    transform()->SetParent(nullptr, true);
    StartOrdering();
}

}  // namespace App::Action
