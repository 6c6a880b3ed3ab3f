// Answers the fourteen built-in Ask intents from the index alone: one to three
// reads per question, a title and the blocks to show. Missing data shows as a
// notice; a failing read ends the answer with that error and nothing partial.
// One engine is made per question; it writes nothing and caches nothing.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "Ask/AskIntent.hpp"
#include "AskAnswers/BuiltInAnswer.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"
#include "Query/DevCacheSummary.hpp"
#include "Query/IndexQuery.hpp"
#include "UnusedValues/UnusedKind.hpp"

namespace velmora {

class BuiltInAnswerEngine {
public:
    static constexpr std::int64_t fileLimit = 15;
    static constexpr std::int64_t folderLimit = 15;
    static constexpr std::int64_t appLimit = 15;
    static constexpr std::int64_t devCacheRequest = 50;
    static constexpr std::size_t devCacheShown = 15;
    static constexpr std::int64_t overviewFolders = 8;
    static constexpr std::int64_t rangeLimit = 10;
    static constexpr std::size_t unusedShown = 20;

    // `calendar` is kept by reference for the engine's life. `openedDates`:
    // the system records when files were opened (a desktop search does);
    // without it no download is ever known to be never opened.
    BuiltInAnswerEngine(IndexQuery query, Date now, const Calendar& calendar, bool openedDates = true);

    // Throws the first error an index or unused-store read throws, unchanged.
    BuiltInAnswer answer(const AskIntent& intent) const;

    // The summary narrowed to the locations whose detector contains the name
    // (case ignored), totals over those, the first 15 of them.
    static DevCacheSummary filter(const DevCacheSummary& summary, const std::string& detector);

private:
    BuiltInAnswer unused(const AskIntent& intent, std::string title,
                         const std::optional<std::set<UnusedKind>>& kinds) const;
    std::string shown(const std::string& path) const;

    IndexQuery query_;
    Date now_;
    const Calendar& calendar_;
    bool openedDates_;
};

}  // namespace velmora
