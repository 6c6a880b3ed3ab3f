// The disk watch card view's texts.
#include "Features/DiskWatch/DiskWatchCardTexts.hpp"

#include "Design/Formatting/Formatting.hpp"
#include "Features/DiskWatch/WatchThresholdDragMap.hpp"

namespace velmora {

DiskWatchCardTexts::DiskWatchCardTexts(QObject* parent) : QObject(parent) {}

void DiskWatchCardTexts::setSubtitle(const QString& text) {
    const auto value = text.toStdString();
    if (value == model_.subtitle) return;
    model_.subtitle = value;
    Q_EMIT changed();
}

void DiskWatchCardTexts::setFloorBytes(double bytes) {
    const auto value = byteCount(bytes);
    if (value == model_.floorBytes) return;
    model_.floorBytes = value;
    Q_EMIT changed();
}

void DiskWatchCardTexts::setGrowthBytes(double bytes) {
    const auto value = byteCount(bytes);
    if (value == model_.growthBytes) return;
    model_.growthBytes = value;
    Q_EMIT changed();
}

void DiskWatchCardTexts::setDragging(const QVariant& drag) {
    dragging_ = drag;
    const auto value = WatchThresholdDragMap::drag(drag);
    if (value == drag_) return;
    drag_ = value;
    Q_EMIT changed();
}

QString DiskWatchCardTexts::headerLine() const {
    return QString::fromStdString(DiskWatchCard::headerLine(model_, drag_));
}

QString DiskWatchCardTexts::floorKey() const {
    return QString::fromStdString(DiskWatchCard::floorKey(model_, drag_));
}

QString DiskWatchCardTexts::growthKey() const {
    return QString::fromStdString(DiskWatchCard::growthKey(model_, drag_));
}

QString DiskWatchCardTexts::info() const {
    return QString::fromStdString(DiskWatchCard::info());
}

}  // namespace velmora
