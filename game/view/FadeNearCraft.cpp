/*
 * Each frame, after other updates, projects the craft to the screen, tests it against the
 * element's widened rectangle and moves the alpha one step towards its target; without a craft or
 * camera it fades back in.
 */
#include "game/view/FadeNearCraft.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/player/UnitPlayer.h"

namespace App::View {

void FadeNearCraft::LateUpdate() {
    auto* group = GetComponent<engine::CanvasGroup>();
    auto* rt = GetComponent<engine::RectTransform>();
    if (!group || !rt) return;
    near_ = false;
    UnitPlayer* craft = craft_.get();
    if (!craft || craft->IsDestroyed() || !craft->gameObject()->activeInHierarchy()) {
        craft = engine::FindObjectOfType<UnitPlayer>();
        craft_ = craft;
    }
    auto* cam = engine::Camera::main();
    if (craft && cam && craft->gameObject()->activeInHierarchy()) {
        const engine::Vec3 s = cam->WorldToScreenPoint(craft->transform()->position());
        engine::Rect r = rt->screenRect();
        // Moving the corner by one margin and growing by two widens all sides equally.
        r.x -= _Margin;
        r.y -= _Margin;
        r.width += 2.f * _Margin;
        r.height += 2.f * _Margin;
        near_ = r.Contains({s.x, s.y});
    }
    const float target = near_ ? _Alpha : 1.f;
    // With the defaults, a 0.015 s frame moves alpha by 0.07. Unscaled time keeps the fade running
    // during a pause.
    const float step = _Sec > 0.f ? engine::Time::unscaledDeltaTime() * (1.f - _Alpha) / _Sec : 1.f;
    const float a = group->alpha();
    group->SetAlpha(a < target ? std::min(target, a + step) : std::max(target, a - step));
}

}  // namespace App::View
