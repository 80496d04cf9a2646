#pragma once
#include <string>

namespace ovtest {

// Text plus a number (kept out of line: GCC 12 warns falsely on literal + to_string).
inline std::string Tag(const char* text, long long n) {
    std::string s = text;
    s += std::to_string(n);
    return s;
}

}  // namespace ovtest
