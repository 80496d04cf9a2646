#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Byte layout of the save file: the JSON text as one string object of a .NET BinaryFormatter
// (MS-NRBF) record stream, enciphered with AES-128-CBC and zero padding.
namespace Core::SaveFile {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kBlockSize = 16;

// A file or buffer that is not a save of this format (or was enciphered with another key).
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Appends `value` as a 7-bit variable-length integer (low group first, high bit = more follows).
void AppendLengthPrefix(Bytes& out, std::uint32_t value);

// Header record, one string record (object id 1) holding `text`, message end. No padding.
Bytes WrapString(std::string_view text);

// Reads the string of a record stream written by WrapString; bytes after the message end are ignored.
std::string UnwrapString(std::span<const std::uint8_t> stream);

// AES-128-CBC with zero padding: the last block is filled up with zero bytes, nothing is added
// on a block boundary. `key` and `iv` are used as their 16 bytes.
Bytes Encipher(std::span<const std::uint8_t> plain, std::string_view key, std::string_view iv);
// Inverse of Encipher; nothing is removed. The length must be a multiple of 16.
Bytes Decipher(std::span<const std::uint8_t> cipher, std::string_view key, std::string_view iv);

// JSON text -> file bytes, and back. Decode throws FormatError naming the problem.
Bytes Encode(std::string_view json, std::string_view key, std::string_view iv);
std::string Decode(std::span<const std::uint8_t> file, std::string_view key, std::string_view iv);

}  // namespace Core::SaveFile
