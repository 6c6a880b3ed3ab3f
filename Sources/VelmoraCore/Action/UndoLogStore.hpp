// Where executed plans are recorded, replaced and listed.
#pragma once

#include <cstdint>
#include <vector>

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
};

}  // namespace velmora
