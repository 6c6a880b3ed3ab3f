// The file-system path of a location as the undo log and the ledger keep it:
// a file URL, or an absolute path as older rows stored it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::FileURLPath {

// The path of a file URL or an absolute path; nothing for any other text.
std::optional<std::string> of(std::string_view urlOrPath);

}  // namespace velmora::FileURLPath
