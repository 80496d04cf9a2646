#pragma once
#include <string>
#include <string_view>

namespace Utility {

// Web addresses as the game opens them: http or https only.
class WebAddress {
public:
    // True for "http://host..." or "https://host..." with a host and no spaces or control characters.
    static bool IsWeb(std::string_view url);
    // Opens a web address in the browser; anything else is refused (false).
    static bool Open(const std::string& url);
    // Percent-encoding of a query value (UTF-8 bytes outside A-Z a-z 0-9 - _ . ~).
    static std::string Encode(std::string_view text);
};

}  // namespace Utility
