// The one reclaim that may run in the application at a time. Until the
// reclaim session lands it holds no session, only the sheet of a running
// cleanup, which the session sets while it runs, retries or undoes.
#pragma once

#include <optional>

#include "Views/ActiveSheet.hpp"

namespace velmora {

class ReclaimActivity {
public:
    static ReclaimActivity& shared();

    // The sheet that shows the busy cleanup; none while nothing runs.
    const std::optional<ActiveSheet>& runningSheet() const { return runningSheet_; }
    void setRunningSheet(std::optional<ActiveSheet> sheet) { runningSheet_ = std::move(sheet); }

private:
    std::optional<ActiveSheet> runningSheet_;
};

}  // namespace velmora
