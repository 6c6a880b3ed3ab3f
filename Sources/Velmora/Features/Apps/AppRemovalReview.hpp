// One application's removal review for QML: whether its plan is being built,
// the refusal line's content (symbol, sentence, detail) of its last refusal,
// and review(), which starts the review of the scan's application with that
// bundle id. Follows the shared AppRemovalModel.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "Model/AppRollup.hpp"
#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class AppRemovalModel;
class VelmoraAppState;

class AppRemovalReview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString bundleId READ bundleId WRITE setBundleId NOTIFY appChanged)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY appChanged)
    // The name as shown: its visible form.
    Q_PROPERTY(QString shownName READ shownName NOTIFY appChanged)
    Q_PROPERTY(bool building READ building NOTIFY buildingChanged)
    Q_PROPERTY(bool refused READ refused NOTIFY refusalChanged)
    // {symbol, sentence, detail}; empty without a refusal.
    Q_PROPERTY(QVariantMap line READ line NOTIFY refusalChanged)

public:
    explicit AppRemovalReview(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QString bundleId() const { return bundleId_; }
    void setBundleId(const QString& value);
    QString displayName() const { return displayName_; }
    void setDisplayName(const QString& value);
    QString shownName() const;

    bool building() const;
    bool refused() const;
    QVariantMap line() const;

    // Starts the review; a refusal opens the application's sheet when asked.
    Q_INVOKABLE void review(bool openDrillDownOnRefusal);

    // The model followed; the shared one by default.
    void setRemovals(AppRemovalModel& removals);
    // The texts of the Mac's words; the running system's by default.
    void setWords(const PlatformWords& words) { words_ = &words; }

Q_SIGNALS:
    void appStateChanged();
    void appChanged();
    void buildingChanged();
    void refusalChanged();

private:
    void follow(AppRemovalModel& removals);
    // The scan's application with the bundle id, else one made of the names.
    AppRollup rollup() const;

    AppRemovalModel* removals_ = nullptr;
    QPointer<VelmoraAppState> state_;
    QString bundleId_;
    QString displayName_;
    const PlatformWords* words_ = &PlatformWords::system();
};

}  // namespace velmora
