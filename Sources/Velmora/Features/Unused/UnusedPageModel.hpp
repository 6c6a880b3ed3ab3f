// The Unused page's own state over the application state: the page's one
// browser model, rebuilt whenever the loaded items or the protection list
// change, the notes of the stored run, and whether results are still being
// checked (a computation or a refresh runs, or no run is stored).
//
// Threading: GUI thread only.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "Features/Unused/UnusedBrowserModel.hpp"
#include "Model/UnusedSourceNote.hpp"

namespace velmora {

class VelmoraAppState;

class UnusedPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* appState READ appStateObject WRITE setAppStateObject NOTIFY appStateChanged)
    Q_PROPERTY(QObject* browser READ browserObject CONSTANT)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

public:
    explicit UnusedPageModel(QObject* parent = nullptr);

    QObject* appStateObject() const;
    void setAppStateObject(QObject* state);
    void setAppState(VelmoraAppState* state);

    UnusedBrowserModel& browser() { return *browser_; }
    QObject* browserObject() const { return browser_; }
    bool checking() const { return checking_; }
    const std::vector<UnusedSourceNote>& notes() const { return notes_; }

Q_SIGNALS:
    void appStateChanged();
    void checkingChanged();
    void notesChanged();

private:
    void rebuild();
    void readState();

    QPointer<VelmoraAppState> state_;
    UnusedBrowserModel* browser_;
    bool checking_ = false;
    std::vector<UnusedSourceNote> notes_;
};

}  // namespace velmora
