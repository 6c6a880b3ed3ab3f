/*
 * Decodes the stored output bytes anew on each call, keeping them unchanged.
 */
#include "Platform/ProcessOutput.hpp"

#include "Platform/TextDecoding.hpp"

namespace velmora {

std::string ProcessOutput::stdoutText() const {
    return decodeUTF8Replacing(stdout);
}

}  // namespace velmora
