// The order of a file search: largest first, most recently added first, or
// oldest modification first.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class FileSort { largest, newestAdded, oldestModified };

struct FileSorts {
    static constexpr std::array<FileSort, 3> allCases{FileSort::largest, FileSort::newestAdded,
                                                      FileSort::oldestModified};
    // "largest", "newestAdded", "oldestModified".
    static std::string_view rawValue(FileSort sort);
    // Exact, case-sensitive; nothing for any other text.
    static std::optional<FileSort> fromRaw(std::string_view raw);
};

}  // namespace velmora
