/*
 * Checks the labels that big numbers get under the shared notation setting. Each table row sets
 * the notation, parses a decimal string and expects the same label from three printing calls. A
 * second test turns notation names into text and back. Because the setting outlives a test, the
 * first test restores it on exit.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/numbers/CustomInteger.h"

using App::CustomInteger;
using App::NumberNotation;

namespace {

// Puts the unit words back however the test scope is left, so that tests run later start from the
// default.
struct NotationGuard {
    ~NotationGuard() { App::SetCurrentNumberNotation(NumberNotation::UnitWords); }
};

}  // namespace

TEST(NumberNotation, LabelsReadInTheChosenNotation) {
    NotationGuard guard;
    struct Case {
        std::string value;
        NumberNotation notation;
        std::string shown;
    };
    // With these zeros "12345" has 45 digits, far past the built-in integers. Scientific gives
    // exponent 44, and engineering steps down to 42, the nearest multiple of three.
    const std::string e40(40, '0');
    for (const Case& c : {
             Case{"999", NumberNotation::Scientific, "999"},  // below 1000: plain digits
             Case{"1234", NumberNotation::Scientific, "1.23e3"},
             Case{"1234", NumberNotation::Engineering, "1.23e3"},
             Case{"12345", NumberNotation::Engineering, "12.34e3"},
             Case{"123456", NumberNotation::Engineering, "123.45e3"},
             Case{"1234567", NumberNotation::Engineering, "1.23e6"},
             Case{"1999", NumberNotation::Scientific, "1.99e3"},  // truncated, as the unit words are
             Case{"-1234567", NumberNotation::Scientific, "-1.23e6"},
             Case{"12345" + e40, NumberNotation::Scientific, "1.23e44"},
             Case{"12345" + e40, NumberNotation::Engineering, "123.45e42"},
             Case{"1234" + e40 + "00", NumberNotation::Scientific, "1.23e45"},
         }) {
        App::SetCurrentNumberNotation(c.notation);
        const CustomInteger v = CustomInteger::Parse(c.value);
        EXPECT_EQ(v.ToUnit(), c.shown) << c.value << " " << App::ToString(c.notation);
        // Starts non-empty, so the check fails if ToUnitInto appends to the string instead of
        // replacing its content.
        std::string kept = "previous";
        v.ToUnitInto(kept);
        EXPECT_EQ(kept, c.shown) << c.value << " into a kept string";
        EXPECT_EQ(v.ToAtk(), c.shown) << c.value;
    }
    // The unit words stay the default, and an explicit table keeps its words in any notation.
    App::SetCurrentNumberNotation(NumberNotation::UnitWords);
    const CustomInteger big = CustomInteger::Parse("1234567");
    const std::string words = big.ToUnit(App::DisplayLanguage::English);
    EXPECT_EQ(big.ToUnit(), big.ToUnit(CustomInteger::GetUnitList(), false, false));
    App::SetCurrentNumberNotation(NumberNotation::Scientific);
    EXPECT_EQ(big.ToUnit(App::DisplayLanguage::English), words);
}

TEST(NumberNotation, NamesReadBack) {
    for (NumberNotation n : {NumberNotation::UnitWords, NumberNotation::Scientific, NumberNotation::Engineering})
        EXPECT_EQ(App::ParseNumberNotation(App::ToString(n)), n);
    // An unknown name gives an empty optional, not a fallback notation.
    EXPECT_EQ(App::ParseNumberNotation("Roman"), std::nullopt);
}
