/*
 * Checks an arbitrary-size integer: its display with unit names, sortable rank, arithmetic with
 * itself and with floats, ratio, parsing and conversion to int. Most tests walk a table of inputs
 * and expected results and print the failing value. P10 and Num build the operands that are too
 * large for an int literal. Display text depends on a language, given per call or taken from a
 * global setting that a test must put back. Copies share an identity while computed results get a
 * new one, and several tests rely on that to tell equal values apart.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/numbers/CustomInteger.h"

using App::CustomInteger;
using App::DisplayLanguage;

namespace {

// Both arguments are wrapped so that the exact big-number Pow is chosen; the plain int overload
// wraps around, as the Pow test shows for 2 to the 31st.
CustomInteger P10(int n) { return CustomInteger::Pow(CustomInteger(10), CustomInteger(n)); }
// Parsing throws std::invalid_argument on malformed text, so a typing error in a table ends the
// test instead of giving a wrong operand.
CustomInteger Num(const char* s) { return CustomInteger(std::string_view(s)); }

// One display case: shortNum allows a long count to be cut with dots, and shortUnit cuts the unit
// name to three characters.
struct UnitCase {
    DisplayLanguage lang;
    CustomInteger value;
    bool shortNum;
    bool shortUnit;
    std::string expected;
};

// Only int converts implicitly; wider integers and doubles must not narrow silently.
static_assert(std::is_convertible_v<int, CustomInteger>);
static_assert(!std::is_constructible_v<CustomInteger, long long>);
static_assert(!std::is_constructible_v<CustomInteger, std::uint64_t>);
static_assert(!std::is_constructible_v<CustomInteger, double>);
// The way back to int must be written out, by ToInt or static_cast, because it can throw when the
// value does not fit.
static_assert(!std::is_convertible_v<CustomInteger, int>);

}  // namespace

TEST(CustomIntegerDisplay, ToUnitTable) {
    using L = DisplayLanguage;
    // The value is divided by the largest unit that fits, and two decimals are cut from the
    // remainder: 12345 is 12 thousands with 345 left, so 12.34. With shortNum a count of more than
    // six digits keeps its first six and gets dots: 10^45 is 1000000 times 10^39, so 100000...,
    // while 999000 still fits. From the last unit of a table upward the name stands alone, without
    // a count. Names are cut by characters, not bytes, which matters for the multibyte ones.
    const UnitCase cases[] = {
        {L::English, 999, false, false, "999"},
        {L::English, 1000, false, false, "1.00Thousand"},
        {L::English, 1234, false, false, "1.23Thousand"},
        {L::English, -1234, false, false, "-1.23Thousand"},
        {L::English, 12345, false, false, "12.34Thousand"},
        {L::English, 12345678, false, false, "12.34Million"},
        {L::English, 1000000, false, false, "1.00Million"},
        {L::English, 1005000, false, false, "1.00Million"},   // r truncated, not rounded
        {L::English, 1050000, false, false, "1.05Million"},   // zero-padded two digits
        {L::English, -999, false, false, "-999"},
        {L::English, 0, false, false, "0"},
        {L::English, P10(15) * 2, false, true, "2.00Qua"},
        {L::English, P10(18), false, false, "1.00Quinyillion"},
        {L::English, P10(39), false, false, "1.00Duodecillion"},
        {L::English, P10(45), false, false, "1000000.00Duodecillion"},
        {L::English, P10(45), true, false, "100000...Duodecillion"},
        {L::English, P10(45) + 1, true, true, "100000...Duo"},
        {L::English, Num("1234567899") * P10(39), true, false, "123456...Duodecillion"},
        {L::English, P10(42) * 999, true, false, "999000.00Duodecillion"},  // below the cut: full form
        {L::English, P10(303), false, false, "Centillion"},
        {L::English, P10(303) * 5, true, true, "Cen"},
        {L::English, -P10(303), false, false, "-Centillion"},
        {L::English, 1000, false, true, "1.00Tho"},
        {L::Korean, 1000, false, false, "1.00Thousand"},
        {L::Other, 1000, false, false, "1.00Thousand"},
        {L::Japanese, 1234, false, false, "1234"},
        {L::Japanese, 9999, false, false, "9999"},
        {L::Japanese, 10000, false, false, "1.00万"},
        {L::Japanese, 12345, false, false, "1.23万"},
        {L::Japanese, 12345678, false, false, "1234.56万"},
        {L::Japanese, 1000000, false, false, "100.00万"},
        {L::Japanese, P10(8), false, false, "1.00億"},
        {L::Japanese, P10(52) * 3, false, false, "3.00恒河沙"},
        {L::Japanese, P10(52) * 3, false, true, "3.00恒河沙"},  // three characters: kept
        {L::Japanese, P10(64), false, true, "1.00不可思"},
        {L::Japanese, P10(68), false, false, "無量大数"},
        {L::Japanese, -P10(68), false, false, "-無量大数"},
        {L::Japanese, P10(68), false, true, "無量大"},
        {L::Japanese, P10(80), false, false, "無量大数"},
        {L::ChineseTraditional, P10(4), false, false, "1.00萬"},
        {L::ChineseTraditional, P10(52), false, false, "1.00恆河沙"},
        {L::ChineseTraditional, P10(68), false, false, "無量大數"},
        {L::ChineseSimplified, P10(8), false, false, "1.00亿"},
        {L::ChineseSimplified, P10(64) * 2, false, false, "2.00不可思议"},
        {L::Chinese, P10(68), false, false, "无量大数"},
        {L::Chinese, P10(28), false, false, "1.00穰"},
    };
    // The kept-string form replaces whatever the string held before (each case follows another).
    std::string kept = "a previous, longer label text";
    // Both forms must agree on every row. The string is not cleared between rows, so an append or
    // a leftover tail from a longer text would fail here.
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToUnit(c.lang, c.shortNum, c.shortUnit), c.expected)
            << "value " << c.value << " lang " << static_cast<int>(c.lang) << " shortNum " << c.shortNum
            << " shortUnit " << c.shortUnit;
        c.value.ToUnitInto(CustomInteger::GetUnitList(c.lang), c.shortNum, c.shortUnit, kept);
        EXPECT_EQ(kept, c.expected) << "into a kept string: value " << c.value;
    }
}

TEST(CustomIntegerDisplay, ToAtkTable) {
    using L = DisplayLanguage;
    // This form shows the whole count without decimals, cut and not rounded: 999999 gives
    // 999Thousand. Values below the first unit stay plain digits, and the last unit again shows
    // its name alone, so the factor 4 on 10^68 disappears.
    const struct {
        DisplayLanguage lang;
        CustomInteger value;
        bool shortUnit;
        std::string expected;
    } cases[] = {
        {L::English, 999999, false, "999Thousand"},
        {L::English, 12345, false, "12Thousand"},
        {L::English, 999, false, "999"},
        {L::English, -12345, false, "-12Thousand"},
        {L::English, P10(21) * 7, true, "7Sex"},
        {L::English, P10(303), false, "Centillion"},
        {L::Japanese, 12345, false, "1万"},
        {L::Japanese, 9999, false, "9999"},
        {L::Japanese, P10(68) * 4, false, "無量大数"},
        {L::Japanese, P10(64) * 12, true, "12不可思"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToAtk(c.lang, c.shortUnit), c.expected) << c.value;
}

TEST(CustomIntegerDisplay, CurrentLanguageSelectsTable) {
    // The language is global state, so it is saved here and restored at the end; otherwise later
    // tests that use the default would depend on the run order.
    const auto saved = App::CurrentDisplayLanguage();
    App::SetCurrentDisplayLanguage(DisplayLanguage::Japanese);
    EXPECT_EQ(CustomInteger(12345).ToUnit(), "1.23万");
    EXPECT_EQ(CustomInteger(12345).ToAtk(), "1万");
    App::SetCurrentDisplayLanguage(DisplayLanguage::Korean);
    EXPECT_EQ(CustomInteger(12345).ToUnit(), "12.34Thousand");
    // Comparing addresses proves that Korean uses the English table itself and not an equal copy.
    EXPECT_EQ(&CustomInteger::GetUnitList(), &CustomInteger::UnitListEng());
    App::SetCurrentDisplayLanguage(saved);
}

TEST(CustomIntegerDisplay, UnitTablesShape) {
    for (const auto* t : {&CustomInteger::UnitList(), &CustomInteger::UnitListTraditional(), &CustomInteger::UnitListSimplified()}) {
        // Units four digits apart from 10^4 to 10^68 make 68 / 4 = 17 entries. The size is
        // asserted because the entries are read by position afterwards.
        ASSERT_EQ(t->size(), 17u);
        EXPECT_EQ(t->front().Digits, P10(4).Value());
        EXPECT_EQ(t->back().Digits, P10(68).Value());
    }
    const auto& eng = CustomInteger::UnitListEng();
    // Thirteen units three digits apart, 10^3 to 10^39, are followed by a jump to 10^303. That gap
    // is why 10^45 is displayed as a million of the 10^39 unit.
    ASSERT_EQ(eng.size(), 14u);
    EXPECT_EQ(eng[5].Unit, "Quinyillion");
    EXPECT_EQ(eng[12].Digits, P10(39).Value());
    EXPECT_EQ(eng[13].Digits, P10(303).Value());
    EXPECT_EQ(CustomInteger::UnitList()[6].Unit, "穣");
    EXPECT_EQ(CustomInteger::UnitListSimplified()[6].Unit, "穰");
}

TEST(CustomIntegerRank, ToRankTable) {
    // Below 10000 the rank is the value itself. Above, it is the unit's position times 1000000
    // plus the count in hundredths: 12345 is 1.23 of the first unit, so 1000000 + 123. The second
    // part is capped at 999999, which keeps it from running into the next unit and makes 10^80
    // saturate at 17999999. Negative values all rank 0, so they cannot be told apart by rank.
    const struct {
        CustomInteger value;
        int expected;
    } cases[] = {
        {0, 0},
        {9999, 9999},
        {10000, 1000100},
        {12345, 1000123},
        {99999999, 1999999},
        {P10(8), 2000100},
        {P10(68), 17000100},
        {P10(71) * 9, 17900000},
        {P10(80), 17999999},  // far above the top unit: saturates
        {-5, 0},
        {-P10(40), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToRank(), c.expected) << c.value;
    // Ranks order like the values.
    EXPECT_LT(CustomInteger(9999).ToRank(), CustomInteger(10000).ToRank());
    // This is the tightest step between units: 1999999 for the last value of the first unit
    // against 2000100 for the first value of the second.
    EXPECT_LT(CustomInteger(99999999).ToRank(), P10(8).ToRank());
}

TEST(CustomIntegerFloat, TruncatingProductsAndSums) {
    // A product cuts the factor to whole hundredths, multiplies exactly and divides by 100,
    // truncating toward zero: 121 * 250 / 100 = 302. Sums and differences cut the float to a whole
    // number first, so 5 - 2.5 is 5 - 2 = 3, where cutting the exact result would give 2.
    const struct {
        const char* what;
        CustomInteger got;
        CustomInteger expected;
    } cases[] = {
        {"1000 * 1.015 (101.5 in single precision -> 101)", CustomInteger(1000) * 1.015f, 1010},
        {"1000 * 1.15", CustomInteger(1000) * 1.15f, 1150},
        {"1000 * 0.005", CustomInteger(1000) * 0.005f, 0},
        {"1 * 2.5", CustomInteger(1) * 2.5f, 2},
        {"1 * 0.5", CustomInteger(1) * 0.5f, 0},
        {"100 * 2.5", CustomInteger(100) * 2.5f, 250},
        {"121 * 2.5", CustomInteger(121) * 2.5f, 302},
        {"-7 * 0.5 truncates toward zero", CustomInteger(-7) * 0.5f, -3},
        {"10^40 * 1.5", P10(40) * 1.5f, P10(40) + P10(40) / 2},
        {"2.5 * 100 (float on the left)", 2.5f * CustomInteger(100), 250},
        {"7 + 0.999", CustomInteger(7) + 0.999f, 7},
        {"5 + 2.99", CustomInteger(5) + 2.99f, 7},
        {"5 - 2.5", CustomInteger(5) - 2.5f, 3},
        {"0 + 10.0", CustomInteger(0) + 10.0f, 10},
        {"x * 0", CustomInteger(12345) * 0.0f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what << ": got " << c.got;
    // The factor 1.015 loses its third decimal here, before any multiplication, so even a huge
    // value is multiplied by 1.01.
    EXPECT_EQ(CustomInteger::FloatHundredths(1.015f), 101u);
    EXPECT_EQ(CustomInteger::FloatHundredths(0.1f), 10u);
}

TEST(CustomIntegerFloat, BadFloatFactorsThrow) {
    // The hundredths are unsigned, so a factor that is still negative after truncation is refused,
    // as are infinities, NaN and values too large to hold. Addition goes through the same check as
    // multiplication.
    for (float f : {-0.5f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        EXPECT_THROW((void)(CustomInteger(10) * f), std::out_of_range) << f;
        EXPECT_THROW((void)(CustomInteger(10) + f), std::out_of_range) << f;
    }
    EXPECT_NO_THROW((void)(CustomInteger(10) * -0.001f));  // -0.1 truncates to 0
}

TEST(CustomIntegerFloat, ComparisonsTruncateTheFloat) {
    // Comparisons convert the float to int by truncation and clamp it to the int range, instead of
    // throwing like the arithmetic. So 5.9 counts as 5, and 10^20 is greater than 1e20f because
    // the right side has become INT_MAX.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(CustomInteger(5) >= 5.9f);
    EXPECT_FALSE(CustomInteger(5) > 5.9f);
    EXPECT_TRUE(CustomInteger(-5) <= -5.9f);
    EXPECT_TRUE(CustomInteger(0) >= -0.9f);
    EXPECT_TRUE(P10(20) > 1e20f);          // saturates at the int maximum
    EXPECT_TRUE(CustomInteger(INT_MAX) >= 1e20f);
    EXPECT_TRUE(-P10(20) < -1e20f);
    EXPECT_FALSE(CustomInteger(INT_MIN) < -1e20f);  // saturates at the int minimum
    EXPECT_TRUE(CustomInteger(INT_MIN) <= -inf);
    EXPECT_TRUE(CustomInteger(0) > inf);   // positive infinity becomes the int minimum
}

TEST(CustomIntegerArithmetic, ExactOperations) {
    // Division truncates toward zero as built-in ints do: -7 / 2 is -3, where rounding down would
    // give -4.
    EXPECT_EQ(CustomInteger(-7) / CustomInteger(2), -3);
    EXPECT_EQ(CustomInteger(7) / CustomInteger(-2), -3);
    EXPECT_EQ(CustomInteger(-7) / 2, -3);
    EXPECT_EQ(P10(30) + 1 - P10(30), 1);
    EXPECT_EQ(P10(30) * P10(30), P10(60));
    EXPECT_EQ(-P10(30) + P10(30), 0);
    EXPECT_EQ(3 - CustomInteger(5), -2);
    // Passing the int limit widens the value instead of wrapping it.
    EXPECT_EQ(CustomInteger(INT_MAX) + 1, CustomInteger::FromInt64(2147483648LL));
    EXPECT_EQ(CustomInteger::FromUInt64(UINT64_MAX).ToString(), "18446744073709551615");
    EXPECT_EQ(CustomInteger::FromInt64(INT64_MIN).ToString(), "-9223372036854775808");
    EXPECT_THROW((void)(CustomInteger(1) / CustomInteger(0)), std::domain_error);
    EXPECT_THROW((void)(CustomInteger(1) / 0), std::domain_error);
}

TEST(CustomIntegerArithmetic, Pow) {
    EXPECT_EQ(CustomInteger::Pow(CustomInteger(3), CustomInteger(4)), 81);
    EXPECT_EQ(CustomInteger::Pow(CustomInteger(3), CustomInteger(0)), 1);
    // A negative exponent gives 1, the same as exponent zero, and not a fraction cut to 0.
    EXPECT_EQ(CustomInteger::Pow(CustomInteger(3), CustomInteger(-2)), 1);
    EXPECT_EQ(CustomInteger::Pow(CustomInteger(-2), CustomInteger(3)), -8);
    EXPECT_EQ(P10(100).ToString(), "1" + std::string(100, '0'));
    EXPECT_EQ(CustomInteger::Pow(2, 10), 1024);
    EXPECT_EQ(CustomInteger::Pow(2, -1), 1);
    EXPECT_EQ(CustomInteger::Pow(2, 31), INT_MIN);  // wraps like repeated int multiplication
    EXPECT_EQ(CustomInteger::Pow(std::uint64_t{10}, std::uint64_t{19}), 10000000000000000000ull);
    EXPECT_EQ(CustomInteger::Pow(std::uint64_t{2}, std::uint64_t{64}), 0u);
    // Bases 1 and -1 accept an exponent of any size because the result stays small; for -1 the
    // parity decides, and 10^30 + 1 is odd. Base 2 with such an exponent could not be stored and
    // throws.
    EXPECT_EQ(CustomInteger::Pow(CustomInteger(1), P10(30)), 1);
    EXPECT_EQ(CustomInteger::Pow(CustomInteger(-1), P10(30) + 1), -1);
    EXPECT_THROW((void)CustomInteger::Pow(CustomInteger(2), P10(30)), std::out_of_range);
}

TEST(CustomIntegerArithmetic, MaxMinReturnFirstOnTie) {
    // x and y are equal but built separately, so their identities differ. Comparing by value could
    // not show which of the two was returned on a tie.
    const CustomInteger x(42), y(42), z(7);
    EXPECT_TRUE(IsSameIdentity(CustomInteger::Max(x, y), x));
    EXPECT_TRUE(IsSameIdentity(CustomInteger::Min(x, y), x));
    EXPECT_TRUE(IsSameIdentity(CustomInteger::Max(y, x), y));
    EXPECT_TRUE(IsSameIdentity(CustomInteger::Max(z, x), x));
    EXPECT_TRUE(IsSameIdentity(CustomInteger::Min(x, z), z));
}

TEST(CustomIntegerArithmetic, IdentityAndValueEquality) {
    const CustomInteger a(5);
    const CustomInteger copy = a;
    CustomInteger moved = a;
    CustomInteger target = std::move(moved);
    EXPECT_TRUE(IsSameIdentity(a, copy));
    EXPECT_TRUE(IsSameIdentity(a, target));
    EXPECT_EQ(moved, 5);  // moving copies: the source stays usable
    const CustomInteger b(5);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(IsSameIdentity(a, b));
    // Adding zero still yields a new identity, so identity can't stand in for equality: equal
    // values may have different ones.
    EXPECT_FALSE(IsSameIdentity(a, a + 0));  // every computed value is new
    EXPECT_FALSE(IsSameIdentity(CustomInteger(), CustomInteger()));
    EXPECT_NE(a, CustomInteger(6));
}

// Values are reused storage once released: a released value's storage must never leak into a
// live one, and a copy must outlive its source.
TEST(CustomIntegerArithmetic, ValuesSurviveReuseOfReleasedStorage) {
    std::vector<CustomInteger> kept;
    // A 501-digit value needs far more storage than the small ones kept below, so released blocks
    // of different sizes get mixed with live values.
    const CustomInteger big = P10(500);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 400; ++i) {
            CustomInteger t = (big + i) * 2;  // a large value, released at once
            (void)t;
            // The addition makes a computed value in every round, even when it adds 0, so
            // neighbours in the vector must have different identities. All 1200 stay alive until
            // the checks.
            kept.push_back(CustomInteger(i) + round * 1000);
            if (i % 3 == 0) kept.back() = kept.back();  // self-assignment keeps the value
        }
    }
    // The index follows the push order, 400 values per round: round 2 with i = 5 is at 805 and
    // must hold 2005.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 400; ++i) ASSERT_EQ(kept[std::size_t(round * 400 + i)], i + round * 1000);
    for (std::size_t i = 1; i < kept.size(); ++i) ASSERT_FALSE(IsSameIdentity(kept[i - 1], kept[i]));

    CustomInteger survivor;
    {
        const CustomInteger source = big - 1;
        // The assignment must keep the value alive by itself, because source ends with this block.
        survivor = source;
    }
    const CustomInteger other = big + 7;  // may take the storage of something released above
    // 10^500 - 1 is written as 500 nines, so a single overwritten digit would show.
    EXPECT_EQ(survivor.ToString(), std::string(500, '9'));
    EXPECT_FALSE(IsSameIdentity(survivor, other));
    EXPECT_EQ(other - survivor, 8);
}

TEST(CustomIntegerRate, Table) {
    // The smaller value is divided by the larger, so the order of arguments doesn't matter and the
    // result stays within 0 to 1. Both are first cut by the same power of ten until the larger has
    // five digits: 99999 and 100000 become 9999 and 10000. A value far below the other is cut to
    // 0, as with 1 against 10^40.
    const struct {
        CustomInteger a, b;
        float expected;
    } cases[] = {
        {50, 200, 0.25f},
        {200, 50, 0.25f},
        {Num("123456789"), Num("987654321"), 12345.0f / 98765.0f},
        {0, 100, 0.0f},
        {7, 7, 1.0f},
        {99999, 100000, 9999.0f / 10000.0f},
        {P10(50), P10(50) * 2, 0.5f},
        {1, P10(40), 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CustomInteger::Rate(c.a, c.b), c.expected) << c.a << " / " << c.b;
    // Two zeros leave 0 / 0 in floating point, which gives NaN and no exception, so a caller has
    // to expect it.
    EXPECT_TRUE(std::isnan(CustomInteger::Rate(0, 0)));
}

TEST(CustomIntegerText, ParseAndRoundTrip) {
    const struct {
        // Surrounding whitespace and leading zeros are accepted, and minus zero loses its sign.
        const char* text;
        const char* expected;
    } good[] = {
        {"0", "0"}, {"-0", "0"}, {"  42\t\n", "42"}, {"007", "7"}, {"-123", "-123"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& c : good) EXPECT_EQ(Num(c.text).ToString(), c.expected) << c.text;

    // The whole text must be ASCII digits with at most one minus directly before them. A plus
    // sign, inner spaces, fractions, exponents and full-width digits are all refused, and so is
    // text without a digit.
    const char* bad[] = {"", "   ", "-", "+5", "1 2", "12a", "0x10", "1.5", "--1", "- 1", "１２", "1e5"};
    for (const char* t : bad) EXPECT_THROW(Num(t), std::invalid_argument) << '"' << t << '"';

    const CustomInteger big = -P10(100);
    EXPECT_EQ(Num(big.ToString().c_str()), big);
    EXPECT_EQ(big.ToString().front(), '-');
}

TEST(CustomIntegerText, IntConversionRange) {
    EXPECT_EQ(CustomInteger(INT_MAX).ToInt(), INT_MAX);
    EXPECT_EQ(static_cast<int>(CustomInteger(INT_MIN)), INT_MIN);
    // Both limits convert, and one step past either of them throws instead of wrapping.
    EXPECT_THROW((void)(CustomInteger(INT_MAX) + 1).ToInt(), std::out_of_range);
    EXPECT_THROW((void)(CustomInteger(INT_MIN) - 1).ToInt(), std::out_of_range);
    EXPECT_THROW((void)P10(40).ToInt(), std::out_of_range);
}
