#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"

namespace engine {

// Limits every JSON read keeps to, so a hostile file gives an error instead of a crash or a stall.
struct JsonLimits {
    std::size_t maxBytes = 16u << 20;  // 16 MiB
    int maxDepth = 128;                // nested arrays and objects
};

// The depth of the deepest nesting of arrays and objects in `text` (strings are skipped), counted
// without building anything; stops counting once `limit` is passed.
int JsonNestingDepth(std::string_view text, int limit);

// Parses `text` (comments allowed when `comments`); null with one error naming `file` when the
// text is too long, nested too deep or not valid JSON.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file, AssetErrors& errors,
                                            const JsonLimits& limits = {}, bool comments = true);

// Reads and parses the file at `fullPath`; only regular files are opened (no FIFOs or devices), and
// a file over the size limit is refused before it is read. Errors name `file`.
std::optional<nlohmann::json> ReadJsonFile(const std::string& fullPath, const std::string& file, AssetErrors& errors,
                                           const JsonLimits& limits = {}, bool comments = true);

// Reads a regular file of at most `maxBytes` into `out`; "" on success, else the problem.
std::string ReadRegularFile(const std::string& fullPath, std::size_t maxBytes, std::string& out);

}  // namespace engine
