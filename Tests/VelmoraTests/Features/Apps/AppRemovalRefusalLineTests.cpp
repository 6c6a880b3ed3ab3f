// The refusal line's content as a table of all twelve refusals: the symbol (which draws),
// whether an info button shows, the adapted and the Mac's details, and the
// protected-list-unreadable reading.
#include <string>
#include <vector>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Apps/AppRemovalRefusalLineContent.hpp"
#include "PlantedNames.hpp"
#include "Platform/Symbols.hpp"

namespace velmora::test {

// Each slot builds refusals through the AppRemovalRefusal factories, turns them into a line with
// make or into a detail alone with detailOf, and compares the result with literal text. The slots
// share no state, so they can run alone or in any order.
class AppRemovalRefusalLineTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The thirteen rows cover twelve kinds, because needsAdmin appears once with each value of its
    // flag. A failed check returns from the slot, so the rows after it are not reached; the row's
    // name in the message tells which one stopped it.
    void everyRefusalHasItsSymbolAndDetail() {
        using R = AppRemovalRefusal;
        using Kind = R::Kind;
        // The detail field records only whether a detail is expected. The wording of details is
        // compared below and in the later slots.
        struct Row {
            const char* name;
            R refusal;
            std::string symbol;
            bool detail;
        };
        const std::vector<Row> rows{
            {"running", R::running("FooHelper"), "play.circle", true},
            {"outside Applications", R::outsideApplications("/opt/Foo.app"), "exclamationmark.circle", true},
            {"needs admin (App Store)", R::needsAdmin(true), "person.badge.key", true},
            {"needs admin (installer)", R::needsAdmin(false), "person.badge.key", true},
            {"part of an app", R::partOfApp("Bar"), "exclamationmark.circle", false},
            {"another copy", R::otherCopy("/Applications/Foo.app"), "exclamationmark.circle", true},
            {"apple", R::of(Kind::apple), "lock.shield", false},
            {"velmora", R::of(Kind::velmora), "lock.shield", false},
            {"unsafe bundle id", R::of(Kind::unsafeBundleId), "exclamationmark.circle", true},
            {"symlink", R::of(Kind::symlink), "exclamationmark.circle", false},
            {"shared group data", R::of(Kind::sharedGroupData), "exclamationmark.circle", false},
            {"protected app", R::of(Kind::protectedApp), "lock.shield", false},
            {"nothing found", R::of(Kind::nothingFound), "exclamationmark.circle", false},
        };
        Symbols::ensureIconTheme();
        for (const auto& row : rows) {
            const auto line = AppRemovalRefusalLineContent::make(row.refusal, "Foo");
            // The symbol is held as a std::string, so this compares contents and not pointers.
            QVERIFY2(line.symbol == row.symbol, row.name);
            // The symbol draws: a name the symbol table lacks leaves the line without one.
            QVERIFY2(!Symbols::render(QString::fromStdString(line.symbol), QSize(16, 16), Qt::white).isNull(), row.name);
            QVERIFY2(line.detail.has_value() == row.detail, row.name);
            // The expected sentence comes from the refusal itself, so this ties the line to
            // message() for the same app name without fixing the wording.
            QVERIFY2(line.sentence == row.refusal.message("Foo"), row.name);
        }
        // The result is an optional that is dereferenced directly, which needs a value to be
        // there; the loop has already required a detail for this kind. The refusal's path closes
        // the sentence, so its ".app" is followed by the full stop.
        QCOMPARE(*AppRemovalRefusalLineContent::detailOf(R::outsideApplications("/opt/Foo.app")),
                 std::string("Velmora only moves apps from Applications or your home folder. This one is at "
                             "/opt/Foo.app."));
        QCOMPARE(*AppRemovalRefusalLineContent::detailOf(R::otherCopy("/Applications/Foo.app")),
                 std::string("A copy at /Applications/Foo.app still uses these files, so they stay while it is "
                             "installed."));
    }

    // Calls with one argument expect the Linux wording, and calls given PlatformWords::macOS()
    // expect the Mac's. The needsAdmin pair also differs in its flag, false for Linux and true for
    // the Mac, so those two texts are not one refusal in two wordings.
    void theLinuxAndTheMacDetails() {
        using R = AppRemovalRefusal;
        // Linux matches leftovers by the Flatpak app id.
        QCOMPARE(*AppRemovalRefusalLineContent::detailOf(R::of(R::Kind::unsafeBundleId)),
                 std::string("Leftovers are matched by app id only. A very short id could match folders of other "
                             "apps, so nothing is offered."));
        QCOMPARE(*AppRemovalRefusalLineContent::detailOf(R::of(R::Kind::unsafeBundleId), PlatformWords::macOS()),
                 std::string("Leftovers are matched by bundle id only. A very short id could match folders of "
                             "other apps, so nothing is offered."));
        QCOMPARE(*AppRemovalRefusalLineContent::detailOf(R::running("Foo")),
                 std::string("Moving an app while it or one of its helpers runs can lose unsaved work and leave it "
                             "half removed. If a background helper keeps starting again, stop it, then try again."));
        // Only the advice about a background helper differs from the Linux text: "stop it" becomes
        // the path through System Settings.
        QCOMPARE(*AppRemovalRefusalLineContent::detailOf(R::running("Foo"), PlatformWords::macOS()),
                 std::string("Moving an app while it or one of its helpers runs can lose unsaved work and leave it "
                             "half removed. If a background helper keeps starting again, turn it off in System "
                             "Settings > General > Login Items & Extensions, then try again."));
        QCOMPARE(*AppRemovalRefusalLineContent::detailOf(R::needsAdmin(false)),
                 std::string("Velmora never asks for an admin password. Apps installed for all users belong to the "
                             "system; an administrator can remove them in the software manager."));
        QCOMPARE(*AppRemovalRefusalLineContent::detailOf(R::needsAdmin(true), PlatformWords::macOS()),
                 std::string("Velmora never asks for an admin password. Apps installed by the App Store or an "
                             "installer are owned by the system; Finder can move them to the Trash after asking "
                             "for your password."));
    }

    // An application's name, a helper's and a path come from outside: the
    // sentence and the detail show each in its visible form.
    void theNamesTheLineQuotesShowInTheirVisibleForm() {
        using R = AppRemovalRefusal;
        // Each entry pairs a raw name with the form expected on screen. The raw name goes into the
        // calls and the shown form into the expected text.
        for (const auto& app : applicationNames()) {
            const auto running = AppRemovalRefusalLineContent::make(R::running(app.name), app.name);
            // The running process has the app's own name here, so the sentence quotes it once and
            // has no "and" part.
            QCOMPARE(running.sentence, "Quit " + app.shown + " first.");
            const auto helper =
                AppRemovalRefusalLineContent::make(R::running("helper\n" + app.name), app.name);
            // The doubled backslash stands for a visible backslash followed by the letter n. For
            // an app plainly named Foo, the helper's real line break becomes those two characters
            // between "helper" and "Foo", and the sentence stays on one line.
            QCOMPARE(helper.sentence, "Quit " + app.shown + " and helper\\n" + app.shown + " first.");
            const auto copy = AppRemovalRefusalLineContent::make(R::otherCopy("/opt/" + app.name), app.name);
            // The path as a whole is shown in visible form: the plain "/opt/" passes unchanged and
            // the name after it is converted.
            QCOMPARE(*copy.detail, "A copy at /opt/" + app.shown +
                                       " still uses these files, so they stay while it is "
                                       "installed.");
        }
    }

    void aProtectedAppFromAnUnreadableList() {
        // The third argument, true, says the protected list could not be read. It replaces the
        // sentence while the symbol stays the one this refusal has in the table above.
        const auto line = AppRemovalRefusalLineContent::make(AppRemovalRefusal::of(AppRemovalRefusal::Kind::protectedApp),
                                                             "Foo", true);
        QCOMPARE(line.symbol, std::string("lock.shield"));
        QCOMPARE(line.sentence, std::string("Protected list unreadable"));
        QVERIFY(!line.detail);
        // Only the protected-app refusal reads so.
        const auto running = AppRemovalRefusalLineContent::make(AppRemovalRefusal::running("Foo"), "Foo", true);
        QCOMPARE(running.symbol, std::string("play.circle"));
    }
};

}  // namespace velmora::test

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included here after the
// class; without it the meta-object code would be missing at link time.
VELMORA_APP_TEST("AppRemovalRefusalLine", velmora::test::AppRemovalRefusalLineTests)
#include "AppRemovalRefusalLineTests.moc"
