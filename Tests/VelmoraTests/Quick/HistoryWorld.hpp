// Reclaim history for the History page's views over a ToolbarWorld's real
// application state: "empty", "reading" (refreshing with no runs yet) or
// "full" (four runs: one measured with regrowth and worktree re-create
// commands, one short, one permanent, one with failed items) or
// "interrupted" (a run stopped after four items with a fifth that may have
// moved, one stopped before anything moved, and one that ended), with a
// scripted ledger for the page's model. Registered as "HistoryWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "ToolbarWorldHolder.hpp"

namespace velmora {
class LedgerModel;
}

namespace velmora::test {

class HistoryWorld : public ToolbarWorldHolder {
    Q_OBJECT

public:
    explicit HistoryWorld(QObject* parent = nullptr);
    ~HistoryWorld() override;

    // Fills the state's history for the scene and hands the page's model the
    // scripted ledger.
    Q_INVOKABLE void fill(const QString& scene, QObject* historyModel);

private:
    std::unique_ptr<LedgerModel> ledger_;
};

}  // namespace velmora::test
