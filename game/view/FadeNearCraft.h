#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace App {
class UnitPlayer;
}

namespace App::View {

// Lets the craft show through an element over the play field: while the craft is within
// `_Margin` reference px of the element's rectangle, the element's canvas group eases down to
// `_Alpha`; it comes back when the craft leaves. The element stays usable all along.
class FadeNearCraft : public engine::Component {
public:
    float _Alpha = 0.3f;
    float _Margin = 40.f;
    float _Sec = 0.15f;  // time to ease all the way

    void LateUpdate() override;
    bool IsNear() const { return near_; }

private:
    bool near_ = false;
    engine::Ref<UnitPlayer> craft_;  // found again only once it is gone or switched off
};

}  // namespace App::View
