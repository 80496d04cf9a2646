/*
 * Appends JSON tokens straight to the caller's string, using two flags to place commas. A stack of
 * open containers is not needed: a container that has just closed is itself a value of its parent,
 * so the parent is known to be non-empty.
 */
#include "game/save/JsonTextWriter.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace App {

// For {"a":1,"b":2}, Key("a") finds `first_` set and adds no comma, the 1 uses up `afterKey_`, and
// Key("b") then writes the comma.
void JsonTextWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) out_.push_back(',');
    first_ = false;
}

void JsonTextWriter::Open(char c) {
    BeforeValue();
    out_.push_back(c);
    first_ = true;
}

void JsonTextWriter::Close(char c) {
    out_.push_back(c);
    first_ = false;
}

void JsonTextWriter::Key(std::string_view key) {
    BeforeValue();
    RawString(key);
    out_.push_back(':');
    afterKey_ = true;
}

void JsonTextWriter::String(std::string_view s) {
    BeforeValue();
    RawString(s);
}

void JsonTextWriter::RawString(std::string_view s) {
    bool plain = true;
    // Read as unsigned, since bytes of 0x80 and above could otherwise be negative and count as
    // control characters.
    for (unsigned char c : s) {
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out_.push_back('"');
        out_.append(s);
        out_.push_back('"');
        return;
    }
    // Escapes and UTF-8 checks exactly as the library prints them.
    out_ += nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonTextWriter::Int(std::int64_t v) {
    BeforeValue();
    // The longest 64-bit value takes 20 characters, sign included. to_chars adds no terminator, so
    // `r.ptr` marks the end.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, r.ptr);
}

void JsonTextWriter::UInt(std::uint64_t v) {
    BeforeValue();
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, r.ptr);
}

void JsonTextWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}

void JsonTextWriter::Null() {
    BeforeValue();
    out_ += "null";
}

// The library keeps a fraction on whole numbers (2.0) and prints NaN or infinity as null.
void JsonTextWriter::Double(double v) {
    BeforeValue();
    out_ += nlohmann::json(v).dump();
}

}  // namespace App
