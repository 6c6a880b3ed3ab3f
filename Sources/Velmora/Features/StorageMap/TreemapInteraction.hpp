// The pointer side of one storage map: which tile is under the pointer, what
// a click and a double-click mean, and where the tooltip goes. The map owns
// only its hover state; the selection is the page's, passed in as
// `selectedPath`, and clicks are reported as select (a tile, or null for a
// gap) and open (a folder tile clicked a second time or more in a series).
// Pointer moves inside one tile change only `pointer`, so the painted map
// below is never redrawn for them. Main thread only.
#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include "Features/StorageMap/ClickCounter.hpp"
#include "Features/StorageMap/TreemapTileValue.hpp"
#include "StorageMap/TreemapLayoutResult.hpp"

namespace velmora {

class TreemapInteraction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant layout READ layout WRITE setLayout NOTIFY layoutChanged)
    // The page's selection; empty for none.
    Q_PROPERTY(QString selectedPath READ selectedPath WRITE setSelectedPath NOTIFY selectedPathChanged)
    // The counter of click series; the map's own when none is given.
    Q_PROPERTY(velmora::ClickCounter* clickCounter READ clickCounter WRITE setClickCounter
                   NOTIFY clickCounterChanged)
    Q_PROPERTY(QPointF pointer READ pointer NOTIFY pointerChanged)
    // The tile under the pointer, or null.
    Q_PROPERTY(QVariant hovered READ hovered NOTIFY hoveredChanged)
    // The hovered tile unless it is the selected one (its highlight is not drawn over the selection).
    Q_PROPERTY(QVariant hoverTile READ hoverTile NOTIFY hoverStateChanged)
    Q_PROPERTY(bool hoveredSelected READ hoveredSelected NOTIFY hoverStateChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY hoverStateChanged)
    // The first leaf, else the first group, with the selected path; null when not on this map.
    Q_PROPERTY(QVariant selectedTile READ selectedTile NOTIFY selectedTileChanged)

public:
    explicit TreemapInteraction(QObject* parent = nullptr);

    QVariant layout() const;
    void setLayout(const QVariant& value);
    // The same for C++ callers.
    void setLayoutResult(std::shared_ptr<const TreemapLayoutResult> layout);
    const QString& selectedPath() const { return selectedPath_; }
    void setSelectedPath(const QString& path);
    ClickCounter* clickCounter() const;
    void setClickCounter(ClickCounter* counter);
    QPointF pointer() const { return pointer_; }
    QVariant hovered() const;
    QVariant hoverTile() const;
    bool hoveredSelected() const;
    QString hint() const;
    QVariant selectedTile() const;

    // The pointer is over the map at the point / has left it.
    Q_INVOKABLE void hover(double x, double y);
    Q_INVOKABLE void leave();
    // A press at the point at the time (seconds of the animation clock); its click count.
    Q_INVOKABLE int press(double x, double y, double seconds);
    // The click's end at the point: select or open, by the count of its press.
    Q_INVOKABLE void release(double x, double y);

    // Where the tooltip's top-left corner goes: right of and below the
    // pointer, flipped to the left or above it where it would pass the
    // bounds less 4, never nearer than 4 to the left or top edge.
    Q_INVOKABLE static QPointF placeTooltip(const QPointF& pointer, const QSizeF& tooltip,
                                            const QSizeF& bounds);
    // The tooltip's last line for a tile that opens (a folder, not the remainder) or not.
    static QString hintFor(bool opens, bool selected);

Q_SIGNALS:
    void layoutChanged();
    void selectedPathChanged();
    void clickCounterChanged();
    void pointerChanged();
    void hoveredChanged();
    void hoverStateChanged();
    void selectedTileChanged();
    // A click: the tile, or null on a gap or margin.
    void select(const QVariant& tile);
    // A second or later click of a series on a folder tile.
    void open(const QVariant& tile);

private:
    void setHovered(const TreemapTile* tile);
    const TreemapTile* selected() const;

    std::shared_ptr<const TreemapLayoutResult> layout_ = TreemapLayoutResult::empty();
    QString selectedPath_;
    ClickCounter ownCounter_;
    QPointer<ClickCounter> counter_;
    QPointF pointer_;
    const TreemapTile* hovered_ = nullptr;
    int pressCount_ = 1;
};

}  // namespace velmora
