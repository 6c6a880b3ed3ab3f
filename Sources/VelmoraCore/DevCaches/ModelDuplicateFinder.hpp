// Finds model weights that several local model tools store, each in its own
// file, and marks every location involved: a sentence naming the other tools
// is added to its note and its duplicates record lists the shared files.
// Files are compared by exact size and then by a hash of their first and
// last MiB; one file reached through two tools' paths is not a copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DevCaches/DetectorBase/DevCacheLocation.hpp"
#include "DevCaches/ModelDuplicateRef.hpp"

namespace velmora {

namespace ModelDuplicateFinder {

inline constexpr std::string_view notePrefix = "Same weights also stored by ";

// The same locations in the same order; only marked ones differ, in note and
// duplicates. Never throws.
std::vector<DevCacheLocation> annotate(std::vector<DevCacheLocation> locations);

// The tools a note's duplicate sentence names, in order.
std::vector<ModelDuplicateRef> parseNote(const std::optional<std::string>& note);

// SHA-256 (lowercase hex) of the file's first MiB and, when `length` is more
// than 1 MiB, of the MiB that ends at max(length, 2 MiB). Nothing when the
// file can't be opened or read.
std::optional<std::string> identity(const std::string& path, int64_t length);

}  // namespace ModelDuplicateFinder

}  // namespace velmora
