// libFuzzer target: any bytes as the login-items store (a keyed archive in
// either property-list format). Every bookmark handed to the bookmark step
// begins with the "book" signature, the paths come back in the order the
// bookmarks were handed over, and a whole walk of the decoded tree (every
// key, element, text, data and date) stays inside the decoder's answers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.hpp"
#include "Platform/PropertyList.hpp"
#include "Unused/Collectors/StartupItems.hpp"

using namespace velmora;

namespace {

class EchoBookmarks : public BookmarkReading {
public:
    mutable std::vector<std::string> seen;
    std::optional<std::string> storedPath(std::string_view bookmark) const override {
        fuzz::require(bookmark.substr(0, 4) == "book", "only bookmarks reach the bookmark step");
        seen.emplace_back(bookmark);
        return std::string(bookmark.substr(4));
    }
};

void walk(const PropertyListNode& node, int depth) {
    if (depth > 64) return;
    (void)node.text();
    (void)node.data();
    (void)node.date();
    for (const auto& [key, value] : node.entries()) walk(value, depth + 1);
    for (const auto& element : node.elements()) walk(element, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    EchoBookmarks bookmarks;
    const auto paths = StartupItems::loginItemPaths(input, bookmarks);
    fuzz::require(paths.size() == bookmarks.seen.size(), "every readable bookmark gives one path");
    for (std::size_t i = 0; i < paths.size(); ++i)
        fuzz::require(paths[i] == bookmarks.seen[i].substr(4), "paths keep the bookmarks' order");
    try {
        const auto plist = PropertyList::parse(input);
        walk(plist.root(), 0);
    } catch (const PropertyListError&) {
    }
    return 0;
}
