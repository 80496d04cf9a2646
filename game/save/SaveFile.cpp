#include "game/save/SaveFile.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <system_error>

#include <openssl/evp.h>

namespace Core::SaveFile {

namespace {

constexpr std::uint8_t kRecordHeader = 0;
constexpr std::uint8_t kRecordObjectString = 6;
constexpr std::uint8_t kRecordMessageEnd = 11;
constexpr std::size_t kHeaderSize = 17;

void AppendInt32(Bytes& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

std::int32_t ReadInt32(std::span<const std::uint8_t> in, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void CheckKey(std::string_view key, std::string_view iv) {
    if (key.size() != kBlockSize) throw std::invalid_argument("cipher key must be 16 bytes");
    if (iv.size() != kBlockSize) throw std::invalid_argument("cipher IV must be 16 bytes");
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs AES-128-CBC without padding over whole blocks.
Bytes RunCipher(std::span<const std::uint8_t> in, std::string_view key, std::string_view iv, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("cipher: out of memory");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        throw std::runtime_error("cipher: initialisation failed");
    }
    Bytes out(in.size() + kBlockSize);
    int written = 0;
    int total = 0;
    // EVP takes int lengths: feed large inputs in pieces.
    constexpr std::size_t kChunk = std::size_t{1} << 30;
    for (std::size_t at = 0; at < in.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, in.size() - at);
        if (EVP_CipherUpdate(ctx.get(), out.data() + total, &written, in.data() + at, static_cast<int>(n)) != 1) {
            throw std::runtime_error("cipher: update failed");
        }
        total += written;
    }
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) {
        throw std::runtime_error("cipher: final block failed");
    }
    total += written;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

}  // namespace

void AppendLengthPrefix(Bytes& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

Bytes WrapString(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("save text too long for the record stream");
    }
    Bytes out;
    out.reserve(kHeaderSize + 6 + 5 + text.size());
    out.push_back(kRecordHeader);
    AppendInt32(out, 1);   // root id
    AppendInt32(out, -1);  // header id
    AppendInt32(out, 1);   // major version
    AppendInt32(out, 0);   // minor version
    out.push_back(kRecordObjectString);
    AppendInt32(out, 1);  // object id
    AppendLengthPrefix(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(kRecordMessageEnd);
    return out;
}

std::string UnwrapString(std::span<const std::uint8_t> in) {
    if (in.size() < kHeaderSize || in[0] != kRecordHeader || ReadInt32(in, 9) != 1 || ReadInt32(in, 13) != 0) {
        throw FormatError("not a save file, or enciphered with another key (no serialisation header)");
    }
    std::size_t at = kHeaderSize;
    if (at + 5 > in.size()) throw FormatError("record stream truncated after the header");
    if (in[at] != kRecordObjectString) throw FormatError("record stream holds no string record");
    at += 5;  // record type and object id

    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) throw FormatError("bad string length prefix");
        if (at >= in.size()) throw FormatError("record stream truncated in the string length");
        const std::uint8_t b = in[at++];
        if (shift == 28 && (b & 0xF8) != 0) throw FormatError("bad string length prefix");
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        throw FormatError("bad string length prefix");
    }
    if (length > in.size() - at) {
        throw FormatError("truncated: a string of " + std::to_string(length) + " bytes runs past the end of the data");
    }
    std::string text(reinterpret_cast<const char*>(in.data() + at), length);
    at += length;
    if (at >= in.size() || in[at] != kRecordMessageEnd) throw FormatError("record stream has no message end");
    return text;
}

Bytes Encipher(std::span<const std::uint8_t> plain, std::string_view key, std::string_view iv) {
    CheckKey(key, iv);
    const std::size_t padded = (plain.size() + kBlockSize - 1) / kBlockSize * kBlockSize;
    if (padded == plain.size()) return RunCipher(plain, key, iv, true);
    Bytes buffer(plain.begin(), plain.end());
    buffer.resize(padded, 0);
    return RunCipher(buffer, key, iv, true);
}

Bytes Decipher(std::span<const std::uint8_t> cipher, std::string_view key, std::string_view iv) {
    CheckKey(key, iv);
    if (cipher.size() % kBlockSize != 0) {
        throw FormatError("truncated or not a save file: length " + std::to_string(cipher.size()) +
                          " is not a multiple of 16 bytes");
    }
    return RunCipher(cipher, key, iv, false);
}

std::future<void> PrepareCipher() {
    try {
        return std::async(std::launch::async, [] {
            std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
            const unsigned char zero[kBlockSize] = {};
            if (ctx) EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, zero, zero, 1);
        });
    } catch (const std::system_error&) {
        return {};  // no thread to spare: the first save sets the cipher up itself
    }
}

Bytes Encode(std::string_view json, std::string_view key, std::string_view iv) {
    return Encipher(WrapString(json), key, iv);
}

std::string Decode(std::span<const std::uint8_t> file, std::string_view key, std::string_view iv) {
    if (file.empty()) throw FormatError("empty file");
    return UnwrapString(Decipher(file, key, iv));
}

}  // namespace Core::SaveFile
