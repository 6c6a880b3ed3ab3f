// One display block of an answer. The index's query results are carried
// unchanged; the blocks add no fields of their own to them.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "AskAnswers/AnswerNotice.hpp"
#include "AskAnswers/AnswerStat.hpp"
#include "AskAnswers/PathVerdict.hpp"
#include "AskAnswers/UnusedAnswerRow.hpp"
#include "DateRange/DateRangeTypes.hpp"
#include "Query/AppCost.hpp"
#include "Query/AppCostLookup.hpp"
#include "Query/DevCacheSummary.hpp"
#include "Query/FileSearchResult.hpp"
#include "Query/FolderListing.hpp"
#include "Query/RangeSummary.hpp"

namespace velmora {

// One application's cost, or the candidates when none matched exactly,
// with the name as the user wrote it.
struct AppAnswer {
    AppCostLookup lookup;
    std::string query;
    bool operator==(const AppAnswer&) const = default;
};

struct AnswerBlock {
    // In declaration order; the index of each case in `Payload`.
    enum class Kind { stats, categories, files, folders, apps, app, devCaches, range, unused, verdict, notice };
    using Payload = std::variant<std::vector<AnswerStat>, std::vector<CategoryRollupRow>, FileSearchResult,
                                 FolderListing, std::vector<AppCost>, AppAnswer, DevCacheSummary, RangeSummary,
                                 std::vector<UnusedAnswerRow>, PathVerdict, AnswerNotice>;

    Payload payload;

    Kind kind() const { return static_cast<Kind>(payload.index()); }
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&payload);
    }

    static AnswerBlock stats(std::vector<AnswerStat> stats) { return {std::move(stats)}; }
    static AnswerBlock categories(std::vector<CategoryRollupRow> rows) { return {std::move(rows)}; }
    static AnswerBlock files(FileSearchResult result) { return {std::move(result)}; }
    static AnswerBlock folders(FolderListing listing) { return {std::move(listing)}; }
    static AnswerBlock apps(std::vector<AppCost> apps) { return {std::move(apps)}; }
    static AnswerBlock app(AppCostLookup lookup, std::string query) {
        return {AppAnswer{std::move(lookup), std::move(query)}};
    }
    static AnswerBlock devCaches(DevCacheSummary summary) { return {std::move(summary)}; }
    static AnswerBlock range(RangeSummary summary) { return {std::move(summary)}; }
    static AnswerBlock unused(std::vector<UnusedAnswerRow> rows) { return {std::move(rows)}; }
    static AnswerBlock verdict(PathVerdict verdict) { return {std::move(verdict)}; }
    static AnswerBlock notice(AnswerNotice notice) { return {notice}; }

    bool operator==(const AnswerBlock&) const = default;
};

}  // namespace velmora
