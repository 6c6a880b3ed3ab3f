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
};

}  // namespace velmora
