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

namespace {

// A controller whose opens run on a pool of its own.
struct MailWorld {
    QThreadPool pool;
    SupportController controller{[](const SupportReport&, std::stop_token) { return std::string(); },
                                 [](std::function<void(std::stop_token)>) {},
                                 QStringLiteral("help@example.org")};

    MailWorld() { SupportController::useWorkerPool(&pool); }
    ~MailWorld() { SupportController::useWorkerPool(nullptr); }
    // Opens the link and waits until the opener's answer has landed.
    bool open() {
        controller.openMail();
        if (!pool.waitForDone(60000)) return false;
        QCoreApplication::sendPostedEvents();
        return true;
    }
};

void writeOpener(const fs::path& folder, const std::string& body) {
    writeFile(folder / "xdg-open", "#!/bin/sh\n" + body + "\n");
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
}

}  // namespace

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
            if (c.exitStatus)
                writeOpener(bin.path(), "printf '%s' \"$1\" > '" + asked.string() + "'\nexit " +
                                            std::to_string(*c.exitStatus));
            const ScopedEnv path("PATH", bin.path().string());
            MailWorld world;
            QVERIFY2(world.open(), c.name);
            QVERIFY2(world.controller.mailFailed() == c.failed, c.name);
            if (c.exitStatus) QCOMPARE(readFile(asked), std::string("mailto:help@example.org"));
        }
    }

    void aLaterOpenThatWorksClearsTheNotice() {
        TempDir bin;
        const fs::path status = bin / "status";
        writeFile(status, "3");
        writeOpener(bin.path(), "exit $(cat '" + status.string() + "')");
        const ScopedEnv path("PATH", bin.path().string() + ":/usr/bin:/bin");
        MailWorld world;
        QVERIFY(world.open());
        QVERIFY(world.controller.mailFailed());
        writeFile(status, "0");
        QVERIFY(world.open());
        QVERIFY(!world.controller.mailFailed());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("SupportMail", velmora::test::SupportMailTests)

#include "SupportMailTests.moc"
