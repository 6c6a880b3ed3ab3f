// The outcome view's model for QML: what a reclaim session's current outcome
// shows (ReclaimOutcomeContent) and its free-space figure
// (FreeSpaceFigureContent), recomputed when the session or its ledger
// changes, never per frame. Rows and pills are lists of maps with plain
// texts; only the shortfall's paragraphs are styled, built from escaped
// pieces.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("State/ReclaimSession.hpp")

namespace velmora {

class ReclaimSession;

class ReclaimOutcomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::ReclaimSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(bool removesWorktrees READ removesWorktrees WRITE setRemovesWorktrees NOTIFY sessionChanged)
    Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString headlineSymbol READ headlineSymbol NOTIFY changed)
    Q_PROPERTY(QString headlineColor READ headlineColor NOTIFY changed)
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    Q_PROPERTY(double inTrashBytes READ inTrashBytes NOTIFY changed)
    Q_PROPERTY(QString trashHoldText READ trashHoldText NOTIFY changed)
    Q_PROPERTY(QString freedText READ freedText NOTIFY changed)
    Q_PROPERTY(QString doneText READ doneText NOTIFY changed)
    Q_PROPERTY(QString failedText READ failedText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString moreText READ moreText NOTIFY changed)
    Q_PROPERTY(QVariantList undoFailures READ undoFailures NOTIFY changed)
    // {gainText, tone, tooltip, settling, settlingHelp, explains, headline,
    // paragraphs: [{styled, linkText, linkURL}]}; empty without a measurement.
    Q_PROPERTY(QVariantMap figure READ figure NOTIFY changed)

public:
    explicit ReclaimOutcomeModel(QObject* parent = nullptr);

    ReclaimSession* session() const;
    void setSession(ReclaimSession* session);
    bool removesWorktrees() const { return removesWorktrees_; }
    void setRemovesWorktrees(bool value);
    // The texts of the Mac's words; the running system's by default.
    void setWords(const PlatformWords& words);

    bool hasOutcome() const { return hasOutcome_; }
    QString headline() const { return headline_; }
    QString headlineSymbol() const { return headlineSymbol_; }
    QString headlineColor() const { return headlineColor_; }
    QVariantList pills() const { return pills_; }
    double inTrashBytes() const { return inTrashBytes_; }
    QString trashHoldText() const { return trashHoldText_; }
    QString freedText() const { return freedText_; }
    QString doneText() const { return doneText_; }
    QString failedText() const { return failedText_; }
    QVariantList rows() const { return rows_; }
    QString moreText() const { return moreText_; }
    QVariantList undoFailures() const { return undoFailures_; }
    QVariantMap figure() const { return figure_; }

Q_SIGNALS:
    void sessionChanged();
    void changed();

private:
    void update();

    QPointer<ReclaimSession> session_;
    std::vector<QMetaObject::Connection> connections_;
    bool removesWorktrees_ = false;
    const PlatformWords* words_ = &PlatformWords::system();

    bool hasOutcome_ = false;
    QString headline_;
    QString headlineSymbol_;
    QString headlineColor_;
    QVariantList pills_;
    double inTrashBytes_ = 0;
    QString trashHoldText_;
    QString freedText_;
    QString doneText_;
    QString failedText_;
    QVariantList rows_;
    QString moreText_;
    QVariantList undoFailures_;
    QVariantMap figure_;
};

}  // namespace velmora
