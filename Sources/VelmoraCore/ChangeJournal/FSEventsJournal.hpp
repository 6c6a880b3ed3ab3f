// The change-history replay over the event listener: history events go to
// the handler, loss and history markers into the report.
#pragma once

#include <memory>

#include "ChangeJournal/FSEventsJournalReading.hpp"
#include "ChangeJournal/FileEventHistory.hpp"

namespace velmora {

class FSEventsJournal : public FSEventsJournalReading {
public:
    explicit FSEventsJournal(std::shared_ptr<FileEventHistory> history = FileEventHistory::system());

    JournalReplayReport replay(const std::vector<std::string>& roots, std::uint64_t since,
                               const JournalBudget& budget, const Handler& handler) override;
    std::shared_ptr<FileEventHistory> history() const override { return history_; }

private:
    std::shared_ptr<FileEventHistory> history_;
};

}  // namespace velmora
