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

namespace velmora::test {

namespace {

using Step = OnboardingController::Step;

OnboardingController::Environment environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(std::string(name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace

class OnboardingControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whetherItShows() {
        TempDefaults empty;
        OnboardingController fresh(empty.defaults(), OnboardingController::allSteps(), environment({}));
        QVERIFY(fresh.presented());
        QCOMPARE(fresh.step(), Step::welcome);

        TempDefaults done;
        done.set(OnboardingController::completedKey, true);
        QVERIFY(!OnboardingController(done.defaults(), OnboardingController::allSteps(), environment({}))
                     .presented());
        QVERIFY(OnboardingController(done.defaults(), OnboardingController::allSteps(),
                                     environment({{"VELMORA_SHOW_ONBOARDING", "1"}}))
                    .presented());
        for (const char* value : {"true", "yes", "0", "01", ""}) {
            QVERIFY2(!OnboardingController(done.defaults(), OnboardingController::allSteps(),
                                           environment({{"VELMORA_SHOW_ONBOARDING", value}}))
                          .presented(),
                     value);
        }
        TempDefaults notDone;
        notDone.set(OnboardingController::completedKey, false);
        QVERIFY(OnboardingController(notDone.defaults(), OnboardingController::allSteps(), environment({}))
                    .presented());
    }

    void theFirstPage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("everyStep");
        QTest::addColumn<int>("platform");
        const int welcome = 0, access = 1, scan = 3;
        QTest::newRow("1") << "1" << access << welcome;
        QTest::newRow("3") << "3" << scan << scan;
        QTest::newRow("+3") << "+3" << scan << scan;
        QTest::newRow("01") << "01" << access << welcome;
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
        shown.setStep(Step::firstScan);
        QSignalSpy presented(&shown, &OnboardingController::presentedChanged);
        QSignalSpy step(&shown, &OnboardingController::stepChanged);
        shown.present();
        QCOMPARE(shown.step(), Step::welcome);
        QVERIFY(shown.presented());
        QCOMPARE(presented.count(), 0);
        QCOMPARE(step.count(), 1);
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
        QCOMPARE(OnboardingController::title(Step::fullDiskAccess), std::string("Disk access"));
        QCOMPARE(OnboardingController::title(Step::firstScan), std::string("First scan"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("OnboardingController", velmora::test::OnboardingControllerTests)

#include "OnboardingControllerTests.moc"
