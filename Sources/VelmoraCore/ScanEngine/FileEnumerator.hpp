// The file-manager walker: fts(3) with a physical walk, one statx per entry.
// Also the single-entry read that every part of the scan code uses.
#pragma once

#include <stdexcept>

#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/DirectoryWalking.hpp"

namespace velmora {

// No enumerator could be made for the root.
class FileEnumeratorError : public std::runtime_error {
public:
    explicit FileEnumeratorError(std::string rootPath)
        : std::runtime_error("Cannot walk " + rootPath + "."), rootPath_(std::move(rootPath)) {}
    const std::string& rootPath() const { return rootPath_; }

private:
    std::string rootPath_;
};

class FileEnumerator final : public DirectoryWalking {
public:
    explicit FileEnumerator(ScanSkipList skip = {}) : skip_(std::move(skip)) {}

    std::optional<FileEnumeratorEntry> entry(const std::string& path,
                                             const WalkFailureHandler& onFailure) const override {
        return readEntry(path, onFailure);
    }
    void enumerate(const std::string& root, const WalkFailureHandler& onFailure,
                   const WalkStopTest& shouldStop, const WalkVisitor& visit) const override;
    void enumerateSharing(const std::string& root, const WalkFailureHandler& onFailure,
                          const WalkStopTest& shouldStop, const WalkVisitor& visit,
                          const WalkHandOff& handOff) const override;
    void enumerateHandedOff(const std::string& folder, const WalkFailureHandler& onFailure,
                            const WalkStopTest& shouldStop, const WalkVisitor& visit,
                            const WalkHandOff& handOff) const override;

    // The single-entry read; `onFailure` may be empty.
    static std::optional<FileEnumeratorEntry> readEntry(const std::string& path,
                                                        const WalkFailureHandler& onFailure = {});

    const ScanSkipList& skip() const { return skip_; }

private:
    ScanSkipList skip_;
};

}  // namespace velmora
