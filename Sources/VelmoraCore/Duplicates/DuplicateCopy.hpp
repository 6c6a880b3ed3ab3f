// One stored copy of some content: a single file, or several files that
// already share their storage (clones of one another, hard links). Byte
// figures are per copy, so shared storage is never counted twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Duplicates/DuplicateFile.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct DuplicateCopy {
    std::vector<DuplicateFile> files;  // at least one, by path

    // Orders the files by path.
    static DuplicateCopy make(std::vector<DuplicateFile> files);
    // Files with one storage key share their blocks: the device, then ":c"
    // and the clone id, or ":i" and the file id without one.
    static std::string storageKey(const DuplicateFile& file);
    // The copies the files form, one per storage key, in the order each key
    // is first met.
    static std::vector<DuplicateCopy> formed(const std::vector<DuplicateFile>& files);

    const std::string& id() const { return files.front().path; }
    std::uint64_t device() const { return files.front().device; }
    const DuplicateFile& source() const { return files.front(); }
    bool isCloneSet() const { return files.size() > 1; }

    // A file of the copy has more hard links than the copy has names for
    // it: removing the copy frees none of its blocks.
    bool heldByOtherNames() const;
    // What only this copy holds on disk (nothing when other names hold it).
    std::int64_t exclusiveBytes() const;
    // What it frees once local snapshots no longer hold its blocks.
    std::int64_t exclusiveBytesAfterSnapshots() const;
    std::int64_t snapshotHeldBytes() const;
    // Already saved because its files share storage.
    std::int64_t cloneSavedBytes() const;
    // The earliest added (else modified) date of its files; the distant
    // future when none has a date.
    Date oldestDate() const;

    bool operator==(const DuplicateCopy&) const = default;
};

// The date that sorts after every real one.
inline constexpr Date distantFuture() { return Date::max(); }

}  // namespace velmora
