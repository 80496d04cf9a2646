/*
 * Asks for the banner as soon as the manager starts.
 */
#include "game/ad/AdsManager.h"

#include "game/ad/AdBanner.h"

namespace Ad {

void AdsManager::Start() { AdBanner::LoadAndShow(); }

}  // namespace Ad
