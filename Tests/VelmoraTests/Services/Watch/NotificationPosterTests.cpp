// The notification poster on a recording service and on no service: where
// every answer goes, what each kind of notice carries and replaces, the log
// lines, log mode's toasts, and the toast center on the test clock.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Design/DesignRuntime.hpp"
#include "PosterWorld.hpp"
#include "RecordingNotificationCenter.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchToastCenter.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;
using Route = WatchToast::Route;

// One text for all posts, so title and body cannot tell the notices apart; the checks rely on
// order, actions, routes and ids.
const NotificationText notificationPosterText{"Velmora", "Your disk grew"};

// A poster over a recording service unless another is given.
struct RecordedPoster : PosterWorld<RecordingNotificationCenter> {
    // A null service is allowed and stands for a desktop without one; center is null then, which
    // the log mode test checks before using it.
    explicit RecordedPoster(
        std::shared_ptr<NotificationCenter> service = std::make_shared<RecordingNotificationCenter>())
        : PosterWorld(std::move(service)) {}
};

// Where the six callbacks of a poster were asked to go.
struct Routes {
    // The callbacks hold a pointer to this object, so it must stay where it is for as long as the
    // poster may still route an answer.
    explicit Routes(NotificationPoster& poster) {
        poster.onOpenEvent = [this](std::optional<std::int64_t> id) {
            calls.push_back("open " + idText(id));
        };
        poster.onRescan = [this](std::optional<std::int64_t> id) { calls.push_back("rescan " + idText(id)); };
        poster.onShowScanResults = [this] { calls.push_back("results"); };
        poster.onReviewReclaim = [this] { calls.push_back("reclaim"); };
        poster.onReviewRule = [this](const std::string& source) { calls.push_back("rule " + source); };
        poster.onOpenDevCaches = [this] { calls.push_back("devCaches"); };
    }
    // A missing id is written as "-", which keeps "opened without an event" apart from any real
    // number.
    static std::string idText(std::optional<std::int64_t> id) { return id ? std::to_string(*id) : "-"; }
    std::vector<std::string> calls;
};

// Builds a real string value, which the routing tells apart from a number: a kind of 7 or an event
// id of "42" is treated as absent.
QVariant textValue(const char* value) {
    return QString::fromUtf8(value);
}

QVariantMap info(std::initializer_list<std::pair<const char*, QVariant>> entries) {
    QVariantMap map;
    for (const auto& [key, value] : entries) map.insert(QString::fromUtf8(key), value);
    return map;
}

}  // namespace

// The recording service answers within the call, so results can be checked straight after a post,
// without an event loop. It numbers notices from 1, one number per post, so the notice at index n
// has id n + 1. Toasts run on a test clock that moves when a test advances it.
class NotificationPosterTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Answers go straight into respond without a notice being posted, so each row tests the
    // pairing of action and user info alone. The kind is read first: rule, weekly and scan have
    // their own routes, and anything else counts as an event. An action that the kind does not
    // know calls nothing.
    void whereEachAnswerGoes() {
        struct Row {
            const char* name;
            std::string action;
            QVariantMap info;
            std::vector<std::string> calls;
        };
        const std::string click = NotificationCenter::defaultAction;
        // A 64-bit value, the type in which event ids are handed to the callbacks.
        const QVariant id = QVariant::fromValue<qlonglong>(42);
        // Without a source, the review button does nothing while a click still opens the developer
        // caches. A weekly click goes there even with a source. An event still opens or rescans
        // when its id is missing or unusable, just without one; the number 42.0 counts as 42, but
        // the text "42" does not.
        const std::vector<Row> rows{
            {"rule review with a source",
             "velmora.watch.rule.review",
             info({{"kind", textValue("rule")}, {"source", textValue("npm")}}),
             {"rule npm"}},
            {"rule review without a source",
             "velmora.watch.rule.review",
             info({{"kind", textValue("rule")}}),
             {}},
            {"rule clicked with a source",
             click,
             info({{"kind", textValue("rule")}, {"source", textValue("npm")}}),
             {"rule npm"}},
            {"rule clicked without a source", click, info({{"kind", textValue("rule")}}), {"devCaches"}},
            {"weekly review with a source",
             "velmora.watch.rule.review",
             info({{"kind", textValue("weekly")}, {"source", textValue("docker")}}),
             {"rule docker"}},
            {"weekly review without a source",
             "velmora.watch.rule.review",
             info({{"kind", textValue("weekly")}}),
             {}},
            {"weekly clicked with a source",
             click,
             info({{"kind", textValue("weekly")}, {"source", textValue("docker")}}),
             {"devCaches"}},
            {"weekly clicked without a source", click, info({{"kind", textValue("weekly")}}), {"devCaches"}},
            {"batch clicked", click, info({{"kind", textValue("weekly")}}), {"devCaches"}},
            {"rule, another action",
             "velmora.watch.rescan",
             info({{"kind", textValue("rule")}, {"source", textValue("npm")}}),
             {}},
            {"event rescan with an id", "velmora.watch.rescan", info({{"eventId", id}}), {"rescan 42"}},
            {"event rescan without an id", "velmora.watch.rescan", {}, {"rescan -"}},
            {"event clicked with an id", click, info({{"eventId", id}}), {"open 42"}},
            {"event clicked without an id", click, {}, {"open -"}},
            {"event id stored as another number", click, info({{"eventId", 42.0}}), {"open 42"}},
            {"event id that is not a number", click, info({{"eventId", textValue("42")}}), {"open -"}},
            {"a kind that is not a string", click, info({{"kind", 7}, {"eventId", id}}), {"open 42"}},
            {"event, an unknown action", "velmora.scan.showResults", info({{"eventId", id}}), {}},
            {"scan review", "velmora.scan.reviewReclaim", info({{"kind", textValue("scan")}}), {"reclaim"}},
            {"scan show results",
             "velmora.scan.showResults",
             info({{"kind", textValue("scan")}}),
             {"results"}},
            {"scan clicked", click, info({{"kind", textValue("scan")}}), {"results"}},
            {"scan, an unknown action", "velmora.watch.rescan", info({{"kind", textValue("scan")}}), {}},
        };
        for (const auto& row : rows) {
            // A new poster and a new list for each row, so an answer that calls nothing shows up
            // as an empty list.
            RecordedPoster world;
            Routes routes(world.poster);
            world.poster.respond(row.action, row.info);
            QVERIFY2(routes.calls == row.calls, row.name);
        }
        // A callback that is not set drops the answer.
        RecordedPoster world;
        // No Routes object is attached, so the callbacks are empty functions, and calling one
        // would throw. Getting past this line is the check.
        world.poster.respond(click, info({{"kind", textValue("scan")}}));
    }

    // The order of the posts below is the order of both expected lists, so a new post must be
    // added to each of them at the same place.
    void eachKindCarriesItsButtonsAndLogLine() {
        RecordedPoster world;
        // Can be compared without waiting because the recording service has already answered
        // during construction.
        QCOMPARE(world.poster.authorization(), NotificationPoster::Authorization::authorized);
        world.poster.post(notificationPosterText, 42, false);
        world.poster.post(notificationPosterText, std::nullopt, false);
        world.poster.postScanComplete(notificationPosterText, true);
        world.poster.postScanComplete(notificationPosterText, false);
        world.poster.postRule(notificationPosterText, "npm");
        world.poster.postRuleBatch(notificationPosterText);
        world.poster.postWeekly(notificationPosterText, std::string("docker"));
        world.poster.postWeekly(notificationPosterText, std::nullopt);
        // A rule with no plan to open (a model store: every row needs confirmation).
        world.poster.postRule(notificationPosterText, "HuggingFace", false);
        using Actions = std::vector<std::pair<std::string, std::string>>;
        const Actions review{{"velmora.watch.rule.review", "Review & reclaim"}};
        // These lists hold the buttons only; the default click, which the bus client puts first in
        // its own list, is not among them. A batch, a weekly summary without a source and a rule
        // without a plan have no button.
        const std::vector<Actions> expected{
            {{"velmora.watch.rescan", "Rescan"}},
            {{"velmora.watch.rescan", "Rescan"}},
            {{"velmora.scan.showResults", "Show results"},
             {"velmora.scan.reviewReclaim", "Review & reclaim"}},
            {{"velmora.scan.showResults", "Show results"}},
            review,
            {},
            review,
            {},
            {},
        };
        const auto& notices = world.center->notices;
        // Compared before the loop, so a missing or extra notice fails here and the index stays
        // within both lists.
        QCOMPARE(notices.size(), expected.size());
        for (std::size_t i = 0; i < notices.size(); ++i) {
            QCOMPARE(notices[i].actions, expected[i]);
            QCOMPARE(notices[i].title, notificationPosterText.title);
        }
        const std::string line = "Velmora / Your disk grew";
        // Each post writes one line, whatever its buttons. The event lines alone end in an id, "-"
        // when there is none, and a rule without a plan reads the same as one with a plan.
        QCOMPARE(world.lines, (std::vector<std::string>{
                                  "Velmora watch notification: " + line + " (event 42)",
                                  "Velmora watch notification: " + line + " (event -)",
                                  "Velmora scan notification: " + line,
                                  "Velmora scan notification: " + line,
                                  "Velmora watch rule notification: " + line,
                                  "Velmora watch rules notification: " + line,
                                  "Velmora weekly notification: " + line,
                                  "Velmora weekly notification: " + line,
                                  "Velmora watch rule notification: " + line,
                              }));
        QVERIFY(world.failures.empty());
        // A notice that the service accepted must not appear a second time as a toast.
        QVERIFY(!world.toasts.visible());
    }

    // Which notice is replaced depends on its kind, and for rules also on the source. An id of 0
    // means that nothing is replaced.
    void aLaterNoticeReplacesItsPredecessor() {
        RecordedPoster world;
        // A reference to the live list, so the indexes below also reach notices posted later.
        auto& notices = world.center->notices;
        // Two finished scans: the second replaces the first.
        world.poster.postScanComplete(notificationPosterText, false);
        world.poster.postScanComplete(notificationPosterText, true);
        // The first scan notice got id 1, and the second names it.
        QCOMPARE(notices[0].replacesId, 0u);
        QCOMPARE(notices[1].replacesId, 1u);
        // One rule notice per source.
        world.poster.postRule(notificationPosterText, "npm");
        world.poster.postRule(notificationPosterText, "npm");
        world.poster.postRule(notificationPosterText, "docker");
        QCOMPARE(notices[2].replacesId, 0u);
        // The first "npm" notice is at index 2 and so has id 3; the second one names it, while
        // "docker" starts afresh with 0.
        QCOMPARE(notices[3].replacesId, 3u);
        QCOMPARE(notices[4].replacesId, 0u);
        // Batches and weekly summaries each replace their own.
        world.poster.postRuleBatch(notificationPosterText);
        world.poster.postRuleBatch(notificationPosterText);
        world.poster.postWeekly(notificationPosterText, std::nullopt);
        world.poster.postWeekly(notificationPosterText, std::string("npm"));
        // Index 5 holds the first batch, with id 6, which the batch at index 6 names.
        QCOMPARE(notices[6].replacesId, 6u);
        // The weekly summaries share one place although one has no source and the other has "npm":
        // the first, at index 7, has id 8, and the second names it.
        QCOMPARE(notices[8].replacesId, 8u);
        // Events never replace one another.
        world.poster.post(notificationPosterText, 7, false);
        world.poster.post(notificationPosterText, std::nullopt, false);
        world.poster.post(notificationPosterText, std::nullopt, false);
        // The events sit at indexes 9 to 11. The last two both lack an event id, and even those do
        // not replace one another.
        QCOMPARE(notices[10].replacesId, 0u);
        QCOMPARE(notices[11].replacesId, 0u);
        // A closed notice is never named again.
        Q_EMIT world.center->closed(2);
        // Id 2 belonged to the second scan notice, the latest of its kind, so after its closing
        // there is nothing left to name.
        world.poster.postScanComplete(notificationPosterText, false);
        QCOMPARE(notices.back().replacesId, 0u);
    }

    // The poster keeps the user info of its shown notices by id. An answer is followed if its id
    // is among them, so 77 is ignored, and so is 2 once it has been closed.
    void theAnswersOfOurNoticesAreRouted() {
        RecordedPoster world;
        Routes routes(world.poster);
        world.poster.postScanComplete(notificationPosterText, true);
        world.poster.post(notificationPosterText, 9, false);
        // The scan notice was posted first and has id 1; the event notice has id 2.
        Q_EMIT world.center->actionInvoked(1, QStringLiteral("velmora.scan.reviewReclaim"));
        Q_EMIT world.center->actionInvoked(2, QString::fromUtf8(NotificationCenter::defaultAction));
        // Another application's notice on the same bus.
        Q_EMIT world.center->actionInvoked(77, QString::fromUtf8(NotificationCenter::defaultAction));
        QCOMPARE(routes.calls, (std::vector<std::string>{"reclaim", "open 9"}));
        // Once closed, its answers are no longer ours to follow.
        Q_EMIT world.center->closed(2);
        Q_EMIT world.center->actionInvoked(2, QString::fromUtf8(NotificationCenter::defaultAction));
        // Still the two calls from before: the click on the closed notice added none.
        QCOMPARE(routes.calls.size(), std::size_t(2));
    }

    // A refused notice must still reach the user as a toast, tell its caller and leave a failure
    // line. The refusal also makes the poster ask whether a service is there at all.
    void aFailedPostIsLoggedAndShownAsAToast() {
        RecordedPoster world;
        // Two separate switches: failure makes the service refuse a notice, and answers decides
        // whether it replies when asked for its presence.
        world.center->failure = "Service unavailable";
        world.center->answers = false;
        // The poster has already asked during construction, so the count is taken here and
        // compared as a difference.
        const int asks = world.center->serverAsks;
        int undelivered = 0;
        world.poster.postRule(notificationPosterText, "npm", true, [&] { ++undelivered; });
        QVERIFY(world.toasts.current() && world.toasts.current()->route == Route::rule("npm"));
        QCOMPARE(undelivered, 1);
        world.poster.postScanComplete(notificationPosterText, false);
        // Each post logs its notice first and its failure second, so the failures are at indexes 1
        // and 3. The scan line begins with "Velmora:" and the rule line with "Velmora watch:".
        QCOMPARE(world.lines.at(1),
                 std::string("Velmora watch: rule notification failed: Service unavailable"));
        QCOMPARE(world.lines.at(3), std::string("Velmora: scan notification failed: Service unavailable"));
        // Only the refusals are failures; the notices' own lines are not.
        QCOMPARE(world.failures.size(), std::size_t(2));
        QCOMPARE(world.failures.front(), world.lines.at(1));
        QCOMPARE(world.failures.back(), world.lines.at(3));
        // The later notice's toast stands, for its 8 seconds.
        QVERIFY(world.toasts.current() && world.toasts.current()->route == Route::scanResults());
        // No time has passed since the second post, so the full 8 seconds bring its toast exactly
        // to its end.
        world.clock.advance(8s);
        QVERIFY(!world.toasts.visible());
        // Each failure asks the service again, which does not answer.
        QCOMPARE(world.center->serverAsks, asks + 2);
        QVERIFY(world.poster.serverMissing());
        // A service that does not answer leaves the authorization open; it is not log mode, so
        // later notices are still offered to the service.
        QCOMPARE(world.poster.authorization(), NotificationPoster::Authorization::unknown);
        // No id came back: the next one replaces nothing, and a shown notice
        // is no toast and means a service answers again.
        world.center->failure.reset();
        // The service accepts notices again, but answers is still false. The accepted notice
        // itself is therefore what clears serverMissing, not a new question.
        world.poster.postScanComplete(notificationPosterText, false);
        QCOMPARE(world.center->notices.back().replacesId, 0u);
        QVERIFY(!world.poster.serverMissing());
        QVERIFY(!world.toasts.visible());
    }

    // Three ways into log mode are crossed with eight posts. In all of them the notice becomes a
    // toast with the route and help text of its kind, the log line is still written and the
    // service receives nothing.
    void withoutAServiceEveryNoticeIsAToast() {
        struct Mode {
            const char* name;
            // A factory rather than a ready service, so a mode builds its own when its poster is
            // created.
            std::function<std::shared_ptr<NotificationCenter>()> service;
            bool forced;
        };
        const std::vector<Mode> modes{
            {"no service", [] { return std::shared_ptr<NotificationCenter>(); }, false},
            {"a service nobody owns",
             [] {
                 auto center = std::make_shared<RecordingNotificationCenter>();
                 // The object exists but reports that nobody is behind it, which must count the
                 // same as having no service.
                 center->isReachable = false;
                 return center;
             },
             false},
            {"VELMORA_NOTIFY=log", [] { return std::make_shared<RecordingNotificationCenter>(); }, true},
        };
        struct Post {
            std::function<void(NotificationPoster&)> post;
            Route route;
            const char* help;
        };
        // The expected route follows what the notice can open. A rule without a plan leads to the
        // developer caches instead of its source, and so does a weekly summary without a source.
        const std::vector<Post> posts{
            {[](NotificationPoster& p) { p.post(notificationPosterText, 42, false); }, Route::event(42),
             "Open in Time Range"},
            {[](NotificationPoster& p) { p.post(notificationPosterText, std::nullopt, false); },
             Route::event(std::nullopt), "Open in Time Range"},
            {[](NotificationPoster& p) { p.postScanComplete(notificationPosterText, true); },
             Route::scanResults(), "Show results"},
            {[](NotificationPoster& p) { p.postRule(notificationPosterText, "npm"); }, Route::rule("npm"),
             "Review & reclaim"},
            {[](NotificationPoster& p) { p.postRule(notificationPosterText, "HuggingFace", false); },
             Route::devCaches(), "Open Dev Caches"},
            {[](NotificationPoster& p) { p.postRuleBatch(notificationPosterText); }, Route::devCaches(),
             "Open Dev Caches"},
            {[](NotificationPoster& p) { p.postWeekly(notificationPosterText, std::string("docker")); },
             Route::rule("docker"), "Review & reclaim"},
            {[](NotificationPoster& p) { p.postWeekly(notificationPosterText, std::nullopt); },
             Route::devCaches(), "Open Dev Caches"},
        };
        for (const auto& mode : modes) {
            // The variable is read while the poster is constructed, so it is set just around that
            // and removed at once; the posters of later tests would otherwise start in log mode
            // too.
            if (mode.forced) qputenv("VELMORA_NOTIFY", "log");
            RecordedPoster world(mode.service());
            qunsetenv("VELMORA_NOTIFY");
            QVERIFY2(world.poster.logMode(), mode.name);
            QVERIFY2(world.poster.authorization() == NotificationPoster::Authorization::logOnly, mode.name);
            // Only a forced log mode has a service it does not use.
            QVERIFY2(world.poster.serverMissing() == !mode.forced, mode.name);
            for (const auto& post : posts) {
                post.post(world.poster);
                QVERIFY2(world.toasts.current() && world.toasts.current()->route == post.route, mode.name);
                QCOMPARE(world.toasts.helpText(), QString::fromUtf8(post.help));
                QCOMPARE(world.toasts.title(), QStringLiteral("Velmora"));
                // A toast lasts 8000 ms: it is still visible after 7999 and gone one millisecond
                // later. This also clears it before the next post.
                world.clock.advance(7999ms);
                QVERIFY2(world.toasts.visible(), mode.name);
                world.clock.advance(1ms);
                QVERIFY2(!world.toasts.visible(), mode.name);
            }
            // One line per post, so moving to toasts does not silence the log.
            QVERIFY2(world.lines.size() == posts.size(), mode.name);
            // In the first mode there is no service object to look into.
            if (world.center) QVERIFY2(world.center->notices.empty(), mode.name);
        }
    }

    // The third argument of post asks for a toast outright. The service is reachable and would
    // accept the notice, yet it must receive nothing, and the log line is the same as for a normal
    // event.
    void aForcedEventIsAToastEvenWithAService() {
        RecordedPoster world;
        world.poster.post(notificationPosterText, 5, true);
        QVERIFY(world.center->notices.empty());
        QVERIFY(world.toasts.current() && world.toasts.current()->route == Route::event(5));
        QCOMPARE(world.lines,
                 std::vector<std::string>{"Velmora watch notification: Velmora / Your disk grew (event 5)"});
    }

    // The main window's overlay shows what the poster hands the shared center.
    void theOverlayReadsTheSharedCenter() {
        // Declared before the component and the overlay, so it is destroyed after them; QML
        // objects must not outlive their engine.
        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Velmora.Shell
            WatchToastOverlay { width: 800; height: 400 })",
                          QUrl(QStringLiteral("qrc:/NotificationPosterTests.qml")));
        // With a null result the component holds the reason, so its error text is used as the
        // message of the next check.
        std::unique_ptr<QObject> overlay(component.create());
        QVERIFY2(overlay, qPrintable(component.errorString()));
        // Compares addresses: an overlay with a center of its own would show nothing that the
        // poster hands to the shared one.
        QCOMPARE(overlay->property("center").value<QObject*>(), &WatchToastCenter::shared());
        WatchToastCenter::shared().show(
            WatchToast{QUuid::createUuid(), "Velmora", "shown", Route::devCaches()}, 8s);
        QVERIFY(overlay->property("showing").toBool());
        QCOMPARE(overlay->property("shownBody").toString(), QStringLiteral("shown"));
        // The shared center is not on a test clock, so the test closes the toast instead of
        // waiting, and leaves none behind for other tests.
        WatchToastCenter::shared().close();
        QVERIFY(!overlay->property("showing").toBool());
    }

    // One center goes through all steps in turn, so its signal count and the list of opened routes
    // keep growing. Later steps compare against a count taken just before them.
    void theToastCenter() {
        TestClock clock;
        // Hiding is scheduled on the test clock, so a toast can expire only inside an advance
        // call.
        WatchToastCenter center(clock.schedule());
        std::vector<std::string> opened;
        center.onOpen = [&](std::optional<std::int64_t> id) {
            opened.push_back("open " + Routes::idText(id));
        };
        center.onReviewRule = [&](const std::string& source) { opened.push_back("rule " + source); };
        center.onOpenScanResults = [&] { opened.push_back("results"); };
        center.onOpenDevCaches = [&] { opened.push_back("devCaches"); };
        QSignalSpy changes(&center, &WatchToastCenter::currentChanged);

        // Nothing to open.
        center.open();
        QVERIFY(opened.empty());
        QCOMPARE(changes.count(), 0);

        // A second toast replaces the first and hides 8 s after its own showing.
        center.show(WatchToast{QUuid::createUuid(), "One", "first", Route::scanResults()}, 8s);
        // The first toast is due to hide at 8 s and the second, shown at 5 s, at 13 s. The check
        // at 8 s proves that the first toast's timer leaves its successor alone, and the one at 13
        // s that the second hides on its own time.
        clock.advance(5s);
        center.show(WatchToast{QUuid::createUuid(), "Two", "second", Route::devCaches()}, 8s);
        QCOMPARE(center.title(), QStringLiteral("Two"));
        clock.advance(3s);
        QVERIFY(center.visible());
        clock.advance(5s);
        QVERIFY(!center.visible());

        // Close hides at once; the timer later finds nothing.
        center.show(WatchToast{QUuid::createUuid(), "Three", "third", Route::rule("npm")}, 8s);
        // Taken after the showing, so the single change expected below is the closing; the timer
        // that runs out later must not announce another.
        const int before = changes.count();
        center.close();
        QVERIFY(!center.visible());
        clock.advance(8s);
        QCOMPARE(changes.count(), before + 1);

        // Opening follows the route and hides; an event without an id opens with none.
        center.show(WatchToast{QUuid::createUuid(), "Four", "fourth", Route::event(std::nullopt)}, 8s);
        // Opening calls the callback of the route and hides the toast, with no separate close.
        center.open();
        QVERIFY(!center.visible());
        center.show(WatchToast{QUuid::createUuid(), "Five", "fifth", Route::rule("npm")}, 8s);
        center.open();
        // The toasts that expired or were closed are absent here: hiding a toast does not follow
        // its route.
        QCOMPARE(opened, (std::vector<std::string>{"open -", "rule npm"}));

        // Two equal texts are two changes.
        const int start = changes.count();
        // The number rises by one with each showing, so a view can tell that a new toast arrived
        // even when title and body are the same as before.
        const int generation = center.generation();
        center.show(WatchToast{QUuid::createUuid(), "Same", "text", Route::devCaches()}, 8s);
        center.show(WatchToast{QUuid::createUuid(), "Same", "text", Route::devCaches()}, 8s);
        // Replacing a visible toast counts as one change, not as a hiding followed by a showing,
        // so two calls give exactly two signals.
        QCOMPARE(changes.count(), start + 2);
        QCOMPARE(center.generation(), generation + 2);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("NotificationPoster", velmora::test::NotificationPosterTests)

#include "NotificationPosterTests.moc"
