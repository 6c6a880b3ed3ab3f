// The application's record of the one reclaim the user last started (the
// session that last started a step, kept after it ended) and of the reclaim
// sheet on screen (its plan id). From these it answers which sheet to bring
// back while a cleanup runs, whether a session's sheet is showing, and what
// the toolbar's pill shows. Main thread only; changed() follows every change
// of its fields and of the held session's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QMetaObject>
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

    // The session that last started a step; none before the first.
    const std::shared_ptr<ReclaimSession>& session() const { return session_; }
    // Always notifies.
    void setSession(std::shared_ptr<ReclaimSession> session);
    // The plan id of the reclaim sheet on screen.
    const std::optional<std::string>& openPlanId() const { return openPlanId_; }

    // The sheet of the busy session (its app-removal sheet when it removes an
    // application); none while nothing runs.
    std::optional<ActiveSheet> runningSheet() const;
    bool isShowing(const ReclaimSession& session) const;
    // None without a session or while its sheet shows; working while busy;
    // finished with an outcome the user has not seen.
    std::optional<ReclaimActivityPillState> pill() const;

    // The sheet of the session came on screen: an idle session's outcome is seen.
    void sheetAppeared(ReclaimSession& session);
    // It went; another plan's sheet that took its place stays open.
    void sheetDisappeared(const ReclaimSession& session);

Q_SIGNALS:
    void changed();

private:
    void setOpenPlanId(std::optional<std::string> id);

    std::shared_ptr<ReclaimSession> session_;
    QMetaObject::Connection sessionChanged_;
    std::optional<std::string> openPlanId_;
};

}  // namespace velmora
