// The watch's two switches: background watching through the login item and
// notifications, each stored only when it changes the settings, and kept in
// step with what the system allowed.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatchWorld.hpp"
#include "Services/Watch/LoginItemManager.hpp"
#include "Services/Watch/NotificationPoster.hpp"

namespace velmora::test {

namespace {

// The stored number is in gigabytes while the settings work in bytes: `45 * gigabyte` is read back
// from here as 45.
const std::string thresholdKey(DiskWatchSettings::Keys::growthThresholdGB);

}  // namespace

// Each test compares two places, the settings the watch holds and the defaults stored on disk,
// since a switch can be right in one and stale in the other.
class DiskWatchSwitchesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backgroundOnWhenAlreadyOnAndRegisteredSavesNothing() {
        TempDir config;
        // The callback runs before the state is built, so the watch finds the switch already on
        // when it first reads its settings.
        DiskWatchWorld world([](DiskWatchWorld& w) { w.files.set("velmora.watch.backgroundEnabled", true); });
        auto& watch = world.watch();
        LoginItemManager::Place place;
        place.autostartFolder = config.path() / "autostart";
        place.executable = (config.path() / "bin" / "Velmora").string();
        place.appId = "app.velmora.Velmora";
        // Replaces the login item the watch came with by one whose entry goes to the temporary
        // folder, so the user's own autostart folder is not touched.
        watch.useLoginItem(std::make_unique<LoginItemManager>(place));
        QVERIFY(watch.loginItem().registerItem());
        QVERIFY(watch.settings().backgroundEnabled());
        // A value the watch does not know of: a save would overwrite it.
        world.files.set(thresholdKey, 55);
        QSignalSpy changes(&watch, &DiskWatchController::settingsChanged);
        watch.setBackground(true);
        QCOMPARE(changes.count(), 0);
        // A save would have written the watch's own threshold over the 55, so finding it intact
        // shows that nothing was stored.
        QCOMPARE(world.files.defaults().number(thresholdKey), std::optional<double>(55));
        QCOMPARE(watch.loginItem().status(), LoginItemManager::Status::enabled);
        // Off unregisters and stores the switch.
        watch.setBackground(false);
        QVERIFY(!watch.settings().backgroundEnabled());
        QVERIFY(!world.files.defaults().flag("velmora.watch.backgroundEnabled"));
        QVERIFY(!std::filesystem::exists(watch.loginItem().entryPath()));
    }

    void aFailedRegistrationLeavesTheSwitchOffAndSaved() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        // The test program runs from its build folder: no login item for it.
        QSignalSpy changes(&watch, &DiskWatchController::settingsChanged);
        watch.setBackground(true);
        // Two changes: the switch goes on, then back off when the registration fails.
        QCOMPARE(changes.count(), 2);
        QVERIFY(!watch.settings().backgroundEnabled());
        // Off has to be stored as a value of its own; a key that is merely missing does not pass.
        QVERIFY(world.files.defaults().contains("velmora.watch.backgroundEnabled"));
        QVERIFY(!world.files.defaults().flag("velmora.watch.backgroundEnabled"));
        QCOMPARE(watch.loginItem().status(), LoginItemManager::Status::notFound);
        QVERIFY(watch.loginItem().lastError().has_value());
    }

    void notificationsOnWithoutAServiceAreToasts() {
        DiskWatchWorld world([](DiskWatchWorld& w) {
            // Dropped before the environment copies the pointer, so the watch is made with no
            // notification service at all.
            w.notifications.reset();
            w.files.set("velmora.watch.notificationsEnabled", false);
        });
        auto& watch = world.watch();
        QVERIFY(watch.poster().logMode());
        watch.setNotifications(true);
        // Having no service is not a refusal: the poster settles for its log mode, and the switch
        // still goes on and is stored.
        QCOMPARE(watch.poster().authorization(), NotificationPoster::Authorization::logOnly);
        QVERIFY(watch.settings().notificationsEnabled());
        QVERIFY(world.files.defaults().flag("velmora.watch.notificationsEnabled"));
    }

    void theSettingsAreReadAgainAfterTheServiceAnswers() {
        DiskWatchWorld world([](DiskWatchWorld& w) {
            w.files.set("velmora.watch.notificationsEnabled", false);
            w.notifications->holdAnswers = true;
        });
        auto& watch = world.watch();
        watch.setNotifications(true);
        // The switch waits for the service's answer; until then it stays off.
        QVERIFY(!watch.settings().notificationsEnabled());
        // The threshold changes while the service has not answered yet.
        auto changed = watch.settings();
        changed.setGrowthThresholdBytes(45 * DiskWatchSettings::gigabyte);
        watch.setSettings(changed);
        world.notifications->release();
        QVERIFY(watch.settings().notificationsEnabled());
        QCOMPARE(watch.settings().growthThresholdBytes(), 45 * DiskWatchSettings::gigabyte);
        QCOMPARE(watch.poster().authorization(), NotificationPoster::Authorization::authorized);
        QVERIFY(world.files.defaults().flag("velmora.watch.notificationsEnabled"));
        QCOMPARE(world.files.defaults().number(thresholdKey), std::optional<double>(45));

        // Off asks no one and stores the switch.
        const int asks = world.notifications->serverAsks;
        watch.setNotifications(false);
        QCOMPARE(world.notifications->serverAsks, asks);
        QVERIFY(!watch.settings().notificationsEnabled());
        QVERIFY(!world.files.defaults().flag("velmora.watch.notificationsEnabled"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchSwitches", velmora::test::DiskWatchSwitchesTests)

#include "DiskWatchSwitchesTests.moc"
