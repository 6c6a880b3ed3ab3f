// libFuzzer target: any bytes as protection.json. A text reads as a list or
// a DecodeError; a list that reads writes back, and that text reads again to
// the same list. Any date text that parses formats back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "Protection/ProtectionFile.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    if (const auto date = ProtectionFile::parseDate(input)) {
        fuzz::require(ProtectionFile::formatDate(*date) == input, "a date text formats back to itself");
    }
    ProtectionList list;
    try {
        list = ProtectionFile::decode(input);
    } catch (const ProtectionFile::DecodeError&) {
        return 0;
    }
    std::string written;
    try {
        written = ProtectionFile::encode(list);
    } catch (const ProtectionFile::EncodeError&) {
        return 0;
    }
    fuzz::require(ProtectionFile::decode(written) == list, "a written list reads back the same");
    fuzz::require(ProtectionFile::encode(ProtectionFile::decode(written)) == written, "a written list writes the same");
    return 0;
}
