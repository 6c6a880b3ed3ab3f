// The disk watch's notices for real: under a session bus of its own, a fake
// org.freedesktop.Notifications (on a connection of its own) records every
// Notify and announces answers and closings, and the poster talks to it
// through the desktop's notification client. On private buses of their own,
// a service the bus lists but cannot start and one that ran and quit: each
// notice then shows as a toast, its caller hears that it was not given, and
// the poster says no server answers.
#include <filesystem>
#include <fstream>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStandardPaths>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Platform/FreedesktopNotifications.hpp"
#include "PosterWorld.hpp"
#include "PrivateSessionBus.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchToastCenter.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

// Serves twice: as the name claimed on the bus and as the interface name of the signals, which are
// the same string in this protocol.
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
// The poster's client is built with this id, and the notices must carry it both as the icon and in
// the desktop-entry hint.
const QString appId = QStringLiteral("app.velmora.Velmora");

// The arguments of one Notify call in their order on the bus, without the last one, the timeout,
// which the fake ignores.
struct Notified {
    QString app;
    uint replaces = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
};

// Construct it, claim the name, then let the poster connect; quit or the destructor ends the
// service. The public slots are exported under their C++ names, so those must match the D-Bus
// method names exactly.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // On the session bus, or on the bus at `address`.
    explicit FakeNotificationServer(QStringList capabilities, const QString& address = {})
        : capabilities_(std::move(capabilities)),
          bus_(address.isEmpty()
                   ? QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                   QStringLiteral("fake-notifications"))
                   : QDBusConnection::connectToBus(address, QStringLiteral("fake-notifications"))) {}
    // The connection name is fixed, and connectToBus hands back an existing connection of that
    // name. Releasing it here lets the next test or loop round open a new one, possibly to another
    // bus.
    ~FakeNotificationServer() override { quit(); }

    // The service goes away: its name and its connection.
    void quit() {
        // Makes a second call harmless: a test may quit the service itself, and the destructor
        // then comes here again.
        if (!bus_.isConnected()) return;
        bus_.unregisterObject(objectPath);
        bus_.unregisterService(serviceName);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
        // QDBusConnection is a shared handle and the link stays open while one refers to it, so
        // disconnecting by name is not enough; this drops the fake's own handle.
        bus_ = QDBusConnection(QString());
    }

    // The object is registered before the name, so a client that sees the name appear can already
    // call it. The result is false when there is no connection or either registration fails, for
    // example because the name is taken.
    bool claim() {
        return bus_.isConnected() && bus_.registerObject(objectPath, this, QDBusConnection::ExportAllSlots) &&
               bus_.registerService(serviceName);
    }
    // True means the message was handed to the connection, not that the poster has seen it. The
    // signal reaches the poster through the event loop, so tests wait for its effect.
    bool emitSignal(const QString& name, const QVariantList& arguments) {
        auto signal = QDBusMessage::createSignal(objectPath, serviceName, name);
        signal.setArguments(arguments);
        return bus_.send(signal);
    }

    std::vector<Notified> notified;

public Q_SLOTS:
    // Records the call before replying, so a test can see the entry in notified while the poster
    // still has no id for it.
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        notified.push_back(Notified{app, replaces, icon, summary, body, actions, hints});
        // A replacement keeps its id, and a new notice takes the next one: the first call gives
        // 100, a call replacing 100 gives 100 again, and the next new notice gives 101.
        return replaces != 0 ? replaces : nextId_++;
    }
    // The poster adapts to this list: without "actions" it sends no buttons, and with
    // "body-markup" it escapes the body.
    QStringList GetCapabilities() { return capabilities_; }
    // Qt D-Bus sends the return value first and then the reference parameters, which gives the
    // reply the order name, vendor, version, specification version.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = QStringLiteral("tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

private:
    QStringList capabilities_;
    QDBusConnection bus_;
    // Starting at 100 gives the tests predictable ids and keeps clear of 0, which stands for
    // "replaces nothing".
    uint nextId_ = 100;
};

// The poster over the session bus's client, or over a client of another bus.
struct BusWorld : PosterWorld<FreedesktopNotifications> {
    // The default is the bus the suite itself runs under; the start-failure test passes a
    // connection to a private bus.
    explicit BusWorld(const QDBusConnection& bus = QDBusConnection::sessionBus())
        : PosterWorld(std::make_shared<FreedesktopNotifications>(bus, appId)) {}
};

const NotificationText text{"Velmora", "Your disk grew"};

}  // namespace

// The poster and the fake meet through a real bus, so most results arrive later and are awaited
// with QTRY macros. Two moments differ: server.notified grows when the call arrives, while
// shownIds grows once the reply with the id is back. Steps that depend on an id must wait for the
// second.
class NotificationDBusTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, and a failure here keeps Qt Test from running the others.
    void initTestCase() {
        QVERIFY2(!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty(), "the suite runs under dbus-run-session");
    }

    void eachKindArrivesWithItsButtonsAndUserInfo() {
        FakeNotificationServer server({QStringLiteral("actions"), QStringLiteral("body")});
        // The name must be owned before BusWorld is built, since the poster settles on log mode at
        // construction when it finds no service.
        QVERIFY(server.claim());
        BusWorld world;
        // Log mode is already settled here and can be checked at once, while the authorization
        // needs an answer from the service and is awaited.
        QVERIFY(!world.poster.logMode());
        QTRY_VERIFY(world.poster.authorization() == NotificationPoster::Authorization::authorized);
        world.poster.post(text, 42, false);
        world.poster.postScanComplete(text, true);
        world.poster.postRule(text, "npm");
        world.poster.postRuleBatch(text);
        world.poster.postWeekly(text, std::string("docker"));
        // Waits for all five before they are read by index below.
        QTRY_COMPARE(server.notified.size(), std::size_t(5));
        const QString click = QString::fromUtf8(NotificationCenter::defaultAction);
        // Actions travel as one flat list of key and label pairs. The default click comes first
        // with an empty label, so a notice without buttons still carries two entries.
        const auto buttons = [&](std::initializer_list<const char*> pairs) {
            QStringList list{click, QString()};
            for (const char* entry : pairs) list << QString::fromUtf8(entry);
            return list;
        };
        const std::vector<QStringList> actions{
            buttons({"velmora.watch.rescan", "Rescan"}),
            buttons({"velmora.scan.showResults", "Show results", "velmora.scan.reviewReclaim",
                     "Review & reclaim"}),
            buttons({"velmora.watch.rule.review", "Review & reclaim"}),
            buttons({}),
            buttons({"velmora.watch.rule.review", "Review & reclaim"}),
        };
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const auto& notice = server.notified[i];
            QCOMPARE(notice.actions, actions[i]);
            QCOMPARE(notice.app, QStringLiteral("Velmora"));
            QCOMPARE(notice.icon, appId);
            QCOMPARE(notice.summary, QStringLiteral("Velmora"));
            QCOMPARE(notice.hints.value(QStringLiteral("desktop-entry")).toString(), appId);
            const auto urgency = notice.hints.value(QStringLiteral("urgency"));
            // The protocol defines urgency as a byte. The number alone would also match if it were
            // sent as an int, so the type is checked as well.
            QCOMPARE(urgency.typeId(), int(QMetaType::UChar));
            QCOMPARE(urgency.toInt(), 1);
        }
        // The user info each answer is routed by.
        std::vector<std::string> routed;
        world.poster.onOpenEvent = [&](std::optional<std::int64_t> id) {
            routed.push_back("open " + std::to_string(id.value_or(-1)));
        };
        world.poster.onReviewReclaim = [&] { routed.push_back("reclaim"); };
        world.poster.onReviewRule = [&](const std::string& source) { routed.push_back("rule " + source); };
        world.poster.onOpenDevCaches = [&] { routed.push_back("devCaches"); };
        // An answer names its notice by id, and the poster can match it once the reply has told it
        // that id. Signals sent before this point could be dropped.
        QTRY_COMPARE(world.poster.shownIds().size(), std::size_t(5));
        // The ids follow the order of posting, 100 to 104. They are sent as unsigned values
        // because the signal's first argument is an unsigned integer.
        QVERIFY(server.emitSignal(QStringLiteral("ActionInvoked"), {100u, click}));
        QVERIFY(server.emitSignal(QStringLiteral("ActionInvoked"),
                                  {101u, QStringLiteral("velmora.scan.reviewReclaim")}));
        QVERIFY(server.emitSignal(QStringLiteral("ActionInvoked"), {102u, click}));
        QVERIFY(server.emitSignal(QStringLiteral("ActionInvoked"), {103u, click}));
        QVERIFY(server.emitSignal(QStringLiteral("ActionInvoked"),
                                  {104u, QStringLiteral("velmora.watch.rule.review")}));
        QTRY_COMPARE(routed.size(), std::size_t(5));
        // Clicking the rule notice opens its source, and clicking the batch opens the developer
        // caches. The weekly notice is answered with its review button, so it goes to "docker".
        QCOMPARE(routed,
                 (std::vector<std::string>{"open 42", "reclaim", "rule npm", "devCaches", "rule docker"}));
        QCOMPARE(world.lines.front(),
                 std::string("Velmora watch notification: Velmora / Your disk grew (event 42)"));
    }

    // The ids run as follows: the scan notice gets 100 and keeps it when replaced, "npm" gets 101
    // and "docker" 102. The second "npm" names 101, and once 100 is closed the next scan notice
    // names 0.
    void laterNoticesReplaceTheirPredecessorsUntilClosed() {
        FakeNotificationServer server({QStringLiteral("actions")});
        QVERIFY(server.claim());
        BusWorld world;
        world.poster.postScanComplete(text, false);
        // The second post can name its predecessor once the first reply has delivered the id.
        QTRY_COMPARE(world.poster.shownIds().size(), std::size_t(1));
        world.poster.postScanComplete(text, false);
        QTRY_COMPARE(server.notified.size(), std::size_t(2));
        QCOMPARE(server.notified[1].replaces, 100u);
        // Two sources, two notices; one source again replaces its own.
        world.poster.postRule(text, "npm");
        world.poster.postRule(text, "docker");
        // All three ids have to be known before "npm" is posted again, or there would be no 101 to
        // replace.
        QTRY_COMPARE(world.poster.shownIds().size(), std::size_t(3));
        world.poster.postRule(text, "npm");
        QTRY_COMPARE(server.notified.size(), std::size_t(5));
        QCOMPARE(server.notified[2].replaces, 0u);
        QCOMPARE(server.notified[3].replaces, 0u);
        QCOMPARE(server.notified[4].replaces, 101u);
        // Closed: the next scan notice is a new one.
        QVERIFY(server.emitSignal(QStringLiteral("NotificationClosed"), {100u, 2u}));
        // The closing has to reach the poster first, since a post made earlier would still name
        // 100.
        QTRY_COMPARE(world.poster.shownIds().size(), std::size_t(2));
        world.poster.postScanComplete(text, false);
        QTRY_COMPARE(server.notified.size(), std::size_t(6));
        QCOMPARE(server.notified[5].replaces, 0u);
    }

    void bodiesAreEscapedOnlyForMarkup() {
        const NotificationText marked{"Velmora", "<b>&x</b>"};
        for (const bool markup : {true, false}) {
            // Created inside the loop so that the first round's name and connection are released
            // before the second round claims them with other capabilities.
            FakeNotificationServer server(markup ? QStringList{QStringLiteral("body-markup")}
                                                 : QStringList{});
            QVERIFY(server.claim());
            BusWorld world;
            world.poster.post(marked, 1, false);
            QTRY_COMPARE(server.notified.size(), std::size_t(1));
            // With markup, "<b>" becomes "&lt;b&gt;" and "&" becomes "&amp;", so the service
            // displays the characters as written. Without it the body goes out untouched.
            QCOMPARE(server.notified[0].body,
                     markup ? QStringLiteral("&lt;b&gt;&amp;x&lt;/b&gt;") : QStringLiteral("<b>&x</b>"));
            // A service without "actions" gets no buttons.
            QVERIFY(server.notified[0].actions.isEmpty());
        }
    }

    // Each row gets a private bus, and two flags decide the case. When the service has quit or
    // cannot be started, both posts must fail, report back once each and leave a toast; in the
    // last row both arrive and nothing is reported.
    void aNoticeTheServiceCannotShowIsAToastAndNotGiven() {
        struct Row {
            const char* name;
            // The bus lists the service, but its program ends at once.
            bool listedButFails;
            // A service answers at the start, then quits.
            bool quits;
        };
        const std::vector<Row> rows{
            {"listed but it fails to start", true, false},
            {"it ran at the start and quit", false, true},
            {"it quit and its restart fails", true, true},
            {"it answers", false, false},
        };
        for (const auto& row : rows) {
            TempDir dir;
            std::filesystem::create_directories(dir / "services");
            std::filesystem::create_directories(dir / "listen");
            if (row.listedButFails) {
                // An activation file makes the bus list the name as startable, while its program,
                // false, exits at once with an error. The temporary stream closes at the end of
                // the statement, so the file is complete before the bus starts.
                std::ofstream(dir / "services/org.freedesktop.Notifications.service")
                    << "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec="
                    << QStandardPaths::findExecutable(QStringLiteral("false")).toStdString() << "\n";
            }
            // Declared after the directory it uses and before its clients, so it is destroyed
            // after them and before its files.
            PrivateSessionBus bus;
            QVERIFY2(bus.start(dir.path(), dir / "listen", dir / "services"), row.name);
            const QString address = QString::fromStdString(bus.address());
            FakeNotificationServer server({QStringLiteral("actions")}, address);
            // False for the first row alone. The row that quits and is also listed still has a
            // service at the start.
            const bool serves = row.quits || !row.listedButFails;
            if (serves) QVERIFY2(server.claim(), row.name);
            // The name is different for each row, because connectToBus would return the earlier
            // connection if a name were reused.
            const QString client = QStringLiteral("poster-") + QString::fromUtf8(row.name);
            {
                // The inner block destroys the poster and its client before the connection is
                // closed by name below.
                BusWorld world(QDBusConnection::connectToBus(address, client));
                // Holds for the first row too: a name that the bus lists as startable is enough to
                // keep the poster out of log mode.
                QVERIFY2(!world.poster.logMode(), row.name);
                // Waits until the first question to the service is settled, so that quitting below
                // hits a poster that believed the service was there.
                if (serves) {
                    QTRY_VERIFY2(
                        world.poster.authorization() == NotificationPoster::Authorization::authorized,
                        row.name);
                } else {
                    QTRY_VERIFY2(world.poster.serverMissing(), row.name);
                }
                if (row.quits) server.quit();
                const bool fails = row.quits || row.listedButFails;
                int undelivered = 0;
                // The callback runs when the notice was not given. The counter rises across both
                // posts, so 1 and then 2 prove one report for each.
                world.poster.postRule(text, "npm", true, [&] { ++undelivered; });
                if (fails) {
                    QTRY_VERIFY2(undelivered == 1, row.name);
                    QVERIFY2(world.toasts.current() &&
                                 world.toasts.current()->route == WatchToast::Route::rule("npm"),
                             row.name);
                    QVERIFY2(world.poster.serverMissing(), row.name);
                }
                // The second toast replaces the first, so the current route moves from the "npm"
                // rule to event 7.
                world.poster.post(text, 7, false, [&] { ++undelivered; });
                if (fails) {
                    QTRY_VERIFY2(undelivered == 2, row.name);
                    QVERIFY2(world.toasts.current() &&
                                 world.toasts.current()->route == WatchToast::Route::event(7),
                             row.name);
                    QCOMPARE(world.failures.size(), std::size_t(2));
                    // The rest of each line is the error text from the bus, which differs between
                    // the rows, so the fixed beginning is compared.
                    QVERIFY2(world.failures[0].starts_with("Velmora watch: rule notification failed: "),
                             row.name);
                    QVERIFY2(world.failures[1].starts_with("Velmora watch: notification failed: "), row.name);
                    QTRY_VERIFY2(world.poster.serverMissing(), row.name);
                } else {
                    QTRY_VERIFY2(server.notified.size() == 2, row.name);
                    // Both replies must be in before the next check, since a zero count means
                    // nothing while a post could still fail.
                    QTRY_VERIFY2(world.poster.shownIds().size() == 2, row.name);
                    QVERIFY2(undelivered == 0 && !world.toasts.current() && !world.poster.serverMissing(),
                             row.name);
                }
            }
            // Releases the name once nothing uses the connection any more; calling it while the
            // client still held a handle would leave the link open.
            QDBusConnection::disconnectFromBus(client);
        }
    }

    // No fake is created here, and those of the other tests gave up the name when they were
    // destroyed. The poster therefore starts in log mode, and its toast is there as soon as the
    // post returns, with no wait.
    void withoutAServiceTheNoticesAreToasts() {
        BusWorld world;
        QVERIFY(world.poster.logMode());
        QCOMPARE(world.poster.authorization(), NotificationPoster::Authorization::logOnly);
        world.poster.postScanComplete(text, true);
        QVERIFY(world.toasts.current() && world.toasts.current()->route == WatchToast::Route::scanResults());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("NotificationDBus", velmora::test::NotificationDBusTests)

#include "NotificationDBusTests.moc"
