/*
 * Moves or shrinks one UI element by the safe-area margins when the screen is vertically long.
 * Awake runs Apply and then removes the component, so the margins are taken once; a second direct
 * call to Apply would take them again, since it works from the rect's present values.
 */
#include "game/view/SafeAreaSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

namespace S = Core::UI::Services;

void SafeAreaSetter::Awake() {
    Apply();
    engine::Destroy(this);
}

void SafeAreaSetter::Apply() {
    if (!S::IsVerticallyLong()) return;
    auto* r = Core::UI::RectOf(this);
    if (!r) return;
    const float head = S::SafeAreaMarginHeader();
    const float foot = S::SafeAreaMarginFooter();
    if (_IsScaling) {
        r->SetSizeDelta(r->sizeDelta() - engine::Vec2{0.f, head + foot});
        r->SetAnchoredPosition(r->anchoredPosition() - engine::Vec2{0.f, head - foot});
        return;
    }
    // Which half of the picture the element is in (overlay canvases place it in reference pixels).
    const float y = r->position().y - 1920.f / 2.f;
    // At a height of 1500, y is 540 and the element goes down by the header margin; at 300, y is
    // -660 and it goes up by the footer margin. One at exactly 960 stays put.
    if (y > 0.f)
        r->SetAnchoredPosition(r->anchoredPosition() - engine::Vec2{0.f, head});
    else if (y < 0.f)
        r->SetAnchoredPosition(r->anchoredPosition() + engine::Vec2{0.f, foot});
}

}  // namespace App::View
