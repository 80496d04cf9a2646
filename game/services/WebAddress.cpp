/*
 * Checks, opens and encodes web addresses. Open hands a string to the platform only after IsWeb
 * accepts it; Encode stands apart and prepares a piece of text for use inside an address.
 */
#include "game/services/WebAddress.h"

#include <cctype>
#include <iostream>

#include "engine/platform/Platform.h"

namespace Utility {

bool WebAddress::IsWeb(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    std::size_t host = 0;
    if (starts("https://"))
        host = 8;
    else if (starts("http://"))
        host = 7;
    else
        return false;
    if (host >= url.size() || url[host] == '/' || url[host] == ':' || url[host] == '@') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    return true;
}

bool WebAddress::Open(const std::string& url) {
    if (!IsWeb(url)) {
        std::cerr << "Not a web address, not opened\n";
        return false;
    }
    return engine::Platform::OpenURL(url);
}

std::string WebAddress::Encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // High half first: a space (0x20) becomes "%20".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace Utility
