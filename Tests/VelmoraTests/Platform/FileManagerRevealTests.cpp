// Revealing items in the file manager: the bus call first, the folder when no
// file manager takes the items, and one sentence when nothing opens that
// either, through fake ways and through the system's opener with fake
// xdg-open programs on the PATH; the sentence shown as the window's notice.
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <cstdlib>
#include <filesystem>

#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Services/Watch/WatchToastCenter.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

const QString sentence = QStringLiteral("Could not show the item: no file manager is available.");

// Lets the system opener's work end and hand its answer back.
void settle() {
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }
}

}  // namespace

class FileManagerRevealTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWaysInTurn() {
        struct Case {
            const char* name;
            bool shown;   // the file manager took the items
            bool opened;  // the folder opened
            int failures;
        };
        for (const Case& each : {Case{"the file manager shows them", true, false, 0},
                                 Case{"the folder opens instead", false, true, 0},
                                 Case{"nothing opens", false, false, 1}}) {
            QStringList items;
            QStringList folders;
            FileManagerReveal reveal(
                [&](const QStringList& uris, std::function<void()> failed) {
                    items = uris;
                    if (!each.shown) failed();
                },
                [&](const QUrl& folder, std::function<void(bool)> done) {
                    folders.append(folder.toString());
                    done(each.opened);
                });
            QSignalSpy failed(&reveal, &FileManagerReveal::failed);
            reveal.reveal(std::vector<std::string>{"/home/ann/a b.txt", "/home/ann/c"});
            QVERIFY2(items == QStringList({QStringLiteral("file:///home/ann/a b.txt"), QStringLiteral("file:///home/ann/c")}),
                     each.name);
            // Never the item itself: the folder of the first one.
            QVERIFY2(folders == (each.shown ? QStringList() : QStringList{QStringLiteral("file:///home/ann")}), each.name);
            QVERIFY2(failed.count() == each.failures, each.name);
            if (each.failures > 0) QCOMPARE(failed.front().front().toString(), sentence);
        }
    }

    void theSystemOpenerAnswers() {
        struct Case {
            const char* name;
            const char* opener;  // the fake xdg-open's script; none: no xdg-open at all
            int failures;
        };
        for (const Case& each : {Case{"a file manager opens the folder", "exit 0", 0},
                                 Case{"no application opens folders", "exit 3", 1},
                                 Case{"no opener on the PATH", nullptr, 1}}) {
            TempDir dir;
            fs::create_directories(dir.path() / "bin");
            if (each.opener != nullptr) {
                writeFile(dir.path() / "bin/xdg-open", std::string("#!/bin/sh\n") + each.opener + "\n");
                fs::permissions(dir.path() / "bin/xdg-open", fs::perms(0755));
            }
            const ScopedEnv path("PATH", (dir.path() / "bin").string());
            FileManagerReveal reveal([](const QStringList&, std::function<void()> failed) { failed(); },
                                     FileManagerReveal::systemOpenFolder());
            QSignalSpy failed(&reveal, &FileManagerReveal::failed);
            reveal.reveal(QString::fromStdString((dir.path() / "bin").string()));
            settle();
            QVERIFY2(failed.count() == each.failures, each.name);
        }
    }

    void theSentenceIsTheWindowsNotice() {
        TestClock clock;
        WatchToastCenter toasts(clock.schedule());
        toasts.showNotice(sentence.toStdString());
        QVERIFY(toasts.visible());
        QCOMPARE(toasts.title(), sentence);
        QCOMPARE(toasts.body(), QString());
        QCOMPARE(toasts.helpText(), QString());
        QCOMPARE(toasts.current()->route, WatchToast::Route::notice());
        // A click leads nowhere: it only hides the notice.
        bool routed = false;
        toasts.onOpen = [&](std::optional<std::int64_t>) { routed = true; };
        toasts.onOpenScanResults = [&] { routed = true; };
        toasts.open();
        QVERIFY(!toasts.visible());
        QVERIFY(!routed);
        // Left alone, it goes after the notices' time.
        toasts.showNotice(sentence.toStdString());
        clock.advance(WatchToastCenter::noticeDuration);
        QVERIFY(!toasts.visible());
    }
};

VELMORA_APP_TEST("FileManagerReveal", FileManagerRevealTests)

}  // namespace velmora::test

#include "FileManagerRevealTests.moc"
