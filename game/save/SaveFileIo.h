#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Core::SaveFileIo {

// Largest file ReadAll reads (a save is a few kilobytes).
inline constexpr std::size_t kMaxBytes = 4u << 20;

// Whole content of a regular file of at most kMaxBytes (FIFOs, devices and folders are refused
// without blocking). Throws std::system_error naming the path.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path);

// Replaces `path` with `bytes` without ever leaving a partial file there: the bytes go to
// "<path>.tmp" in the same folder, are flushed to the device (unless `flush` is false), and the
// temporary file is renamed over `path`. On failure `path` is untouched, the temporary file is
// removed and std::system_error (naming the path) is thrown.
void WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool flush = true);

// Suffix of the temporary file used by WriteAtomic.
inline constexpr const char* kTempSuffix = ".tmp";

}  // namespace Core::SaveFileIo
