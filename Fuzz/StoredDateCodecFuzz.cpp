// libFuzzer target: any bytes as a stored date column. Reading answers a
// date or nothing; the stored text of any date read keeps its 23-character
// form and reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "Model/StoredDateCodec.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    (void)StoredDateCodec::epochSeconds(reinterpret_cast<const char*>(data), size);
    if (const auto date = StoredDateCodec::date(input)) {
        const std::string stored = StoredDateCodec::text(*date);
        fuzz::require(stored.size() == 23, "a stored date text has 23 characters");
        const auto again = StoredDateCodec::date(stored);
        fuzz::require(again.has_value() && StoredDateCodec::text(*again) == stored, "a stored date text reads back");
        fuzz::require(StoredDateCodec::epochSeconds(stored).has_value(), "a stored date text has epoch seconds");
    }
    return 0;
}
