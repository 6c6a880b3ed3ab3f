// What one tool call of the on-device model returned: the query result of its
// tool, unchanged, or the message of a failure (an index read that failed,
// dates that did not read).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AskAnswers/AnswerBlock.hpp"
#include "Query/AppCost.hpp"
#include "Query/DevCacheSummary.hpp"
#include "Query/FileSearchResult.hpp"
#include "Query/FolderListing.hpp"
#include "Query/RangeSummary.hpp"

namespace velmora {

struct AskFailure {
    std::string message;
    bool operator==(const AskFailure&) const = default;
};

struct AskResult {
    // In declaration order; the index of each case in `Payload`.
    enum class Kind { files, folders, apps, app, devCaches, range, failure };
    using Payload = std::variant<FileSearchResult, FolderListing, std::vector<AppCost>, AppAnswer,
                                 DevCacheSummary, RangeSummary, AskFailure>;

    Payload payload;

    Kind kind() const { return static_cast<Kind>(payload.index()); }
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&payload);
    }

    // The answer block that shows the result; none for a failure.
    std::optional<AnswerBlock> block() const;

    bool operator==(const AskResult&) const = default;
};

}  // namespace velmora
