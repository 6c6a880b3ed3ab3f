// The one JSON value of the MCP library and its single compact wire form:
// no white space, members in ascending key order at every depth, "/" never
// escaped, plain UTF-8. Every line the server writes is one such text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora {

// Objects keep their members sorted by key (std::map), which is exactly the
// order the compact form needs; numbers are int64 or double after parsing.
using JSONValue = nlohmann::json;

// The reader's refusal of a text: malformed JSON, nesting that is too deep, or
// a value of no known kind. `what()` is the description sent after "Parse error: ".
class JSONParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The writer's refusal: a double that is NaN or infinite somewhere in the value.
class JSONEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JSON {

// Deepest nesting of arrays and objects accepted when reading.
inline constexpr int maxDepth = 512;

// Reads one JSON text (any value at the top). Whole numbers in the signed
// 64-bit range become integers, every other number a double.
JSONValue parse(std::string_view text);

// The compact UTF-8 text; throws JSONEncodeError for a non-finite double.
// Invalid UTF-8 inside strings is written as U+FFFD.
std::string compactData(const JSONValue& value);

// compactData, or "null" when the value cannot be written.
std::string compactString(const JSONValue& value) noexcept;

// Bytes of compactData, 0 when the value cannot be written.
std::size_t encodedSize(const JSONValue& value) noexcept;

// The member under `key` when `value` is an object holding it, else nullptr
// (also for every non-object). A member set to JSON null is present.
const JSONValue* member(const JSONValue& value, std::string_view key);

// An array of strings, in order.
JSONValue strings(const std::vector<std::string>& texts);

}  // namespace JSON
}  // namespace velmora
