// The one reclaim of the application: the running or last cleanup session,
// and the pill the toolbar derives from it. The session's sheet sets it and
// reports each change through sessionChanged(), which notifies the views.
// It also keeps the sheet of a running cleanup, which the plan presentation
// shows again instead of a new review. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include <QObject>

#include "State/ActiveSheet.hpp"
#include "State/ReclaimActivityPillState.hpp"
#include "State/ReclaimSession.hpp"

namespace velmora {

class ReclaimActivity : public QObject {
    Q_OBJECT

public:
    static ReclaimActivity& shared();
    ReclaimActivity() = default;

    // The sheet that shows the busy cleanup; none while nothing runs.
    const std::optional<ActiveSheet>& runningSheet() const { return runningSheet_; }
    void setRunningSheet(std::optional<ActiveSheet> sheet) { runningSheet_ = std::move(sheet); }

    // The running or last session; none before the first cleanup.
    const std::shared_ptr<ReclaimSession>& session() const { return session_; }
    void setSession(std::shared_ptr<ReclaimSession> session);
    // The session's fields changed.
    void sessionChanged();

    // None without a session, while its sheet is on screen, or once its
    // outcome was seen; working while busy; finished with an unseen outcome.
    std::optional<ReclaimActivityPillState> pill() const;

Q_SIGNALS:
    void changed();

private:
    std::optional<ActiveSheet> runningSheet_;
    std::shared_ptr<ReclaimSession> session_;
};

}  // namespace velmora
