#pragma once

#include <gmpxx.h>

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/numbers/DisplayLanguage.h"
#include "game/numbers/NumberNotation.h"

namespace App {

// Immutable arbitrary-size signed integer for score, coins, vitality, damage and costs.
//
// Every operation returns a new value with a new identity; a copy shares the identity of
// its source. Streams that publish only on change compare identities (IsSameIdentity), so
// a newly computed value is always published even when it equals the old one, while a
// value handed back unchanged (Max(a, b) returning a) is not.
//
// Errors: parsing bad text (std::invalid_argument), dividing by zero (std::domain_error),
// converting to int out of range and mixing in a negative or non-finite float
// (std::out_of_range).
class CustomInteger {
public:
    static constexpr int RankingUnit = 1000000;
    static constexpr int Digit = 100;

    struct UnitData {
        UnitData(int digit, std::string unit);
        mpz_class Digits;  // 10^digit
        std::string Unit;
    };
    using UnitTable = std::vector<UnitData>;

    // The unit tables, ascending, built once on first use.
    static const UnitTable& UnitList();             // Japanese
    static const UnitTable& UnitListTraditional();  // traditional Chinese
    static const UnitTable& UnitListSimplified();   // simplified Chinese
    static const UnitTable& UnitListEng();          // English and every other language
    static const UnitTable& GetUnitList();          // for CurrentDisplayLanguage()
    static const UnitTable& GetUnitList(DisplayLanguage language);

    CustomInteger();  // 0
    CustomInteger(int value);  // implicit, as ints mix freely with large numbers
    // Other arithmetic types would narrow silently: use FromInt64 / FromUInt64 (or a float operator).
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int>)
    CustomInteger(T) = delete;
    explicit CustomInteger(const mpz_class& value);
    explicit CustomInteger(mpz_class&& value);
    explicit CustomInteger(std::string_view text);  // throws std::invalid_argument
    static CustomInteger FromInt64(std::int64_t value);
    static CustomInteger FromUInt64(std::uint64_t value);
    static CustomInteger Parse(std::string_view text) { return CustomInteger(text); }

    // Copies share the identity; moving is copying (a value never becomes empty).
    CustomInteger(const CustomInteger& other) noexcept : _Node(other._Node) {
        _Node->Refs.fetch_add(1, std::memory_order_relaxed);
    }
    CustomInteger& operator=(const CustomInteger& other) noexcept {
        if (_Node != other._Node) {
            other._Node->Refs.fetch_add(1, std::memory_order_relaxed);
            Release(_Node);
            _Node = other._Node;
        }
        return *this;
    }
    ~CustomInteger() { Release(_Node); }

    const mpz_class& Value() const { return _Node->Value; }
    std::string ToString() const;
    int ToInt() const;  // throws std::out_of_range outside the 32-bit range
    explicit operator int() const { return ToInt(); }
    int Sign() const { return sgn(Value()); }

    // Identity: true when both are the same value object (one is a copy of the other).
    friend bool IsSameIdentity(const CustomInteger& a, const CustomInteger& b) {
        return a._Node == b._Node;
    }
    const void* Identity() const { return _Node; }

    // Display.
    // The labels' form: the current notation (CurrentNumberNotation), unit words by default.
    std::string ToUnit(bool shortNum = false, bool shortUnit = false) const;
    std::string ToUnit(DisplayLanguage language, bool shortNum = false, bool shortUnit = false) const;
    std::string ToUnit(const UnitTable& table, bool shortNum, bool shortUnit) const;
    // ToUnit into `out` (replaced), reusing its storage: in unit words nothing touches the heap
    // once `out` has grown (other notations still build their text).
    void ToUnitInto(std::string& out, bool shortNum = false, bool shortUnit = false) const;
    void ToUnitInto(const UnitTable& table, bool shortNum, bool shortUnit, std::string& out) const;
    std::string ToAtk(bool shortUnit = false) const;
    std::string ToAtk(DisplayLanguage language, bool shortUnit = false) const;
    std::string ToAtk(const UnitTable& table, bool shortUnit) const;
    int ToRank() const;  // always on the Japanese table

    // Helpers. Max and Min hand back their first argument itself on a tie.
    static CustomInteger Pow(const CustomInteger& a, const CustomInteger& b);
    static int Pow(int a, int b);                               // wraps like 32-bit multiplication
    static std::uint64_t Pow(std::uint64_t a, std::uint64_t b);  // wraps like 64-bit multiplication
    static CustomInteger Max(const CustomInteger& a, const CustomInteger& b) { return a >= b ? a : b; }
    static CustomInteger Min(const CustomInteger& a, const CustomInteger& b) { return a <= b ? a : b; }
    static float Rate(const CustomInteger& a, const CustomInteger& b);

    // Two-decimal fixed-point factor of a float: f * 100 in single precision, truncated.
    // Throws std::out_of_range when f * 100 is -1 or less, not finite, or beyond 64 bits.
    static std::uint64_t FloatHundredths(float f);

    // Arithmetic between large numbers.
    friend CustomInteger operator+(const CustomInteger& a, const CustomInteger& b);
    friend CustomInteger operator-(const CustomInteger& a, const CustomInteger& b);
    friend CustomInteger operator*(const CustomInteger& a, const CustomInteger& b);
    friend CustomInteger operator/(const CustomInteger& a, const CustomInteger& b);  // truncates toward zero
    CustomInteger operator-() const;

    // With ints: exact.
    friend CustomInteger operator+(const CustomInteger& a, int n);
    friend CustomInteger operator-(const CustomInteger& a, int n);
    friend CustomInteger operator*(const CustomInteger& a, int n);
    friend CustomInteger operator/(const CustomInteger& a, int n);
    friend CustomInteger operator+(int n, const CustomInteger& a) { return a + n; }
    friend CustomInteger operator*(int n, const CustomInteger& a) { return a * n; }
    friend CustomInteger operator-(int n, const CustomInteger& a) { return CustomInteger(n) - a; }

    // With floats: only two decimals of f count, truncated (see FloatHundredths).
    // a + f and a - f add or subtract the whole part; a * f is (a * T(f)) / 100.
    friend CustomInteger operator+(const CustomInteger& a, float f);
    friend CustomInteger operator-(const CustomInteger& a, float f);
    friend CustomInteger operator*(const CustomInteger& a, float f);
    friend CustomInteger operator*(float f, const CustomInteger& a) { return a * f; }

    // Value comparisons.
    friend bool operator==(const CustomInteger& a, const CustomInteger& b) { return cmp(a.Value(), b.Value()) == 0; }
    friend bool operator<(const CustomInteger& a, const CustomInteger& b) { return cmp(a.Value(), b.Value()) < 0; }
    friend bool operator>(const CustomInteger& a, const CustomInteger& b) { return cmp(a.Value(), b.Value()) > 0; }
    friend bool operator<=(const CustomInteger& a, const CustomInteger& b) { return cmp(a.Value(), b.Value()) <= 0; }
    friend bool operator>=(const CustomInteger& a, const CustomInteger& b) { return cmp(a.Value(), b.Value()) >= 0; }
    friend bool operator==(const CustomInteger& a, int n) { return cmp(a.Value(), n) == 0; }
    friend bool operator<(const CustomInteger& a, int n) { return cmp(a.Value(), n) < 0; }
    friend bool operator>(const CustomInteger& a, int n) { return cmp(a.Value(), n) > 0; }
    friend bool operator<=(const CustomInteger& a, int n) { return cmp(a.Value(), n) <= 0; }
    friend bool operator>=(const CustomInteger& a, int n) { return cmp(a.Value(), n) >= 0; }

    // With a float: the float is first truncated to a 32-bit int (see FloatToIntForCompare).
    // Equality with a float is not offered (it would compare a truncated value).
    friend bool operator==(const CustomInteger& a, float f) = delete;
    friend bool operator<(const CustomInteger& a, float f) { return cmp(a.Value(), FloatToIntForCompare(f)) < 0; }
    friend bool operator>(const CustomInteger& a, float f) { return cmp(a.Value(), FloatToIntForCompare(f)) > 0; }
    friend bool operator<=(const CustomInteger& a, float f) { return cmp(a.Value(), FloatToIntForCompare(f)) <= 0; }
    friend bool operator>=(const CustomInteger& a, float f) { return cmp(a.Value(), FloatToIntForCompare(f)) >= 0; }
    // Truncation toward zero, saturating at the int limits; infinities and NaN give the int minimum.
    static int FloatToIntForCompare(float f);

    friend std::ostream& operator<<(std::ostream& os, const CustomInteger& v);

private:
    // This number in the current notation; none for unit words or below 1000.
    std::optional<std::string> InNotation() const;

    // One value shared by its copies. Released nodes are kept per thread with their limbs, so a
    // new result is usually computed in place without touching the heap.
    struct Node {
        std::atomic<long> Refs{1};
        mpz_class Value;
        Node* Next = nullptr;
    };
    struct Fresh {};
    explicit CustomInteger(Fresh);  // a new identity holding an unspecified value, to be set
    mpz_ptr Out() { return _Node->Value.get_mpz_t(); }
    static void Release(Node* n) noexcept {
        // The sole owner needs no atomic decrement.
        if (n->Refs.load(std::memory_order_acquire) == 1 || n->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Recycle(n);
    }
    static Node* Acquire();
    static void Recycle(Node* n) noexcept;

    Node* _Node;
};

}  // namespace App

#include "engine/rx/ReactiveProperty.h"

// Values with change notification compare large numbers by identity: every newly computed value
// is published, a value handed back unchanged is not.
template <>
struct engine::EqualityPolicy<App::CustomInteger> {
    static bool Equals(const App::CustomInteger& a, const App::CustomInteger& b) { return IsSameIdentity(a, b); }
};
