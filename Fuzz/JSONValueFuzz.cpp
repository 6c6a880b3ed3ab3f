// libFuzzer target: any bytes as one JSON text of the MCP library. A text
// that parses writes back in the compact form, and that form parses again to
// the same value and writes the same bytes; the written form is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "Protocol/JSONValue.hpp"
#include "Protocol/UTF8.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    const std::string repaired = UTF8::repaired(input);
    fuzz::require(UTF8::repaired(repaired) == repaired, "repaired UTF-8 stays as it is");
    JSONValue value;
    try {
        value = JSON::parse(input);
    } catch (const JSONParseError&) {
        return 0;
    }
    std::string written;
    try {
        written = JSON::compactData(value);
    } catch (const JSONEncodeError&) {
        // A number beyond the double range reads as infinite and cannot be written.
        fuzz::require(JSON::compactString(value) == "null", "an unwritable value writes as null");
        return 0;
    }
    fuzz::require(UTF8::repaired(written) == written, "the compact form is valid UTF-8");
    fuzz::require(JSON::encodedSize(value) == written.size(), "encodedSize is the compact form's size");
    const JSONValue again = JSON::parse(written);
    fuzz::require(JSON::compactData(again) == written, "the compact form writes back unchanged");
    return 0;
}
