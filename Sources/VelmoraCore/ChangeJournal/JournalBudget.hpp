// How much of the change history one replay may read: ordinary events handed
// on before the history end, and seconds to wait for that end.
#pragma once

namespace velmora {

struct JournalBudget {
    long long maxEvents = 0;
    double maxDuration = 0;

    friend bool operator==(const JournalBudget&, const JournalBudget&) = default;
};

}  // namespace velmora
