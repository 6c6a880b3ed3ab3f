// The toolbar's reclaim pill for QML: whether it shows, what it says and
// which mark it leads with, following the shared reclaim activity. A click
// reopens the sheet of the session the pill was drawn from: the app-removal
// sheet when the session removes an application, else its plan's sheet.
#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include "State/ReclaimActivity.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class ReclaimActivityPillModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool working READ working NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString help READ help NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    // Raised on every change of the pill's state (the views animate on it).
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit ReclaimActivityPillModel(QObject* parent = nullptr);
    explicit ReclaimActivityPillModel(ReclaimActivity& activity, QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);

    bool shown() const { return pill_.has_value() && drawnSession_ != nullptr; }
    bool working() const;
    QString label() const;
    QString help() const;
    QString symbol() const;
    QColor color() const;
    int revision() const { return revision_; }
    const std::optional<ReclaimActivityPillState>& pill() const { return pill_; }

    // Shows the sheet of the session the pill shows.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void appStateChanged();
    void changed();

private:
    void refresh();

    ReclaimActivity& activity_;
    QPointer<VelmoraAppState> state_;
    std::optional<ReclaimActivityPillState> pill_;
    std::shared_ptr<ReclaimSession> drawnSession_;
    int revision_ = 0;
};

}  // namespace velmora
