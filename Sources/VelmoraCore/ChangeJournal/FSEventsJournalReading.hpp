// Reading the change history: replay the events below some folders from an
// event id up to now, within a budget, and report what was found and lost.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChangeJournal/FSEvent.hpp"
#include "ChangeJournal/FileEventHistory.hpp"
#include "ChangeJournal/JournalBudget.hpp"
#include "ChangeJournal/JournalReplayReport.hpp"

namespace velmora {

class FSEventsJournalReading {
public:
    using Handler = std::function<void(const FSEvent&)>;

    virtual ~FSEventsJournalReading() = default;

    // Blocks until the history end, the event budget or the time budget,
    // plus a final flush. The handler runs serialised, only during the call,
    // and must not call back into the journal.
    virtual JournalReplayReport replay(const std::vector<std::string>& roots, std::uint64_t since,
                                       const JournalBudget& budget, const Handler& handler) = 0;

    // The history the replay reads, which also gives a scan its change-
    // history mark; none when no history is kept.
    virtual std::shared_ptr<FileEventHistory> history() const { return nullptr; }
};

}  // namespace velmora
