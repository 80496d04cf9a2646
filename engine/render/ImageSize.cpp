/*
 * Finds the pixel size of a PNG or SVG from at most the first 16384 bytes of the file.
 * ReadImageSize reads them and picks the parser by the first byte: 0x89 goes to PngSize, anything
 * else, an empty file included, to SvgSize. SvgSize cuts out the root start tag, takes values from
 * it with Attribute and turns lengths into pixels with Length. The outputs width and height are
 * written only on success, and both parsers accept sizes from 1 to 65536.
 */
#include "engine/render/ImageSize.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// The value of attribute `name` in the start tag `tag`; false when absent.
bool Attribute(const std::string& tag, const char* name, std::string& out) {
    const std::size_t n = std::strlen(name);
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // Whitespace must come before the name, so the width inside stroke-width does not match.
        const bool startsWord = at > 0 && (std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0);
        std::size_t i = at + n;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (!startsWord || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return false;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string::npos) return false;
        out = tag.substr(i + 1, end - i - 1);
        return true;
    }
    return false;
}

// A length in pixels at 96 dpi; false for none, a percentage or a unit it does not know.
bool Length(const std::string& text, float& px) {
    const char* s = text.c_str();
    char* end = nullptr;
    const float v = std::strtof(s, &end);
    if (end == s || !std::isfinite(v)) return false;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    // k stays 0 for a percentage or an unknown unit, which marks failure. For example, 2.54cm
    // gives 2.54 * 96 / 2.54 = 96 pixels.
    float k = 0.f;
    if (unit.empty() || unit == "px") k = 1.f;
    else if (unit == "pt") k = 96.f / 72.f;
    else if (unit == "pc") k = 16.f;
    else if (unit == "in") k = 96.f;
    else if (unit == "cm") k = 96.f / 2.54f;
    else if (unit == "mm") k = 96.f / 25.4f;
    if (k == 0.f) return false;
    px = v * k;
    return true;
}

// The root start tag sits near the top (after an XML declaration, comments, a doctype).
bool SvgSize(std::string_view head, int& width, int& height, std::string& error) {
    std::size_t at = 0;
    for (;;) {
        at = head.find("<svg", at);
        // A match inside a comment does not count.
        if (at != std::string::npos) {
            // The match lies in a comment if the nearest comment opener before it is not closed
            // before the match. The search then resumes after that comment, or gives up if it
            // never closes.
            const std::size_t open = head.rfind("<!--", at);
            const std::size_t end = open == std::string::npos ? open : head.find("-->", open + 4);
            if (open != std::string::npos && (end == std::string::npos || end > at)) {
                at = end == std::string::npos ? end : end + 3;
                if (at != std::string::npos) continue;
            }
        }
        if (at == std::string::npos) {
            error = "no <svg> element at the top of the file";
            return false;
        }
        // The name must end here, so a longer element name that begins with svg is passed over.
        const char next = at + 4 < head.size() ? head[at + 4] : '\0';
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
        at += 4;
    }
    const std::size_t close = head.find('>', at);
    if (close == std::string::npos) {
        error = "the <svg> start tag does not end near the top of the file";
        return false;
    }
    const std::string tag(head.substr(at, close - at));
    float w = 0.f, h = 0.f;
    std::string text;
    bool hasW = Attribute(tag, "width", text) && Length(text, w);
    bool hasH = Attribute(tag, "height", text) && Length(text, h);
    // A width of 100% fails in Length, so with a viewBox of 0 0 24 32 the width becomes 24, while
    // a height given in pixels is kept.
    if ((!hasW || !hasH) && Attribute(tag, "viewBox", text)) {
        float box[4];
        const char* s = text.c_str();
        int n = 0;
        for (char* end = nullptr; n < 4; ++n, s = end) {
            while (*s == ',' || std::isspace(static_cast<unsigned char>(*s))) ++s;
            box[n] = std::strtof(s, &end);
            if (end == s) break;
        }
        if (n == 4) {
            if (!hasW) w = box[2], hasW = true;
            if (!hasH) h = box[3], hasH = true;
        }
    }
    // The negated tests also reject NaN, which strtof can return for a viewBox entry. The upper
    // bound keeps the casts to int in range; they drop fractions, so 100.7 becomes 100.
    if (!hasW || !hasH || !(w >= 1.f) || !(h >= 1.f) || w > 65536.f || h > 65536.f) {
        error = "the <svg> element gives no usable width and height";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

bool PngSize(std::string_view head, int& width, int& height, std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(head.data());
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach the end of the height field, the last one read below, so the size test must
    // come before the compares.
    if (head.size() < 24 || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) {
        error = "not a PNG file";
        return false;
    }
    auto be = [&](int at) { return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3]; };
    const std::uint32_t w = be(16), h = be(20);
    if (w == 0 || h == 0 || w > 65536 || h > 65536) {
        error = "PNG header gives no usable size";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

bool ReadImageSize(const std::string& file, int& width, int& height, std::string& error) {
    // One read of the top of the file serves both kinds. A FIFO or device is not waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        error = "cannot open " + file;
        return false;
    }
    char buffer[16384];  // not zeroed: only the bytes read are looked at
    std::size_t got = 0;
    while (got < sizeof buffer) {
        // read may return fewer bytes than asked for, so it repeats until the buffer is full or
        // the file ends. An interrupted call is retried; another error ends the loop, and what was
        // read so far is parsed.
        const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    const std::string_view head(buffer, got);
    if (!head.empty() && static_cast<unsigned char>(head[0]) == 0x89) return PngSize(head, width, height, error);
    return SvgSize(head, width, height, error);
}

}  // namespace engine
