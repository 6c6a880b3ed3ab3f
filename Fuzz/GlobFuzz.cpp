// libFuzzer target: any bytes as a path pattern and a path (the pieces
// before and after the first NUL byte). Every pattern compiles, matching
// answers in bounded time, and a pattern of literal components matches the
// path it was made from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "PathSignatures/Glob.hpp"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::pieces(fuzz::text(data, size), 2);
    const Glob glob(parts[0], "/home/someone");
    const auto components = Glob::components(parts[1]);
    (void)glob.matches(components);
    (void)Glob::characters(parts[1]);
    if (parts[1].find_first_of("*?~") == std::string::npos) {
        const Glob literal(parts[1], "/home/someone");
        fuzz::require(literal.matches(components), "a path matches itself as a pattern");
    }
    return 0;
}
