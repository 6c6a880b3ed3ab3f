// The Index settings tab's side in C++: the application's compaction model,
// a refresh each time the tab is shown and each time a scan starts or ends
// (the workflow entering or leaving its running state, not on first display),
// and the header's texts in this system's words. Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("State/IndexMaintenanceModel.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class IndexMaintenanceModel;
class VelmoraAppState;

class IndexSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(velmora::IndexMaintenanceModel* model READ model NOTIFY appStateChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY wordsChanged)
    Q_PROPERTY(QString info READ info NOTIFY wordsChanged)

public:
    explicit IndexSettingsController(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    bool shown() const { return shown_; }
    void setShown(bool shown);
    QString subtitle() const;
    QString info() const;
    // Tests show the Mac's words.
    void setWords(const PlatformWords& words);

Q_SIGNALS:
    void appStateChanged();
    void shownChanged();
    void wordsChanged();

private:
    IndexMaintenanceModel* model() const;
    void followWorkflow();

    QPointer<VelmoraAppState> state_;
    bool shown_ = false;
    bool scanning_ = false;
    const PlatformWords* words_ = &PlatformWords::system();
};

}  // namespace velmora
