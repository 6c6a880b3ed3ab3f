// The QtQuickTest runner of the application's QML views: the views come from
// the application's static module, the fakes from QuickFakes. An index read
// of the application state's store on the GUI thread ends the test's process
// with its stack.
#include <QQmlEngine>
#include <QThreadPool>
#include <QtQuickTest/quicktest.h>

#include "Design/DesignRuntime.hpp"
#include "QuickFakes.hpp"
#include "State/GuiThreadReadCheck.hpp"
#include "WorktreeReposWorld.hpp"

class QuickSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { velmora::GuiThreadReadCheck::install(); }

    void qmlEngineAvailable(QQmlEngine* engine) {
        velmora::DesignRuntime::prepare(*engine);
        velmora::test::registerQuickFakes(*engine);
        // The worlds of real repositories are for the view tests alone, not the gallery.
        qmlRegisterType<velmora::test::WorktreeReposWorld>("VelmoraFakes", 1, 0, "WorktreeReposWorld");
    }

    // Views without an application state paint on Qt's global pool: a painting
    // still running when the last test ends must finish while the application
    // (and with it the font database) is still there.
    void cleanupTestCase() { QThreadPool::globalInstance()->waitForDone(); }
};

QUICK_TEST_MAIN_WITH_SETUP(AppQuick, QuickSetup)

#include "QuickTestMain.moc"
