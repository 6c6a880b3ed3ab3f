// Where executed plans are recorded, replaced and listed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Action/UndoLogStep.hpp"
#include "Model/UndoLogEntry.hpp"

namespace velmora {

class UndoLogStore {
public:
    virtual ~UndoLogStore() = default;

    // Appends the entry as a new row (its id is ignored).
    virtual void record(const UndoLogEntry& entry) = 0;
    // The newest entries, at most `limit`.
    virtual std::vector<UndoLogEntry> recent(int64_t limit) = 0;
    // Writes the entry in place of the plan's row, or appends it when the
    // plan has none. By default it appends.
    virtual void save(const UndoLogEntry& entry) { record(entry); }
    // Records one more finished item of the plan whose row save() wrote,
    // while its run goes on; the next save() replaces the row with the
    // whole entry. By default the entry as it stands (`entryNow`) is saved
    // again; a store that appends the step alone keeps a long run's
    // record linear.
    virtual void saveStep(const std::string& planId, const UndoLogStep& step,
                          const std::function<UndoLogEntry()>& entryNow) {
        (void)planId;
        (void)step;
        save(entryNow());
    }
    // The same for several finished items, or for the Trash moves about to
    // be carried out together, in one write that is on the disk, and
    // survives a power cut, when it returns. By default the entry as it
    // stands is saved again.
    virtual void saveStepsDurably(const std::string& planId, const std::vector<UndoLogStep>& steps,
                                  const std::function<UndoLogEntry()>& entryNow) {
        (void)planId;
        (void)steps;
        save(entryNow());
    }
};

}  // namespace velmora
