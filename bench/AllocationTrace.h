#pragma once
// OV_BENCH_ALLOC_TRACE=N: the call stacks of the first N counted allocations, printed grouped
// (most frequent first, resolved by addr2line; a RelWithDebInfo build gives file and line).
// StartAllocationTrace() before the counted work, StopAllocationTrace() after, then
// PrintAllocationTraces().
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>

#include "bench/AllocationCounter.h"

namespace ovbench {
namespace trace {
constexpr int kTraceDepth = 24;
constexpr int kTraceMax = 1 << 15;
struct TracedAllocation {
    void* frames[kTraceDepth];
    int depth;
    std::size_t size;
};
inline TracedAllocation g_traced[kTraceMax];
inline std::atomic<int> g_tracedCount{0};
inline std::atomic<int> g_traceLimit{0};  // 0: not tracing
inline thread_local bool t_inTrace = false;

inline void Trace(std::size_t n) {
    if (t_inTrace) return;
    const int i = g_tracedCount.load(std::memory_order_relaxed);
    if (i >= g_traceLimit.load(std::memory_order_relaxed)) return;
    g_tracedCount.store(i + 1, std::memory_order_relaxed);
    t_inTrace = true;
    g_traced[i].depth = backtrace(g_traced[i].frames, kTraceDepth);
    g_traced[i].size = n;
    t_inTrace = false;
}

// Resolves return addresses to "function  file:line" through addr2line (after counting).
inline std::vector<std::string> Symbolize(const std::vector<void*>& addrs) {
    std::vector<std::string> out(addrs.size(), "?");
    Dl_info self{};
    if (addrs.empty() || !dladdr(reinterpret_cast<void*>(&Symbolize), &self) || !self.dli_fname) return out;
    std::string cmd = "addr2line -f -C -e " + std::string(self.dli_fname);
    for (void* a : addrs) {
        char buf[32];
        // A return address points past the call; step back into it.
        std::snprintf(buf, sizeof buf, " 0x%zx",
                      static_cast<std::size_t>(static_cast<char*>(a) - static_cast<char*>(self.dli_fbase) - 1));
        cmd += buf;
    }
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return out;
    std::vector<std::string> lines;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        std::string l(line);
        while (!l.empty() && l.back() == '\n') l.pop_back();
        lines.push_back(l);
    }
    pclose(f);
    for (std::size_t i = 0; i < addrs.size() && 2 * i + 1 < lines.size(); ++i) out[i] = lines[2 * i] + "  " + lines[2 * i + 1];
    return out;
}

inline void PrintTraces() {
    const int n = std::min(g_tracedCount.load(), kTraceMax);
    if (n == 0) return;
    // Group by call stack, most frequent first.
    std::map<std::vector<void*>, std::pair<int, std::size_t>> groups;
    for (int i = 0; i < n; ++i) {
        std::vector<void*> key(g_traced[i].frames + std::min(2, g_traced[i].depth), g_traced[i].frames + g_traced[i].depth);
        auto& g = groups[key];
        ++g.first;
        g.second = g_traced[i].size;
    }
    std::vector<std::pair<std::vector<void*>, std::pair<int, std::size_t>>> sorted(groups.begin(), groups.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    std::printf("allocation stacks (first %d counted allocations, %zu distinct):\n", n, sorted.size());
    for (const auto& [stack, info] : sorted) {
        std::printf("-- %d x (last %zu bytes)\n", info.first, info.second);
        const auto names = Symbolize(stack);
        for (const auto& s : names) std::printf("     %s\n", s.c_str());
    }
}

}  // namespace trace

// Starts recording when OV_BENCH_ALLOC_TRACE is set, forgetting an earlier stretch: a benchmark
// that runs again with more iterations prints its last run.
inline void StartAllocationTrace() {
    const char* env = std::getenv("OV_BENCH_ALLOC_TRACE");
    if (!env) return;
    trace::g_tracedCount.store(0);
    trace::g_traceLimit.store(std::clamp(std::atoi(env), 0, trace::kTraceMax));
    g_allocationHook.store(&trace::Trace);
}
inline void StopAllocationTrace() {
    g_allocationHook.store(nullptr);
    trace::g_traceLimit.store(0);
}
inline void PrintAllocationTraces() { trace::PrintTraces(); }

}  // namespace ovbench
