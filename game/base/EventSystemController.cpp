/*
 * Switches UI input, adjusts the drag threshold and turns button clicks into a throttled stream.
 */
#include "game/base/EventSystemController.h"

#include <optional>

#include "engine/rx/Observable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "game/base/Def.h"

namespace {

std::optional<int> s_defaultThreshold;

}  // namespace

void EventSystemController::SetIsEnable(bool enable) { engine::EventSystem::current().SetInputEnabled(enable); }

void EventSystemController::SetDragThreshold(int val) {
    auto& events = engine::EventSystem::current();
    // Saved once, before the first change; later calls would read back a value set here.
    if (!s_defaultThreshold) s_defaultThreshold = events.pixelDragThreshold();
    // 0 or less restores the saved default.
    events.SetPixelDragThreshold(val <= 0 ? *s_defaultThreshold : val);
}

void EventSystemController::ResetForTest() { s_defaultThreshold.reset(); }

namespace Ext {

engine::Observable<engine::Unit> ClickObservable(engine::Button& button) {
    engine::Ref<engine::Button> ref(&button);
    // Runs on subscription, when the button may already be gone; the result is then an empty
    // subscription.
    engine::Observable<engine::Unit> clicks([ref](engine::Observer<engine::Unit> o) -> engine::Subscription {
        engine::Button* b = ref.get();
        if (!b) return {};
        const int id = b->OnClick([o] { o.OnNext(engine::Unit{}); }, b);
        // Looks the button up again, as it may be destroyed before the subscription ends.
        return engine::Subscription([ref, id] {
            if (engine::Button* live = ref.get()) live->onClick().RemoveListener(id);
        });
    });
    // Real time: taps keep their pace while the game clock is frozen.
    return clicks.ThrottleFirst(Def::ClickInterval, engine::ThrottleWindow::FromPassed, true);
}

}  // namespace Ext
