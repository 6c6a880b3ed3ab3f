// The private folder a permanent deletion moves an item into before it
// deletes anything: made owner-only (0700) in the item's own folder, so on
// the item's own volume, and checked to be ours. The item is checked again
// there and deleted only from there, by descriptors, where nobody but its
// owner can swap anything in. The folder goes with its holder, once empty.
#pragma once

#include <sys/types.h>

#include <string>

#include "Model/ScannedItem.hpp"
#include "Platform/FileDescriptor.hpp"

namespace velmora {

class StagingFolder {
public:
    // Makes it in the open folder, on `device`. Throws
    // CleanCommandExecutorError::notRemoved naming `shown` when it cannot.
    StagingFolder(int parentFd, dev_t device, const std::string& shown);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    int fd() const { return fd_.get(); }
    // Its name in the item's folder.
    const std::string& name() const { return name_; }

    // The names it takes begin so.
    static constexpr const char* namePrefix = ".velmora-deleting-";

    // What a deletion stopped outright (a kill, a power cut) left in a
    // staging folder of the open folder: the scanned item `name` goes back
    // under its name, never replacing anything, and the folder that held it
    // goes once empty. Whether the item is back.
    static bool putBack(int parentFd, const std::string& name, const ScannedItem& scanned);

private:
    int parentFd_;
    std::string name_;
    FileDescriptor fd_;
};

}  // namespace velmora
