// The error of a write for a scan that is no longer in the index (deleted
// after the work for it began). Reported inside IndexStoreError::writeFailed.
#pragma once

#include <stdexcept>

namespace velmora {

class ScanNotFoundError : public std::runtime_error {
public:
    ScanNotFoundError() : std::runtime_error("The scan is no longer in the index.") {}
};

}  // namespace velmora
