// The default directory walker: each folder is read with getdents64 into one
// large buffer and every entry with one statx relative to the open folder.
// Depth-first with an explicit stack; each folder is listed completely before
// any of its subfolders is opened. Mount points are visited, never entered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/DirectoryWalking.hpp"

namespace velmora {

class BulkFileEnumerator final : public DirectoryWalking {
public:
    static constexpr std::size_t kBufferSize = 131072;
    // How many entries of one folder are read between two looks at the stop
    // test: a stop is seen within that many reads, however large the folder.
    static constexpr std::size_t kStopCheckEvery = 4096;

    struct Listed {
        FileEnumeratorEntry entry;
        bool descend = false;  // a folder to enter after visiting it
    };

    // One folder's listing: the entries, or the errno of a failure that left
    // no entry at all.
    struct Listing {
        std::optional<std::vector<Listed>> entries;
        int errorCode = 0;
        bool succeeded() const { return entries.has_value(); }
    };

    // Whether entries ask the file system if a regular file shares blocks
    // with another (it opens the file on volumes that can share blocks).
    enum class SharedBlocks { asked, notAsked };

    explicit BulkFileEnumerator(ScanSkipList skip = {}, SharedBlocks sharedBlocks = SharedBlocks::asked)
        : skip_(std::move(skip)), sharedBlocks_(sharedBlocks) {}

    std::optional<FileEnumeratorEntry> entry(const std::string& path,
                                             const WalkFailureHandler& onFailure) const override;
    // Never throws: a root that cannot be walked is reported through onFailure.
    void enumerate(const std::string& root, const WalkFailureHandler& onFailure,
                   const WalkStopTest& shouldStop, const WalkVisitor& visit) const override;
    void enumerateSharing(const std::string& root, const WalkFailureHandler& onFailure,
                          const WalkStopTest& shouldStop, const WalkVisitor& visit,
                          const WalkHandOff& handOff) const override;
    void enumerateHandedOff(const std::string& folder, const WalkFailureHandler& onFailure,
                            const WalkStopTest& shouldStop, const WalkVisitor& visit,
                            const WalkHandOff& handOff) const override;

    // Re-reads one folder; folders in `skip` are dropped from the result.
    static Listing listing(const std::string& folder, const ScanSkipList& skip,
                           const WalkFailureHandler& onFailure);

    const ScanSkipList& skip() const { return skip_; }

    // The full path the file system gives the item at the path: its folder
    // resolved, the last component kept as it is (a final symbolic link is
    // not followed). None when the item cannot be read.
    static std::optional<std::string> canonicalPath(const std::string& path);

private:
    ScanSkipList skip_;
    SharedBlocks sharedBlocks_;
};

}  // namespace velmora
