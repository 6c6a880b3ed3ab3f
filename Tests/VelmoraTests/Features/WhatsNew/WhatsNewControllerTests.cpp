// The What's New decision over a temporary defaults file and notes text: when
// the notes show at launch, when the running version is recorded, the forcing
// variable, the menu's showing, and which notes files count.
#include <fstream>
#include <optional>
#include <string>

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/WhatsNew/WhatsNewController.hpp"
#include "Update/ReleaseArt.hpp"

namespace velmora::test {

namespace {

// The heading line matters: text holding only a bullet does not parse as notes, as a later test
// shows. The file test also expects this text back byte for byte, closing newline included.
const std::string notesText = "# Velmora 1.10\n- A faster **storage map** <!-- art: storage -->\n";

// Builds a lookup that answers only for the forcing variable and reports every other name as
// unset, so the real process environment cannot change a result. Passing nullopt means the
// variable is not set. The value is captured by copy because the lookup outlives this call.
WhatsNewController::Environment environmentWith(std::optional<std::string> force) {
    return [force](std::string_view name) -> std::optional<std::string> {
        if (name == WhatsNewController::forceVariable) return force;
        return std::nullopt;
    };
}

// Reads the record back through the defaults rather than from the controller. A missing key and a
// value that is not a string both give nullopt.
std::optional<std::string> lastSeen(const TempDefaults& defaults) {
    const auto value = defaults.defaults().object(WhatsNewController::lastSeenKey);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the rows for
// its namesake. Every test makes its own TempDefaults, so no recorded version leaks between tests
// or rows. The .moc include at the end must stay, since Q_OBJECT is used in a .cpp file.
class WhatsNewControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLaunchDecision_data() {
        QTest::addColumn<QString>("stored");   // "" for unset
        QTest::addColumn<QString>("running");  // "-" for none
        QTest::addColumn<bool>("hasNotes");
        QTest::addColumn<bool>("shown");
        // The two stored columns differ only where the card is shown: recording then waits for the
        // dismissal. In the other rows the check alone settles what is stored.
        QTest::addColumn<QString>("storedAfterCheck");
        QTest::addColumn<QString>("storedAfterDismiss");
        // With nothing stored there is no update to announce, yet 1.10 is recorded at once, giving
        // later launches a version to compare with.
        QTest::newRow("first launch, notes") << ""
                                             << "1.10" << true << false << "1.10"
                                             << "1.10";
        QTest::newRow("first launch, no notes") << ""
                                                << "1.10" << false << false << "1.10"
                                                << "1.10";
        // By parts 10 is greater than 2, so 1.10 is newer, while as text "1.10" would sort before
        // "1.2".
        QTest::newRow("newer by parts, not text") << "1.2"
                                                  << "1.10" << true << true << "1.2"
                                                  << "1.10";
        // No card means no dismissal to wait for, so the check itself records 1.10.
        QTest::newRow("newer without notes") << "1.2"
                                             << "1.10" << false << false << "1.10"
                                             << "1.10";
        // 9 is less than 10, so nothing shows, and the record is not lowered: going back to 1.10
        // later finds it already seen.
        QTest::newRow("older") << "1.10"
                               << "1.9" << true << false << "1.10"
                               << "1.10";
        // 1.2.0 equals 1.2, so the stored text is not rewritten either.
        QTest::newRow("missing parts count as 0") << "1.2"
                                                  << "1.2.0" << true << false << "1.2"
                                                  << "1.2";
        QTest::newRow("an empty version") << ""
                                          << "" << true << false << ""
                                          << "";
        QTest::newRow("no version") << "1.2"
                                    << "-" << true << false << "1.2"
                                    << "1.2";
    }
    void theLaunchDecision() {
        QFETCH(QString, stored);
        QFETCH(QString, running);
        QFETCH(bool, hasNotes);
        QFETCH(bool, shown);
        QFETCH(QString, storedAfterCheck);
        QFETCH(QString, storedAfterDismiss);
        TempDefaults defaults;
        // An empty column leaves the key absent instead of storing an empty string, which is what
        // a first launch looks like.
        if (!stored.isEmpty()) defaults.set(WhatsNewController::lastSeenKey, stored.toStdString());
        // "-" stands for no version because "" is itself a tested version.
        const auto version =
            running == QStringLiteral("-") ? std::nullopt : std::optional(running.toStdString());
        WhatsNewController controller(defaults.defaults(), version,
                                      hasNotes ? std::optional(notesText) : std::nullopt,
                                      environmentWith(std::nullopt));
        QCOMPARE(controller.hasNotes(), hasNotes);
        controller.checkOnLaunch();
        QCOMPARE(controller.isPresented(), shown);
        QCOMPARE(QString::fromStdString(lastSeen(defaults).value_or(std::string())), storedAfterCheck);
        // Called in every row, also where no card is up: in "older" the dismissal must leave 1.10
        // in place.
        controller.dismiss();
        QVERIFY(!controller.isPresented());
        QCOMPARE(QString::fromStdString(lastSeen(defaults).value_or(std::string())), storedAfterDismiss);
        // The next launch of the same version shows nothing.
        WhatsNewController next(defaults.defaults(), version, std::optional(notesText),
                                environmentWith(std::nullopt));
        // This controller has notes even in rows where the first had none. After "newer without
        // notes" it therefore stays hidden only because 1.10 was recorded.
        next.checkOnLaunch();
        QVERIFY(!next.isPresented());
    }

    void onlyExactlyOneForcesTheCard_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("hasNotes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1 with notes") << "1" << true << true;
        QTest::newRow("1 without notes") << "1" << false << false;
        QTest::newRow("true") << "true" << true << false;
        QTest::newRow("yes") << "yes" << true << false;
        QTest::newRow("0") << "0" << true << false;
    }
    void onlyExactlyOneForcesTheCard() {
        QFETCH(QString, value);
        QFETCH(bool, hasNotes);
        QFETCH(bool, shown);
        TempDefaults defaults;
        // The stored version equals the running one, so only the forcing variable can bring up the
        // card.
        defaults.set(WhatsNewController::lastSeenKey, "1.10");
        WhatsNewController controller(defaults.defaults(), "1.10",
                                      hasNotes ? std::optional(notesText) : std::nullopt,
                                      environmentWith(value.toStdString()));
        // The second pass shows that a dismissal does not use up the forcing: each check presents
        // the card again.
        for (int check = 0; check < 2; ++check) {
            controller.checkOnLaunch();
            QCOMPARE(controller.isPresented(), shown);
            controller.dismiss();
        }
        QCOMPARE(lastSeen(defaults), std::optional<std::string>("1.10"));
        // A forced showing records nothing, also on a first launch.
        TempDefaults fresh;
        // Without the variable, a first launch would record 1.10 during the check. Here the key
        // must still be absent after the dismissal.
        WhatsNewController first(fresh.defaults(), "1.10", std::optional(notesText), environmentWith("1"));
        first.checkOnLaunch();
        QVERIFY(first.isPresented());
        first.dismiss();
        QCOMPARE(lastSeen(fresh), std::nullopt);
    }

    void theMenuDuringALaunchShowingClearsTheRecording() {
        TempDefaults defaults;
        defaults.set(WhatsNewController::lastSeenKey, "1.2");
        WhatsNewController controller(defaults.defaults(), "1.10", std::optional(notesText),
                                      environmentWith(std::nullopt));
        controller.checkOnLaunch();
        QVERIFY(controller.isPresented());
        QVERIFY(controller.recordsOnDismiss());
        // Calling present() while the launch card is up keeps it visible but cancels the pending
        // recording. The dismissal then leaves 1.2 stored, and the next launch shows the card
        // again.
        controller.present();
        QVERIFY(controller.isPresented());
        controller.dismiss();
        QCOMPARE(lastSeen(defaults), std::optional<std::string>("1.2"));
        WhatsNewController next(defaults.defaults(), "1.10", std::optional(notesText),
                                environmentWith(std::nullopt));
        next.checkOnLaunch();
        QVERIFY(next.isPresented());
    }

    void presentingWithoutNotesChangesNothing() {
        TempDefaults defaults;
        WhatsNewController controller(defaults.defaults(), "1.10", std::nullopt,
                                      environmentWith(std::nullopt));
        // The spy must be connected before present() to catch a signal from it.
        QSignalSpy changed(&controller, &WhatsNewController::isPresentedChanged);
        controller.present();
        QVERIFY(!controller.isPresented());
        QCOMPARE(changed.count(), 0);
        QVERIFY(controller.notesMap().isEmpty());
        // Text that does not parse counts as no notes.
        WhatsNewController untitled(defaults.defaults(), "1.10",
                                    std::optional<std::string>("- only a bullet\n"),
                                    environmentWith(std::nullopt));
        QVERIFY(!untitled.hasNotes());
    }

    void onlyAReadableUtf8FileIsNotes() {
        TempDir folder;
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
        // statement, so the file is complete before it is read.
        const auto write = [&](const std::string& name, const std::string& bytes) {
            std::ofstream(folder / name, std::ios::binary) << bytes;
        };
        write("1.10.md", notesText);
        // \xe9 followed by a space is a broken UTF-8 sequence, and \xff and \xfe never occur in
        // UTF-8.
        write("1.11.md", "# Velmora 1.11\n- Caf\xe9 \xff\xfe\n");
        const auto path = QString::fromStdString(folder.path().string());
        QCOMPARE(WhatsNewController::loadNotesText("1.10", path), std::optional(notesText));
        QCOMPARE(WhatsNewController::loadNotesText("1.11", path), std::nullopt);
        // No 1.12.md was written: a missing file gives the same nullopt as an unreadable one.
        QCOMPARE(WhatsNewController::loadNotesText("1.12", path), std::nullopt);
        TempDefaults defaults;
        defaults.set(WhatsNewController::lastSeenKey, "1.2");
        WhatsNewController invalid(defaults.defaults(), "1.11",
                                   WhatsNewController::loadNotesText("1.11", path),
                                   environmentWith(std::nullopt));
        // 1.11 is newer than 1.2, but the rejected file counts as no notes, so the check records
        // 1.11 without showing anything.
        invalid.checkOnLaunch();
        QVERIFY(!invalid.isPresented());
        QCOMPARE(lastSeen(defaults), std::optional<std::string>("1.11"));
    }

    void theBuiltInNotesOfThisVersionParse() {
        const auto version = WhatsNewController::runningVersion();
        QVERIFY(version.has_value());
        const auto text = WhatsNewController::loadNotesText(*version);
        QVERIFY2(text.has_value(), "no built-in notes for the running version");
        const auto notes = ReleaseNotes::parse(*text);
        QVERIFY(notes.has_value());
        QVERIFY(!notes->title.empty());
        // Must come before the dereference below.
        QVERIFY(notes->details.has_value());
        // The notes keep their line breaks as written (the view shows them):
        // a line that goes on in the next one breaks a sentence in two.
        const std::string& details = *notes->details;
        // Visits each newline and looks at the character on either side. "Done.\nNext" passes,
        // while "one line\nmore" fails because an "e" stands before the break.
        for (std::size_t at = details.find('\n'); at != std::string::npos; at = details.find('\n', at + 1)) {
            // A newline followed by another ends a paragraph, so a heading without punctuation
            // passes. A newline that is the last character has nothing after it and still needs an
            // accepted character before it.
            const bool blankNext = at + 1 < details.size() && details[at + 1] == '\n';
            // A newline at position 0 has no character before it and is treated as following a
            // blank line.
            const char before = at > 0 ? details[at - 1] : '\n';
            QVERIFY2(
                blankNext || before == '\n' || before == '.' || before == ':' || before == '!' ||
                    before == '?',
                ("the full notes break a sentence at: " + details.substr(at > 40 ? at - 40 : 0, 40)).c_str());
        }
        for (const auto& highlight : notes->highlights) {
            // Each highlight names its illustration.
            QVERIFY2(highlight.marker && ReleaseArts::fromMarker(*highlight.marker), highlight.text.c_str());
            // A tool's own clean (npm, go) neither goes to the Trash nor comes
            // back: no highlight may promise that of every cleanup.
            QVERIFY2(highlight.text.find("goes to the Trash and can be undone") == std::string::npos,
                     highlight.text.c_str());
        }
        TempDefaults defaults;
        WhatsNewController controller(defaults.defaults(), version, text, environmentWith(std::nullopt));
        // The map is filled without checkOnLaunch() or present() having been called.
        const auto map = controller.notesMap();
        QCOMPARE(map.value(QStringLiteral("title")).toString(), QString::fromStdString(notes->title));
        QCOMPARE(map.value(QStringLiteral("highlights")).toList().size(),
                 static_cast<qsizetype>(notes->highlights.size()));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WhatsNewController", velmora::test::WhatsNewControllerTests)

#include "WhatsNewControllerTests.moc"
