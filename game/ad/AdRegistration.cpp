/*
 * Gives the engine's registry a name for each advert component, along with the fields that are to
 * be reachable by name. The two house advert classes list fields; the others register by name
 * alone.
 */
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
    Registry::Register<HouseAdNetwork>("HouseAdNetwork").Field("_Parts", &HouseAdNetwork::_Parts);
    // HouseAdNetwork reaches the screens only through these six references, and null-checks each,
    // so a part left unset is skipped.
    Registry::Register<HouseAdParts>("HouseAdParts")
        .Field("_Full", &HouseAdParts::_Full)
        .Field("_FullCount", &HouseAdParts::_FullCount)
        .Field("_FullCaption", &HouseAdParts::_FullCaption)
        .Field("_FullClose", &HouseAdParts::_FullClose)
        .Field("_Banner", &HouseAdParts::_Banner)
        .Field("_Rectangle", &HouseAdParts::_Rectangle);
    Registry::Register<IS::AdBanner>("ISAdBanner");
    Registry::Register<IS::AdRectangle>("ISAdRectangle");
    Registry::Register<IS::AdInterstitial>("ISAdInterstitial");
    Registry::Register<IS::AdVideo>("ISAdVideo");
}

}  // namespace Ad
