// Which records a path list reads: those of one category, of one
// application bundle id, or of one System Data bucket (System Data records
// whose path the bucket rules place there).
#pragma once

#include <string>
#include <variant>

#include "Classification/SystemDataBucket.hpp"
#include "Model/Category.hpp"

namespace velmora {

struct TopPathsFilter {
    struct Bundle {
        std::string bundleId;
        bool operator==(const Bundle&) const = default;
    };

    std::variant<Category, Bundle, SystemDataBucket> value;

    static TopPathsFilter category(Category category) { return {category}; }
    static TopPathsFilter bundle(std::string bundleId) { return {Bundle{std::move(bundleId)}}; }
    static TopPathsFilter systemDataBucket(SystemDataBucket bucket) { return {bucket}; }

    // Fixed SQL text with two parameters: the scan id and `argument()`.
    const char* sql() const;
    std::string argument() const;
    // The bucket whose records alone are offered, for the bucket filter.
    const SystemDataBucket* bucket() const { return std::get_if<SystemDataBucket>(&value); }

    bool operator==(const TopPathsFilter&) const = default;
};

}  // namespace velmora
