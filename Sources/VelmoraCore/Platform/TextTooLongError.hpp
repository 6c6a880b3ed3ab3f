// The error of text too long for ICU, which counts UTF-16 units and bytes in
// 32-bit integers: such text is refused whole rather than cut short.
#pragma once

#include <stdexcept>

namespace velmora {

class TextTooLongError : public std::runtime_error {
public:
    TextTooLongError() : std::runtime_error("The text is too long to process.") {}
};

}  // namespace velmora
