/*
 * Turns the save's JSON text into the bytes of the file and back. Encode frames the text as a
 * record stream and then enciphers it; Decode undoes the two steps in reverse order, so a change
 * of framing has to be made in both WrapString and UnwrapString. Encipher may leave zero bytes
 * after the stream and Decipher keeps them, so UnwrapString relies on the length prefix and the
 * end record to find where the text stops. Bad file bytes end in FormatError, a key or IV of the
 * wrong length in std::invalid_argument.
 */
#include "game/save/SaveFile.h"

#include <algorithm>
#include <limits>

// The AES block functions are marked deprecated from OpenSSL 3.0 on; they are kept and need no
// provider set-up.
#define OPENSSL_API_COMPAT 10101
#include <openssl/aes.h>

namespace Core::SaveFile {

namespace {

constexpr std::uint8_t kRecordHeader = 0;
constexpr std::uint8_t kRecordObjectString = 6;
constexpr std::uint8_t kRecordMessageEnd = 11;
// One type byte and four 32-bit fields: 1 + 4 * 4 = 17.
constexpr std::size_t kHeaderSize = 17;

// Low byte first on every host: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF.
void AppendInt32(Bytes& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Does no bounds check; the caller must make sure that four bytes exist from `at` on.
std::int32_t ReadInt32(std::span<const std::uint8_t> in, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// RunCipher takes 16 bytes from each raw pointer, so a shorter key or IV would be read past its
// end.
void CheckKey(std::string_view key, std::string_view iv) {
    if (key.size() != kBlockSize) throw std::invalid_argument("cipher key must be 16 bytes");
    if (iv.size() != kBlockSize) throw std::invalid_argument("cipher IV must be 16 bytes");
}

// Runs AES-128-CBC without padding over whole blocks. The block cipher itself, not the library's
// cipher framework: that one loads its providers on first use, which costs more than a save.
Bytes RunCipher(std::span<const std::uint8_t> in, std::string_view key, std::string_view iv, bool encrypt) {
    AES_KEY schedule;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if ((encrypt ? AES_set_encrypt_key(k, 128, &schedule) : AES_set_decrypt_key(k, 128, &schedule)) != 0)
        throw std::runtime_error("cipher: initialisation failed");
    // AES_cbc_encrypt overwrites the IV buffer as it goes, so it works on a copy.
    unsigned char chain[kBlockSize];
    std::copy_n(reinterpret_cast<const unsigned char*>(iv.data()), kBlockSize, chain);
    Bytes out(in.size());
    AES_cbc_encrypt(in.data(), out.data(), in.size(), &schedule, chain, encrypt ? AES_ENCRYPT : AES_DECRYPT);
    return out;
}

}  // namespace

// The cast keeps the low 8 bits and the shift drops the 7 already written: 300 gives AC 02, and 0
// still gives one byte.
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
    // 6 covers the type byte, object id and end record; 5 is the longest length prefix.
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
    // The size test must come first, since ReadInt32 trusts its offset. Deciphering with a wrong
    // key raises no error by itself; the noise it yields is refused here.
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
        // The fifth byte may only supply bits 28 to 30 and must be the last, which keeps the
        // length within int32.
        if (shift == 28 && (b & 0xF8) != 0) throw FormatError("bad string length prefix");
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        throw FormatError("bad string length prefix");
    }
    // `at` is never beyond the end here, so the subtraction cannot wrap.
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
    // Rounds up to whole blocks: 26 bytes give 41 / 16 * 16 = 32, while 32 stay 32 and need no
    // copy.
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

Bytes Encode(std::string_view json, std::string_view key, std::string_view iv) {
    return Encipher(WrapString(json), key, iv);
}

std::string Decode(std::span<const std::uint8_t> file, std::string_view key, std::string_view iv) {
    // Zero is a multiple of 16 and would pass Decipher, so an empty file gets its own message
    // here.
    if (file.empty()) throw FormatError("empty file");
    return UnwrapString(Decipher(file, key, iv));
}

}  // namespace Core::SaveFile
