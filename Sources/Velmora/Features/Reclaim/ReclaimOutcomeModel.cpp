// The outcome view's model.
#include "Features/Reclaim/ReclaimOutcomeModel.hpp"

#include "Features/Reclaim/FreeSpaceFigureContent.hpp"
#include "Features/Reclaim/FreeSpaceFigureMap.hpp"
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"
#include "State/ReclaimSession.hpp"

namespace velmora {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QVariantMap pillMap(const ReclaimOutcomeContent::PillText& pill) {
    return {{QStringLiteral("text"), text(pill.text)},
            {QStringLiteral("tone"), text(pill.tone)},
            {QStringLiteral("symbol"), text(pill.symbol)},
            {QStringLiteral("help"), text(pill.help)}};
}

}  // namespace

ReclaimOutcomeModel::ReclaimOutcomeModel(QObject* parent) : QObject(parent) {}

ReclaimSession* ReclaimOutcomeModel::session() const {
    return session_.data();
}

void ReclaimOutcomeModel::setSession(ReclaimSession* session) {
    if (session == session_) return;
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    session_ = session;
    if (session_) {
        connections_.push_back(
            connect(session_, &ReclaimSession::changed, this, &ReclaimOutcomeModel::update));
        connections_.push_back(
            connect(&session_->ledger(), &ReclaimLedgerSession::changed, this, &ReclaimOutcomeModel::update));
    }
    Q_EMIT sessionChanged();
    update();
}

void ReclaimOutcomeModel::setRemovesWorktrees(bool value) {
    if (value == removesWorktrees_) return;
    removesWorktrees_ = value;
    Q_EMIT sessionChanged();
    update();
}

void ReclaimOutcomeModel::setWords(const PlatformWords& words) {
    words_ = &words;
    update();
}

void ReclaimOutcomeModel::update() {
    const bool has = session_ && session_->outcome();
    hasOutcome_ = has;
    if (!has) {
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
        headline_ = text(content.headline.text);
        headlineSymbol_ = text(content.headline.symbol);
        headlineColor_ = text(content.headline.color);
        pills_.clear();
        for (const auto& pill : content.pills) pills_.append(pillMap(pill));
        inTrashBytes_ = static_cast<double>(content.inTrashBytes);
        trashHoldText_ = text(FreeSpaceFigureContent::trashHoldText(content.inTrashBytes));
        freedText_ = text(content.freedText);
        doneText_ = text(content.doneText);
        failedText_ = text(content.failedText);
        rows_.clear();
        for (const auto& row : content.rows) {
            rows_.append(QVariantMap{{QStringLiteral("title"), text(row.title)},
                                     {QStringLiteral("line"), text(row.line)},
                                     {QStringLiteral("lineHelp"), text(row.lineHelp)},
                                     {QStringLiteral("failed"), row.failed},
                                     {QStringLiteral("gone"), row.gone},
                                     {QStringLiteral("status"), pillMap(row.status)},
                                     {QStringLiteral("size"), text(row.sizeText)}});
        }
        moreText_ = text(content.moreText);
        undoFailures_.clear();
        for (const auto& failure : content.undoFailures) {
            undoFailures_.append(QVariantMap{{QStringLiteral("text"), text(failure.text)},
                                             {QStringLiteral("help"), text(failure.help)}});
        }
        figure_.clear();
        if (const auto& measurement = session_->ledger().measurement()) {
            figure_ = freeSpaceFigureMap(
                FreeSpaceFigureContent::make(*measurement, session_->ledger().shortfall(outcome), *words_,
                                             content.inTrashBytes));
        }
    }
    Q_EMIT changed();
}

}  // namespace velmora
