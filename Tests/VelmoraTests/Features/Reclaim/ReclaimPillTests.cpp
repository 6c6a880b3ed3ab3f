// The toolbar's reclaim pill: when the shared activity gives a pill, its
// label, tooltip and result tables (a restore with failures reads "Put
// back"; "3 failed" stays unlocalised), and its click, which reopens the
// session's own sheet: the app-removal sheet or the plan's sheet.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/Reclaim/ReclaimActivityPillContent.hpp"
#include "Features/Reclaim/ReclaimActivityPillModel.hpp"
#include "Model/L10n.hpp"
#include "State/ReclaimActivity.hpp"
#include "ToolbarFakes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Status = ReclaimItemOutcome::Status;
using Busy = ReclaimSession::Busy;
using Pill = ReclaimActivityPillState;

// The size is what a trashed item counts for, while a cleaned item brings its own bytes in the
// status. Tests that use cleaned can therefore leave the size at its default.
ReclaimItemOutcome item(Status status, std::int64_t size = 1000) {
    ReclaimPlanItem planned;
    planned.path = "/home/user/cache";
    planned.sizeBytes = size;
    return ReclaimItemOutcome{planned, std::move(status)};
}

ReclaimOutcome outcome(std::vector<ReclaimItemOutcome> items) {
    return ReclaimOutcome("SCAN", std::move(items));
}

// The plan has a single item, so its total is exactly the bytes given, and that total is the
// number a working pill carries.
ReclaimPlan reclaimPillPlan(std::string id, std::int64_t bytes) {
    ReclaimPlan p;
    p.id = std::move(id);
    ReclaimPlanItem planned;
    planned.path = "/home/user/cache";
    planned.sizeBytes = bytes;
    p.items = {planned};
    return p;
}

}  // namespace

// The first two slots check the texts as pure functions of a state. The next three drive the
// shared activity and a session by hand, and the last puts the model on top and follows a click
// through to the open sheet.
class ReclaimPillTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labelsAndHelp() {
        struct Row {
            Pill pill;
            std::string label;
            std::string help;
        };
        const std::string working = "A cleanup is running. Click to see it.";
        // Of the working labels only the running one names the bytes; retrying and putting back
        // ignore the 5 they are given. For a finished pill the flag changes the help and not the
        // label: while totals update, the help does not offer the undo.
        const std::vector<Row> rows{
            {{Pill::Working{Busy::running, 4'200'000'000}}, "Reclaiming 4.20 GB", working},
            {{Pill::Working{Busy::running, 999}}, "Reclaiming 999 B", working},
            {{Pill::Working{Busy::retrying, 5}}, "Retrying", working},
            {{Pill::Working{Busy::undoing, 5}}, "Putting back", working},
            {{Pill::Finished{outcome({item(Status::cleaned(1500))}), true}},
             "Reclaimed 1.50 KB",
             "Done. Totals are still updating. Click to see what moved."},
            {{Pill::Finished{outcome({}), false}},
             "Cleanup done",
             "Done. Click to see what moved, or undo it."},
        };
        for (const auto& row : rows) {
            QCOMPARE(ReclaimActivityPillContent::label(row.pill), row.label);
            QCOMPARE(ReclaimActivityPillContent::help(row.pill), row.help);
        }
    }

    void resultsByTheFirstRuleThatMatches() {
        using Result = ReclaimActivityPillContent::Result;
        const auto failed = [] { return item(Status::failed("Permission denied", false)); };
        const auto gone = [] { return item(Status::alreadyGone()); };
        struct Row {
            const char* name;
            std::vector<ReclaimItemOutcome> items;
            Result result;
        };
        // The order of the rules shows where two could match. Restored items with failures are an
        // undo, so that rule comes before the failures. Three failures beside a cleaned item read
        // "3 failed", so failures come before freed bytes. Freed bytes beside a gone item read as
        // reclaimed, since "Already gone" needs the whole list. A restored item adds nothing to
        // the sum: 1000 restored and 2000 trashed give 2.00 KB. The checks after the loop use rows
        // 3 and 4 by index, so new rows belong at the end.
        const std::vector<Row> rows{
            {"an undo, even with failures",
             {item(Status::restored()), item(Status::restored()), failed()},
             {"Put back", "arrow.uturn.backward.circle.fill", "accent"}},
            {"a restore beside a trashed item is no undo",
             {item(Status::restored()), item(Status::trashed(), 2000)},
             {"Reclaimed 2.00 KB", "checkmark.circle.fill", "ok"}},
            {"failures and the rest gone",
             {failed(), gone(), gone()},
             {"Nothing removed", "xmark.octagon.fill", "danger"}},
            {"only failures", {failed()}, {"Nothing removed", "xmark.octagon.fill", "danger"}},
            {"three failures among successes",
             {failed(), failed(), failed(), item(Status::cleaned(10)), gone()},
             {"3 failed", "exclamationmark.triangle.fill", "warn"}},
            {"everything already gone", {gone(), gone()}, {"Already gone", "checkmark.circle.fill", "fg2"}},
            {"freed bytes",
             {item(Status::cleaned(4'200'000'000)), gone()},
             {"Reclaimed 4.20 GB", "checkmark.circle.fill", "ok"}},
            {"no items", {}, {"Cleanup done", "checkmark.circle.fill", "ok"}},
            {"nothing freed",
             {item(Status::cleanedUnmeasured())},
             {"Cleanup done", "checkmark.circle.fill", "ok"}},
        };
        for (const auto& row : rows) {
            QVERIFY2(ReclaimActivityPillContent::result(outcome(row.items)) == row.result, row.name);
        }
        // The count of failures is the same text in every language.
        L10n::setLocale("de_DE",
                        {{"Nothing removed", "Nichts entfernt"}, {"{} failed", "{} fehlgeschlagen"}});
        L10n::setEnabled(true);
        // The table does have a translation for the failure count, so the English text here shows
        // that it is not looked up. The next check uses the same table and gets German, which
        // proves the language was really switched.
        QCOMPARE(ReclaimActivityPillContent::result(outcome(rows[4].items)).text, std::string("3 failed"));
        QCOMPARE(ReclaimActivityPillContent::result(outcome(rows[3].items)).text,
                 std::string("Nichts entfernt"));
        // The language setting belongs to the process and not to this slot. Without these two
        // lines, later tests that compare English texts would run with the German table.
        L10n::setEnabled(false);
        L10n::setLocale("en_US_POSIX");
    }

    // A pill needs a session that is busy or has an unseen outcome, and that session's sheet must
    // be off the screen. The slot changes one of these conditions at a time.
    void thePillFollowsTheSession() {
        ReclaimActivity activity;
        QVERIFY(!activity.pill());
        auto session = ReclaimSession::make(reclaimPillPlan("P1", 3000));
        session->setBusy(Busy::running);
        activity.setSession(session);
        activity.sheetAppeared(*session);
        QVERIFY2(!activity.pill(), "no pill while the session's sheet is on screen");
        activity.sheetDisappeared(*session);
        // Closing the sheet is enough to bring the pill up, since the step is still running. The
        // 3000 is the total of the plan.
        QCOMPARE(activity.pill(), std::optional<Pill>(Pill{Pill::Working{Busy::running, 3000}}));
        // This is how a step ends: no longer busy, an outcome stored, totals pending and the
        // outcome not yet seen. The finished pill carries the outcome itself and the updating
        // flag, and both are compared.
        session->setBusy(std::nullopt);
        session->setOutcome(outcome({item(Status::trashed(), 3000)}));
        session->setUpdatingTotals(true);
        session->setSeen(false);
        QCOMPARE(activity.pill(), std::optional<Pill>(Pill{Pill::Finished{*session->outcome(), true}}));
        session->setSeen(true);
        QVERIFY2(!activity.pill(), "a seen outcome shows no pill");
    }

    void thePillMovesAsTheSheetAndTheStepsDo() {
        // Each row: what happens, then the pill (none, working or finished).
        enum class Shown { none, working, finished };
        // The updating flag is compared for finished pills alone, so its value in the other rows
        // has no effect.
        struct Row {
            const char* name;
            std::function<void(ReclaimActivity&, ReclaimSession&)> event;
            Shown pill;
            bool updating;
        };
        const auto end = [](ReclaimSession& session, bool updating) {
            session.setBusy(std::nullopt);
            session.setOutcome(outcome({item(Status::trashed(), 3000)}));
            session.setUpdatingTotals(updating);
        };
        // The rows are one story and not separate cases: each starts from the state the one before
        // it left, so they can't be reordered or run alone. The fifth row appears on an idle
        // session and marks the outcome seen, and that is why closing the sheet in the sixth
        // brings no pill back.
        const std::vector<Row> rows{
            {"a step starts from the open sheet", [](auto&, auto& s) { s.setBusy(Busy::running); },
             Shown::none, false},
            {"the sheet goes to the background", [](auto& a, auto& s) { a.sheetDisappeared(s); },
             Shown::working, false},
            {"the step ends while it is closed",
             [end](auto& a, auto& s) {
                 // The outcome counts as seen if the sheet is on screen at the moment the step
                 // ends. Here the sheet was closed in the row before, so seen becomes false and
                 // the finished pill shows.
                 end(s, true);
                 s.setSeen(a.isShowing(s));
             },
             Shown::finished, true},
            {"its index update is stored", [](auto&, auto& s) { s.setUpdatingTotals(false); },
             Shown::finished, false},
            {"the sheet appears and marks it seen", [](auto& a, auto& s) { a.sheetAppeared(s); }, Shown::none,
             false},
            {"and stays none after it closes", [](auto& a, auto& s) { a.sheetDisappeared(s); }, Shown::none,
             false},
        };
        ReclaimActivity activity;
        auto session = ReclaimSession::make(reclaimPillPlan("P1", 3000));
        // The sheet appears before the activity has the session, and the first row still expects
        // no pill once the step starts. The activity must remember which sheet is open
        // independently of the session it holds.
        activity.sheetAppeared(*session);
        activity.setSession(session);
        // The spy is attached after the setup, so it counts signals from the rows alone.
        QSignalSpy changes(&activity, &ReclaimActivity::changed);
        for (const auto& row : rows) {
            const int before = changes.count();
            row.event(activity, *session);
            // A signal is required even where the pill stays none, as in the first and last rows.
            // The check asks for at least one more and not exactly one, because a row may change
            // several things in the session.
            QVERIFY2(changes.count() > before, row.name);
            const auto pill = activity.pill();
            const Shown shown = !pill                                                ? Shown::none
                                : std::holds_alternative<Pill::Working>(pill->value) ? Shown::working
                                                                                     : Shown::finished;
            QVERIFY2(shown == row.pill, row.name);
            if (shown == Shown::finished)
                QVERIFY2(std::get<Pill::Finished>(pill->value).updatingTotals == row.updating, row.name);
        }
        // Another session starting a step: the pill is that session's.
        auto other = ReclaimSession::make(reclaimPillPlan("P2", 10));
        // The new session replaces the first without its sheet ever opening, and the pill takes
        // over its step and its 10 bytes.
        other->setBusy(Busy::undoing);
        activity.setSession(other);
        QCOMPARE(activity.pill(), std::optional<Pill>(Pill{Pill::Working{Busy::undoing, 10}}));
    }

    void theRunningSheetAndTheOpenPlan() {
        ReclaimActivity activity;
        QVERIFY(!activity.runningSheet());
        AppRemovalPlan editor;
        editor.bundleId = "org.example.editor";
        // The second argument makes this a session that removes an application. It decides which
        // kind of sheet the activity reports, and the sheet gets both the plan and the removal.
        auto removal = ReclaimSession::make(reclaimPillPlan("A1", 10), editor);
        activity.setSession(removal);
        QVERIFY2(!activity.runningSheet(), "an idle session runs no sheet");
        removal->setBusy(Busy::running);
        const auto sheet = activity.runningSheet();
        QVERIFY(sheet && std::holds_alternative<ActiveSheet::AppRemoval>(sheet->value));
        QCOMPARE(std::get<ActiveSheet::AppRemoval>(sheet->value).plan.id, std::string("A1"));
        QCOMPARE(std::get<ActiveSheet::AppRemoval>(sheet->value).removal.bundleId, editor.bundleId);

        // Another plan's sheet took the place: the first one's going keeps it.
        auto other = ReclaimSession::make(reclaimPillPlan("B2", 10));
        activity.sheetAppeared(*removal);
        activity.sheetAppeared(*other);
        // The activity keeps one open plan id. B2 replaced A1 when its sheet appeared, so the late
        // closing of A1 must not clear it; otherwise B2 would be treated as closed while it is on
        // screen.
        activity.sheetDisappeared(*removal);
        QCOMPARE(activity.openPlanId(), std::optional<std::string>("B2"));
        // While that other sheet shows, the running session's pill stays.
        QVERIFY(activity.pill());

        // A sheet appearing while its session is busy marks nothing seen;
        // the step ending with the sheet still open does.
        removal->setOutcome(outcome({}));
        removal->setSeen(false);
        activity.sheetAppeared(*removal);
        // The session is still busy from above, so its sheet appearing leaves the outcome unseen.
        // In the table of steps the same call on an idle session does mark it seen.
        QVERIFY(!removal->seen());
    }

    void theModelShowsAndOpensTheSessionsSheet() {
        ToolbarWorld world;
        auto& state = *world.state;
        ReclaimActivity activity;
        // The model is built on a reference to the activity and is declared after it, so it is
        // destroyed first.
        ReclaimActivityPillModel model(activity);
        model.setAppState(&state);
        QSignalSpy changes(&model, &ReclaimActivityPillModel::changed);
        QVERIFY(!model.shown());
        // Without a pill a click opens nothing, although the application state is already set.
        model.open();
        QVERIFY(!state.activeSheet());

        auto session =
            ReclaimSession::make(reclaimPillPlan("5A1F0000-0000-4000-8000-000000000001", 4'200'000'000));
        session->setBusy(Busy::running);
        activity.setSession(session);
        QVERIFY(model.shown());
        QVERIFY(model.working());
        QCOMPARE(model.label(), QStringLiteral("Reclaiming 4.20 GB"));
        // The session was made busy before the activity got it, so the model sees one change, from
        // no pill to a working one, and signals once.
        QCOMPARE(changes.count(), 1);
        // An unchanged pill notifies nobody.
        session->setErrorMessage("refused");
        // The session did change, but the label and the rest of the pill did not, so the count
        // stays at 1.
        QCOMPARE(changes.count(), 1);
        model.open();
        QVERIFY(state.activeSheet());
        // The sheet's id is a prefix for its kind followed by the plan's id, which ties the click
        // to this very session.
        QCOMPARE(state.activeSheet()->id(), std::string("plan-5A1F0000-0000-4000-8000-000000000001"));

        session->setBusy(std::nullopt);
        session->setOutcome(outcome({item(Status::failed("x", false)), item(Status::failed("x", false)),
                                     item(Status::failed("x", false)), item(Status::cleaned(5))}));
        session->setSeen(false);
        QVERIFY(!model.working());
        // Three failures win over the 5 bytes cleaned, by the same rules as the result table. The
        // symbol, the colour and the help that follow belong to that one result.
        QCOMPARE(model.label(), QStringLiteral("3 failed"));
        QCOMPARE(model.symbol(), QStringLiteral("exclamationmark.triangle.fill"));
        QCOMPARE(model.color(), Theme::color("warn"));
        QCOMPARE(model.help(), QStringLiteral("Done. Click to see what moved, or undo it."));

        // A session that removes an application reopens the app-removal sheet.
        AppRemovalPlan editor;
        editor.bundleId = "org.example.editor";
        auto removal =
            ReclaimSession::make(reclaimPillPlan("5A1F0000-0000-4000-8000-000000000002", 10), editor);
        removal->setBusy(Busy::running);
        activity.setSession(removal);
        // The plan sheet opened earlier is still set. Clearing it first means the sheet found
        // after the click can only come from that click.
        state.setActiveSheet(std::nullopt);
        model.open();
        QVERIFY(state.activeSheet());
        QCOMPARE(state.activeSheet()->id(), std::string("appremoval-5A1F0000-0000-4000-8000-000000000002"));
        QVERIFY(std::holds_alternative<ActiveSheet::AppRemoval>(state.activeSheet()->value));
        QCOMPARE(std::get<ActiveSheet::AppRemoval>(state.activeSheet()->value).removal.bundleId,
                 std::string("org.example.editor"));

        // The outcome seen: the pill goes, and a click does nothing.
        removal->setBusy(std::nullopt);
        removal->setOutcome(outcome({}));
        removal->setSeen(true);
        // An outcome that has been seen hides the pill even though the activity still holds the
        // session. The sheet is cleared again before the click, so an empty state afterwards shows
        // that the click opened nothing.
        QVERIFY(!model.shown());
        state.setActiveSheet(std::nullopt);
        model.open();
        QVERIFY(!state.activeSheet());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ReclaimPill", velmora::test::ReclaimPillTests)

#include "ReclaimPillTests.moc"
