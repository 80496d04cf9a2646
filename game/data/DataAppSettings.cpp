/*
 * Decides whether a text has the form of a save cipher text; lower-case letters fail.
 */
#include "game/data/DataAppSettings.h"

namespace App {

bool DataAppSettings::IsCipherText16(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

}  // namespace App
