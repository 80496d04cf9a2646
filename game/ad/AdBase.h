#pragma once
#include "engine/core/Component.h"

namespace Ad {

// Back-end of the banner-like advert kinds (one per network). The facades forward to the
// back-end that registered itself as their instance.
class AdBase : public engine::Component {
public:
    bool IsShow = false;

    virtual void SetInstance(AdBase* instance) {}
    virtual void CreateTexture() {}
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual void HideAd() = 0;
    virtual void PostHideAd() {}
};

}  // namespace Ad
