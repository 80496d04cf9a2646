#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace App {

// Appends compact JSON text (no spaces) token by token, as the JSON library prints a tree: the
// same escapes, invalid UTF-8 replaced, numbers in the same form. Commas are placed by the writer;
// the caller keeps objects and arrays balanced.
class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out) : out_(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);  // the next value is this member's

    void String(std::string_view s);
    void Int(std::int64_t v);
    void UInt(std::uint64_t v);
    void Bool(bool v);
    void Null();
    void Double(double v);

private:
    void BeforeValue();
    void Open(char c);
    void Close(char c);
    void RawString(std::string_view s);

    std::string& out_;
    bool first_ = true;     // no value yet in the innermost object or array
    bool afterKey_ = false;
};

}  // namespace App
