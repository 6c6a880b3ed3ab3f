// "Email instead" hands the mailto: link to xdg-open and reads its exit
// status: a desktop without a mail program for the link (xdg-open exits with
// another status than 0, or there is no xdg-open) is told so, and one that
// took the link is not.
#include <filesystem>
#include <optional>

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "Features/Support/SupportController.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

class SupportMailTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOpenersExitStatusSaysWhetherAMailProgramOpenedTheMessage() {
        const struct {
            const char* name;
            std::optional<int> exitStatus;  // none: no xdg-open on the PATH
            bool failed;
        } cases[] = {{"a mail program took the link", 0, false},
                     {"no handler for mailto:", 3, true},
                     {"the opener failed", 4, true},
                     {"no xdg-open", std::nullopt, true}};
        for (const auto& c : cases) {
            TempDir bin;
            const fs::path asked = bin / "asked";
            if (c.exitStatus) {
                writeFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + asked.string() +
                                                "'\nexit " + std::to_string(*c.exitStatus) + "\n");
                fs::permissions(bin / "xdg-open", fs::perms::owner_all);
            }
            const ScopedEnv path("PATH", bin.path().string());
            QThreadPool pool;
            SupportController::useWorkerPool(&pool);
            SupportController controller([](const SupportReport&, std::stop_token) { return std::string(); },
                                         [](std::function<void(std::stop_token)>) {},
                                         QStringLiteral("help@example.org"));
            controller.openMail();
            QVERIFY2(pool.waitForDone(60000), c.name);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(controller.mailFailed(), c.failed);
            if (c.exitStatus) QCOMPARE(readFile(asked), std::string("mailto:help@example.org"));
            SupportController::useWorkerPool(nullptr);
        }
    }

    void aLaterOpenThatWorksClearsTheNotice() {
        TempDir bin;
        const fs::path status = bin / "status";
        writeFile(status, "3");
        writeFile(bin / "xdg-open", "#!/bin/sh\nexit $(cat '" + status.string() + "')\n");
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        const ScopedEnv path("PATH", bin.path().string() + ":/usr/bin:/bin");
        QThreadPool pool;
        SupportController::useWorkerPool(&pool);
        SupportController controller([](const SupportReport&, std::stop_token) { return std::string(); },
                                     [](std::function<void(std::stop_token)>) {},
                                     QStringLiteral("help@example.org"));
        controller.openMail();
        QTRY_VERIFY_WITH_TIMEOUT(controller.mailFailed(), 60000);
        writeFile(status, "0");
        controller.openMail();
        QVERIFY(pool.waitForDone(60000));
        QCoreApplication::sendPostedEvents();
        QVERIFY(!controller.mailFailed());
        SupportController::useWorkerPool(nullptr);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("SupportMail", velmora::test::SupportMailTests)

#include "SupportMailTests.moc"
