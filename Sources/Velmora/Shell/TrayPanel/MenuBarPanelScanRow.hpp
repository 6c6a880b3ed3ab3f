// What the tray panel's scan section shows: no scan yet, the last scan's
// time, a scan that finished within the last two minutes, or a running scan
// (whose progress the panel reads from the live scan progress).
#pragma once

#include <optional>

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include "Model/Date.hpp"

namespace velmora {

class MenuBarPanelScanRow {
    Q_GADGET
    // "idle", "justFinished", "none" or "running".
    Q_PROPERTY(QString kind READ kindName CONSTANT)
    // idle: the last scan's time, undefined when unknown; justFinished: when it
    // finished. Milliseconds since the epoch.
    Q_PROPERTY(QVariant date READ dateValue CONSTANT)
    Q_PROPERTY(double files READ filesValue CONSTANT)

public:
    enum class Kind { idle, justFinished, none, running };

    static MenuBarPanelScanRow idle(std::optional<Date> lastScan) { return {Kind::idle, lastScan, 0}; }
    static MenuBarPanelScanRow justFinished(long long files, Date at) {
        return {Kind::justFinished, at, files};
    }
    static MenuBarPanelScanRow none() { return {Kind::none, std::nullopt, 0}; }
    static MenuBarPanelScanRow running() { return {Kind::running, std::nullopt, 0}; }

    Kind kind = Kind::none;
    std::optional<Date> date;
    long long files = 0;

    bool operator==(const MenuBarPanelScanRow&) const = default;

    QString kindName() const;
    QVariant dateValue() const;
    double filesValue() const { return static_cast<double>(files); }
};

}  // namespace velmora
