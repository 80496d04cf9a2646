#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Refs.h"

namespace App {

// Application settings asset ("data/DataAppSettings.json", resource path "DataAppSettings").
// Read at run time, never written.
struct DataAppSettings : engine::DataAsset {
    static constexpr const char* kResourcePath = "DataAppSettings";

    // Cipher key and initialisation vector of the save file: 16 characters each, digits and A-F,
    // used as their 16 bytes. Changing either makes existing save files unreadable.
    std::string SaveKey = "7C3A91F0B2D4E685";
    std::string SaveIV = "1F0E2D3C4B5A6978";

    // API key of the install-attribution service (Android build).
    std::string AttributionApiKey_Android;

    // The advertising mediation SDK: app key and ad unit ids (only the Android ones are read).
    struct IronSourceData {
        std::string Id_Android;
        std::string BannerAdUnitId_Android;
        std::string InterstitialAdUnitId_Android;
        std::string RewardedVideoAdUnitId_Android;
        std::string Id_iOS;
        std::string BannerAdUnitId_iOS;
        std::string InterstitialAdUnitId_iOS;
        std::string RewardedVideoAdUnitId_iOS;
    } IronSource;

    // The local advert network of the desktop build.
    struct AdvertsData {
        bool Enabled = true;            // false: no advert back-ends; rewards are granted at once
        bool LoadFails = false;         // every load reports a failure
        bool DisplayFails = false;      // every rewarded video fails to display
        bool RewardAfterClose = false;  // the reward event comes after the close event
        float InitSec = 0.5f;           // from Init to the initialisation event
        float LoadSec = 1.f;            // time a load takes
        float InterstitialSec = 3.f;    // count-down before the interstitial can be closed
        float VideoSec = 5.f;           // count-down before the rewarded video grants its reward
    } Adverts;

    // Cross-promotion entries: an icon sprite and the web address it opens.
    struct AppData {
        std::string Icon;
        std::string Url;
    };
    struct AppIconsData {
        std::vector<AppData> AndroidApps;
    } AppIcons;

    // True: the platform reports no internet connection (as does --offline).
    bool Offline = false;
    // The store page opened for a review.
    std::string StoreUrl = "https://play.google.com/store/apps/details?id=com.orbitvolley.game";
    // The web share address; "{text}" is replaced by the shared text, URL-encoded.
    std::string ShareUrl = "https://twitter.com/intent/tweet?text={text}";

    // True when `text` is 16 characters drawn from 0-9 and A-F.
    static bool IsCipherText16(std::string_view text);
};

}  // namespace App
