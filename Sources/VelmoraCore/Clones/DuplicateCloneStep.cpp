/*
 * Maps clone steps to two kinds of text: stored names that can be read back, and phrases for
 * messages. Only the stored names have a reverse lookup.
 */
#include "Clones/DuplicateCloneStep.hpp"

namespace velmora {

std::string_view rawValue(DuplicateCloneStep step) {
    switch (step) {
        case DuplicateCloneStep::clone:
            return "clone";
        case DuplicateCloneStep::verify:
            return "verify";
        case DuplicateCloneStep::metadata:
            return "metadata";
        case DuplicateCloneStep::swap:
            return "swap";
        case DuplicateCloneStep::trash:
            return "trash";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "clone";
}

std::optional<DuplicateCloneStep> duplicateCloneStep(std::string_view raw) {
    for (const auto step : allDuplicateCloneSteps) {
        // Compares against rawValue, so both directions share one spelling; the match is
        // case-sensitive, and a step missing from allDuplicateCloneSteps would not be found.
        if (rawValue(step) == raw) return step;
    }
    return std::nullopt;
}

std::string_view stepText(DuplicateCloneStep step) {
    switch (step) {
        case DuplicateCloneStep::clone:
            return "Making the clone";
        case DuplicateCloneStep::verify:
            return "Checking the clone";
        case DuplicateCloneStep::metadata:
            return "Copying permissions and dates";
        case DuplicateCloneStep::swap:
            return "Putting the clone in place";
        case DuplicateCloneStep::trash:
            return "Moving the copy to the Trash";
    }
    return "Making the clone";
}

}  // namespace velmora
