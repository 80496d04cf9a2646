/*
 * Parses a hex colour string into float channels. One leading '#' is skipped, then exactly 6 or 8
 * digits are read in pairs.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

Color Color::FromHex(const char* hex) {
    if (!hex) return White();
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return White();
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = hex[i * 2 + k];
            unsigned digit;
            if (ch >= '0' && ch <= '9') digit = unsigned(ch - '0');
            else if (ch >= 'a' && ch <= 'f') digit = unsigned(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') digit = unsigned(ch - 'A' + 10);
            else return White();
            // "80" gives 8 * 16 + 0 = 128, about 0.502 after the division.
            byte = byte * 16 + digit;
        }
        v[i] = byte;
    }
    return {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
}

}  // namespace engine
