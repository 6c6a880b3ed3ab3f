/*
 * Turns a stage and its counts into one overall fraction by giving each stage a fixed stretch of
 * the range 0 to 1, and names the stage for display. The stretches join end to end, so the
 * fraction does not drop when one stage hands over to the next.
 */
#include "Duplicates/DuplicateSearchProgress.hpp"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

struct StageSpan {
    double start;
    double span;
};

StageSpan spanOf(DuplicateSearchProgress::Stage stage) {
    switch (stage) {
        case DuplicateSearchProgress::Stage::sizes:
            return {0, 0.05};
        case DuplicateSearchProgress::Stage::checking:
            return {0.05, 0.05};
        case DuplicateSearchProgress::Stage::comparingEdges:
            return {0.1, 0.1};
        case DuplicateSearchProgress::Stage::hashing:
            break;
    }
    return {0.2, 0.8};
}

}  // namespace

double DuplicateSearchProgress::fraction() const {
    const auto [start, span] = spanOf(stage);
    if (total <= 0) return start;
    double ratio = static_cast<double>(done) / static_cast<double>(total);
    if (!(ratio >= 0)) ratio = 0;  // negative or undefined
    // Half of the checking stage, 30 of 60, gives 0.05 + 0.05 * 0.5 = 0.075. A count past its
    // total stops at the stage's end.
    return start + span * std::min(1.0, ratio);
}

std::string_view DuplicateSearchProgress::label(Stage stage) {
    switch (stage) {
        case Stage::sizes:
            return "Matching sizes";
        case Stage::checking:
            return "Checking clones";
        case Stage::comparingEdges:
            return "Comparing starts and ends";
        case Stage::hashing:
            break;
    }
    return "Comparing contents";
}

}  // namespace velmora
