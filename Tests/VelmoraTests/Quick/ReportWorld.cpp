// The report views' world.
#include "ReportWorld.hpp"

#include <QClipboard>
#include <QGuiApplication>

#include "../DelayedCallClock.hpp"
#include "Features/Support/SupportController.hpp"
#include "Features/Support/SupportTicketCopy.hpp"
#include "QuickOwnership.hpp"
#include "Support/SupportSendError.hpp"

namespace velmora::test {

namespace {

// The same facts for each form, with no look at the real machine or index, so what the forms show
// does not vary between runs.
ReportProblemModel::Gathered gathered() {
    ReportProblemModel::Gathered facts;
    facts.app = SupportAppInfo{"1.4.0", "dev", "Debian GNU/Linux 12 (kernel 6.1.0)", "x86_64"};
    facts.diagnostics =
        "App 1.4.0 (dev)\nOS Debian GNU/Linux 12 (kernel 6.1.0)\nChip x86_64\nIndex 182.4 MB\nScans 3\n"
        "Newest scan 2 hours ago\n\nScan log (last 20 lines)\n14:02:11 Scanning ~/Projects\n"
        "14:02:19 Scanning /media/<volume>\n14:03:40 Scan finished";
    return facts;
}

}  // namespace

// Two lambdas split a send in two: the second stores the controller's work in `waiting_`, and the
// first, the sender, runs only when answer() executes that work. The sender reads `nextTicket_`
// and `nextFailure_`, which answer() sets just before.
ReportWorld::ReportWorld(QObject* parent) : QObject(parent), clock_(std::make_unique<TestClock>()) {
    controller_ = new SupportController(
        [this](const SupportReport& report, std::stop_token) -> std::string {
            ++sends_;
            lastMessage_ = QString::fromStdString(report.message);
            // Emitted before the outcome is decided, so failed sends are counted in `sends` and
            // `lastMessage` as well.
            Q_EMIT changed();
            if (!nextFailure_.isEmpty()) throw SupportSendError::network();
            return nextTicket_.toStdString();
        },
        [this](std::function<void(std::stop_token)> work) { waiting_.push_back(std::move(work)); },
        QStringLiteral("support@velmora.app"), this, [](VelmoraAppState*) { return gathered(); });
}

// The mail opener is set through a static call and outlives this object, so an empty one is put
// back for the tests that follow.
ReportWorld::~ReportWorld() {
    SupportController::useMailOpener({});
}

void ReportWorld::mailProgram(bool opens) {
    SupportController::useMailOpener([opens](const QUrl&) { return opens; });
}

QObject* ReportWorld::controllerObject() const {
    return controller_;
}

// The work handed over is dropped, so its sender never runs. The controller is a child of this
// world and is deleted with it.
QObject* ReportWorld::controllerFor(const QString& address) {
    return keptByCpp(
        new SupportController([](const SupportReport&, std::stop_token) { return std::string(); },
                              [](std::function<void(std::stop_token)>) {}, address, this,
                              [](VelmoraAppState*) { return gathered(); }));
}

QObject* ReportWorld::pageForm() {
    // No application state is needed, as gathered() ignores the one it is given.
    controller_->preparePage(nullptr);
    return keptByCpp(controller_->pageModel());
}

QObject* ReportWorld::sheetForm(const QString& category) {
    controller_->present(category, nullptr);
    return keptByCpp(controller_->model());
}

// Ends sends in the order they were asked for. A ticket wins over a failure: ("VM-1", "x")
// succeeds, ("", "x") fails, and ("", "") fails with "failed" filled in, because an empty failure
// would count as success.
void ReportWorld::answer(const QString& ticket, const QString& failure) {
    if (waiting_.empty()) return;
    auto work = std::move(waiting_.front());
    // Taken out before it runs, so work that queues another send finds the list in order.
    waiting_.erase(waiting_.begin());
    nextTicket_ = ticket;
    nextFailure_ = ticket.isEmpty() ? (failure.isEmpty() ? QStringLiteral("failed") : failure) : QString();
    // On this thread; the outcome still reaches the form as a queued call.
    work({});
}

void ReportWorld::fill(QObject* form) {
    auto* model = qobject_cast<ReportProblemModel*>(form);
    if (!model) return;
    model->setEmail(QStringLiteral("ann@example.com"));
    model->setSubject(QStringLiteral("Scan stops at 40%"));
    model->setMessage(QStringLiteral("The Quick Scan stops at 40% on my external drive."));
}

// Reuses the page's form if there is one. The outcome is set on the form directly and not through
// answer(), so the list of waiting sends is not touched here. A phase other than "failed" or
// "sent" leaves the form as send() put it.
QObject* ReportWorld::pageFormIn(const QString& phase) {
    auto* model = controller_->pageModel();
    if (!model) model = qobject_cast<ReportProblemModel*>(pageForm());
    fill(model);
    model->setIncludeDiagnostics(true);
    model->send();
    if (phase == QStringLiteral("failed"))
        model->finishSending(false, QStringLiteral("Could not send. Email support@velmora.app."));
    if (phase == QStringLiteral("sent")) model->finishSending(true, QStringLiteral("VM-2041"));
    return keptByCpp(model);
}

// An object of another type is ignored and keeps its own schedule.
void ReportWorld::driveClock(QObject* ticketCopy) {
    if (auto* copy = qobject_cast<SupportTicketCopy*>(ticketCopy)) copy->setSchedule(clock_->schedule());
}

void ReportWorld::advance(int milliseconds) {
    clock_->advance(std::chrono::milliseconds(milliseconds));
}

QString ReportWorld::clipboardText() const {
    return QGuiApplication::clipboard()->text();
}

void ReportWorld::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace velmora::test
