// The streaming accumulator behind an investigation's type mix, age profiles
// and build-project count. It works on the raw UTF-8 bytes of each file row
// and builds no string per file: a folder can hold millions of rows and the
// investigation runs under a time budget. One instance per investigation,
// fed and read on one thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Model/Date.hpp"
#include "Model/FileDateField.hpp"
#include "Query/AgeProfile.hpp"
#include "Query/TypeMixSlice.hpp"

namespace velmora {

class FolderProfiler {
public:
    // The project set stops growing here.
    static constexpr std::size_t maxProjects = 10'000;

    explicit FolderProfiler(Date now);

    // Counts one file: `path` its full path, `bytes` its allocated size,
    // `added` and `modified` the stored date texts (none for NULL). Never fails.
    void add(std::string_view path, std::int64_t bytes, std::optional<std::string_view> added,
             std::optional<std::string_view> modified);

    std::int64_t fileCount() const { return fileCount_; }
    std::int64_t bytes() const { return bytes_; }
    // The families with bytes or files, most bytes first, then family order.
    std::vector<TypeMixSlice> typeMix() const;
    AgeProfile ageProfile(FileDateField field) const;
    // Distinct code projects whose build output was seen.
    std::int64_t projectCount() const { return static_cast<std::int64_t>(projects_.size()); }

private:
    int evaluateParent();
    void recordProject(std::string_view root);
    int bucket(std::string_view text) const;

    std::int64_t fileCount_ = 0;
    std::int64_t bytes_ = 0;
    std::array<std::int64_t, 7> familyBytes_{};
    std::array<std::int64_t, 7> familyFiles_{};
    std::array<std::int64_t, 6> addedBytes_{};
    std::array<std::int64_t, 6> addedFiles_{};
    std::array<std::int64_t, 6> modifiedBytes_{};
    std::array<std::int64_t, 6> modifiedFiles_{};
    std::array<std::string, 4> thresholds_;
    std::array<std::uint64_t, 4> thresholdKeys_{};  // their first eight bytes, most significant first
    std::string sentinel_;
    std::string lastParent_;
    bool hasParent_ = false;
    int parentFamily_ = -1;
    std::unordered_set<std::string> projects_;
    std::string lastProject_;
    bool hasLastProject_ = false;
};

}  // namespace velmora
