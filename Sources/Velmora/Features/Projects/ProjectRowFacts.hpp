// One project row as the QML draws it: a map of every text, tone and figure
// of the main line, its pills and its details panel, made from the record.
// The row repeats what this returns; nothing is worked out in QML.
#pragma once

#include <functional>
#include <string>

#include <QVariantMap>

#include "Projects/ProjectRecord.hpp"

namespace velmora::ProjectRowFacts {

using ShortDate = std::function<std::string(UnusedDate)>;

// `now` dates the commit age; `shortDate` (the views' short date formatter
// when empty) writes the commit's date; `home` is shortened to "~".
QVariantMap row(const ProjectRecord& record, UnusedDate now, const std::string& home,
                const ShortDate& shortDate = {});

// The bar's figures: the larger of the total and the build output as its
// scale (at least 1) and the build output filled.
struct Bar {
    std::int64_t whole = 0;
    double scale = 1;
    std::int64_t filled = 0;
    bool operator==(const Bar&) const = default;
};
Bar bar(const ProjectRecord& record);

}  // namespace velmora::ProjectRowFacts
