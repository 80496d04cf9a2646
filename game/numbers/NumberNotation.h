#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace App {

// How large numbers read on screen: the unit words of the language (the default), scientific
// (1.23e45: one digit before the point) or engineering (123.45e42: the exponent a multiple of
// three). Numbers below 1000 read as plain digits in every notation. Two decimals, truncated,
// as the unit words have them.
enum class NumberNotation {
    UnitWords = 0,
    Scientific = 1,
    Engineering = 2,
};

NumberNotation CurrentNumberNotation();
void SetCurrentNumberNotation(NumberNotation notation);

// The decimal digits `digits` (no sign, no leading zeros) in `notation`; none for unit words or
// below 1000.
std::optional<std::string> FormatNotation(std::string_view digits, bool negative, NumberNotation notation);

// "UnitWords", "Scientific", "Engineering" and back (none for an unknown name).
const char* ToString(NumberNotation notation);
std::optional<NumberNotation> ParseNumberNotation(std::string_view name);

}  // namespace App
