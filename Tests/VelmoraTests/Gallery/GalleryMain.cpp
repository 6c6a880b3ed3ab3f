// velmora-gallery: renders the application's windows in chosen states with
// fakes (no index, no clock-driven motion) to PNG files, for
// scripts/screenshots.sh. Usage: velmora-gallery <output folder> [filter].
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "Platform/AppFonts.hpp"
#include "Platform/QmlRuntime.hpp"
#include "Theme/Theme.hpp"
#include "QuickFakes.hpp"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

using velmora::test::FakeAppState;
using velmora::test::FakeBoot;

struct Scene {
    const char* name;
    const char* window;  // QML file of the window
    std::function<void(FakeBoot&, FakeAppState&)> setUp;
};

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all{
        {"main-booting", "Main", [](FakeBoot&, FakeAppState&) {}},
        {"main-updating", "Main",
         [](FakeBoot& boot, FakeAppState&) {
             boot.phaseName = QStringLiteral("updating");
             boot.estimatedSeconds = 540;
         }},
        {"main-needs-space", "Main",
         [](FakeBoot& boot, FakeAppState&) {
             boot.phaseName = QStringLiteral("needsSpace");
             boot.requiredBytes = 3'220'000'000;
             boot.availableBytes = 1'500'000'000;
             boot.canRetry = true;
         }},
        {"main-failed", "Main",
         [](FakeBoot& boot, FakeAppState&) {
             boot.phaseName = QStringLiteral("failed");
             boot.detail = QStringLiteral(
                 "/home/user/.velmora/index.sqlite\nThe index could not be opened or updated: disk I/O error\n"
                 "disk I/O error");
             boot.canRetry = true;
         }},
        {"main-ready-no-scan", "Main", [](FakeBoot& boot, FakeAppState& state) { boot.state = &state; }},
        {"main-ready", "Main",
         [](FakeBoot& boot, FakeAppState& state) {
             state.currentScanId = QStringLiteral("7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11");
             state.scanCount = 3;
             boot.state = &state;
         }},
        {"settings-booting", "SettingsWindow", [](FakeBoot&, FakeAppState&) {}},
        {"settings-ready", "SettingsWindow", [](FakeBoot& boot, FakeAppState& state) { boot.state = &state; }},
    };
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-gallery <output folder> [filter]\n");
        return 64;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication application(argc, argv);
    velmora::AppFonts::install();
    QApplication::setFont(velmora::Theme::applicationFont());
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString filter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(output);
    int written = 0;
    for (const auto& scene : scenes()) {
        const QString name = QString::fromUtf8(scene.name);
        if (!filter.isEmpty() && !name.contains(filter)) continue;
        FakeBoot boot;
        FakeAppState state;
        scene.setUp(boot, state);
        QQmlApplicationEngine engine;
        velmora::QmlRuntime::prepare(engine);
        velmora::test::registerQuickFakes(engine);
        engine.load(QUrl(QStringLiteral("qrc:/Velmora/Qml/%1.qml").arg(QString::fromUtf8(scene.window))));
        if (engine.rootObjects().isEmpty()) return 1;
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        window->setProperty("boot", QVariant::fromValue(static_cast<QObject*>(&boot)));
        window->show();
        if (name.startsWith(QStringLiteral("main-")) && !name.startsWith(QStringLiteral("main-ready"))) {
            window->resize(1280, 820);
        }
        if (!QTest::qWaitForWindowExposed(window)) return 1;
        QTest::qWait(200);  // let the first frames settle; nothing here animates on a clock
        const QString file = output + QStringLiteral("/gallery-") + name + QStringLiteral(".png");
        if (!window->grabWindow().save(file)) return 1;
        std::printf("%s\n", qPrintable(file));
        ++written;
        // The boot phases again in a small window.
        if (name.startsWith(QStringLiteral("main-")) && !name.startsWith(QStringLiteral("main-ready"))) {
            window->setMinimumSize(QSize(1, 1));
            window->resize(420, 280);
            QTest::qWait(200);
            const QString small = output + QStringLiteral("/gallery-") + name + QStringLiteral("-small.png");
            if (!window->grabWindow().save(small)) return 1;
            std::printf("%s\n", qPrintable(small));
        }
        window->hide();
    }
    // A filter may pick none of the gallery's scenes (only the real application).
    return written > 0 || !filter.isEmpty() ? 0 : 1;
}
