#include "game/view/SafeAreaSetterEx.h"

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

static bool InsideCommonPopup(engine::Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject()->GetComponent<CommonPopup>()) return true;
    return false;
}

void SafeAreaSetterEx::Awake() {
    if (S::IsVerticallyLong()) {
        for (auto* b : GetComponentsInChildren<engine::Button>(true)) {
            if (b->gameObject()->name() != "ButtonClose" || InsideCommonPopup(b->transform())) continue;
            b->gameObject()->AddComponent<SafeAreaSetter>();
        }
    }
    engine::Destroy(this);
}

}  // namespace App::View
