// The result of one finished child process.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct ProcessOutput {
    // The exit code, or for a child ended by a signal the signal's number.
    int32_t status = 0;
    // Everything the child wrote on standard output, unchanged.
    std::string stdout;
    // Standard error decoded as UTF-8, invalid sequences replaced by U+FFFD.
    std::string stderr;

    // Standard output decoded the same way as standard error.
    std::string stdoutText() const;

    bool operator==(const ProcessOutput&) const = default;
};

}  // namespace velmora
