/*
 * Hands a SafeAreaSetter to the close buttons under this object when the screen is vertically
 * long. Awake makes one pass over the tree as it stands and, if building has been deferred, queues
 * another for when that is done.
 */
#include "game/view/SafeAreaSetterEx.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/view/SafeAreaSetter.h"

namespace App::View {

namespace S = Core::UI::Services;

// The climb starts at the button's own transform and ends at the root, so a popup at any depth
// above it counts.
static bool InsideCommonPopup(engine::Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject()->GetComponent<CommonPopup>()) return true;
    return false;
}

// `again`: a second pass, over a tree of which some buttons already have theirs.
static void SetCloseButtons(engine::GameObject* root, bool again) {
    for (auto* b : root->GetComponentsInChildren<engine::Button>(true)) {
        if (b->gameObject()->name() != "ButtonClose" || InsideCommonPopup(b->transform())) continue;
        if (again && b->gameObject()->GetComponent<SafeAreaSetter>()) continue;
        b->gameObject()->AddComponent<SafeAreaSetter>();
    }
}

void SafeAreaSetterEx::Awake() {
    if (S::IsVerticallyLong()) {
        SetCloseButtons(gameObject(), false);
        // Screens built later get theirs once they are there.
        if (engine::HasDeferred())
            engine::WhenDeferredBuilt(transform(), [root = engine::Ref<engine::GameObject>(gameObject())] {
                // Awake removes this component right after queuing, so the callback holds the root
                // through a Ref instead of `this`, and does nothing if the root has gone by then.
                if (root) SetCloseButtons(root.get(), true);
            });
    }
    engine::Destroy(this);
}

}  // namespace App::View
