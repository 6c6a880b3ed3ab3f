// Folders resolved on disk (links and dots followed, as realpath does), each
// distinct folder text once: what one pass of the protection list over many
// paths keeps, so that siblings share their parent's answer. Lives for one
// pass only; a later pass reads the disk again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace velmora {

class ResolvedFolders {
public:
    ResolvedFolders() = default;
    // Holds a place in its own map: never copied.
    ResolvedFolders(const ResolvedFolders&) = delete;
    ResolvedFolders& operator=(const ResolvedFolders&) = delete;

    // ScanRootPath::canonical of the folder, read from disk the first time
    // the text is asked for.
    const std::string& canonical(std::string_view folder);

private:
    // Finds a folder by any text form, so asking again builds no string.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> resolved_;
    // The folder asked for last: a plan's siblings ask for it in a row.
    const std::pair<const std::string, std::string>* last_ = nullptr;
};

}  // namespace velmora
