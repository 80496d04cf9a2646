/*
 * Sets the element's vertical position once at Awake and keeps its x; on an IsIphone4 screen the
 * position stays as built.
 */
#include "game/view/AnchorFooter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

namespace S = Core::UI::Services;

void AnchorFooter::Awake() {
    if (S::IsIphone4()) return;
    auto* r = Core::UI::RectOf(this);
    if (!r) return;
    // The default OffsetY of 250 gives 275 times the density, before the width or height ratio is
    // applied.
    float y = (OffsetY + 25.f) * S::Density();
    if (S::IsVerticallyLong())
        y = y * 1080.f / float(S::DefaultWidth()) + float(S::ScalingWidth(S::SafeAreaMarginFooter()));
    else
        y = y * 1920.f / float(S::DefaultHeight());
    r->SetAnchoredPosition({r->anchoredPosition().x, y});
}

}  // namespace App::View
