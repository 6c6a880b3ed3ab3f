// One file of an answer. Identity: path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/Category.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct QueryFileRow {
    std::string path;
    std::int64_t bytes = 0;
    std::optional<Date> addedAt{};
    std::optional<Date> modifiedAt{};  // absent when the index holds no real modification date
    std::optional<Category> category{};

    const std::string& id() const { return path; }
    bool operator==(const QueryFileRow&) const = default;
};

}  // namespace velmora
