/*
 * Searches the world for weapon buttons and taps the first one that is enabled, interactable and
 * not covered at its centre. The raycast uses the same point as the tap, so what was tested is
 * what gets pressed. A static frame number spaces the taps and is shared by all callers.
 */
#include "app/PilotSpecial.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/PilotHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "game/view/WeaponButton.h"

namespace ov {

bool TapSpecialWhenReady(PilotHands& hands, int frame) {
    static int lastTap = -1000;
    if (frame - lastTap < 30) return false;  // give the last tap time to show
    // Buffers kept from frame to frame: the pilot looks every frame.
    static std::vector<App::View::WeaponButton*> views;
    static std::vector<engine::RaycastResult> hits = [] {
        std::vector<engine::RaycastResult> v;
        v.reserve(16);
        return v;
    }();
    // Gathered anew on each search, so no pointer from an earlier frame is used after its object
    // is gone.
    views.clear();
    engine::World::ForEachObject([&](engine::GameObject* g) {
        for (auto& c : g->components())
            if (auto* v = dynamic_cast<App::View::WeaponButton*>(c.get()); v && !c->IsDestroyed()) views.push_back(v);
    });
    for (auto* view : views) {
        auto* button = view->GetComponent<engine::Button>();
        if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(button->transform());
        if (!rt) continue;
        const engine::Vec2 c = rt->screenRect().center();
        engine::EventSystem::current().RaycastAllInto(c, hits);
        // The front hit may be a child of the button, such as a label, so descendants count as the
        // button too.
        if (hits.empty() || !hits.front().gameObject || !hits.front().gameObject->transform()->IsChildOf(button->transform()))
            continue;
        // The lift is queued ahead of the tap, and its wait of 1 leaves an empty frame between the
        // two.
        if (hands.down()) hands.Release();
        hands.Tap(c, 3);
        lastTap = frame;
        if (std::getenv("OV_PILOT_TRACE")) std::fprintf(stderr, "pilot: frame %d tap the special at %.0f,%.0f\n", frame, c.x, c.y);
        return true;
    }
    return false;
}

}  // namespace ov
