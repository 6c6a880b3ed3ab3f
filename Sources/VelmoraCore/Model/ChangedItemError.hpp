// An item refused right before it ran because it is no longer what the user
// reviewed: another file holds its name, or entries inside changed after the
// scan began. Reads as its one sentence; running it again cannot help, only
// a new scan can.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmora {

class ChangedItemError : public std::runtime_error {
public:
    explicit ChangedItemError(const std::string& sentence) : std::runtime_error(sentence) {}

    // Another file, or the same one at another place.
    static ChangedItemError notTheScannedItem();
    // Another file was moved in its stead and could not go back to its
    // name, which was taken meanwhile: it is kept at `place`.
    static ChangedItemError notTheScannedItemKeptAt(const std::string& place);
    // Its name is absent from a folder that is not the one that held it
    // (a drive unmounted, a folder replaced): it may still be elsewhere.
    static ChangedItemError notInTheScannedFolder();
    // `count` entries inside were created or changed after the scan began.
    static ChangedItemError entriesChanged(std::int64_t count);
};

}  // namespace velmora
