// One listed direct child of an investigated folder. Identity: its path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/Category.hpp"

namespace velmora {

struct InvestigationChild {
    std::string path;
    std::string name;
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;
    bool isDirectory = false;
    std::optional<Category> dominantCategory;
    double share = 0;  // a fraction of the parent's total, 0 when that is not positive

    const std::string& id() const { return path; }
    bool operator==(const InvestigationChild&) const = default;
};

}  // namespace velmora
