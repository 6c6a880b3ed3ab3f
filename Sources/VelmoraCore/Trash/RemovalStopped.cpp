#include "Trash/RemovalStopped.hpp"

#include <utility>

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"

namespace velmora {

namespace {

std::string sentence(const std::string& path, int64_t entries, int64_t bytes) {
    if (entries == 0) return fmt::format("Stopped before anything in {} was deleted.", path);
    return fmt::format("Stopped while deleting {}: {} {} deleted ({}), the rest is still there.", path,
                       entries, entries == 1 ? "entry was" : "entries were", ByteUnits::format(bytes, " "));
}

}  // namespace

RemovalStopped::RemovalStopped(const std::string& path, int64_t deletedEntries, int64_t deletedBytes,
                               std::vector<std::string> removedPaths)
    : std::runtime_error(sentence(path, deletedEntries, deletedBytes)),
      deletedEntries_(deletedEntries),
      deletedBytes_(deletedBytes),
      removedPaths_(std::move(removedPaths)) {}

}  // namespace velmora
