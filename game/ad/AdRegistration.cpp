#include "game/ad/AdRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ad/AdIronSource.h"
#include "game/ad/AdsManager.h"
#include "game/ad/BannerBg.h"
#include "game/ad/HouseAdNetwork.h"
#include "game/ad/ISAdBanner.h"
#include "game/ad/ISAdInterstitial.h"

namespace Ad {

void RegisterAdComponents() {
    using engine::Registry;
    Registry::Register<AdsManager>("AdsManager");
    Registry::Register<AdIronSource>("AdIronSource");
    Registry::Register<BannerBg>("BannerBg");
    Registry::Register<HouseAdNetwork>("HouseAdNetwork")
        .Field("_Full", &HouseAdNetwork::_Full)
        .Field("_FullCount", &HouseAdNetwork::_FullCount)
        .Field("_FullCaption", &HouseAdNetwork::_FullCaption)
        .Field("_FullClose", &HouseAdNetwork::_FullClose)
        .Field("_Banner", &HouseAdNetwork::_Banner)
        .Field("_Rectangle", &HouseAdNetwork::_Rectangle);
    Registry::Register<IS::AdBanner>("ISAdBanner");
    Registry::Register<IS::AdRectangle>("ISAdRectangle");
    Registry::Register<IS::AdInterstitial>("ISAdInterstitial");
    Registry::Register<IS::AdVideo>("ISAdVideo");
}

}  // namespace Ad
