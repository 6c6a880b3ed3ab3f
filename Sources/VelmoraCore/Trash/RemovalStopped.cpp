/*
 * Words the end of a part-way deletion once, at construction, for std::runtime_error to hold, and
 * keeps the figures beside it so callers need not read them out of the text.
 */
#include "Trash/RemovalStopped.hpp"

#include <utility>

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"

namespace velmora {

namespace {

std::string sentence(const std::string& path, int64_t entries, int64_t bytes, const std::string& problem,
                     const std::string& restAt) {
    // With nothing deleted, the short form is used only if there is neither a problem nor a
    // resting place to tell; otherwise the longer forms carry them.
    if (entries == 0 && problem.empty() && restAt.empty())
        return fmt::format("Stopped before anything in {} was deleted.", path);
    const std::string rest = restAt.empty() ? "the rest is still there" : "the rest is kept at " + restAt;
    const std::string went =
        fmt::format("{} {} deleted ({}), {}.", entries, entries == 1 ? "entry was" : "entries were",
                    ByteUnits::format(bytes, " "), rest);
    if (problem.empty()) return fmt::format("Stopped while deleting {}: {}", path, went);
    // The path does not appear in this form, so only the problem can name the place.
    return fmt::format("Not everything was removed: {}; {}", problem, went);
}

}  // namespace

RemovalStopped::RemovalStopped(const std::string& path, int64_t deletedEntries, int64_t deletedBytes,
                               std::vector<std::string> removedPaths, const std::string& problem,
                               const std::string& restAt)
    : std::runtime_error(sentence(path, deletedEntries, deletedBytes, problem, restAt)),
      deletedEntries_(deletedEntries),
      deletedBytes_(deletedBytes),
      removedPaths_(std::move(removedPaths)) {}

}  // namespace velmora
