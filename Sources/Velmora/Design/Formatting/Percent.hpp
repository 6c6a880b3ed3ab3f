// Whole percentages of progress fractions for the views (fetch lines, scan
// progress): one conversion, so that no caller turns an unbounded double into
// an integer on its own (undefined for an infinite or huge value).
#pragma once

#include <cstdint>

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velmora {

// The fraction times 100, rounded down: 0 for a value that is not finite, the
// percentage clamped to [0, 1000000] first (1.5 still gives 150).
std::int64_t wholePercent(double fraction);

class Percent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Percent(QObject* parent = nullptr);

    Q_INVOKABLE double whole(double fraction) const;
    // A fetch line's text: the label alone without a fraction (undefined or
    // null), else the label, a space and the whole percentage ("Reading 42%").
    Q_INVOKABLE QString fetchText(const QString& label, const QVariant& fraction) const;
    static QString fetchStatusText(const QString& label, const QVariant& fraction);
};

}  // namespace velmora
