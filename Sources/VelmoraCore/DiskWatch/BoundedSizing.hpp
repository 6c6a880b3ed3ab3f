// Measuring one folder tree live on disk before a deadline; the growth
// attributor holds this interface so that tests can give it a fake.
#pragma once

#include <set>
#include <string>

#include "DiskWatch/BoundedSizeResult.hpp"
#include "Model/Date.hpp"

namespace velmora {

class BoundedSizing {
public:
    virtual ~BoundedSizing() = default;

    // The allocated bytes at and below `path`, leaving out the subtrees in
    // `excluding` (absolute paths). Never throws: every problem shows in the
    // result.
    virtual BoundedSizeResult size(const std::string& path, Date deadline,
                                   const std::set<std::string>& excluding) const = 0;
};

}  // namespace velmora
