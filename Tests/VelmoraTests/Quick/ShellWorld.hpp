// A real main window shell for the shell's views, over the application state
// a test gives it (any world's): a Trash model whose reading the test sets, a
// Duplicates model of its own whose searches find nothing (a scene fills it),
// no shared page models, the shared reclaim activity, and never on screen, so
// it restores nothing and polls nothing. Helpers open each kind of sheet on
// the state and count the sheets the views dismissed (every clearing of the
// state's sheet but the world's own, a view's answer to that one included). Registered as "ShellWorld".
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

Q_MOC_INCLUDE("Shell/MainWindowShell.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {
class DuplicatesModel;
class MainWindowShell;
class TrashModel;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class ShellWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(velmora::MainWindowShell* shell READ shell CONSTANT)
    Q_PROPERTY(int closes READ closes NOTIFY closesChanged)

public:
    explicit ShellWorld(QObject* parent = nullptr);
    ~ShellWorld() override;

    VelmoraAppState* appState() const;
    // The shell follows the state; a new state starts the count of closes again.
    void setAppState(VelmoraAppState* state);
    MainWindowShell* shell() const { return shell_.get(); }
    int closes() const { return closes_; }

    // The Trash holds `bytes` in the home Trash; the model reads it (off the main thread).
    Q_INVOKABLE void readTrash(double bytes);
    // The state's sheet: a category's by its raw value ("Media"), an
    // application's, the drive picker, or the plan of a reclaim session (a
    // SheetWorld's); none.
    Q_INVOKABLE void openCategory(const QString& raw);
    Q_INVOKABLE void openApp(const QString& bundleId, const QString& name, double bytes);
    Q_INVOKABLE void openDrives();
    Q_INVOKABLE void openPlan(QObject* session);
    Q_INVOKABLE void clearSheet();
    // The index changed under the state (its revision + 1).
    Q_INVOKABLE void bumpRevision();
    // The current scan's duplicates: a video in three places, one of them
    // in the home's folder of that name, which the state's list protects
    // (added here), so only one copy can go.
    Q_INVOKABLE void findProtectedDuplicate(const QString& protectedFolder);

Q_SIGNALS:
    void appStateChanged();
    void closesChanged();

private:
    QThreadPool pool_;
    std::atomic<std::int64_t> trashBytes_ = 0;
    std::unique_ptr<TrashModel> trash_;
    std::unique_ptr<DuplicatesModel> duplicates_;
    std::unique_ptr<MainWindowShell> shell_;
    QPointer<VelmoraAppState> state_;
    QMetaObject::Connection sheetChanged_;
    // The world's clearings whose notification has not come yet.
    int ownClears_ = 0;
    int closes_ = 0;
};

}  // namespace velmora::test
