#pragma once
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// Small process-wide helpers: the random source, the data folder, time conversions and hooks.
namespace Utility {

inline constexpr float ClickInterval = 0.1f;
// 1 January 1970 00:00:00 UTC.
inline const std::chrono::system_clock::time_point UNIX_EPOCH{};

// The one pseudo-random generator of the process (default seed at first use).
std::mt19937& _Random();
// Reseeds the generator (the desktop front end passes --seed here).
void SetRandomSeed(std::uint64_t seed);

// An int in [0, end) and in [start, end). Outside the contract (end <= 0, start > end) they
// return start (0 for the first form) rather than fail.
int GetRandom(int end);
int GetRandom(int start, int end);

// Milliseconds from UNIX_EPOCH to `time`, truncated.
std::int64_t UnixMilliseconds(std::chrono::system_clock::time_point time);

// The persistent data folder + "/" + path.
std::string GetPath(std::string_view path);

// The idle per-frame step.
inline void Nothing() {}

// Hooks with empty bodies.
inline void AnalyticsStart() {}
inline void AnalyticsEvent(const std::string& category, const std::string& action, const std::string& label,
                           std::int64_t value) {}

// One diagnostic line on standard output.
void Log(std::string_view line);

}  // namespace Utility
