// The interface both directory walkers implement: read one entry, or walk
// every descendant of a folder. Neither follows a symbolic link.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "ScanEngine/FileEnumeratorEntry.hpp"

namespace velmora {

// Receives the path of an entry or folder that could not be read and the
// operating-system error (errno values in the generic category).
using WalkFailureHandler = std::function<void(const std::string& path, const std::error_code& error)>;
using WalkStopTest = std::function<bool()>;
using WalkVisitor = std::function<void(FileEnumeratorEntry&& entry)>;
// Offered each folder a walk has just visited and is about to enter: true
// when the caller takes the folder to walk it elsewhere, and the walk then
// leaves everything below it out.
using WalkHandOff = std::function<bool(const std::string& folder)>;

class DirectoryWalking {
public:
    virtual ~DirectoryWalking() = default;

    // The entry of one object, the skip list aside. Nothing when it cannot be
    // read (after reporting it) or has no identity (silently).
    virtual std::optional<FileEnumeratorEntry> entry(const std::string& path,
                                                     const WalkFailureHandler& onFailure) const = 0;

    // Visits every descendant of `root` (not the root itself) on the calling
    // thread. `shouldStop` is asked before each entry; folders in the skip
    // list are neither visited nor entered; unreadable entries go to
    // `onFailure` and the walk goes on.
    virtual void enumerate(const std::string& root, const WalkFailureHandler& onFailure,
                           const WalkStopTest& shouldStop, const WalkVisitor& visit) const = 0;

    // `enumerate`, with every folder it is about to enter first offered to
    // `handOff` (the root itself is not offered).
    virtual void enumerateSharing(const std::string& root, const WalkFailureHandler& onFailure,
                                  const WalkStopTest& shouldStop, const WalkVisitor& visit,
                                  const WalkHandOff& handOff) const = 0;
    // What a walk of this kind left out when `handOff` took `folder` (a path
    // as that walk spelled it): every descendant, as that walk would have
    // visited them and reported their failures, its own folders offered the
    // same way.
    virtual void enumerateHandedOff(const std::string& folder, const WalkFailureHandler& onFailure,
                                    const WalkStopTest& shouldStop, const WalkVisitor& visit,
                                    const WalkHandOff& handOff) const = 0;
};

}  // namespace velmora
