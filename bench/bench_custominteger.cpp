// CustomInteger against raw mpz_class at several magnitudes; prints the time ratio per operation
// and the 10^18 ratios of add, multiply and compare as "ratio custominteger_<op>_over_mpz V".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/numbers/CustomInteger.h"

using App::CustomInteger;

namespace {

// RegisterAll builds the benchmark names from this list and PrintRatios rebuilds them from it for
// the table. The closing "ratio" lines look up "1e18" by name, so without 18 here they would
// vanish.
const int kExponents[] = {18, 40, 60, 68};

// Exact for the exponents used, as 10^exp divides evenly by 100. For exp 18 and salt 1 it gives
// 1240000000987654322. Salts 1 and 2 give operands near 1.24 and 1.25 * 10^exp, distinct but
// equally long, so a comparison can't be settled by length alone.
mpz_class Near(int exp, int salt) {
    mpz_class v;
    mpz_ui_pow_ui(v.get_mpz_t(), 10, static_cast<unsigned long>(exp));
    return v * (123 + salt) / 100 + 987654321 + salt;  // about 1.23 * 10^exp
}

// The unit display done directly on mpz_class, as a baseline for ToUnit.
std::string RawToUnit(const mpz_class& v, const std::vector<std::pair<mpz_class, std::string>>& table) {
    const bool neg = sgn(v) < 0;
    // One table serves both signs because the lookup uses the magnitude; the sign is put back in
    // front at the end.
    const mpz_class abs = neg ? mpz_class(-v) : v;
    int idx = -1;
    // Relies on the table ascending: the loop stops at the first unit above the value, leaving idx
    // on the largest unit that fits, or -1 below the smallest.
    for (std::size_t i = 0; i < table.size() && table[i].first <= abs; ++i) idx = static_cast<int>(i);
    if (idx < 0) return v.get_str(10);
    const auto& u = table[static_cast<std::size_t>(idx)];
    // The last entry is a cap: the value is not divided, and the unit's text alone is returned,
    // however large the number.
    if (static_cast<std::size_t>(idx) == table.size() - 1) return (neg ? "-" : "") + u.second;
    mpz_class q, rem;
    mpz_tdiv_qr(q.get_mpz_t(), rem.get_mpz_t(), abs.get_mpz_t(), u.first.get_mpz_t());
    // Dividing the remainder by a hundredth of the unit gives two decimals, cut off rather than
    // rounded. With a unit of 10^4, 12345678 gives q 1234, rem 5678 and r 56, so "1234.56" and the
    // unit. A unit below 100 would make this divisor zero.
    mpz_class r = rem / mpz_class(u.first / 100);
    std::string two = r.get_str(10);
    // Keeps the leading zero: with a unit of 10^4, a remainder of 567 gives r 5, which must read
    // ".05" and not ".5".
    if (two.size() < 2) two.insert(0, 1, '0');
    return (neg ? "-" : "") + q.get_str(10) + "." + two + u.second;
}

// Copied from UnitList once, on the first call, in the same order, which RawToUnit's search
// depends on.
const std::vector<std::pair<mpz_class, std::string>>& RawTable() {
    static const auto table = [] {
        std::vector<std::pair<mpz_class, std::string>> t;
        for (const auto& u : CustomInteger::UnitList()) t.emplace_back(u.Digits, u.Unit);
        return t;
    }();
    return table;
}

// Names have the form "Add/mpz/1e18", and PrintRatios must build the same text to find a result.
// The lambda captures body and exp by value because it runs long after this call has returned.
template <class F>
void Register(const std::string& op, const char* kind, int exp, F body) {
    benchmark::RegisterBenchmark((op + "/" + kind + "/1e" + std::to_string(exp)).c_str(),
                                 [body, exp](benchmark::State& state) { body(state, exp); });
}

// Each operation is registered as a pair, CustomInteger and mpz, since a ratio needs both.
// Operands are built before the timed loop, so only the operation itself is measured.
void RegisterAll() {
    for (int exp : kExponents) {
        Register("Add", "CustomInteger", exp, [](benchmark::State& s, int e) {
            const CustomInteger a(Near(e, 1)), b(Near(e, 2));
            for (auto _ : s) benchmark::DoNotOptimize(a + b);
        });
        Register("Add", "mpz", exp, [](benchmark::State& s, int e) {
            const mpz_class a = Near(e, 1), b = Near(e, 2);
            // In gmpxx a + b is only an unevaluated expression; wrapping it in mpz_class forces
            // the addition to happen. The multiplication below needs the same.
            for (auto _ : s) benchmark::DoNotOptimize(mpz_class(a + b));
        });
        Register("Multiply", "CustomInteger", exp, [](benchmark::State& s, int e) {
            const CustomInteger a(Near(e, 1)), b(Near(e, 2));
            for (auto _ : s) benchmark::DoNotOptimize(a * b);
        });
        Register("Multiply", "mpz", exp, [](benchmark::State& s, int e) {
            const mpz_class a = Near(e, 1), b = Near(e, 2);
            for (auto _ : s) benchmark::DoNotOptimize(mpz_class(a * b));
        });
        Register("MultiplyFloat", "CustomInteger", exp, [](benchmark::State& s, int e) {
            const CustomInteger a(Near(e, 1));
            volatile float factor = 1.15f;  // opaque to the optimiser
            const float f = factor;
            for (auto _ : s) benchmark::DoNotOptimize(a * f);
        });
        Register("MultiplyFloat", "mpz", exp, [](benchmark::State& s, int e) {
            const mpz_class a = Near(e, 1);
            volatile float factor = 1.15f;  // opaque to the optimiser
            const float f = factor;
            for (auto _ : s) {
                // The factor becomes whole hundredths, 1.15 giving 115, and the next line divides
                // by 100 in place, truncating. The product stays in integers, so large values lose
                // no digits to floating point.
                mpz_class p = a * static_cast<unsigned long>(f * 100.0f);
                mpz_tdiv_q_ui(p.get_mpz_t(), p.get_mpz_t(), 100u);
                benchmark::DoNotOptimize(p);
            }
        });
        Register("Compare", "CustomInteger", exp, [](benchmark::State& s, int e) {
            const CustomInteger a(Near(e, 1)), b(Near(e, 2));
            for (auto _ : s) benchmark::DoNotOptimize(a < b);
        });
        Register("Compare", "mpz", exp, [](benchmark::State& s, int e) {
            const mpz_class a = Near(e, 1), b = Near(e, 2);
            for (auto _ : s) benchmark::DoNotOptimize(a < b);
        });
        Register("ToUnit", "CustomInteger", exp, [](benchmark::State& s, int e) {
            const CustomInteger a(Near(e, 1));
            for (auto _ : s) benchmark::DoNotOptimize(a.ToUnit(App::DisplayLanguage::Japanese));
        });
        Register("ToUnit", "mpz", exp, [](benchmark::State& s, int e) {
            const mpz_class a = Near(e, 1);
            // Fetched before the loop so that building the table on the first call is not timed.
            const auto& table = RawTable();
            for (auto _ : s) benchmark::DoNotOptimize(RawToUnit(a, table));
        });
    }
}

// Console output plus a table of CustomInteger time / mpz time per operation.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // Skips aggregate rows such as mean and median, and runs without iterations, which
            // would divide by zero.
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            // Seconds per iteration; PrintRatios multiplies by 1e9 to show nanoseconds. A name
            // reported again overwrites its earlier time.
            times_[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        }
    }
    void PrintRatios() const {
        std::printf("\n%-14s %-6s %14s %14s %8s\n", "operation", "value", "CustomInteger", "mpz_class", "ratio");
        for (const char* op : {"Add", "Multiply", "MultiplyFloat", "Compare", "ToUnit"}) {
            for (int exp : kExponents) {
                const std::string suffix = "/1e" + std::to_string(exp);
                const auto ci = times_.find(std::string(op) + "/CustomInteger" + suffix);
                const auto raw = times_.find(std::string(op) + "/mpz" + suffix);
                // A benchmark left out by a filter has no entry, so its row is dropped instead of
                // showing a false ratio.
                if (ci == times_.end() || raw == times_.end() || raw->second <= 0) continue;
                std::printf("%-14s 1e%-4d %11.1f ns %11.1f ns %7.2fx\n", op, exp, ci->second * 1e9, raw->second * 1e9,
                            ci->second / raw->second);
            }
        }
        std::printf("\n");
        // Pairs the operation's name in the benchmarks with its short key in the output.
        // MultiplyFloat and ToUnit appear only in the table above.
        for (auto [op, key] : {std::pair{"Add", "add"}, std::pair{"Multiply", "mul"}, std::pair{"Compare", "cmp"}}) {
            const auto ci = times_.find(std::string(op) + "/CustomInteger/1e18");
            const auto raw = times_.find(std::string(op) + "/mpz/1e18");
            if (ci == times_.end() || raw == times_.end() || raw->second <= 0) continue;
            std::printf("ratio custominteger_%s_over_mpz %.3f\n", key, ci->second / raw->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Must come before the run, which only sees benchmarks already registered.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only after the run, since ReportRuns fills the times this reads.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
