/*
 * Maps each notice to a stable name and to its translated sentence, and reads the name back.
 * fromRaw goes through rawValue, so both directions share one table of names.
 */
#include "AskAnswers/AnswerNotice.hpp"

#include "Model/L10n.hpp"

namespace velmora::AnswerNotices {

std::string_view rawValue(AnswerNotice notice) {
    switch (notice) {
        case AnswerNotice::unusedNotRun: return "unusedNotRun";
        case AnswerNotice::needsRescanForDates: return "needsRescanForDates";
        case AnswerNotice::empty: return "empty";
        case AnswerNotice::notIndexed: return "notIndexed";
        case AnswerNotice::noOpenedDates: return "noOpenedDates";
        case AnswerNotice::noSuchFolder:
            return "noSuchFolder";
    }
    // Reached only by a value outside the enum; without it the function would end without
    // returning, which is undefined.
    return "empty";
}

// Tries each listed case in turn and compares exactly, so "Empty" with a capital is not read. A
// new case must be added to this list as well, or its name could be written but never read back.
std::optional<AnswerNotice> fromRaw(std::string_view text) {
    for (auto notice : {AnswerNotice::unusedNotRun, AnswerNotice::needsRescanForDates, AnswerNotice::empty,
                        AnswerNotice::notIndexed, AnswerNotice::noOpenedDates, AnswerNotice::noSuchFolder}) {
        if (rawValue(notice) == text) return notice;
    }
    return std::nullopt;
}

std::string text(AnswerNotice notice) {
    switch (notice) {
        case AnswerNotice::unusedNotRun: return L10n::tr("Unused has not checked this scan yet.");
        case AnswerNotice::needsRescanForDates: return L10n::tr("This scan has no Date Added. Rescan to answer this.");
        case AnswerNotice::empty: return L10n::tr("Nothing matches.");
        case AnswerNotice::notIndexed: return L10n::tr("This path is not in the scan.");
        case AnswerNotice::noOpenedDates:
            return L10n::tr(
                "This computer keeps no record of when files were opened, so no download can be listed as never "
                "opened.");
        case AnswerNotice::noSuchFolder:
            return L10n::tr("This computer has no such folder; only a Mac has one.");
    }
    return L10n::tr("Nothing matches.");
}

}  // namespace velmora::AnswerNotices
