// The Unused section's fixed texts that QML shows but C++ builds (through the
// platform's words): the back link's help, the two-signal rule's rows and
// the confidence pills.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velmora {

class UnusedTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString backLinkHelp READ backLinkHelp CONSTANT)
    Q_PROPERTY(QVariantList ruleRows READ ruleRows CONSTANT)

public:
    explicit UnusedTexts(QObject* parent = nullptr) : QObject(parent) {}

    static QString backLinkHelp();
    // {symbol, title, line} per row, from the standard thresholds.
    static QVariantList ruleRows();
    // {text, tone, symbol} of a confidence ("high" or "medium").
    Q_INVOKABLE static QVariantMap confidencePill(const QString& confidence);
};

}  // namespace velmora
