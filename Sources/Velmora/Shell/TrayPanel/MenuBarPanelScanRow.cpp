/*
 * Gives QML the scan row's kind as a word and its date as a number, with an invalid QVariant where
 * there is no date.
 */
#include "Shell/TrayPanel/MenuBarPanelScanRow.hpp"

#include <chrono>

namespace velmora {

QString MenuBarPanelScanRow::kindName() const {
    switch (kind) {
        case Kind::idle:
            return QStringLiteral("idle");
        case Kind::justFinished:
            return QStringLiteral("justFinished");
        case Kind::none:
            return QStringLiteral("none");
        case Kind::running:
            return QStringLiteral("running");
    }
    return QStringLiteral("none");
}

QVariant MenuBarPanelScanRow::dateValue() const {
    if (!date) return {};
    // A double, as QML numbers are; anything finer than a millisecond is cut off.
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count());
}

}  // namespace velmora
