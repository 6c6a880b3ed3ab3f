#include "Platform/BookmarkReading.hpp"

namespace velmora {

namespace {

// No bookmark is readable where the format does not exist.
class UnavailableBookmarkReader : public BookmarkReading {
public:
    std::optional<std::string> storedPath(std::string_view) const override { return std::nullopt; }
};

}  // namespace

const BookmarkReading& BookmarkReading::system() {
    static const UnavailableBookmarkReader reader;
    return reader;
}

}  // namespace velmora
