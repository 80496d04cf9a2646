/*
 * Keeps the display language in one process-wide variable that the getter and setter share.
 */
#include "game/numbers/DisplayLanguage.h"

namespace App {
namespace {
DisplayLanguage g_language = DisplayLanguage::English;
}

DisplayLanguage CurrentDisplayLanguage() { return g_language; }

void SetCurrentDisplayLanguage(DisplayLanguage language) { g_language = language; }

}  // namespace App
