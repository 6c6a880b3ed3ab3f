// libFuzzer target: any bytes as the user-defaults file. Every read answers
// (a value or none); storing a key in a readable file keeps it readable and
// reads back, and a file that is not one JSON object refuses the write and
// keeps its bytes; a date text that parses writes back to the same date.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.hpp"
#include "Platform/BoundedRead.hpp"
#include "Platform/UserDefaults.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    if (const auto date = UserDefaults::dateFromText(input)) {
        fuzz::require(UserDefaults::dateFromText(UserDefaults::dateText(*date)) == date, "a date text reads back");
    }
    const std::string path = fuzz::scratchFolder() + "/defaults.json";
    fuzz::writeFile(path, input);
    const UserDefaults defaults(path);
    for (const char* key : {"velmora.a", "velmora.lastScan", "", "a"}) {
        (void)defaults.object(key);
        (void)defaults.date(key);
        (void)defaults.contains(key);
        (void)defaults.number(key);
        (void)defaults.flag(key);
    }
    if (!defaults.isAvailable()) {
        bool refused = false;
        try {
            defaults.set("velmora.fuzz", 7);
        } catch (const std::filesystem::filesystem_error&) {
            refused = true;
        }
        fuzz::require(refused, "a file that is not one JSON object refuses a write");
        std::string kept;
        try {
            kept = readBounded(path, input.size());
        } catch (const std::filesystem::filesystem_error&) {
            kept.clear();
        }
        fuzz::require(kept == input, "a refused write keeps the file's bytes");
        return 0;
    }
    defaults.set("velmora.fuzz", 7);
    fuzz::require(defaults.number("velmora.fuzz") == 7.0, "a stored number reads back");
    defaults.remove("velmora.fuzz");
    fuzz::require(!defaults.contains("velmora.fuzz"), "a removed key is gone");
    return 0;
}
