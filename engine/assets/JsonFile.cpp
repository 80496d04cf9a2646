#include "engine/assets/JsonFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file, AssetErrors& errors,
                                            const JsonLimits& limits, bool comments) {
    if (text.size() > limits.maxBytes) {
        errors.push_back({file, "", "file too large (" + std::to_string(text.size()) + " bytes, at most " +
                                        std::to_string(limits.maxBytes) + ")"});
        return std::nullopt;
    }
    if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        errors.push_back({file, "", "arrays and objects nested deeper than " + std::to_string(limits.maxDepth)});
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text, nullptr, true, comments);
    } catch (const nlohmann::json::exception& e) {
        std::string msg = e.what();
        if (auto p = msg.find("] "); msg.rfind("[json.exception", 0) == 0 && p != std::string::npos) msg = msg.substr(p + 2);
        errors.push_back({file, "", "malformed JSON: " + msg});
        return std::nullopt;
    }
}

std::string ReadRegularFile(const std::string& fullPath, std::size_t maxBytes, std::string& out) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? "file not found (" + fullPath + ")" : "cannot open " + fullPath + " (" + std::strerror(errno) + ")";
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0) problem = "cannot read " + fullPath + " (" + std::strerror(errno) + ")";
    else if (!S_ISREG(st.st_mode)) problem = "not a regular file (" + fullPath + ")";
    else if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        problem = "file too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")";
    if (problem.empty()) {
        out.clear();
        out.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                problem = "cannot read " + fullPath + " (" + std::strerror(errno) + ")";
                break;
            }
            if (n == 0) break;
            if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
                problem = "file too large (more than " + std::to_string(maxBytes) + " bytes)";
                break;
            }
            out.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return problem;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& fullPath, const std::string& file, AssetErrors& errors,
                                           const JsonLimits& limits, bool comments) {
    std::string text;
    if (std::string problem = ReadRegularFile(fullPath, limits.maxBytes, text); !problem.empty()) {
        errors.push_back({file, "", problem});
        return std::nullopt;
    }
    return ParseJsonText(text, file, errors, limits, comments);
}

}  // namespace engine
