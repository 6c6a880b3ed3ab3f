// The ledger views' texts for QML: the regrowth pill's text and tooltip
// (the day worked out against now each time), and the Trash note's line.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora {

class LedgerTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LedgerTexts(QObject* parent = nullptr) : QObject(parent) {}

    // `since` in milliseconds since 1970.
    Q_INVOKABLE QString regrowthText(double cameBackBytes, double since, bool compact) const;
    Q_INVOKABLE QString regrowthHelp(double cameBackBytes, double since) const;
    Q_INVOKABLE QString trashHoldText(double bytes) const;
};

}  // namespace velmora
