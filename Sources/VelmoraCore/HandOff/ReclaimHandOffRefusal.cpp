/*
 * Maps the stored kind of a refusal to fixed strings, one switch for the code and one for the
 * sentence. The payload fields are read only where their kind fills them: the seconds in one
 * sentence, the text in two. A new Kind needs a case in both switches, as neither has a default
 * label to catch it.
 */
#include "HandOff/ReclaimHandOffRefusal.hpp"

#include <fmt/format.h>

namespace velmora {

std::string ReclaimHandOffRefusal::code() const {
    switch (kind_) {
        case Kind::coolingDown:
            return "cooling_down";
        case Kind::appRemovalRefused:
            return "app_removal_refused";
        case Kind::couldNotBuild:
            return "could_not_build";
        case Kind::appNotRunning:
            return "app_not_running";
        case Kind::sheetOpen:
            return "sheet_open";
        case Kind::cleanupRunning:
            return "cleanup_running";
        case Kind::nothingToReview:
            return "nothing_to_review";
        case Kind::appRemovalAlone:
            return "app_removal_alone";
    }
    // Reached only when kind_ holds none of the enumerators; the agent then still gets a code it
    // knows.
    return "could_not_build";
}

std::string ReclaimHandOffRefusal::message() const {
    switch (kind_) {
        case Kind::coolingDown:
            return fmt::format(
                "The user closed the last proposed plan. Ask them before proposing again (wait {} s).",
                secondsLeft_);
        // Passed on unchanged, while couldNotBuild puts its own lead-in before the text.
        case Kind::appRemovalRefused:
            return text_;
        case Kind::couldNotBuild:
            return "Velmora could not build the plan: " + text_;
        case Kind::appNotRunning:
            return "Open Velmora to review this plan.";
        case Kind::sheetOpen:
            return "Velmora has a sheet open. Ask the user to close it, then try again.";
        case Kind::cleanupRunning:
            return "A cleanup is running in Velmora. Try again when it finishes.";
        case Kind::nothingToReview:
            return "Nothing to review: every item was left out or is already gone.";
        case Kind::appRemovalAlone:
            return "Propose an app removal on its own: one app: selector and nothing else.";
    }
    return {};
}

}  // namespace velmora
