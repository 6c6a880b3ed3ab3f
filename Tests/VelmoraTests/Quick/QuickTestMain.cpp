// The QtQuickTest runner of the application's QML views: the views come from
// the application's static module, the fakes from QuickFakes.
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "Platform/QmlRuntime.hpp"
#include "QuickFakes.hpp"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

class QuickSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) {
        velmora::QmlRuntime::prepare(*engine);
        velmora::test::registerQuickFakes(*engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(AppQuick, QuickSetup)

#include "QuickTestMain.moc"
