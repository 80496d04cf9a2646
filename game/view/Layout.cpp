/*
 * Fits screen elements to the shape of the device and slides or pops some of them in. The setters
 * work once in Awake, mostly on tall screens only, and three of them then destroy themselves. The
 * animated elements start again on each enable and stop on disable.
 */
#include "game/view/Layout.h"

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
    // The offset is scaled to the 1080 by 1920 reference. On a tall screen with OffsetY + 25 = 40,
    // a density of 2 and a width of 720, 80 becomes 120, and the scaled footer margin is added.
    // Other screens scale by height and add no margin.
    float y = (OffsetY + 25.f) * S::Density();
    if (S::IsVerticallyLong())
        y = y * 1080.f / float(S::DefaultWidth()) + float(S::ScalingWidth(S::SafeAreaMarginFooter()));
    else
        y = y * 1920.f / float(S::DefaultHeight());
    r->SetAnchoredPosition({r->anchoredPosition().x, y});
}

void SafeAreaSetter::Awake() {
    Apply();
    // Apply shifts from the current position, so a second run would add the margins again;
    // removing the component keeps it to one.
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
    // Upper elements move down by the header margin and lower ones up by the footer margin: a
    // position of 1800 gives 840 and moves down, 200 gives -760 and moves up, and exactly 960
    // stays.
    if (y > 0.f)
        r->SetAnchoredPosition(r->anchoredPosition() - engine::Vec2{0.f, head});
    else if (y < 0.f)
        r->SetAnchoredPosition(r->anchoredPosition() + engine::Vec2{0.f, foot});
}

// The walk starts at the element itself and ends at the root.
static bool InsideCommonPopup(engine::Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject()->GetComponent<CommonPopup>()) return true;
    return false;
}

void SafeAreaSetterEx::Awake() {
    if (S::IsVerticallyLong()) {
        for (auto* b : GetComponentsInChildren<engine::Button>(true)) {
            // Only buttons named exactly "ButtonClose" are moved, and those within a common popup
            // are left out.
            if (b->gameObject()->name() != "ButtonClose" || InsideCommonPopup(b->transform())) continue;
            b->gameObject()->AddComponent<SafeAreaSetter>();
        }
    }
    engine::Destroy(this);
}

void CanvasAspectSetter::Awake() {
    if (S::IsVerticallyLong()) {
        if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(0.f);
    }
    engine::Destroy(this);
}

// Each enable replays the pop from almost nothing to full size, after the old tween is stopped.
void ResultButton::OnEnable() {
    engine::Transform* t = transform();
    tween_.Cancel();
    t->SetLocalScale({0.01f, 0.01f, 1.f});
    tween_ = engine::Tweens::Scale(t, {1.f, 1.f, 1.f}, _Sec).SetDelay(_Delay).SetEase(engine::Ease::OutBack);
}

void ResultButton::OnDisable() { tween_.Cancel(); }

void SideContent::Start() {
    if (auto* r = Core::UI::RectOf(this)) {
        // Recorded once, before the first slide moves the element; a later reading could take a
        // shifted place for home.
        if (!_DefaultPos) _DefaultPos = r->anchoredPosition();
        Animate();
    }
}

void SideContent::OnEnable() {
    // The first enable comes before Start, which records the home position and runs the first
    // slide itself. Later enables replay it from here.
    if (_DefaultPos && HasStarted()) Animate();
}

// The element may stop halfway; Animate works from the stored home, so the next slide is not
// affected.
void SideContent::OnDisable() { tween_.Cancel(); }

void SideContent::Animate() {
    auto* r = Core::UI::RectOf(this);
    if (!r || !_DefaultPos) return;
    tween_.Cancel();
    const engine::Vec2 home = *_DefaultPos;
    // Jumps aside by MoveDistance at once and waits there through the delay before sliding home.
    r->SetAnchoredPosition(home + engine::Vec2{MoveDistance, 0.f});
    tween_ = engine::Tweens::MoveAnchored(
                 r, [r] { return r->anchoredPosition(); }, [r](engine::Vec2 v) { r->SetAnchoredPosition(v); }, home, _Sec)
                 .SetDelay(_Delay)
                 .SetEase(engine::Ease::OutBack)
                 .SetOvershoot(0.6f);
}

}  // namespace App::View
