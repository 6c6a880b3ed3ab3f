// A run or retry whose items ran but whose undo-log entry could not be
// written: the outcome of what was done (for a retry, the merged one), so
// that the caller shows the moved items and can still undo them. Reads as
// the write error's own sentence.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "Action/ReclaimOutcome.hpp"

namespace velmora {

class ReclaimRunError : public std::runtime_error {
public:
    ReclaimRunError(const std::string& description, ReclaimOutcome outcome)
        : std::runtime_error(description), outcome_(std::move(outcome)) {}

    const ReclaimOutcome& outcome() const { return outcome_; }

private:
    ReclaimOutcome outcome_;
};

}  // namespace velmora
