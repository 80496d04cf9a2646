/*
 * Adjusts the canvas scaler once at Awake: a match value of 0 scales by width alone, and screens
 * that are not vertically long keep the value they were built with.
 */
#include "game/view/CanvasAspectSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

namespace S = Core::UI::Services;

void CanvasAspectSetter::Awake() {
    if (S::IsVerticallyLong()) {
        if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(0.f);
    }
    engine::Destroy(this);
}

}  // namespace App::View
