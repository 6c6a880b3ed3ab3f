/*
 * Derives what a list shows of a row, its name and date, and the order rows are sorted in.
 */
#include "LargeFiles/LargeFileRow.hpp"

#include <string_view>

#include "Model/UnicodeNames.hpp"

namespace velmora {

std::string LargeFileRow::name() const {
    // A path such as /A/B.app/ loses its trailing slash first, or the name would be empty.
    std::string_view p = path;
    while (p.size() > 1 && p.ends_with('/')) p.remove_suffix(1);
    if (p == "/") return "/";
    const auto slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

std::optional<Date> LargeFileRow::date(FileDateField field) const {
    std::optional<Date> modified;
    // A modification date in the distant past counts as absent, so it never hides a real added
    // date.
    if (modifiedAt && *modifiedAt > distantPast()) modified = modifiedAt;
    if (field == FileDateField::added) return addedAt ? addedAt : modified;
    return modified ? modified : addedAt;
}

bool LargeFileRow::largerFirst(const LargeFileRow& a, const LargeFileRow& b) {
    if (a.bytes != b.bytes) return a.bytes > b.bytes;
    return UnicodeNames::less(a.path, b.path);
}

}  // namespace velmora
