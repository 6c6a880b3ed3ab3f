// The C++ side of the main window's root and sidebar: what they show of the
// application state and the shared page models (the selected section, the
// row badges, the shown volume, the open sheet, the index revision), and the
// work the root keeps running while it is on screen: the last scan restored
// (never over a running scan, which it would hide), the Trash read, and the
// free space re-read every 30 seconds while a window is visible. Three
// reactions hold for its whole life: a new newest reclaim re-reads the Trash
// 0.8 s later, a Trash that shrank refreshes the free space now and 5 s
// later, and the application becoming active refreshes the free space.
// Main thread only; every field notifies only on a real change.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "Features/Duplicates/DuplicateStays.hpp"
#include "State/DelayedCall.hpp"

Q_MOC_INCLUDE("Features/Trash/TrashModel.hpp")
Q_MOC_INCLUDE("State/ReclaimSession.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class DuplicatesModel;
class ProjectsModel;
class ReclaimActivity;
class TrashModel;
class VelmoraAppState;
class ReclaimSession;

// What the shell reads of the world besides the application state.
struct MainWindowShellServices {
    TrashModel* trash = nullptr;
    DuplicatesModel* duplicates = nullptr;
    ProjectsModel* projects = nullptr;
    // A call after a delay (a timer of the main thread when absent).
    DelayedCall::Schedule schedule = nullptr;
    // Whether the application is not hidden and one of its main windows is
    // shown, not minimised and at least partly on screen.
    std::function<bool()> windowVisible;
    // Whether to follow the application's activation (the application does;
    // tests call applicationBecameActive()).
    bool followActivation = false;
    // The application's cleanup, whose session belongs to the plan it runs;
    // told when a reclaim sheet goes.
    ReclaimActivity* activity = nullptr;
    // Told when a reclaim sheet (a plan or an application's removal) is
    // dismissed, with the sheet's cleanup session (an idle one for a plan
    // that never ran): the hand-off opener's cool-down after a proposal.
    std::function<void(const ReclaimSession&)> reclaimSheetClosed;

    // The shared page models, a main-thread timer, the application's windows,
    // the shared cleanup and the hand-off opener.
    static MainWindowShellServices system();
};

class MainWindowShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool visibleOnScreen READ visibleOnScreen WRITE setVisibleOnScreen NOTIFY visibleOnScreenChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY tagsChanged)
    Q_PROPERTY(QVariant shownVolume READ shownVolume NOTIFY shownVolumeChanged)
    Q_PROPERTY(QString driveName READ driveName NOTIFY shownVolumeChanged)
    Q_PROPERTY(int indexRevision READ indexRevision NOTIFY indexRevisionChanged)
    Q_PROPERTY(QVariantMap sheet READ sheet NOTIFY sheetChanged)
    // The cleanup session of the open reclaim sheet (the running one of its
    // plan, else a fresh one); null for the other sheets.
    Q_PROPERTY(velmora::ReclaimSession* session READ sessionPointer NOTIFY sheetChanged)
    // The shared page models the pages are given.
    Q_PROPERTY(QObject* duplicates READ duplicatesObject CONSTANT)
    Q_PROPERTY(QObject* projects READ projectsObject CONSTANT)
    Q_PROPERTY(velmora::TrashModel* trash READ trashPointer CONSTANT)

public:
    static constexpr std::chrono::milliseconds pollInterval{30000};
    static constexpr double trashReadDelay = 0.8;

    // The application's: the shared models, a timer, the real windows.
    explicit MainWindowShell(QObject* parent = nullptr);
    explicit MainWindowShell(MainWindowShellServices services, QObject* parent = nullptr);
    ~MainWindowShell() override;

    VelmoraAppState* state() const;
    // Anything but the application state leaves the shell without one.
    void setState(VelmoraAppState* state);
    bool visibleOnScreen() const { return visibleOnScreen_; }
    // The root came on screen (its work starts) or left it (the poll stops).
    void setVisibleOnScreen(bool value);

    int selectedTab() const;
    // One badge text per section, in section order; empty for none.
    QStringList tags() const { return tags_; }
    // {name, totalBytes, availableBytes} of the volume the window is about, or null.
    QVariant shownVolume() const { return shownVolume_; }
    // The drive's name while the window is about a drive, else empty.
    QString driveName() const { return driveName_; }
    int indexRevision() const;
    // The open sheet: kind ("plan", "appRemoval", "category", "app",
    // "drives"), id, title and byte total; empty while none is open.
    QVariantMap sheet() const { return sheet_; }
    const std::shared_ptr<ReclaimSession>& sheetSession() const { return sheetSession_; }
    ReclaimSession* sessionPointer() const { return sheetSession_.get(); }

    QObject* duplicatesObject() const;
    QObject* projectsObject() const;
    TrashModel* trashPointer() const;

    // Selects a section; nothing is written when it is already selected.
    Q_INVOKABLE void select(int tab);
    // The sheet was dismissed; a reclaim sheet tells the activity and then
    // reclaimSheetClosed first.
    Q_INVOKABLE void closeSheet();
    // The application became active: the free space is read again.
    void applicationBecameActive();

Q_SIGNALS:
    void stateChanged();
    void visibleOnScreenChanged();
    void selectedTabChanged();
    void tagsChanged();
    void shownVolumeChanged();
    void indexRevisionChanged();
    void sheetChanged();

private:
    void appear();
    void schedulePoll();
    void stopPoll();
    void updateTags();
    void updateVolume();
    void updateSheet();
    void historyChanged();
    void trashChanged();

    MainWindowShellServices services_;
    QPointer<VelmoraAppState> state_;
    std::vector<QMetaObject::Connection> stateConnections_;
    bool visibleOnScreen_ = false;
    bool appeared_ = false;
    QStringList tags_;
    QVariant shownVolume_;
    QString driveName_;
    QVariantMap sheet_;
    std::shared_ptr<ReclaimSession> sheetSession_;
    std::optional<std::int64_t> newestHistoryId_;
    std::int64_t trashBytes_ = 0;
    // The Duplicates badge's rule of what stays: reading it reads the model
    // stores' settings, so it is kept until the state or its list changes.
    std::optional<DuplicateStays> duplicateStays_;
    // The poll's next call, in two slots: a firing call schedules the next
    // one in the other slot, so no handle is destroyed while it runs.
    std::array<std::unique_ptr<DelayedCall>, 2> poll_;
    std::size_t pollSlot_ = 0;
};

}  // namespace velmora
