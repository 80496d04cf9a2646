/*
 * Holds the one process-wide SDK pointer without owning it.
 */
#include "game/ad/MediationSdk.h"

namespace Ad::Mediation {

namespace {
ISdk* g_sdk = nullptr;
}

ISdk* Sdk() { return g_sdk; }
void SetSdk(ISdk* sdk) { g_sdk = sdk; }

}  // namespace Ad::Mediation
