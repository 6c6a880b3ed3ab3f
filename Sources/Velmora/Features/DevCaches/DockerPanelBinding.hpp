// The Docker card's values for its views, bound to the application state and
// its Docker panel model: the rows the card shows (the scan's Docker rows or
// the ones the last check built in memory), the header's pill and totals,
// the meter's image and follow-up, the engine section and the other engines'
// images; and its actions: a forced check, the plain check of a card coming
// on screen, and the review of one row. Hosts without a state (the gallery,
// view tests) give it a model and rows of their own.
#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "Model/DevCacheRecord.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class DockerPanelModel;
class VelmoraAppState;

class DockerPanelBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool hasScan READ hasScan NOTIFY changed)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY changed)
    Q_PROPERTY(QVariantMap statusPill READ statusPill NOTIFY changed)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY changed)
    Q_PROPERTY(QVariantMap image READ image NOTIFY changed)
    Q_PROPERTY(double prunable READ prunable NOTIFY changed)
    Q_PROPERTY(double headerTotal READ headerTotal NOTIFY changed)
    Q_PROPERTY(QVariant followUp READ followUp NOTIFY changed)
    Q_PROPERTY(QString section READ section NOTIFY changed)
    Q_PROPERTY(QVariantList parts READ parts NOTIFY changed)
    Q_PROPERTY(QVariantMap engine READ engine NOTIFY changed)
    Q_PROPERTY(QVariantList wholeImages READ wholeImages NOTIFY changed)
    // Why the whole-image prune is not offered (Docker Desktop's engine is
    // not running, or no docker command starts); empty while it is.
    Q_PROPERTY(QString pruneRefusal READ pruneRefusal NOTIFY changed)
    Q_PROPERTY(QVariantList others READ others NOTIFY changed)
    Q_PROPERTY(QString info READ info CONSTANT)
    Q_PROPERTY(int checks READ checks NOTIFY changed)

public:
    explicit DockerPanelBinding(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    // A model and rows of the host's own, without a state.
    void showFixed(DockerPanelModel* model, std::vector<DevCacheRecord> rows, bool hasScan);

    // The rows the card shows and the stored Docker rows they come from.
    std::vector<DevCacheRecord> rows() const;
    std::vector<DevCacheRecord> storedRows() const;

    bool shown() const;
    bool hasScan() const;
    bool isChecking() const;
    QVariantMap statusPill() const;
    bool hasImage() const;
    QVariantMap image() const;
    double prunable() const;
    double headerTotal() const;
    QVariant followUp() const;
    QString section() const;
    QVariantList parts() const;
    QVariantMap engine() const;
    QVariantList wholeImages() const;
    QString pruneRefusal() const;
    QVariantList others() const;
    QString info() const;
    int checks() const { return checks_; }

    // "Check Docker again", "Check again": a forced check.
    Q_INVOKABLE void check();
    // The card came on screen, or the scan changed while it is.
    Q_INVOKABLE void appear();
    // Opens the review of the shown row with that path; nothing when it cannot be planned.
    Q_INVOKABLE void review(const QString& path);

    static QVariantMap recordMap(const DevCacheRecord& row);

Q_SIGNALS:
    void changed();

private:
    void follow(DockerPanelModel* model);
    VelmoraAppState* state() const;

    QPointer<VelmoraAppState> appState_;
    QPointer<DockerPanelModel> model_;
    std::optional<std::vector<DevCacheRecord>> fixedRows_;
    bool fixedHasScan_ = false;
    int checks_ = 0;
};

}  // namespace velmora
