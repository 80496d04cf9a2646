/*
 * Sizes the strip once, in Awake, keeping its width and x.
 */
#include "game/ad/BannerBg.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/base/ScreenUtility.h"

namespace Ad {

void BannerBg::Awake() {
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // At density 2, h is 100 and y becomes 50.
    const float h = Height * Util::ScreenUtility::GetDensity();
    rt->SetSizeDelta({rt->sizeDelta().x, h});
    rt->SetAnchoredPosition({rt->anchoredPosition().x, h / 2.f});
}

}  // namespace Ad
