// The welcome guide's controller over a temporary defaults file and an
// injected environment: whether it shows (the completion flag, and the show
// variable only when it is exactly "1"), the first page from the step
// variable (a table of texts, with every step and with this platform's),
// present(), and notifications only on a change.
#include <map>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/Onboarding/OnboardingController.hpp"
#include "Features/Onboarding/OnboardingTexts.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora::test {

namespace {

using Step = OnboardingController::Step;

// Builds an environment lookup that owns its map, so it can outlive the caller's arguments. An
// absent name gives nullopt, while a name set to "" gives an empty string, and the tests rely on
// that difference. The name is turned into a std::string because this map's find does not accept a
// string_view.
OnboardingController::Environment environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(std::string(name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace

// The tests build their controllers over a fresh TempDefaults and an explicit environment, so
// neither a completion flag from another test nor the variables of the running process can change
// a result. The step list is passed in as well: allSteps() has the access page, and
// platformSteps() is expected to hold only welcome and first scan, which lets one build check both
// guides.
class OnboardingControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The access page's path: "~/..." inside the home folder, the full path elsewhere.
    void theAppPathAsShown_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        const QString home = QString::fromStdString(HomeFolder::path());
        QTest::newRow("inside the home folder")
            << home + QStringLiteral("/bin/Velmora") << QStringLiteral("~/bin/Velmora");
        QTest::newRow("elsewhere") << QStringLiteral("/usr/bin/Velmora")
                                   << QStringLiteral("/usr/bin/Velmora");
        // Guards against a bare prefix test: with the home /home/u, the path /home/u2/Velmora also
        // starts with the home's text and would wrongly come out as ~2/Velmora. The match has to
        // end at a slash.
        QTest::newRow("a sibling of the home folder")
            << home + QStringLiteral("2/Velmora") << home + QStringLiteral("2/Velmora");
    }
    void theAppPathAsShown() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        TempDefaults empty;
        OnboardingController controller(empty.defaults(), OnboardingController::allSteps(), environment({}));
        // The controller has a path of its own before anyone sets one.
        QVERIFY(!controller.appPath().isEmpty());
        QSignalSpy changed(&controller, &OnboardingController::appPathChanged);
        controller.setAppPath(path);
        QCOMPARE(controller.appPathShown(), shown);
        QCOMPARE(changed.count(), 1);
    }

    // The words are switched twice on one controller, so its texts have to follow the words in use
    // at the time of the call and cannot be fixed at construction.
    void theGuidesTextsInTheWordsInUse() {
        TempDefaults empty;
        OnboardingController controller(empty.defaults(), OnboardingController::allSteps(), environment({}));
        controller.setWords(PlatformWords::macOS());
        QCOMPARE(controller.adapt(QStringLiteral("Reveal in Finder")), QStringLiteral("Reveal in Finder"));
        QCOMPARE(controller.featureTexts(2).value(QStringLiteral("title")).toString(),
                 QStringLiteral("Stays on this Mac"));
        controller.setWords(PlatformWords::system());
        QVERIFY(!controller.adapt(QStringLiteral("Reveal in Finder")).contains(QStringLiteral("Finder")));
        QCOMPARE(controller.featureTexts(2).value(QStringLiteral("title")).toString(),
                 QStringLiteral("Stays on this computer"));
        // Index 2 has a text and index 3 has none; the answer there is an empty map.
        QVERIFY(controller.featureTexts(3).isEmpty());
    }

    void whetherItShows() {
        TempDefaults empty;
        OnboardingController fresh(empty.defaults(), OnboardingController::allSteps(), environment({}));
        QVERIFY(fresh.presented());
        QCOMPARE(fresh.step(), Step::welcome);

        TempDefaults done;
        done.set(OnboardingController::completedKey, true);
        // The completion flag alone hides the guide; the show variable set to "1" wins over it in
        // the next check.
        QVERIFY(!OnboardingController(done.defaults(), OnboardingController::allSteps(), environment({}))
                     .presented());
        QVERIFY(OnboardingController(done.defaults(), OnboardingController::allSteps(),
                                     environment({{"VELMORA_SHOW_ONBOARDING", "1"}}))
                    .presented());
        // Near misses of "1" leave a completed guide hidden. "01" is among them although the step
        // variable accepts it, because this variable is compared as text and not read as a number.
        for (const char* value : {"true", "yes", "0", "01", ""}) {
            QVERIFY2(!OnboardingController(done.defaults(), OnboardingController::allSteps(),
                                           environment({{"VELMORA_SHOW_ONBOARDING", value}}))
                          .presented(),
                     value);
        }
        // A flag stored as false counts the same as no flag at all.
        TempDefaults notDone;
        notDone.set(OnboardingController::completedKey, false);
        QVERIFY(OnboardingController(notDone.defaults(), OnboardingController::allSteps(), environment({}))
                    .presented());
    }

    void theFirstPage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("everyStep");
        QTest::addColumn<int>("platform");
        // The step numbers are 0, 1 and 3. There is no step 2, which is why "2" stands among the
        // refused texts below.
        const int welcome = 0, access = 1, scan = 3;
        // Step 1 is the access page, so the guide with every step opens there, while the
        // platform's guide does not have it and falls back to welcome.
        QTest::newRow("1") << "1" << access << welcome;
        QTest::newRow("3") << "3" << scan << scan;
        // One leading plus and leading zeros are accepted: "+3" reads as 3 and "01" as 1.
        QTest::newRow("+3") << "+3" << scan << scan;
        QTest::newRow("01") << "01" << access << welcome;
        // Refused texts open the guide on welcome instead of failing: unknown steps, a negative
        // number, a leading space, a fraction, letters, nothing, a lone or doubled sign, and 2^64,
        // which is one more than a 64-bit unsigned integer holds. The empty text gets a row name
        // of its own so that it can be told apart in the results.
        for (const char* refused :
             {"2", "4", "-1", " 1", "1.0", "abc", "", "+", "-", "+-1", "18446744073709551616"})
            QTest::newRow(refused[0] == '\0' ? "empty" : refused) << refused << welcome << welcome;
    }
    void theFirstPage() {
        QFETCH(QString, text);
        QFETCH(int, everyStep);
        QFETCH(int, platform);
        TempDefaults defaults;
        const auto env = environment({{"VELMORA_ONBOARDING_STEP", text.toStdString()}});
        QCOMPARE(OnboardingController(defaults.defaults(), OnboardingController::allSteps(), env).stepValue(),
                 everyStep);
        QCOMPARE(
            OnboardingController(defaults.defaults(), OnboardingController::platformSteps(), env).stepValue(),
            platform);
    }

    void presentingAgain() {
        TempDefaults done;
        done.set(OnboardingController::completedKey, true);
        // The step variable sets the page even while the completion flag keeps the guide hidden.
        // present() then shows the guide and goes back to welcome, so the variable affects only
        // the first page.
        OnboardingController hidden(done.defaults(), OnboardingController::allSteps(),
                                    environment({{"VELMORA_ONBOARDING_STEP", "3"}}));
        QVERIFY(!hidden.presented());
        QCOMPARE(hidden.step(), Step::firstScan);
        hidden.present();
        QVERIFY(hidden.presented());
        QCOMPARE(hidden.step(), Step::welcome);
        // The flag stays as it was.
        QVERIFY(done.defaults().flag(OnboardingController::completedKey));

        TempDefaults fresh;
        OnboardingController shown(fresh.defaults(), OnboardingController::allSteps(), environment({}));
        // This guide is already shown, so present() changes only the page: one step notification
        // and none for presented. Moving off welcome before the spies are attached keeps that move
        // out of the counts.
        shown.setStep(Step::firstScan);
        QSignalSpy presented(&shown, &OnboardingController::presentedChanged);
        QSignalSpy step(&shown, &OnboardingController::stepChanged);
        shown.present();
        QCOMPARE(shown.step(), Step::welcome);
        QVERIFY(shown.presented());
        QCOMPARE(presented.count(), 0);
        QCOMPARE(step.count(), 1);
        // present() must not write the flag, not even as false.
        QVERIFY(!fresh.defaults().contains(OnboardingController::completedKey));
    }

    void onlyChangesNotify() {
        TempDefaults fresh;
        OnboardingController controller(fresh.defaults(), OnboardingController::platformSteps(),
                                        environment({}));
        QSignalSpy presented(&controller, &OnboardingController::presentedChanged);
        QSignalSpy step(&controller, &OnboardingController::stepChanged);
        controller.setPresented(true);
        controller.setStep(Step::welcome);
        // 2 is no step at all, and 1 is a step that this guide's list leaves out. Both are ignored
        // without a notification, and the page stays on welcome.
        controller.setStepValue(2);
        controller.setStepValue(1);  // not a step of this guide
        QCOMPARE(presented.count(), 0);
        QCOMPARE(step.count(), 0);
        controller.setPresented(false);
        controller.setStepValue(3);
        QCOMPARE(presented.count(), 1);
        QCOMPARE(step.count(), 1);
        QCOMPARE(controller.step(), Step::firstScan);
        QCOMPARE(OnboardingController::title(Step::welcome), std::string("Welcome"));
        // Titles belong to the step and not to a guide, so the access page has one even though
        // this controller's list lacks it.
        QCOMPARE(OnboardingController::title(Step::fullDiskAccess), std::string("Disk access"));
        QCOMPARE(OnboardingController::title(Step::firstScan), std::string("First scan"));
    }

    // go() walks the guide's own list: with every step welcome -> access ->
    // first scan, with this platform's welcome -> first scan; past either end
    // nothing moves, and `forward` tells the side of the last move.
    void goingAlongTheSteps_data() {
        QTest::addColumn<bool>("everyStep");
        QTest::addColumn<QList<int>>("forwardStops");
        // The stops are step values, not positions: in the full list the first scan is at index 2
        // but has the value 3. The test checks both numbers.
        QTest::newRow("every step") << true << QList<int>{0, 1, 3};
        QTest::newRow("platform") << false << QList<int>{0, 3};
    }
    void goingAlongTheSteps() {
        QFETCH(bool, everyStep);
        QFETCH(QList<int>, forwardStops);
        TempDefaults fresh;
        OnboardingController controller(
            fresh.defaults(),
            everyStep ? OnboardingController::allSteps() : OnboardingController::platformSteps(),
            environment({}));
        QCOMPARE(controller.stepList().size(), forwardStops.size());
        QVERIFY(!controller.go(-1));
        QCOMPARE(controller.stepValue(), 0);
        // Starts at 1 because the controller already stands on stop 0.
        for (qsizetype i = 1; i < forwardStops.size(); ++i) {
            QVERIFY(controller.go(1));
            QCOMPARE(controller.stepValue(), forwardStops[i]);
            QCOMPARE(controller.stepIndex(), static_cast<int>(i));
            QVERIFY(controller.forward());
        }
        // Attached after the walk, so the count covers only the two refused moves: past the end,
        // and by zero.
        QSignalSpy step(&controller, &OnboardingController::stepChanged);
        QVERIFY(!controller.go(1));
        QVERIFY(!controller.go(0));
        QCOMPARE(step.count(), 0);
        QVERIFY(controller.go(-1));
        // One back from the end is access (1) in the full list {0, 1, 3} and welcome (0) in the
        // platform's {0, 3}.
        QCOMPARE(controller.stepValue(), forwardStops[forwardStops.size() - 2]);
        QVERIFY(!controller.forward());
        // Two steps back from the end of the list is welcome (every step) or nothing.
        QCOMPARE(controller.go(-1), everyStep);
    }

    void finishingWritesTheFlagBeforeHiding() {
        TempDefaults fresh;
        OnboardingController controller(fresh.defaults(), OnboardingController::allSteps(), environment({}));
        bool flagWhenHidden = false;
        // The handler reads the flag while the signal is being sent. Connected without a receiver
        // object, it runs directly inside finish(), so it sees the flag as it is at the moment of
        // hiding. Were the guide hidden first and the flag written after, it would read false.
        QObject::connect(&controller, &OnboardingController::presentedChanged,
                         [&] { flagWhenHidden = fresh.defaults().flag(OnboardingController::completedKey); });
        controller.finish();
        QVERIFY(!controller.presented());
        QVERIFY(flagWhenHidden);
        // The next start keeps it away.
        QVERIFY(!OnboardingController(fresh.defaults(), OnboardingController::allSteps(), environment({}))
                     .presented());
    }

    // A guide shown again starts as a fresh card: going forward, no probe result.
    void showingAgainForgetsTheCardsState() {
        TempDefaults fresh;
        OnboardingController controller(fresh.defaults(), OnboardingController::allSteps(), environment({}));
        QCOMPARE(controller.fdaStatusName(), QString());
        // Forward and back again ends on welcome with the direction left at backward, which gives
        // the later reset something to clear.
        controller.go(1);
        controller.go(-1);
        controller.setFdaStatus(FullDiskAccessProbe::Status::denied);
        QCOMPARE(controller.fdaStatusName(), QStringLiteral("denied"));
        QVERIFY(!controller.forward());
        controller.present();  // still shown: nothing is forgotten
        QCOMPARE(controller.fdaStatusName(), QStringLiteral("denied"));
        controller.finish();
        // Only going from hidden to shown resets the card: the direction is forward again and the
        // probe result is gone.
        controller.present();
        QVERIFY(controller.forward());
        QVERIFY(!controller.fdaStatus().has_value());
        QSignalSpy status(&controller, &OnboardingController::fdaStatusChanged);
        // Setting nothing over nothing is no change, the first granted is one, and the repeated
        // granted is not, so one notification is counted.
        controller.setFdaStatus(std::nullopt);
        controller.setFdaStatus(FullDiskAccessProbe::Status::granted);
        controller.setFdaStatus(FullDiskAccessProbe::Status::granted);
        QCOMPARE(status.count(), 1);
        QCOMPARE(controller.fdaStatusName(), QStringLiteral("granted"));
    }

    void textsForThisComputer_data() {
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QString>("closeHelp");
        QTest::addColumn<QString>("info");
        const QString linuxClose =
            QStringLiteral("Close the guide. Reopen it from Welcome Guide in Velmora's menu.");
        const QString macClose = QStringLiteral("Close the guide. Reopen it from Velmora > Welcome Guide.");
        // The %1 takes the word for the machine, "computer" or "Mac", filled in by each row.
        const QString tail = QStringLiteral(
            ". Nothing is changed or moved. The index is saved on this %1 at `~/.velmora/index.sqlite`. It "
            "usually "
            "takes a minute or two, and you can look around while it runs.");
        const QString head = QStringLiteral("Quick Scan reads sizes and dates in your home folder (`~`)");
        // The first root stands for the home folder and is written as ~, so /home/u does not
        // appear in the text. Any further root is added after "and" with its full path.
        QTest::newRow("linux, home only") << false << QStringList{QStringLiteral("/home/u")} << linuxClose
                                          << head + tail.arg(QStringLiteral("computer"));
        QTest::newRow("linux, flatpak apps")
            << false << QStringList{QStringLiteral("/home/u"), QStringLiteral("/var/lib/flatpak/app")}
            << linuxClose
            << head + QStringLiteral(" and `/var/lib/flatpak/app`") + tail.arg(QStringLiteral("computer"));
        QTest::newRow("mac") << true
                             << QStringList{QStringLiteral("/Users/u"), QStringLiteral("/Applications")}
                             << macClose
                             << head + QStringLiteral(" and `/Applications`") +
                                    tail.arg(QStringLiteral("Mac"));
    }
    void textsForThisComputer() {
        QFETCH(bool, mac);
        QFETCH(QStringList, roots);
        QFETCH(QString, closeHelp);
        QFETCH(QString, info);
        TempDefaults fresh;
        OnboardingController controller(fresh.defaults(), OnboardingController::allSteps(), environment({}));
        // The linux rows set no words and so rely on the controller's defaults; only the mac row
        // replaces them.
        if (mac) controller.setWords(PlatformWords::macOS());
        QSignalSpy changed(&controller, &OnboardingController::quickScanRootsChanged);
        controller.setQuickScanRoots(roots);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(controller.closeHelp(), closeHelp);
        QCOMPARE(controller.firstScanInfo(), info);
    }

    // The first-scan info never lets a folder's name be read as a word to adapt.
    void aFolderNameIsNotAdapted() {
        // The folder's name holds two phrases that the system words replace elsewhere, "Finder"
        // and "this Mac". Adapting the finished sentence would rewrite the path into one that does
        // not exist, so the path has to be kept out of the replacement.
        const auto text =
            OnboardingTexts::firstScanInfo({"/home/u", "/srv/Finder and this Mac"}, PlatformWords::system());
        QVERIFY(text.find("`/srv/Finder and this Mac`") != std::string::npos);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("OnboardingController", velmora::test::OnboardingControllerTests)

#include "OnboardingControllerTests.moc"
