/*
 * Implements the shared random source, time conversion, data path and logging helpers. All random
 * numbers come from one generator, so the same seed and the same order of calls repeat the same
 * sequence.
 */
#include "game/base/Utility.h"

#include <cstdio>

#include "engine/platform/Platform.h"

namespace Utility {

std::mt19937& _Random() {
    static std::mt19937 generator(std::mt19937::default_seed);
    return generator;
}

void SetRandomSeed(std::uint64_t seed) {
    // Both halves of the seed are used, so seeds that differ only in the upper 32 bits still
    // differ.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    _Random().seed(seq);
}

int GetRandom(int end) { return GetRandom(0, end); }

int GetRandom(int start, int end) {
    if (end <= start) return start;
    // The distribution includes both ends, hence end - 1: (0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> dist(start, end - 1);
    return dist(_Random());
}

std::int64_t UnixMilliseconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time - UNIX_EPOCH).count();
}

std::string GetPath(std::string_view path) {
    return engine::Platform::PersistentDataPath() + "/" + std::string(path);
}

void Log(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace Utility
