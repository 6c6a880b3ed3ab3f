// The error of work that stopped because it was cancelled: a scan whose task
// was asked to stop, or a write for a scan that has been abandoned. Callers
// tell it apart from real failures by its type.
#pragma once

#include <stdexcept>

namespace velmora {

class CancellationError : public std::runtime_error {
public:
    CancellationError() : std::runtime_error("The operation was cancelled.") {}
};

}  // namespace velmora
