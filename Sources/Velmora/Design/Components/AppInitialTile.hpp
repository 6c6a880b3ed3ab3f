// The tile that stands in for an application's icon: the first character of
// its name on a colour picked by a stable hash of the caller's seed, so the
// same item has the same colour on every launch and machine.
#pragma once

#include <cstdint>

#include <QColor>
#include "Design/Components/PaintedItem.hpp"
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class AppInitialTile : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString seed READ seed WRITE setSeed NOTIFY changed)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(QString letter READ letter NOTIFY changed)
    Q_PROPERTY(QColor tileColor READ tileColor NOTIFY changed)

public:
    explicit AppInitialTile(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString name() const { return name_; }
    void setName(const QString& name);
    QString seed() const { return seed_; }
    void setSeed(const QString& seed);
    double size() const { return size_; }
    void setSize(double size);
    QString letter() const { return initial(name_); }
    QColor tileColor() const { return paletteColor(stableIndex(seed_.toStdString(), 12)); }

    // FNV-1a (64-bit) over the UTF-8 bytes, modulo count (0 below a count of 2).
    static int stableIndex(const std::string& text, int count);
    Q_INVOKABLE int stableIndexOf(const QString& text, int count) const { return stableIndex(text.toStdString(), count); }
    // The first user-perceived character (one grapheme cluster), upper-cased; "?" when empty.
    static QString initial(const QString& name);
    static QColor paletteColor(int index);

Q_SIGNALS:
    void changed();

private:
    QString name_;
    QString seed_;
    double size_ = 28;
};

}  // namespace velmora
