#pragma once
#include <memory>

#include "game/ad/AdBanner.h"
#include "game/ad/MediationSdk.h"

namespace Ad::IS {

// The banner over the mediation SDK: created and loaded once the SDK is up; shown and hidden
// with the facade.
class AdBanner : public Ad::AdBanner {
public:
    void Awake() override;
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;

    Mediation::IBannerAd* Ads() const { return Ads_.get(); }

private:
    std::unique_ptr<Mediation::IBannerAd> Ads_;
};

// The medium rectangle over the mediation SDK, kept clear of the navigation bar.
class AdRectangle : public Ad::AdRectangle {
public:
    void Start() override;
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;

    Mediation::IBannerAd* Ads() const { return Ads_.get(); }

private:
    std::unique_ptr<Mediation::IBannerAd> Ads_;
};

}  // namespace Ad::IS
