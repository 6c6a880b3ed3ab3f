// The drive picker's model for QML: DrivePickerContent's rows over the
// state's mounted volumes (redrawn whenever they change), the volumes read
// afresh when the sheet opens, and the scan of one row's volume.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class DrivePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // One map per row: path, name, glyph, eligible, kindPill, readOnly,
    // hasMeter, fraction, capacityLine, reason, detail, accessibleName, scanHelp.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QStringList about READ about CONSTANT)

public:
    explicit DrivePickerModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QVariantList rows() const { return rows_; }
    QStringList about() const;

    Q_INVOKABLE void refresh();
    // Scans the volume at the path, on the next turn of the event loop (after
    // the sheet has closed), when its own facts still allow it.
    Q_INVOKABLE void scan(const QString& path);

Q_SIGNALS:
    void appStateChanged();
    void rowsChanged();

private:
    void update();

    QPointer<VelmoraAppState> state_;
    QMetaObject::Connection connection_;
    QVariantList rows_;
};

}  // namespace velmora
