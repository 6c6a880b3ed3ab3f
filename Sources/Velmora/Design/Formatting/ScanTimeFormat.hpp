// The short form of a scan's time-left estimate ("<1 min", "12 min",
// "1 h 25 min") for the toolbar's progress pill; not localised.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class ScanTimeFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ScanTimeFormat(QObject* parent = nullptr);

    static QString shortText(double seconds);
    Q_INVOKABLE QString shortForm(double seconds) const { return shortText(seconds); }
    // The long form of the scan progress ("About 2 min left").
    Q_INVOKABLE QString longForm(double seconds) const;
};

}  // namespace velmora
