// The problem report's form over a sender and a runner the test holds: a
// fresh form, what counts as untouched, the diagnostics that go only when
// included (the text gathered at creation), sends that start nothing (an
// invalid report, a second send), a change after a failure, and the page
// controller keeping or following a form by whether it is untouched.
#include <functional>
#include <vector>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Support/ReportProblemModel.hpp"
#include "Features/Support/SupportController.hpp"

namespace velmora::test {

namespace {

// Sends wait here until the test runs them.
struct HeldSends {
    // Goes up when held work is run, not when it is queued, so a test can tell a send that was
    // started from one that reached the sender.
    int calls = 0;
    // In the order the model handed it over. A test runs an entry by calling it with a stop token
    // of its own.
    std::vector<std::function<void(std::stop_token)>> pending;

    // The lambda keeps a pointer to this struct, so the struct has to outlive every model built on
    // it; each test declares it first. The report and the stop token are ignored: a send that runs
    // succeeds with the given ticket.
    ReportProblemModel::Sender sender(std::string ticket) {
        return [this, ticket](const SupportReport&, std::stop_token) {
            ++calls;
            return ticket;
        };
    }
    // Only stores the work. After send() the model therefore stays in "sending" until the test
    // runs the entry or calls finishSending itself.
    ReportProblemModel::Runner runner() {
        return [this](std::function<void(std::stop_token)> work) { pending.push_back(std::move(work)); };
    }
};

// Sets the three fields a valid report needs, so send() starts. Text already in these fields is
// replaced.
void fill(ReportProblemModel& model) {
    model.setEmail(QStringLiteral("me@example.org"));
    model.setSubject(QStringLiteral("Scan stops"));
    model.setMessage(QStringLiteral("At Reading files."));
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Every slot builds its own HeldSends and
// model or controller, so no state passes from one to the next.
class ReportProblemModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFreshFormIsUntouched() {
        HeldSends sends;
        // The last argument pairs the facts about the app with the diagnostics text; the third
        // fact is the one read back below as app.macos.
        ReportProblemModel model(sends.sender("T-1"), sends.runner(), nullptr,
                                 {{"1.2", "dev", "Debian 12", "x86_64"}, "Velmora 1.2 (dev)"});
        // Exists only to show that two forms made alike still get different ids.
        ReportProblemModel other(sends.sender("T-1"), sends.runner());
        QCOMPARE(model.phase(), QStringLiteral("editing"));
        QVERIFY(!model.includeDiagnostics() && !model.showPreview());
        QVERIFY(model.email().isEmpty() && model.subject().isEmpty() && model.message().isEmpty());
        QVERIFY(model.isUntouched());
        QVERIFY(!model.id().isEmpty());
        QVERIFY(model.id() != other.id());
        QCOMPARE(model.report().app.macos, std::string("Debian 12"));
    }

    void blanksAndTheAddressLeaveItUntouched() {
        HeldSends sends;
        // Each case makes one kind of edit and says whether the form still counts as untouched.
        // What counts is a subject or message with something other than blanks in it.
        const struct {
            const char* name;
            std::function<void(ReportProblemModel&)> edit;
            bool untouched;
        } cases[] = {
            {"blanks and line breaks",
             [](ReportProblemModel& m) {
                 m.setSubject(QStringLiteral("  \n"));
                 m.setMessage(QStringLiteral("\t\r\n "));
             },
             true},
            {"an address alone", [](ReportProblemModel& m) { m.setEmail(QStringLiteral("me@example.org")); },
             true},
            {"a category and the switches",
             [](ReportProblemModel& m) {
                 m.setCategory(QStringLiteral("question"));
                 m.setIncludeDiagnostics(true);
                 m.setShowPreview(true);
             },
             true},
            {"a subject", [](ReportProblemModel& m) { m.setSubject(QStringLiteral("x")); }, false},
            {"a message", [](ReportProblemModel& m) { m.setMessage(QStringLiteral(" x ")); }, false},
        };
        for (const auto& c : cases) {
            // A new model for each case, or the text of one edit would decide the result of the
            // next.
            ReportProblemModel model(sends.sender("T"), sends.runner());
            c.edit(model);
            QVERIFY2(model.isUntouched() == c.untouched, c.name);
        }
    }

    void diagnosticsGoOnlyWhenIncluded() {
        HeldSends sends;
        ReportProblemModel model(sends.sender("T"), sends.runner(), nullptr, {{}, "Index: 2 MB\nScans: 3"});
        // The optional is absent, not an empty string, although the model already holds the text.
        QCOMPARE(model.report().diagnostics, std::optional<std::string>());
        // Created after the model, so it counts only the changes made from here on.
        QSignalSpy fields(&model, &ReportProblemModel::fieldsChanged);
        model.setIncludeDiagnostics(true);
        // Setting the value it already has must not signal again, hence a count of 1 after two
        // calls.
        model.setIncludeDiagnostics(true);
        QCOMPARE(fields.count(), 1);
        QCOMPARE(model.report().diagnostics, std::optional<std::string>("Index: 2 MB\nScans: 3"));
        QCOMPARE(model.diagnostics(), QStringLiteral("Index: 2 MB\nScans: 3"));
    }

    void sendsThatStartNothing() {
        HeldSends sends;
        ReportProblemModel model(sends.sender("T-9"), sends.runner());
        // The message alone is not enough: without an address and a subject send() leaves the
        // phase at "editing" and never reaches the runner.
        model.setMessage(QStringLiteral("No address, no subject"));
        model.send();
        QCOMPARE(model.phase(), QStringLiteral("editing"));
        QVERIFY(sends.pending.empty());
        fill(model);
        model.send();
        // The first send is still held, so this one meets the phase "sending" and must not queue a
        // second entry.
        model.send();
        QCOMPARE(model.phase(), QStringLiteral("sending"));
        QCOMPARE(sends.pending.size(), std::size_t(1));
        // Runs the sender here, on the test's thread. The wait that follows processes events, so
        // an outcome delivered through the event loop can still land.
        sends.pending.front()(std::stop_token());
        QVERIFY(QTest::qWaitFor([&] { return model.phase() == QStringLiteral("sent"); }, 5000));
        QCOMPARE(model.ticket(), QStringLiteral("T-9"));
        QCOMPARE(sends.calls, 1);
    }

    void aChangeAfterAFailureIsEditingAgain() {
        HeldSends sends;
        ReportProblemModel model(sends.sender("T"), sends.runner());
        fill(model);
        model.send();
        // Stands in for the outcome of the held work, which never runs here. With false the text
        // is the failure sentence.
        model.finishSending(false, QStringLiteral("Could not send. Email help@example.org."));
        QCOMPARE(model.phase(), QStringLiteral("failed"));
        QVERIFY(!model.isUntouched());
        // Every field is kept; one typed character is editing again.
        QCOMPARE(model.subject(), QStringLiteral("Scan stops"));
        // The text has to differ from what the field holds to count as a change; appending a
        // character makes sure of that.
        model.setMessage(model.message() + QStringLiteral("!"));
        QCOMPARE(model.phase(), QStringLiteral("editing"));
        QVERIFY(model.failure().isEmpty());
    }

    void thePageFormFollowsACommandWhileUntouched() {
        HeldSends sends;
        SupportController controller(sends.sender("T"), sends.runner(), QStringLiteral("help@example.org"));
        controller.preparePage();
        controller.pageModel()->setEmail(QStringLiteral("me@example.org"));
        // Kept to compare addresses only. Once preparePage has replaced the form, it must not be
        // used through this pointer.
        auto* first = controller.pageModel();
        // An untouched form is made again each time the page shows, with its category and address.
        controller.pageModel()->setCategory(QStringLiteral("feedback"));
        controller.preparePage();
        QVERIFY(controller.pageModel() != first);
        QCOMPARE(controller.pageModel()->category(), QStringLiteral("feedback"));
        QCOMPARE(controller.pageModel()->email(), QStringLiteral("me@example.org"));
        // The page's form and the sheet's are held apart: preparing the page opens no sheet.
        QVERIFY(controller.model() == nullptr);
    }

    void theCommandsShowTheSheetWhileTheIndexIsNotOpen() {
        HeldSends sends;
        SupportController controller(sends.sender("T"), sends.runner(), QStringLiteral("help@example.org"));
        // With nullptr as the second argument the form goes to the sheet, model(), and no page
        // form is made.
        controller.present(QStringLiteral("bug"), nullptr);
        auto* sheet = controller.model();
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->category(), QStringLiteral("bug"));
        QVERIFY(controller.pageModel() == nullptr);
        // A second command leaves the open sheet as it is.
        controller.present(QStringLiteral("feedback"), nullptr);
        QCOMPARE(controller.model(), sheet);
        QCOMPARE(sheet->category(), QStringLiteral("bug"));
        // Closing drops the sheet's form, which is what lets the next command open one with its
        // own category.
        controller.closeSheet();
        QVERIFY(controller.model() == nullptr);
        controller.present(QStringLiteral("feedback"), nullptr);
        QCOMPARE(controller.model()->category(), QStringLiteral("feedback"));
    }

    // Follows one form through sending, failed and sent. preparePage keeps it in the first two
    // phases, as its text would otherwise be lost, and replaces it in the third.
    void leavingThePageKeepsAFormUntilItIsSent() {
        HeldSends sends;
        SupportController controller(sends.sender("T-9"), sends.runner(), QStringLiteral("help@example.org"));
        controller.preparePage();
        auto* form = controller.pageModel();
        form->setCategory(QStringLiteral("question"));
        fill(*form);
        form->send();
        QCOMPARE(form->phase(), QStringLiteral("sending"));
        controller.preparePage();
        QCOMPARE(controller.pageModel(), form);
        form->finishSending(false, QStringLiteral("Could not send."));
        controller.preparePage();
        QCOMPARE(controller.pageModel(), form);
        // A failed form can be sent again without an edit in between.
        form->send();
        // With true the second argument is the ticket, not a failure sentence.
        form->finishSending(true, QStringLiteral("T-9"));
        // After a sent report the page shows a fresh Bug form.
        controller.preparePage();
        QVERIFY(controller.pageModel() != form);
        QCOMPARE(controller.pageModel()->category(), QStringLiteral("bug"));
        QVERIFY(controller.pageModel()->email().isEmpty());
        // "Send another": a fresh form of the same category, no address.
        controller.pageModel()->setCategory(QStringLiteral("feedback"));
        // Now the form is written and preparePage would keep it, so the new form below can only
        // come from resetPage.
        fill(*controller.pageModel());
        auto* written = controller.pageModel();
        controller.resetPage();
        QVERIFY(controller.pageModel() != written);
        QCOMPARE(controller.pageModel()->category(), QStringLiteral("feedback"));
        QVERIFY(controller.pageModel()->email().isEmpty());
        QVERIFY(controller.pageModel()->isUntouched());
    }
};

}  // namespace velmora::test

// Registers the class under this name. The .moc include has to follow because the Q_OBJECT class
// is defined in this .cpp file.
VELMORA_APP_TEST("ReportProblemModel", velmora::test::ReportProblemModelTests)

#include "ReportProblemModelTests.moc"
