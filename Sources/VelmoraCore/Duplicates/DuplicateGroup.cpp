/*
 * Puts the stored copies of one content in a fixed order and answers questions over them. make
 * sorts the copies once through ordered, so the front copy is the one kept by default; the other
 * members walk the copies as they stand and work out their sums anew on each call. A copy is named
 * by its id, both in copy and in the keeping argument of the freeable sums.
 */
#include "Duplicates/DuplicateGroup.hpp"

#include <algorithm>

namespace velmora {

namespace {

// Characters (code points) of UTF-8 text.
std::size_t characters(const std::string& text) {
    // UTF-8 continuation bytes have the top bits 10, so counting the other bytes counts code
    // points: 0xC3 0xA9 is two bytes and one character.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

DuplicateGroup DuplicateGroup::make(std::string id, std::int64_t size, std::vector<DuplicateCopy> copies,
                                    bool cloneEligible) {
    return DuplicateGroup{std::move(id), size, ordered(std::move(copies)), cloneEligible};
}

std::vector<DuplicateCopy> DuplicateGroup::ordered(std::vector<DuplicateCopy> copies) {
    std::stable_sort(copies.begin(), copies.end(), [](const DuplicateCopy& a, const DuplicateCopy& b) {
        if (a.files.size() != b.files.size()) return a.files.size() > b.files.size();
        const Date left = a.oldestDate();
        const Date right = b.oldestDate();
        if (left != right) return left < right;
        const auto leftLength = characters(a.id());
        const auto rightLength = characters(b.id());
        if (leftLength != rightLength) return leftLength < rightLength;
        // Byte order settles paths of equal length, so copies with different ids never depend on
        // the order they came in.
        return a.id() < b.id();
    });
    return copies;
}

std::vector<DuplicateFile> DuplicateGroup::files() const {
    std::vector<DuplicateFile> all;
    for (const auto& copy : copies) all.insert(all.end(), copy.files.begin(), copy.files.end());
    return all;
}

std::size_t DuplicateGroup::fileCount() const {
    std::size_t count = 0;
    for (const auto& copy : copies) count += copy.files.size();
    return count;
}

const DuplicateCopy* DuplicateGroup::copy(const std::string& path) const {
    for (const auto& candidate : copies) {
        // The pointer leads into copies and lasts only while that vector is unchanged.
        if (candidate.id() == path) return &candidate;
    }
    return nullptr;
}

std::int64_t DuplicateGroup::freeableBytes(const std::string& keeping) const {
    std::int64_t total = 0;
    for (const auto& copy : copies) {
        // A path that is no copy's id leaves nothing out, so the sum then covers the whole group.
        if (copy.id() != keeping) total += copy.exclusiveBytes();
    }
    return total;
}

std::int64_t DuplicateGroup::freeableBytesAfterSnapshots(const std::string& keeping) const {
    std::int64_t total = 0;
    for (const auto& copy : copies) {
        if (copy.id() != keeping) total += copy.exclusiveBytesAfterSnapshots();
    }
    return total;
}

std::int64_t DuplicateGroup::cloneSavedBytes() const {
    std::int64_t total = 0;
    for (const auto& copy : copies) total += copy.cloneSavedBytes();
    return total;
}

}  // namespace velmora
