#pragma once

namespace Ad {

// Registers the advert manager, the local advert network and the network back-ends. Idempotent.
void RegisterAdComponents();

}  // namespace Ad
