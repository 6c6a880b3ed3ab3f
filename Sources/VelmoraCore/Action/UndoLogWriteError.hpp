// The run's final undo-log write failed after its items ran: what moved is
// known (the run's result) and must still be shown, so the error carries it.
// Whether a progress row of the run had been saved before tells whether the
// undo log holds the run at all. Reads as the write error's own sentence.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "Action/ReclaimResult.hpp"

namespace velmora {

class UndoLogWriteError : public std::runtime_error {
public:
    UndoLogWriteError(const std::string& description, ReclaimResult result, bool progressSaved)
        : std::runtime_error(description), result_(std::move(result)), progressSaved_(progressSaved) {}

    const ReclaimResult& result() const { return result_; }
    // A progress row of the run is in the undo log (clone-mode items).
    bool progressSaved() const { return progressSaved_; }

private:
    ReclaimResult result_;
    bool progressSaved_;
};

}  // namespace velmora
