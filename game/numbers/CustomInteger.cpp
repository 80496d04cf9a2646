/*
 * Computes, parses and formats big integers on top of GMP. A result is written into a
 * reference-counted node, which the handle's copies then share, so a number is filled in before it
 * is handed out and is left alone afterwards. Nodes come from a per-thread free list and return to
 * one when their last handle goes. Text output looks up the largest fitting unit in a table that
 * is built on first use, then cuts the number down with truncating divisions in per-thread scratch
 * numbers. Floats enter the arithmetic as whole hundredths, so no big number passes through
 * floating point there.
 */
#include "game/numbers/CustomInteger.h"

#include <climits>
#include <cmath>
#include <ostream>
#include <stdexcept>

namespace App {
namespace {

// The float operators hand 64-bit counts to GMP calls that take unsigned long; a 32-bit long would
// silently drop the upper half.
static_assert(sizeof(unsigned long) == sizeof(std::uint64_t), "GMP's unsigned long must hold 64 bits");

// Released nodes kept for reuse by this thread (plain data: no destructor runs at thread exit).
struct NodePool {
    // Held as void* because Node is a private nested type that this namespace cannot name; Acquire
    // and Recycle cast it back. The list is linked through Node::Next.
    void* head = nullptr;
    int count = 0;
};
// Constant initialisation and the lack of a destructor keep the pool usable even for numbers
// destroyed late in a thread's shutdown.
thread_local constinit NodePool t_pool;
// Enough for a result held by each of thousands of shells between their hit and their next shot.
constexpr int kPoolNodes = 8192;
constexpr int kPoolLimbs = 64;  // larger values give their limbs back
constexpr mp_bitcnt_t kFreshBits = 256;

// Imports one 8-byte word in the machine's own byte order, with no unused bits.
mpz_class FromU64(std::uint64_t v) {
    mpz_class r;
    mpz_import(r.get_mpz_t(), 1, 1, sizeof(v), 0, 0, &v);
    return r;
}

// The first `count` characters (code points) of a UTF-8 word.
std::string_view FirstChars(std::string_view s, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so other bytes start a character. The
        // cut falls just before character count + 1 and never splits one: three characters of
        // "不可思議" are its first 9 bytes.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == count) return s.substr(0, i);
            ++chars;
        }
    }
    return s;
}

// Working numbers for formatting, kept by this thread with their limbs.
struct FormatScratch {
    mpz_t abs, q, rem, div;
    FormatScratch() { mpz_inits(abs, q, rem, div, nullptr); }
    ~FormatScratch() { mpz_clears(abs, q, rem, div, nullptr); }
};
FormatScratch& Scratch() {
    // Built on a thread's first formatting call. The four numbers are overwritten by each use, so
    // a caller must finish with them before anything else formats on the same thread.
    thread_local FormatScratch scratch;
    return scratch;
}

// Appends v in decimal; `out` keeps its storage.
void AppendDigits(std::string& out, mpz_srcptr v) {
    const std::size_t at = out.size();
    // For base 10 GMP's size estimate can be one digit too high, so the string is oversized first
    // and then cut at the terminator mpz_get_str wrote.
    out.resize(at + mpz_sizeinbase(v, 10) + 2);  // room for a sign and the terminator
    mpz_get_str(out.data() + at, 10, v);
    out.resize(at + std::char_traits<char>::length(out.data() + at));
}

std::size_t CharCount(const std::string& s) {
    std::size_t chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    return chars;
}

// Pairs the words with the powers 10^4, 10^8 and so on up to 10^68, in steps of four digits.
CustomInteger::UnitTable Myriad(const char* const (&words)[17]) {
    CustomInteger::UnitTable t;
    t.reserve(17);
    for (int i = 0; i < 17; ++i) t.emplace_back(4 + 4 * i, words[i]);
    return t;
}

// Index of the largest unit not above v, or -1.
int FindUnit(const CustomInteger::UnitTable& table, mpz_srcptr v) {
    // Relies on the table being ascending, since it stops at the first unit that is too large.
    // With the Japanese table 123456789 passes 10^4 and 10^8 but not 10^12, giving index 1. A
    // negative number gives -1, so callers that want a unit for one pass its magnitude.
    int found = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (mpz_cmp(table[i].Digits.get_mpz_t(), v) <= 0) found = static_cast<int>(i);
        else break;
    }
    return found;
}
int FindUnit(const CustomInteger::UnitTable& table, const mpz_class& v) { return FindUnit(table, v.get_mpz_t()); }

}  // namespace

// The first argument is the exponent, not the value: 4 gives Digits = 10000.
CustomInteger::UnitData::UnitData(int digit, std::string unit) : Digits(1), Unit(std::move(unit)) {
    for (int i = 0; i < digit; ++i) Digits *= 10;
}

const CustomInteger::UnitTable& CustomInteger::UnitList() {
    static const char* const words[17] = {"万", "億", "兆", "京", "垓", "秭", "穣", "溝", "澗",
                                          "正", "載", "極", "恒河沙", "阿僧祇", "那由他", "不可思議", "無量大数"};
    static const UnitTable table = Myriad(words);
    return table;
}

const CustomInteger::UnitTable& CustomInteger::UnitListTraditional() {
    static const char* const words[17] = {"萬", "億", "兆", "京", "垓", "秭", "穰", "溝", "澗",
                                          "正", "載", "極", "恆河沙", "阿僧祇", "那由他", "不可思議", "無量大數"};
    static const UnitTable table = Myriad(words);
    return table;
}

const CustomInteger::UnitTable& CustomInteger::UnitListSimplified() {
    static const char* const words[17] = {"万", "亿", "兆", "京", "垓", "秭", "穰", "沟", "涧",
                                          "正", "载", "极", "恒河沙", "阿僧祇", "那由他", "不可思议", "无量大数"};
    static const UnitTable table = Myriad(words);
    return table;
}

const CustomInteger::UnitTable& CustomInteger::UnitListEng() {
    // The steps are 10^3 to 10^39, then a jump to 10^303. Numbers inside that gap stay in
    // Duodecillion with a count that can grow very long: 10^42 has a count of 1000.
    static const UnitTable table = [] {
        static const char* const words[13] = {"Thousand",   "Million",    "Billion",   "Trillion", "Quadrillion",
                                              "Quinyillion", "Sextillion", "Septillion", "Octillion", "Nonillion",
                                              "Decillion",  "Undecillion", "Duodecillion"};
        UnitTable t;
        t.reserve(14);
        for (int i = 0; i < 13; ++i) t.emplace_back(3 + 3 * i, words[i]);
        t.emplace_back(303, "Centillion");
        return t;
    }();
    return table;
}

const CustomInteger::UnitTable& CustomInteger::GetUnitList(DisplayLanguage language) {
    switch (language) {
        case DisplayLanguage::Japanese: return UnitList();
        case DisplayLanguage::ChineseTraditional: return UnitListTraditional();
        case DisplayLanguage::ChineseSimplified:
        case DisplayLanguage::Chinese: return UnitListSimplified();
        default: return UnitListEng();
    }
}

const CustomInteger::UnitTable& CustomInteger::GetUnitList() { return GetUnitList(CurrentDisplayLanguage()); }

// Hands out a node with one reference and whatever value it last held, so the caller must set the
// value. The relaxed store is enough because a pooled node belongs to this thread alone.
CustomInteger::Node* CustomInteger::Acquire() {
    if (auto* n = static_cast<Node*>(t_pool.head)) {
        t_pool.head = n->Next;
        --t_pool.count;
        n->Refs.store(1, std::memory_order_relaxed);
        return n;
    }
    // Room for the scores and damage of a long play from the start, so that a reused node seldom
    // has to grow its limbs.
    auto* n = new Node;
    mpz_realloc2(n->Value.get_mpz_t(), kFreshBits);
    return n;
}

void CustomInteger::Recycle(Node* n) noexcept {
    // A node joins the pool of the thread that drops the last reference, which need not be the one
    // that created it. The two limits bound the pool's memory in nodes and in limbs per node.
    if (t_pool.count >= kPoolNodes || n->Value.get_mpz_t()->_mp_alloc > kPoolLimbs) {
        delete n;
        return;
    }
    n->Next = static_cast<Node*>(t_pool.head);
    t_pool.head = n;
    ++t_pool.count;
}

CustomInteger::CustomInteger(Fresh) : _Node(Acquire()) {}
CustomInteger::CustomInteger() : CustomInteger(0) {}
CustomInteger::CustomInteger(int value) : _Node(Acquire()) { mpz_set_si(Out(), value); }
CustomInteger::CustomInteger(const mpz_class& value) : _Node(Acquire()) { mpz_set(Out(), value.get_mpz_t()); }
namespace {
// Moves `from` into a node's value. A value that fits the node's limbs is copied, so the node keeps
// its room when it goes back to the pool; a bigger one is swapped in.
void TakeValue(mpz_ptr node, mpz_ptr from) {
    // After a swap the caller's temporary owns the node's old limbs and frees them when it is
    // destroyed.
    if (mpz_size(from) <= std::size_t(node->_mp_alloc)) mpz_set(node, from);
    else mpz_swap(node, from);
}
}  // namespace

CustomInteger::CustomInteger(mpz_class&& value) : _Node(Acquire()) { TakeValue(Out(), value.get_mpz_t()); }

// Accepts surrounding whitespace and one leading minus; a plus sign, inner spaces and separators
// are rejected. The explicit base 10 keeps leading zeros from meaning octal, so " -042 " gives
// -42.
CustomInteger::CustomInteger(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) throw std::invalid_argument("CustomInteger: empty text");
    text = text.substr(first, text.find_last_not_of(space) - first + 1);
    const bool neg = text.front() == '-';
    std::string_view digits = neg ? text.substr(1) : text;
    if (digits.empty()) throw std::invalid_argument("CustomInteger: no digits in \"" + std::string(text) + "\"");
    for (char c : digits) {
        if (c < '0' || c > '9') throw std::invalid_argument("CustomInteger: not a decimal integer: \"" + std::string(text) + "\"");
    }
    mpz_class v(std::string(digits), 10);
    if (neg) v = -v;
    // Acquired only after the checks and the parse, because a throwing constructor does not run
    // the destructor and the node would be lost.
    _Node = Acquire();
    TakeValue(Out(), v.get_mpz_t());
}

CustomInteger CustomInteger::FromInt64(std::int64_t value) {
    // For the minimum, inverting the bits and adding 1 in unsigned arithmetic gives 2^63, a
    // magnitude that int64_t itself cannot hold.
    if (value >= 0) return CustomInteger(FromU64(static_cast<std::uint64_t>(value)));
    // Two's complement magnitude, safe for the minimum.
    return CustomInteger(mpz_class(-FromU64(~static_cast<std::uint64_t>(value) + 1u)));
}

CustomInteger CustomInteger::FromUInt64(std::uint64_t value) { return CustomInteger(FromU64(value)); }

std::string CustomInteger::ToString() const { return Value().get_str(10); }

int CustomInteger::ToInt() const {
    if (!Value().fits_sint_p() || Value() > INT_MAX || Value() < INT_MIN)
        throw std::out_of_range("CustomInteger: " + ToString() + " is outside the int range");
    return static_cast<int>(Value().get_si());
}

std::uint64_t CustomInteger::FloatHundredths(float f) {
    // Rounding to float matters: 1.15f lies slightly below 1.15, but its product rounds to exactly
    // 115, where double precision would truncate to 114.
    const float scaled = f * 100.0f;  // single precision on purpose
    // The first test is written negated so that NaN, which fails every ordering comparison, also
    // throws. The upper bound is 2^64, the first value the cast could not hold.
    if (!(scaled > -1.0f) || scaled >= 18446744073709551616.0f)
        throw std::out_of_range("CustomInteger: float factor out of range");
    return scaled <= 0.0f ? 0u : static_cast<std::uint64_t>(scaled);  // (-1, 0] truncates to 0
}

int CustomInteger::FloatToIntForCompare(float f) {
    if (std::isnan(f) || std::isinf(f)) return INT_MIN;
    // The bound is 2^31 because INT_MAX has no exact float; casting anything outside the range
    // would be undefined.
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

CustomInteger operator/(const CustomInteger& a, const CustomInteger& b) {
    if (sgn(b.Value()) == 0) throw std::domain_error("CustomInteger: division by zero");
    mpz_class q;
    // Truncates toward zero, so -7 / 2 is -3.
    mpz_tdiv_q(q.get_mpz_t(), a.Value().get_mpz_t(), b.Value().get_mpz_t());
    return CustomInteger(std::move(q));
}

// The result goes to a node of its own, so the operands and their copies keep their values, and
// even a + 0 has a new identity.
CustomInteger operator+(const CustomInteger& a, const CustomInteger& b) {
    CustomInteger r{CustomInteger::Fresh{}};
    mpz_add(r.Out(), a.Value().get_mpz_t(), b.Value().get_mpz_t());
    return r;
}

CustomInteger operator-(const CustomInteger& a, const CustomInteger& b) {
    CustomInteger r{CustomInteger::Fresh{}};
    mpz_sub(r.Out(), a.Value().get_mpz_t(), b.Value().get_mpz_t());
    return r;
}

CustomInteger operator*(const CustomInteger& a, const CustomInteger& b) {
    CustomInteger r{CustomInteger::Fresh{}};
    mpz_mul(r.Out(), a.Value().get_mpz_t(), b.Value().get_mpz_t());
    return r;
}

CustomInteger CustomInteger::operator-() const {
    CustomInteger r{Fresh{}};
    mpz_neg(r.Out(), Value().get_mpz_t());
    return r;
}

CustomInteger operator+(const CustomInteger& a, int n) {
    CustomInteger r{CustomInteger::Fresh{}};
    // GMP's _ui calls take magnitudes, so a negative n switches to the opposite operation.
    // Negating after the cast to unsigned is defined even for INT_MIN, which becomes 2^31.
    if (n >= 0) mpz_add_ui(r.Out(), a.Value().get_mpz_t(), static_cast<unsigned long>(n));
    else mpz_sub_ui(r.Out(), a.Value().get_mpz_t(), -static_cast<unsigned long>(n));
    return r;
}

CustomInteger operator-(const CustomInteger& a, int n) {
    CustomInteger r{CustomInteger::Fresh{}};
    if (n >= 0) mpz_sub_ui(r.Out(), a.Value().get_mpz_t(), static_cast<unsigned long>(n));
    else mpz_add_ui(r.Out(), a.Value().get_mpz_t(), -static_cast<unsigned long>(n));
    return r;
}

CustomInteger operator*(const CustomInteger& a, int n) {
    CustomInteger r{CustomInteger::Fresh{}};
    mpz_mul_si(r.Out(), a.Value().get_mpz_t(), n);
    return r;
}

CustomInteger operator/(const CustomInteger& a, int n) {
    if (n == 0) throw std::domain_error("CustomInteger: division by zero");
    mpz_class q;
    // The divisor is wrapped in an mpz_class because it may be negative, and GMP's short division
    // takes only unsigned divisors.
    mpz_tdiv_q(q.get_mpz_t(), a.Value().get_mpz_t(), mpz_class(n).get_mpz_t());
    return CustomInteger(std::move(q));
}

CustomInteger operator+(const CustomInteger& a, float f) {
    // The fraction is dropped before adding: 2.75f becomes 275 hundredths and adds 2.
    const std::uint64_t whole = CustomInteger::FloatHundredths(f) / 100u;
    CustomInteger r{CustomInteger::Fresh{}};
    mpz_add_ui(r.Out(), a.Value().get_mpz_t(), whole);
    return r;
}

CustomInteger operator-(const CustomInteger& a, float f) {
    const std::uint64_t whole = CustomInteger::FloatHundredths(f) / 100u;
    CustomInteger r{CustomInteger::Fresh{}};
    mpz_sub_ui(r.Out(), a.Value().get_mpz_t(), whole);
    return r;
}

CustomInteger operator*(const CustomInteger& a, float f) {
    const std::uint64_t hundredths = CustomInteger::FloatHundredths(f);
    CustomInteger r{CustomInteger::Fresh{}};
    // Multiplying before dividing keeps the two decimals: 7 * 1.5f is 7 * 150 = 1050, then 10. A
    // negative number also truncates toward zero, giving -10 for -7.
    mpz_mul_ui(r.Out(), a.Value().get_mpz_t(), hundredths);
    mpz_tdiv_q_ui(r.Out(), r.Out(), 100u);
    return r;
}

CustomInteger CustomInteger::Pow(const CustomInteger& a, const CustomInteger& b) {
    // A zero or negative exponent gives 1 for any base, 0 included.
    if (b <= 0) return CustomInteger(1);
    if (!b.Value().fits_ulong_p()) {
        // Only 0, 1 and -1 have a power this large that fits in memory.
        if (sgn(a.Value()) == 0) return CustomInteger(0);
        if (a == 1) return CustomInteger(1);
        // The parity of the exponent decides the sign of a power of -1.
        if (a == -1) return CustomInteger(mpz_odd_p(b.Value().get_mpz_t()) ? -1 : 1);
        throw std::out_of_range("CustomInteger: exponent too large");
    }
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), a.Value().get_mpz_t(), b.Value().get_ui());
    return CustomInteger(std::move(r));
}

int CustomInteger::Pow(int a, int b) {
    // Repeated 32-bit multiplication wraps; squaring gives the same bits.
    std::uint32_t result = 1, base = static_cast<std::uint32_t>(a);
    // Each set bit of the exponent multiplies in the matching square. For 3^5 the bits are 101, so
    // the result takes 3, skips 9 and takes 81, giving 243. A negative exponent counts as 0 and
    // returns 1.
    for (std::uint32_t e = b > 0 ? static_cast<std::uint32_t>(b) : 0u; e != 0; e >>= 1) {
        if (e & 1u) result *= base;
        base *= base;
    }
    return static_cast<int>(result);
}

std::uint64_t CustomInteger::Pow(std::uint64_t a, std::uint64_t b) {
    std::uint64_t result = 1, base = a;
    for (std::uint64_t e = b; e != 0; e >>= 1) {
        if (e & 1u) result *= base;
        base *= base;
    }
    return result;
}

float CustomInteger::Rate(const CustomInteger& a, const CustomInteger& b) {
    // Copies, because the loop shortens them and the originals may be shared. Sorting first makes
    // the argument order irrelevant.
    mpz_class lo = Min(a, b).Value(), hi = Max(a, b).Value();
    // Drops the last digit of both until the larger has at most five, which keeps their proportion
    // roughly: 1234567 and 7654321 become 12345 and 76543, about 0.161. A much smaller number can
    // shrink to 0.
    while (sgn(hi) > 0 && hi >= 100000) {
        mpz_tdiv_q_ui(lo.get_mpz_t(), lo.get_mpz_t(), 10u);
        mpz_tdiv_q_ui(hi.get_mpz_t(), hi.get_mpz_t(), 10u);
    }
    return static_cast<float>(CustomInteger(std::move(lo)).ToInt()) / static_cast<float>(CustomInteger(std::move(hi)).ToInt());
}

std::string CustomInteger::ToUnit(bool shortNum, bool shortUnit) const {
    std::string out;
    ToUnitInto(out, shortNum, shortUnit);
    return out;
}

std::optional<std::string> CustomInteger::InNotation() const {
    const NumberNotation n = CurrentNumberNotation();
    if (n == NumberNotation::UnitWords) return std::nullopt;
    const bool neg = sgn(Value()) < 0;
    // The sign travels separately, so the digit string is that of the magnitude.
    return FormatNotation((neg ? mpz_class(-Value()) : Value()).get_str(10), neg, n);
}

std::string CustomInteger::ToUnit(DisplayLanguage language, bool shortNum, bool shortUnit) const {
    // Naming a language or a table bypasses the current notation, so these overloads use unit
    // words whatever the setting is.
    return ToUnit(GetUnitList(language), shortNum, shortUnit);
}

std::string CustomInteger::ToUnit(const UnitTable& table, bool shortNum, bool shortUnit) const {
    std::string out;
    ToUnitInto(table, shortNum, shortUnit, out);
    return out;
}

void CustomInteger::ToUnitInto(std::string& out, bool shortNum, bool shortUnit) const {
    if (auto s = InNotation()) {
        out.assign(*s);
        return;
    }
    ToUnitInto(GetUnitList(), shortNum, shortUnit, out);
}

// With the Japanese table 123456789 finds 10^8, leaving q = 1 and a remainder of 23456789;
// dividing that by 10^6 gives 23, so the text is "1.23億". Decimals are cut off, not rounded.
void CustomInteger::ToUnitInto(const UnitTable& table, bool shortNum, bool shortUnit, std::string& out) const {
    FormatScratch& t = Scratch();
    out.clear();
    const bool neg = sgn(Value()) < 0;
    mpz_abs(t.abs, Value().get_mpz_t());
    const int idx = FindUnit(table, t.abs);
    if (idx < 0) {
        AppendDigits(out, Value().get_mpz_t());
        return;
    }
    const UnitData& u = table[static_cast<std::size_t>(idx)];
    // Counts characters, not bytes: "Million" shortens to "Mil", while "恒河沙" has exactly three
    // characters and stays whole.
    const std::string_view word = shortUnit && CharCount(u.Unit) > 3 ? FirstChars(u.Unit, 3) : std::string_view(u.Unit);
    if (neg) out += '-';
    // The largest unit stands alone without a count, so every magnitude from there up reads the
    // same.
    if (static_cast<std::size_t>(idx) == table.size() - 1) {
        out += word;
        return;
    }
    // q = abs / 10^digit; the two decimals are the next two digits below it.
    mpz_tdiv_qr(t.q, t.rem, t.abs, u.Digits.get_mpz_t());
    // Exact, as the smallest unit in the built-in tables is 10^3.
    mpz_tdiv_q_ui(t.div, u.Digits.get_mpz_t(), static_cast<unsigned long>(Digit));
    mpz_tdiv_q(t.rem, t.rem, t.div);
    // Keeps the six leading digits: a count of 12345678 becomes "123456...". In the built-in
    // tables only the wide gap above Duodecillion lets a count get this large, because the other
    // units are three or four digits apart.
    if (shortNum && mpz_cmp_si(t.q, RankingUnit) >= 0) {
        while (mpz_cmp_si(t.q, RankingUnit) >= 0) mpz_tdiv_q_ui(t.q, t.q, 10u);
        AppendDigits(out, t.q);
        out += "...";
        out += word;
        return;
    }
    AppendDigits(out, t.q);
    const unsigned long two = mpz_get_ui(t.rem);  // below 100
    out += '.';
    // Both digits are written out so that a remainder of 5 shows as ".05".
    out += static_cast<char>('0' + two / 10);
    out += static_cast<char>('0' + two % 10);
    out += word;
}

std::string CustomInteger::ToAtk(bool shortUnit) const {
    if (auto s = InNotation()) return *s;
    return ToAtk(GetUnitList(), shortUnit);
}

std::string CustomInteger::ToAtk(DisplayLanguage language, bool shortUnit) const {
    return ToAtk(GetUnitList(language), shortUnit);
}

// Like the unit form but with the whole count only: 123456789 gives "1億" with the Japanese table.
// Numbers below the first unit are printed in full.
std::string CustomInteger::ToAtk(const UnitTable& table, bool shortUnit) const {
    const bool neg = sgn(Value()) < 0;
    const mpz_class abs = neg ? mpz_class(-Value()) : Value();
    const int idx = FindUnit(table, abs);
    if (idx < 0) return ToString();
    const UnitData& u = table[static_cast<std::size_t>(idx)];
    const std::string word(shortUnit && CharCount(u.Unit) > 3 ? FirstChars(u.Unit, 3) : std::string_view(u.Unit));
    const std::string sign = neg ? "-" : "";
    if (static_cast<std::size_t>(idx) == table.size() - 1) return sign + word;
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), abs.get_mpz_t(), u.Digits.get_mpz_t());
    return sign + q.get_str(10) + word;
}

// Packs a number into an int that keeps its order: the unit picks a band of 1000000 and the count
// in hundredths of that unit fills it. 123456789 has unit index 1, so the base is 2000000 and q is
// 123456789 / 10^6 = 123, giving 2000123. Below 10^4 the rank is the number itself.
int CustomInteger::ToRank() const {
    const UnitTable& table = UnitList();
    const int idx = FindUnit(table, Value());
    mpz_class base = 0, div = 1;
    if (idx >= 0) {
        base = mpz_class(idx + 1) * RankingUnit;
        div = table[static_cast<std::size_t>(idx)].Digits / Digit;
    }
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), Value().get_mpz_t(), div.get_mpz_t());
    // Clamped before the int conversion so that huge values of the top unit saturate.
    if (q < 0) q = 0;
    if (q > RankingUnit - 1) q = RankingUnit - 1;
    return static_cast<int>(mpz_class(base + q).get_si());
}

// Streams the plain decimal digits, independent of language and notation.
std::ostream& operator<<(std::ostream& os, const CustomInteger& v) { return os << v.ToString(); }

}  // namespace App
