// Decides which name of a file with several names keeps its record in a walk
// that several tasks share: the name one task walking alone meets first (the
// least walk position), whichever task meets which name first. The names are
// held back until every name of the file has been met, or until the walk
// ends for a file with names the walk never meets; the record goes to the
// owner and the other names become its extra names. A name met after its file
// was settled (a link made during the walk) is an extra name. Safe to call
// from several threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ScanEngine/FileEnumeratorEntry.hpp"
#include "ScanEngine/WalkPosition.hpp"

namespace velmora {

class HardLinkOwners {
public:
    struct Settled {
        std::vector<std::uint8_t> identifier;
        // Nothing for a name met after its file was settled: the record
        // was made already.
        std::optional<FileEnumeratorEntry> owner;
        WalkPosition::Steps position;  // the owner's
        std::vector<std::string> extraNames;
    };

    // Whether the entry goes through here: anything but a folder, with more
    // than one name.
    static bool takes(const FileEnumeratorEntry& entry) { return !entry.isDirectory && entry.linkCount > 1; }

    // One name of a file `takes` accepts, at its walk position. Answers the
    // file when this name settles it (every name of it met), or the name
    // alone as an extra name when its file was settled before.
    std::optional<Settled> add(FileEnumeratorEntry&& entry, const WalkPosition::Steps& position);
    // The files not settled yet, their owners in walk order; holds nothing after.
    std::vector<Settled> rest();

private:
    struct Held {
        Settled file;
        std::int64_t names = 0;      // met so far
        std::int64_t linkCount = 0;  // the most any of them read
    };

    std::mutex lock_;
    std::unordered_map<std::string, Held> held_;  // by file identity
    std::unordered_set<std::string> settled_;
};

}  // namespace velmora
