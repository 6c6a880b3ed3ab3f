// The outcome view's model.
#include "Features/Reclaim/ReclaimOutcomeModel.hpp"

#include "Ledger/ReclaimFigures.hpp"

#include "Features/Reclaim/FreeSpaceFigureContent.hpp"
#include "Features/Reclaim/FreeSpaceFigureMap.hpp"
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"
#include "State/ReclaimSession.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/Reclaim/PillTextMap.hpp"
#include "Ledger/ReclaimFigures.hpp"

namespace velmora {

ReclaimOutcomeModel::ReclaimOutcomeModel(QObject* parent) : QObject(parent) {}

ReclaimSession* ReclaimOutcomeModel::session() const {
    return session_.data();
}

// Swaps the observed session. Connections are dropped and rebuilt as a pair, so at most one
// session drives this model, and passing the current session again does nothing.
void ReclaimOutcomeModel::setSession(ReclaimSession* session) {
    if (session == session_) return;
    // The former session's connections go first. If they stayed, its later changes would still
    // rebuild this model after another session has taken its place.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    session_ = session;
    if (session_) {
        connections_.push_back(
            connect(session_, &ReclaimSession::changed, this, &ReclaimOutcomeModel::update));
        // update also reads the measurement and the shortfall from the ledger, so the ledger's own
        // signal must trigger a rebuild as well.
        connections_.push_back(
            connect(&session_->ledger(), &ReclaimLedgerSession::changed, this, &ReclaimOutcomeModel::update));
    }
    Q_EMIT sessionChanged();
    update();
}

void ReclaimOutcomeModel::setRemovesWorktrees(bool value) {
    if (value == removesWorktrees_) return;
    removesWorktrees_ = value;
    // The flag shares sessionChanged as its notify signal; the texts that depend on it are
    // announced by changed at the end of update.
    Q_EMIT sessionChanged();
    update();
}

// Only the address is kept, so the words must outlive this model or the next call. The figure is
// the one value update builds from them.
void ReclaimOutcomeModel::setWords(const PlatformWords& words) {
    words_ = &words;
    update();
}

// Rebuilds every shown value in one go and emits changed once at the end, so bindings that react
// to it read values of the same outcome.
void ReclaimOutcomeModel::update() {
    // The guarded pointer reads as null once the session is destroyed, so this test covers a
    // deleted session as well as one without an outcome.
    const bool has = session_ && session_->outcome();
    hasOutcome_ = has;
    if (!has) {
        // Everything is emptied, so nothing of an earlier run stays on view beside hasOutcome
        // being false.
        headline_ = headlineSymbol_ = headlineColor_ = trashHoldText_ = freedText_ = doneText_ = failedText_ =
            moreText_ = QString();
        pills_.clear();
        rows_.clear();
        undoFailures_.clear();
        figure_.clear();
        inTrashBytes_ = 0;
    } else {
        const auto& outcome = *session_->outcome();
        const auto content = ReclaimOutcomeContent::make(outcome, session_->undoResult(), removesWorktrees_,
                                                         session_->updatingTotals());
        headline_ = qtText(content.headline.text);
        headlineSymbol_ = qtText(content.headline.symbol);
        headlineColor_ = qtText(content.headline.color);
        pills_.clear();
        for (const auto& pill : content.pills) pills_.append(pillTextMap(pill));
        // The property is a double, the number type of QML, which holds whole byte counts exactly
        // up to 2^53.
        inTrashBytes_ = static_cast<double>(content.inTrashBytes);
        trashHoldText_ = qtText(FreeSpaceFigureContent::trashHoldText(content.inTrashBytes));
        freedText_ = qtText(content.freedText);
        doneText_ = qtText(content.doneText);
        failedText_ = qtText(content.failedText);
        rows_.clear();
        for (const auto& row : content.rows) {
            rows_.append(QVariantMap{{QStringLiteral("title"), qtText(row.title)},
                                     {QStringLiteral("line"), qtText(row.line)},
                                     {QStringLiteral("lineHelp"), qtText(row.lineHelp)},
                                     {QStringLiteral("failed"), row.failed},
                                     {QStringLiteral("gone"), row.gone},
                                     {QStringLiteral("status"), pillTextMap(row.status)},
                                     {QStringLiteral("size"), qtText(row.sizeText)}});
        }
        moreText_ = qtText(content.moreText);
        undoFailures_.clear();
        for (const auto& failure : content.undoFailures) {
            undoFailures_.append(QVariantMap{{QStringLiteral("text"), qtText(failure.text)},
                                             {QStringLiteral("help"), qtText(failure.help)}});
        }
        // Cleared before the test below, so the map stays empty when there is no measurement or an
        // undo has been made.
        figure_.clear();
        // The readings are the run's; an undo takes none, so its outcome shows no figure.
        const auto& measurement = session_->ledger().measurement();
        if (measurement && !session_->undoResult()) {
            figure_ = freeSpaceFigureMap(FreeSpaceFigureContent::make(*measurement,
                                                                      session_->ledger().shortfall(outcome), *words_,
                                                                      content.inTrashBytes,
                                                                      ReclaimFigures::expectedGain(outcome)));
        }
    }
    Q_EMIT changed();
}

}  // namespace velmora
