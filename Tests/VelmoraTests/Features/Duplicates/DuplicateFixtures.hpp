// Small duplicate results for the Duplicates page's tests: files with the
// storage facts given, copies and groups made of them, and a fact table the
// re-check reads instead of the disk.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Duplicates/DuplicateGroup.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"
#include "Features/Duplicates/DuplicatesEnvironment.hpp"
#include "Platform/OpenFileReading.hpp"
#include "ScanEngine/FileCloneFacts.hpp"

namespace velmora::test {

inline constexpr std::int64_t duplicateSize = 2'000'000;

// A file of its own storage unless a clone id joins it to others.
inline DuplicateFile duplicateFile(const std::string& path, std::uint64_t device, std::uint64_t fileID,
                                   std::optional<std::uint64_t> cloneID = std::nullopt,
                                   std::int64_t allocSize = duplicateSize) {
    DuplicateFile file;
    file.path = path;
    file.size = duplicateSize;
    file.allocSize = allocSize;
    file.device = device;
    file.fileID = fileID;
    file.cloneID = cloneID;
    if (cloneID) file.cloneRefCount = 2;
    return file;
}

inline DuplicateCopy duplicateCopy(std::vector<DuplicateFile> files) {
    return DuplicateCopy::make(std::move(files));
}

// Copies kept in the order given, the first being the default keep.
inline DuplicateGroup duplicateGroup(const std::string& id, std::vector<DuplicateCopy> copies,
                                     bool cloneEligible = false) {
    return DuplicateGroup{id, duplicateSize, std::move(copies), cloneEligible};
}

// A group of single-file copies on one device.
inline DuplicateGroup singleFileGroup(const std::string& id, const std::vector<std::string>& paths,
                                      bool cloneEligible = false, std::uint64_t device = 1) {
    std::vector<DuplicateCopy> copies;
    std::uint64_t fileID = std::hash<std::string>{}(id) % 100000 * 100;
    for (const auto& path : paths) copies.push_back(duplicateCopy({duplicateFile(path, device, ++fileID)}));
    return duplicateGroup(id, std::move(copies), cloneEligible);
}

inline DuplicateSearchResult duplicateResult(const std::string& scanId, std::vector<DuplicateGroup> groups) {
    DuplicateSearchResult result;
    result.scanId = scanId;
    result.groups = std::move(groups);
    result.minimumBytes = 1'000'000;
    return result;
}

inline FileCloneFacts factsOf(const DuplicateFile& file) {
    FileCloneFacts facts;
    facts.device = file.device;
    facts.fileID = file.fileID;
    facts.isRegularFile = true;
    facts.logicalSize = file.size;
    facts.allocSize = file.allocSize;
    facts.cloneID = file.cloneID;
    facts.cloneRefCount = file.cloneRefCount;
    return facts;
}

// What the re-check reads: every file of the result as the search saw it,
// until a test removes or changes one. Read from the worker pool.
class FactTable {
public:
    explicit FactTable(const DuplicateSearchResult& result) {
        for (const auto& group : result.groups) {
            for (const auto& file : group.files()) facts_[file.path] = factsOf(file);
        }
    }
    void remove(const std::string& path) {
        const std::lock_guard guard(lock_);
        facts_.erase(path);
    }
    void set(const std::string& path, FileCloneFacts facts) {
        const std::lock_guard guard(lock_);
        facts_[path] = facts;
    }
    std::optional<FileCloneFacts> read(const std::string& path) {
        const std::lock_guard guard(lock_);
        ++reads_;
        const auto found = facts_.find(path);
        if (found == facts_.end()) return std::nullopt;
        return found->second;
    }

    int reads() {
        const std::lock_guard guard(lock_);
        return reads_;
    }

private:
    std::mutex lock_;
    std::map<std::string, FileCloneFacts> facts_;
    int reads_ = 0;
};

// Searches that find nothing, no cleanup running and no file open: a model
// over it shows only the results a test sets.
inline DuplicatesEnvironment searchesFindingNothing() {
    DuplicatesEnvironment environment;
    environment.candidates = [](const std::shared_ptr<IndexStore>&, const std::string&,
                                const DuplicateCandidates::Options&) {
        return std::vector<DuplicateCandidate>{};
    };
    environment.find = [](const std::string&, const std::vector<DuplicateCandidate>&,
                          const std::function<bool()>&,
                          const std::function<void(const DuplicateSearchProgress&)>&) {
        return std::optional<DuplicateSearchResult>();
    };
    environment.cleanupBusy = [] { return false; };
    environment.openFiles = std::make_shared<NoOpenFiles>();
    return environment;
}

// The open files a test names; every process alive.
class ScriptedOpenFiles : public OpenFileReading {
public:
    std::vector<OpenPathUse> uses;
    std::vector<OpenPathUse> snapshot() const override { return uses; }
    bool isProcessAlive(int32_t) const override { return true; }
};

}  // namespace velmora::test
