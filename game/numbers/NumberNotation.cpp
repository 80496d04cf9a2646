/*
 * Keeps the chosen notation in one process-wide variable and turns digit strings into exponent
 * text. The formatter takes its notation as an argument and does not read that variable. Parsing
 * compares against ToString, so names and values agree in both directions.
 */
#include "game/numbers/NumberNotation.h"

namespace App {
namespace {
NumberNotation g_notation = NumberNotation::UnitWords;
}

NumberNotation CurrentNumberNotation() { return g_notation; }

void SetCurrentNumberNotation(NumberNotation notation) { g_notation = notation; }

std::optional<std::string> FormatNotation(std::string_view digits, bool negative, NumberNotation notation) {
    if (notation == NumberNotation::UnitWords || digits.size() < 4) return std::nullopt;
    const int exponent = int(digits.size()) - 1;
    // Engineering puts one to three digits before the point: 12345678 has exponent 7, so lead is 2
    // and the result is 12.34e6, cut and not rounded.
    const int lead = notation == NumberNotation::Engineering ? exponent % 3 + 1 : 1;
    std::string out = negative ? "-" : "";
    out.append(digits.substr(0, std::size_t(lead)));
    out += '.';
    out.append(digits.substr(std::size_t(lead), 2));
    out += 'e';
    out += std::to_string(exponent - (lead - 1));
    return out;
}

const char* ToString(NumberNotation notation) {
    switch (notation) {
    case NumberNotation::Scientific: return "Scientific";
    case NumberNotation::Engineering: return "Engineering";
    case NumberNotation::UnitWords: break;
    }
    return "UnitWords";
}

std::optional<NumberNotation> ParseNumberNotation(std::string_view name) {
    for (NumberNotation n : {NumberNotation::UnitWords, NumberNotation::Scientific, NumberNotation::Engineering})
        if (name == ToString(n)) return n;
    return std::nullopt;
}

}  // namespace App
