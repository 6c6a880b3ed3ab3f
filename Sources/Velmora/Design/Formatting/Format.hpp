// The formatting helpers for QML: Format.bytes(n), Format.count(n) ...
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class Format : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Format(QObject* parent = nullptr);

    Q_INVOKABLE QString bytes(double bytes) const;
    Q_INVOKABLE QString bytesCompact(double bytes) const;
    Q_INVOKABLE QString bytesAxis(double bytes) const;
    Q_INVOKABLE QVariantList byteTicks(double maxValue, int count) const;
    Q_INVOKABLE QString count(double count) const;
    Q_INVOKABLE QString figuresHeldToUnits(const QString& text) const;
    // Paths come as QtPath carries them (a path that is not UTF-8 as its
    // file URL), so each shows its own bytes written out.
    // "~/..." and every character written out, as abbreviateHome.
    Q_INVOKABLE QString path(const QString& path) const;
    // A file's name, or a path, with every character written out
    // (VisibleName): for a name QML holds as it came, never for a text C++
    // already made visible.
    Q_INVOKABLE QString name(const QString& name) const;
    // The last component of a path, written out as `name` writes it.
    Q_INVOKABLE QString fileName(const QString& path) const;
    Q_INVOKABLE QString shortDate(const QDateTime& date) const;
};

}  // namespace velmora
