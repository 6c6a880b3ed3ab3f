// libFuzzer target: any bytes as an application's Info.plist (XML or binary
// property list). Parsing gives the three texts or an InfoPlistError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Apps/InfoPlist.hpp"
#include "FuzzSupport.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const InfoPlist info = InfoPlist::parse(fuzz::text(data, size));
        fuzz::require(info.isDictionary || (!info.bundleIdentifier && !info.bundleName && !info.bundleDisplayName),
                      "only a dictionary names a bundle");
    } catch (const InfoPlistError&) {
    }
    return 0;
}
