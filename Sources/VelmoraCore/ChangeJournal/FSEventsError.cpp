/*
 * Builds the two stream errors, whose message names the failed step and lists the paths, while
 * kind() and paths() keep both in a form that callers can test.
 */
#include "ChangeJournal/FSEventsError.hpp"

#include <fmt/format.h>

namespace velmora {

namespace {

// The paths as an array text: ["/a", "/b"].
std::string arrayText(const std::vector<std::string>& paths) {
    std::string text = "[";
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) text += ", ";
        text += fmt::format("\"{}\"", paths[i]);
    }
    return text + "]";
}

}  // namespace

FSEventsError::FSEventsError(Kind kind, std::vector<std::string> paths, const std::string& description)
    : std::runtime_error(description), kind_(kind), paths_(std::move(paths)) {}

FSEventsError FSEventsError::cannotCreateStream(std::vector<std::string> paths) {
    // Built before the paths are moved into the error, since a moved-from vector no longer has
    // dependable contents to print.
    const std::string description = "FSEventStreamCreate failed for " + arrayText(paths);
    return FSEventsError(Kind::cannotCreateStream, std::move(paths), description);
}

FSEventsError FSEventsError::cannotStartStream(std::vector<std::string> paths) {
    const std::string description = "FSEventStreamStart failed for " + arrayText(paths);
    return FSEventsError(Kind::cannotStartStream, std::move(paths), description);
}

}  // namespace velmora
