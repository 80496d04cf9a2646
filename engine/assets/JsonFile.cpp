/*
 * Turns JSON text or files into nlohmann values under a size and a nesting limit, and reports
 * failures as AssetErrors instead of throwing. ReadJsonFile loads the bytes with ReadRegularFile
 * and passes them to ParseJsonText. That tries PlainJsonReader first and, when it gives up,
 * measures the nesting with JsonNestingDepth before letting nlohmann's parser decide. The fast
 * reader never reports an error itself, so it may refuse valid text but must not accept what
 * nlohmann would reject.
 */
#include "engine/assets/JsonFile.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// Opening brackets raise the count and closing ones lower it, without matching their kinds:
// {"a":[1]} gives 2. Whether the text is valid JSON is left to the parser.
int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // One past the limit is enough for the callers, which only test whether the result is
            // greater than it.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

namespace {

// A direct reader for the plain JSON that authored files hold. It gives up (false) on anything
// out of the ordinary: \u escapes, a byte-order mark, NUL bytes, numbers out of range, nesting past
// the limit, any syntax error. Then nlohmann's parser reads the text again, so the values and the
// error messages are exactly nlohmann's.
class PlainJsonReader {
public:
    // The reader keeps pointers into the text, which must outlive it.
    PlainJsonReader(std::string_view text, int maxDepth, bool comments)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), comments_(comments) {}

    // After the top value only whitespace and comments may follow; anything else before the end is
    // a failure.
    bool Read(nlohmann::json& out) {
        if (!Value(out, 0) || !Space()) return false;
        return p_ == end_;
    }
    // A comment held a quote or a bracket: JsonNestingDepth counts those, so it must look again.
    bool commentsNeedDepthScan() const { return commentMarks_; }

private:
    // Most calls find a token at once.
    bool Space() {
        // A byte above the space that is not a slash starts a token, so there is nothing to skip.
        // The unsigned cast keeps UTF-8 bytes from comparing as negative.
        if (p_ != end_ && static_cast<unsigned char>(*p_) > ' ' && *p_ != '/') return true;
        return SpaceSlow();
    }

    // Skips runs of whitespace and comments in turn. True does not promise a token: it is also
    // returned at the end of the text, so callers test p_ against end_ before they read. False
    // means a comment that is not allowed or not well formed.
    bool SpaceSlow() {
        for (;;) {
            while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
            if (p_ == end_ || *p_ != '/') return true;
            if (!comments_ || end_ - p_ < 2) return false;
            const char* c = p_ + 2;
            if (p_[1] == '/') {
                while (c != end_ && *c != '\n' && *c != '\r') ++c;
            } else if (p_[1] == '*') {
                while (c + 1 < end_ && !(c[0] == '*' && c[1] == '/')) ++c;
                if (c + 1 >= end_) return false;
                c += 2;
            } else {
                return false;
            }
            // The skipped comment is scanned once more for NUL bytes and for characters that
            // JsonNestingDepth would count, since that function knows nothing of comments.
            for (const char* q = p_; q != c; ++q) {
                if (*q == '\0') return false;
                if (*q == '"' || *q == '[' || *q == ']' || *q == '{' || *q == '}') commentMarks_ = true;
            }
            p_ = c;
        }
    }

    // Here depth is the number of containers already open around the value. Only objects and
    // arrays add to it: in [[1]] the outer array gets 1, the inner one 2 and the number is read at
    // 2.
    bool Value(nlohmann::json& out, int depth) {
        if (!Space() || p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"':
                // Makes the output an empty string first, so the text is decoded straight into it
                // without a temporary.
                out = nlohmann::json::value_t::string;
                return String(out.get_ref<std::string&>());
            case 't': return Literal("true", out, true);
            case 'f': return Literal("false", out, false);
            case 'n': return Literal("null", out, nullptr);
            default: return Number(out);
        }
    }

    template <class V> bool Literal(std::string_view word, nlohmann::json& out, V value) {
        // The length is compared first so the view stays inside the text. A longer word such as
        // truex passes here, but its leftover x then fails the caller's test for a comma, a
        // bracket or the end.
        if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        out = value;
        return true;
    }

    bool Object(nlohmann::json& out, int depth) {
        // Also bounds the recursion through Value, and with it the stack. With a limit of 128, the
        // 129th open container is refused.
        if (depth > maxDepth_) return false;
        ++p_;
        out = nlohmann::json::object();
        auto& object = out.get_ref<nlohmann::json::object_t&>();
        if (!Space() || p_ == end_) return false;
        if (*p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        for (;;) {
            // A key is required after each comma, which is how a trailing comma as in {"a":1,} is
            // refused.
            if (p_ == end_ || *p_ != '"' || !String(key) || !Space() || p_ == end_ || *p_ != ':') return false;
            ++p_;
            // A repeated key keeps its last value, as nlohmann's parser does.
            if (!Value(object[key], depth) || !Space() || p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Space()) return false;
        }
    }

    bool Array(nlohmann::json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        out = nlohmann::json::array();
        auto& array = out.get_ref<nlohmann::json::array_t&>();
        if (!Space() || p_ == end_) return false;
        if (*p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            // The element is created in the array and filled in place. For [1,] the new element
            // meets the closing bracket, which Number refuses, so the whole read fails.
            array.emplace_back();
            if (!Value(array.back(), depth) || !Space() || p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
        }
    }

    // The bytes after a lead byte of a well-formed UTF-8 sequence (the ranges nlohmann accepts).
    bool Utf8Tail(const char*& q) const {
        const auto u = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(q[i]); };
        // The bounds test comes before the byte is read, so a sequence cut off by the end of the
        // text fails cleanly.
        const auto in = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) { return q + i < end_ && u(i) >= lo && u(i) <= hi; };
        const unsigned c = u(0);
        int n = 0;
        // Stays false for bytes that cannot lead a sequence, such as 0x80 or 0xFF. The narrower
        // second-byte ranges below keep out overlong forms (E0, F0), surrogates (ED) and code
        // points above U+10FFFF (F4).
        bool ok = false;
        if (c >= 0xC2 && c <= 0xDF) n = 1, ok = in(1, 0x80, 0xBF);
        else if (c == 0xE0) n = 2, ok = in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF);
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 2, ok = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF);
        else if (c == 0xED) n = 2, ok = in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF);
        else if (c == 0xF0) n = 3, ok = in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF);
        else if (c >= 0xF1 && c <= 0xF3) n = 3, ok = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF);
        else if (c == 0xF4) n = 3, ok = in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF);
        q += n + 1;
        return ok;
    }

    // Expects p_ on the opening quote and leaves it after the closing one. Ordinary bytes are not
    // copied singly: run marks the start of a stretch that is appended whole at an escape or at
    // the end. For ab\tcd it appends ab, then a tab, then cd.
    bool String(std::string& out) {
        out.clear();
        const char* q = ++p_;
        const char* run = q;
        while (q != end_) {
            const auto c = static_cast<unsigned char>(*q);
            if (c == '"') {
                out.append(run, q);
                p_ = q + 1;
                return true;
            }
            // JSON requires control characters inside strings to be escaped.
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, q);
                if (++q == end_) return false;
                switch (*q) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    default: return false;  // \u and bad escapes: nlohmann's turn
                }
                // The next stretch starts after the escape letter, which has already been
                // translated.
                run = ++q;
            } else if (c >= 0x80) {
                if (!Utf8Tail(q)) return false;
            } else {
                ++q;
            }
        }
        return false;
    }

    // Checks the JSON grammar by hand before converting, because from_chars alone would also take
    // forms such as 01 or inf. The scan also tells whether the number is an integer.
    bool Number(nlohmann::json& out) {
        const char* start = p_;
        const char* q = p_;
        const auto digits = [&] {
            const char* from = q;
            while (q != end_ && *q >= '0' && *q <= '9') ++q;
            return q != from;
        };
        if (q != end_ && *q == '-') ++q;
        if (q == end_) return false;
        // A leading zero stands alone: in 01 the scan stops after the 0, and the caller then fails
        // on the 1.
        if (*q == '0') ++q;
        else if (!digits()) return false;
        bool integer = true;
        if (q != end_ && *q == '.') {
            ++q;
            if (!digits()) return false;
            integer = false;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (!digits()) return false;
            integer = false;
        }
        p_ = q;
        // Keeps nlohmann's number types: negative integers are signed, the others unsigned, and a
        // fraction or an exponent makes a double, so 1e2 is a double.
        if (integer && *start == '-') {
            std::int64_t v = 0;
            auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            out = v;
        } else if (integer) {
            std::uint64_t v = 0;
            auto r = std::from_chars(start, q, v);
            // 18446744073709551616 is one more than 64 bits hold, so it fails here and nlohmann's
            // parser reads it as a double.
            if (r.ec != std::errc() || r.ptr != q) return false;
            out = v;
        } else {
            double v = 0;
            auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            out = v;
        }
        return true;
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
    bool comments_;
    bool commentMarks_ = false;
};

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& file, AssetErrors& errors,
                                            const JsonLimits& limits, bool comments) {
    // Tested before any parsing, so the cost of all later passes is bounded by maxBytes.
    if (text.size() > limits.maxBytes) {
        errors.push_back({file, "", "file too large (" + std::to_string(text.size()) + " bytes, at most " +
                                        std::to_string(limits.maxBytes) + ")"});
        return std::nullopt;
    }
    {
        nlohmann::json value;
        PlainJsonReader reader(text, limits.maxDepth, comments);
        if (reader.Read(value) &&
            (!reader.commentsNeedDepthScan() || JsonNestingDepth(text, limits.maxDepth) <= limits.maxDepth))
            return value;
    }
    // Reached when the fast reader gave up for whatever reason. nlohmann's parser has no depth
    // limit of its own, so the nesting must be measured before it runs.
    if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        errors.push_back({file, "", "arrays and objects nested deeper than " + std::to_string(limits.maxDepth)});
        return std::nullopt;
    }
    try {
        // The arguments mean no callback, exceptions on, and comments skipped when allowed.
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
    // Nothing is open yet, so this is the one return that needs no close; later problems are
    // collected in a string and pass through the close at the end.
    if (fd < 0) return errno == ENOENT ? "file not found (" + fullPath + ")" : "cannot open " + fullPath + " (" + std::strerror(errno) + ")";
    struct stat st {};
    std::string problem;
    // Asks about the open descriptor, not the path, so the file that was checked is the file that
    // is read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) problem = "cannot read " + fullPath + " (" + std::strerror(errno) + ")";
    else if (!S_ISREG(st.st_mode)) problem = "not a regular file (" + fullPath + ")";
    else if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        problem = "file too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")";
    if (problem.empty()) {
        // Until here the caller's string is untouched. If reading fails later, it holds the part
        // read so far.
        out.clear();
        out.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0) {
                // A signal can interrupt a read before any data arrives; that is no failure, so
                // the read is repeated.
                if (errno == EINTR || errno == EAGAIN) continue;
                problem = "cannot read " + fullPath + " (" + std::strerror(errno) + ")";
                break;
            }
            if (n == 0) break;
            // The size from fstat is only a first answer: a file can grow while it is read, so the
            // limit is tested again before each chunk is added.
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
    // The full path is used for opening, while the error entry carries the shorter name given by
    // the caller.
    if (std::string problem = ReadRegularFile(fullPath, limits.maxBytes, text); !problem.empty()) {
        errors.push_back({file, "", problem});
        return std::nullopt;
    }
    return ParseJsonText(text, file, errors, limits, comments);
}

}  // namespace engine
