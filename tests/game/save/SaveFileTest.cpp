/*
 * Pins the byte format of a save file from the inside out. WrapString frames a text as a record
 * stream with a length prefix, Encipher pads that with zeros and encrypts it, and Encode does
 * both; UnwrapString, Decipher and Decode go the other way. The tests check the layers separately
 * and then together, ending with the errors Decode reports for damaged input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/SaveFile.h"

namespace SaveFile = Core::SaveFile;
using Bytes = SaveFile::Bytes;

namespace {

const std::string kKey = "7C3A91F0B2D4E685";
const std::string kIV = "1F0E2D3C4B5A6978";

// Takes two digits at a time, so "2b7e" gives 0x2b, 0x7e. A single digit left at the end is
// dropped.
Bytes HexBytes(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Copies by range, so zero bytes survive; the IV of the AES test begins with one.
std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace

TEST(SaveFile, RecordStreamIsByteExact) {
    const std::string text(200, 'x');  // over 127 bytes: two-byte length prefix
    const Bytes stream = SaveFile::WrapString(text);
    const Bytes head = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // header
        0x06, 0x01, 0x00, 0x00, 0x00,  // string record, object id 1
        0xC8, 0x01,                    // 200 = 0b1'1001000
    };
    // 17 header bytes, 5 record bytes and 2 prefix bytes make 24, then 200 of text and 1 end byte:
    // 225.
    ASSERT_EQ(stream.size(), head.size() + text.size() + 1);
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(std::string(stream.begin() + static_cast<long>(head.size()), stream.end() - 1), text);
    EXPECT_EQ(stream.back(), 0x0B);  // message end
    EXPECT_EQ(SaveFile::UnwrapString(stream), text);
}

TEST(SaveFile, LengthPrefixIsSevenBitGroups) {
    struct Case {
        std::uint32_t value;
        Bytes expected;
    };
    // Low groups come first, and the top bit means another byte follows. 300 is 2 * 128 + 44: 44
    // with the top bit set is 0xAC, then 0x02.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
    };
    for (const auto& c : cases) {
        Bytes out;
        SaveFile::AppendLengthPrefix(out, c.value);
        EXPECT_EQ(out, c.expected) << c.value;
    }
    // A UTF-8 text is measured in bytes, not characters: 50 three-byte characters = 150 bytes.
    std::string kana;
    for (int i = 0; i < 50; ++i) kana += "\xE3\x81\x82";
    const Bytes stream = SaveFile::WrapString(kana);
    // The prefix starts at 17 + 5 = 22. 150 is 128 + 22, and 22 with the top bit set is 0x96; a
    // count of 50 characters would give 0x32.
    EXPECT_EQ(stream[22], 0x96);
    EXPECT_EQ(stream[23], 0x01);
    EXPECT_EQ(SaveFile::UnwrapString(stream), kana);
}

TEST(SaveFile, AesIsCbcOverTheKeyAndIvBytes) {
    // NIST SP 800-38A, F.2.1 CBC-AES128.Encrypt, first block.
    const Bytes key = HexBytes("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = HexBytes("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = HexBytes("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    // Two blocks, so the second matches only if the first cipher block is chained into it. The
    // length equals that of the input: a full last block gets no padding.
    const Bytes expected = HexBytes("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(SaveFile::Encipher(plain, AsText(key), AsText(iv)), expected);
    EXPECT_EQ(SaveFile::Decipher(expected, AsText(key), AsText(iv)), plain);
}

TEST(SaveFile, ZeroPaddingFillsOnlyTheLastBlock) {
    // Stream size = 23 + prefix (1 byte below 128) + text: 8 and 104 end on a block boundary.
    struct Case {
        std::size_t textSize;
        std::size_t fileSize;
    };
    // Size 0 makes a 24-byte stream, padded to 32. Size 8 fills 32 exactly and adds no block,
    // while 9 makes 33 and needs 48.
    const Case cases[] = {{0, 32}, {8, 32}, {9, 48}, {24, 48}, {25, 64}, {104, 128}, {105, 144}, {127, 160}};
    for (const auto& c : cases) {
        const std::string text(c.textSize, 'a');
        const Bytes stream = SaveFile::WrapString(text);
        const Bytes file = SaveFile::Encode(text, kKey, kIV);
        EXPECT_EQ(file.size(), c.fileSize) << c.textSize;
        // Decipher leaves the padding in place, so its result is as long as the file; Decode must
        // return the text without it.
        const Bytes plain = SaveFile::Decipher(file, kKey, kIV);
        ASSERT_EQ(plain.size(), file.size());
        EXPECT_EQ(Bytes(plain.begin(), plain.begin() + static_cast<long>(stream.size())), stream);
        for (std::size_t i = stream.size(); i < plain.size(); ++i) EXPECT_EQ(plain[i], 0) << c.textSize << " @" << i;
        EXPECT_EQ(SaveFile::Decode(file, kKey, kIV), text);
    }
}

TEST(SaveFile, RoundTripUsesTheSameIvEverySave) {
    const std::string json = R"({"System":{"Version":1},"Game":{"Guid":"日本語"}})";
    const Bytes a = SaveFile::Encode(json, kKey, kIV);
    EXPECT_EQ(a, SaveFile::Encode(json, kKey, kIV));
    EXPECT_EQ(SaveFile::Decode(a, kKey, kIV), json);
    // Shows that the IV takes part in the result, which the equal outputs above cannot.
    EXPECT_NE(SaveFile::Encode(json, kKey, "0000000000000000"), a);
}

TEST(SaveFile, DecodeRejectsWhatIsNotASave) {
    const Bytes good = SaveFile::Encode(std::string(300, 'j'), kKey, kIV);
    // The end byte is changed before enciphering, so the file decrypts well and just the framing
    // is wrong.
    Bytes flippedEnd = SaveFile::WrapString("abc");
    flippedEnd.back() = 0x0C;
    struct Case {
        const char* name;
        Bytes file;
        std::string key;
        const char* message;
    };
    // The 300-character text makes a 336-byte file. Cut to 64 bytes, its first four blocks still
    // decrypt, but the prefix promises 300 bytes where 40 remain. The foreign bytes are a multiple
    // of 16 long, so they get past the size check.
    const Case cases[] = {
        {"empty", {}, kKey, "empty"},
        {"cut inside a block", Bytes(good.begin(), good.end() - 3), kKey, "multiple of 16"},
        {"cut on a block boundary", Bytes(good.begin(), good.begin() + 64), kKey, "runs past the end"},
        {"wrong key", good, "0123456789ABCDEF", "another key"},
        {"foreign bytes", Bytes(64, 0x5A), kKey, "another key"},
        {"no message end", SaveFile::Encipher(flippedEnd, kKey, kIV), kKey, "message end"},
    };
    for (const auto& c : cases) {
        try {
            SaveFile::Decode(c.file, c.key, kIV);
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const SaveFile::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // A key of the wrong length is a caller's mistake, reported by another exception type than a
    // bad file.
    EXPECT_THROW(SaveFile::Encode("x", "short", kIV), std::invalid_argument);
}
