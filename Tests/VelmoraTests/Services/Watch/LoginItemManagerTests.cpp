// The login item as an autostart entry in a temporary config folder: the
// entry that desktop-file-validate accepts for an executable path full of
// characters that need quoting, the status of every kind of entry, and
// registering into a folder that cannot be made.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Services/Watch/LoginItemManager.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

using Status = LoginItemManager::Status;
// As a path this reads `/opt/My Apps/Vel"mo$ra %u\bin/Velmora`: a space, a quote, a dollar sign, a
// percent sign and a backslash, which an Exec line cannot hold as they are.
const std::string oddProgram = "/opt/My Apps/Vel\"mo$ra %u\\bin/Velmora";

// The log callback made by `place()` keeps a pointer to this object, so the world has to be
// declared before the item that uses it and must not be moved.
struct LoginWorld {
    TempDir dir;
    std::vector<std::string> logLines;

    LoginItemManager::Place place(std::optional<std::string> executable = oddProgram,
                                  bool inBuildFolder = false) {
        LoginItemManager::Place place;
        // Neither `config` nor `autostart` is made here; registering has to create them.
        place.autostartFolder = dir.path() / "config" / "autostart";
        place.executable = std::move(executable);
        place.inBuildFolder = inBuildFolder;
        place.appId = "app.velmora.Velmora";
        place.log = [this](const std::string& line) { logLines.push_back(line); };
        return place;
    }
    std::filesystem::path entry() const {
        return dir.path() / "config" / "autostart" / "app.velmora.Velmora.desktop";
    }
};

}  // namespace

class LoginItemManagerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void registeringWritesAnEntryTheValidatorAccepts() {
        LoginWorld world;
        LoginItemManager item(world.place());
        QCOMPARE(item.status(), Status::notRegistered);
        QSignalSpy changes(&item, &LoginItemManager::statusChanged);
        item.refresh();
        // A refresh that finds the same status as before sends no signal, so the one change
        // counted below comes from registering.
        QCOMPARE(changes.count(), 0);
        QVERIFY(item.registerItem());
        QCOMPARE(item.status(), Status::enabled);
        QCOMPARE(changes.count(), 1);
        QVERIFY(!item.lastError());
        // The output has to be empty as well, so a mere warning from the validator fails the test
        // too.
        const auto validated = runProgram("/usr/bin/desktop-file-validate", {world.entry().string()});
        QVERIFY2(validated.exitCode == 0 && validated.out.empty(), (validated.out + validated.err).c_str());
        const auto text = readFile(world.entry());
        // Two layers of escaping lie on top of each other. The Exec quoting turns `"` into `\"`,
        // `$` into `\$`, `\` into `\\` and `%` into `%%`; the key file then doubles each
        // backslash, so the single one in the path ends up as four.
        QVERIFY2(text.find("Exec=\"/opt/My Apps/Vel\\\\\"mo\\\\$ra %%u\\\\\\\\bin/Velmora\" --watch\n") !=
                     std::string::npos,
                 text.c_str());
        // Read back as the key file gives it, its own escapes undone.
        const std::string exec = "\"/opt/My Apps/Vel\\\"mo\\$ra %%u\\\\bin/Velmora\" --watch";
        // `execProgram` undoes the Exec layer alone and leaves out the `--watch` argument, which
        // gives back the very path that was registered.
        QCOMPARE(LoginItemManager::execProgram(exec), std::optional<std::string>(oddProgram));
        QVERIFY(text.find("Type=Application\n") != std::string::npos);
        QVERIFY(text.find("Name=Velmora\n") != std::string::npos);
        QVERIFY(text.find("X-GNOME-Autostart-enabled=true\n") != std::string::npos);
        // A plain path needs no quotes.
        QVERIFY(LoginItemManager::entryText("/usr/bin/Velmora").find("Exec=/usr/bin/Velmora --watch\n") !=
                std::string::npos);
    }

    void theStatusOfEveryKindOfEntry() {
        struct Row {
            const char* name;
            std::optional<std::string> entry;  // none: no file
            Status status;
            // The rows that stop after the status get this program and no build folder, that is,
            // the place `ours` was written for.
            std::optional<std::string> executable = oddProgram;
            bool inBuildFolder = false;
        };
        const std::string ours = LoginItemManager::entryText(oddProgram);
        // "disabled" cuts our entry at its autostart line and puts the opposite value there. The
        // last two rows keep a valid entry and still expect `notFound`: a program that cannot be
        // registered outweighs what the file says.
        const std::vector<Row> rows{
            {"no entry", std::nullopt, Status::notRegistered},
            {"our entry", ours, Status::enabled},
            {"hidden", ours + "Hidden=true\n", Status::notRegistered},
            {"disabled",
             ours.substr(0, ours.find("X-GNOME-Autostart-enabled=true")) +
                 "X-GNOME-Autostart-enabled=false\n",
             Status::notRegistered},
            {"another program", LoginItemManager::entryText("/usr/bin/other"), Status::notRegistered},
            {"no Exec", "[Desktop Entry]\nType=Application\n", Status::notRegistered},
            {"run from a build folder", ours, Status::notFound, oddProgram, true},
            {"no executable", ours, Status::notFound, std::nullopt},
        };
        for (const auto& row : rows) {
            // A new folder for each row, so no entry is left over from the row before.
            LoginWorld world;
            if (row.entry) writeFile(world.entry(), *row.entry);
            LoginItemManager item(world.place(row.executable, row.inBuildFolder));
            item.refresh();
            QVERIFY2(item.status() == row.status, row.name);
        }
        QCOMPARE(LoginItemManager::label(Status::enabled), std::string("On at login"));
        QCOMPARE(LoginItemManager::label(Status::notFound), std::string("Unavailable"));
    }

    void aFileWhereTheFolderShouldBeCannotBeRegistered() {
        LoginWorld world;
        // A plain file takes the folder's name, so the folder can neither be used nor created.
        writeFile(world.dir.path() / "config" / "autostart", "not a folder");
        LoginItemManager item(world.place());
        item.refresh();
        QCOMPARE(item.status(), Status::notFound);
        QVERIFY(!item.registerItem());
        QCOMPARE(item.status(), Status::notFound);
        QCOMPARE(item.lastError(), std::optional<std::string>("Not a directory"));
        // The refresh before it found the same obstacle without logging; only the failed
        // registration writes a line.
        QCOMPARE(world.logLines.size(), std::size_t(1));
        QVERIFY(world.logLines.front().starts_with("Velmora watch: login item register failed: "));

        // Nothing to remove: true, and the earlier error stays.
        QVERIFY(item.unregisterItem());
        QCOMPARE(item.lastError(), std::optional<std::string>("Not a directory"));
        QCOMPARE(world.logLines.size(), std::size_t(1));

        // Once the folder can be made, registering clears the error.
        std::filesystem::remove(world.dir.path() / "config" / "autostart");
        QVERIFY(item.registerItem());
        QVERIFY(!item.lastError());
        QCOMPARE(item.status(), Status::enabled);
    }

    // The entry is ours by its file name, whatever program it starts. One for another path counts
    // as not registered, yet it has to go, or that other copy would still start at login.
    void unregisteringDeletesAnyEntryOfOurs() {
        LoginWorld world;
        // A stale entry that starts another copy.
        writeFile(world.entry(), LoginItemManager::entryText("/old/place/Velmora"));
        LoginItemManager item(world.place());
        item.refresh();
        QCOMPARE(item.status(), Status::notRegistered);
        QVERIFY(item.unregisterItem());
        QVERIFY(!std::filesystem::exists(world.entry()));
        QVERIFY(!item.lastError());
        // After the stale entry is gone, a normal round of registering and unregistering has to
        // work with the same item.
        QVERIFY(item.registerItem());
        QVERIFY(item.unregisterItem());
        QCOMPARE(item.status(), Status::notRegistered);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("LoginItemManager", velmora::test::LoginItemManagerTests)

#include "LoginItemManagerTests.moc"
