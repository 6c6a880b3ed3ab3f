// The controller's report model and the support address's mailto: link.
#include "Features/Support/SupportController.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThreadPool>

#include "Features/Support/ReportProblemFacts.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/HTTPTransport.hpp"
#include "Platform/LinkOpener.hpp"
#include "State/VelmoraAppState.hpp"
#include "Support/SupportClient.hpp"

namespace velmora {

namespace {

// Owns the report forms of the page and of the sheet and ties them to the sender, the worker pool
// and the mail program. present() picks page or sheet by whether there is a state; makeModel()
// builds the form for either, and the one it replaces is deleted later. Sends and mail links run
// on the same pool, whose pointer, like the mail opener and the stop, is shared by the whole
// process.
QThreadPool*& workerPool() {
    static QThreadPool* pool = nullptr;
    return pool;
}

std::function<bool(const QUrl&)>& mailOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

}  // namespace

void SupportController::useMailOpener(std::function<bool(const QUrl&)> opener) {
    mailOpener() = std::move(opener);
}

// The pointer is kept, not owned, so the pool must outlive its use here. Null brings back Qt's
// global pool.
void SupportController::useWorkerPool(QThreadPool* pool) {
    workerPool() = pool;
}

// A requested stop cannot be taken back: sends queued afterwards start with their token already
// stopped.
std::stop_source& SupportController::sendsStop() {
    static std::stop_source stop;
    return stop;
}

void SupportController::runOnWorkerPool(std::function<void(std::stop_token)> work) {
    QThreadPool* pool = workerPool() != nullptr ? workerPool() : QThreadPool::globalInstance();
    // The token shares the source's state, so a stop also reaches work still waiting in the queue.
    // That work is still called and has to check the token itself.
    pool->start([work = std::move(work), stop = sendsStop().get_token()] { work(stop); });
}

SupportController::SupportController(QObject* parent)
    : SupportController(
          [](const SupportReport& report, std::stop_token stop) {
              // A client is made for each send, on the thread that runs it, so sends share no
              // client object.
              return SupportClient(ProductConfig::supportAPIURL(), HTTPTransport::system())
                  .send(report, stop);
          },
          &SupportController::runOnWorkerPool, QString::fromStdString(ProductConfig::supportEmail()), parent,
          [](VelmoraAppState* state) { return ReportProblemFacts::live(state).gathered(); }) {}

SupportController::SupportController(ReportProblemModel::Sender sender, ReportProblemModel::Runner runner,
                                     QString email, QObject* parent, Gather gather)
    : QObject(parent),
      sender_(std::move(sender)),
      runner_(std::move(runner)),
      email_(std::move(email)),
      gather_(std::move(gather)) {}

ReportProblemModel* SupportController::makeModel(VelmoraAppState* state, const QString& category) {
    // The controller is the parent, so a form still present when the controller goes is deleted
    // with it.
    auto* model = new ReportProblemModel(sender_, runner_, this,
                                         gather_ ? gather_(state) : ReportProblemModel::Gathered{});
    model->takeOver(category, QString());
    return model;
}

void SupportController::replaceModel(ReportProblemModel* model) {
    ReportProblemModel* old = pageModel_;
    pageModel_ = model;
    // Listeners move to the new form before the old one is scheduled for deletion; deleteLater()
    // also lets a handler of the old form finish first.
    Q_EMIT pageModelChanged();
    if (old) old->deleteLater();
}

void SupportController::preparePage(VelmoraAppState* state) {
    ReportProblemModel* old = pageModel_;
    const bool sent = old && old->phase() == QStringLiteral("sent");
    // A failed report counts as touched, so it is kept with its sentence; only an untouched or a
    // sent form is replaced.
    if (old && !old->isUntouched() && !sent) return;
    ReportProblemModel* model = makeModel(state, old && !sent ? old->category() : QStringLiteral("bug"));
    // makeModel() starts with an empty address, so a typed one is carried over here.
    if (old && !sent && !old->email().isEmpty()) model->takeOver(old->category(), old->email());
    replaceModel(model);
}

void SupportController::resetPage(VelmoraAppState* state) {
    replaceModel(makeModel(state, pageModel_ ? pageModel_->category() : QStringLiteral("bug")));
}

void SupportController::present(const QString& category, VelmoraAppState* state) {
    if (state != nullptr) {
        preparePage(state);
        // preparePage() may have kept a half-written report; its category is then left alone,
        // whatever the command asked for.
        if (pageModel_ && pageModel_->isUntouched() && pageModel_->category() != category) {
            pageModel_->takeOver(category, pageModel_->email());
        }
        if (state->selectedTab() != AppTab::support) state->selectTab(static_cast<int>(AppTab::support));
        return;
    }
    if (model_) return;
    model_ = makeModel(nullptr, category);
    Q_EMIT modelChanged();
}

void SupportController::closeSheet() {
    ReportProblemModel* old = model_;
    if (old == nullptr) return;
    model_ = nullptr;
    Q_EMIT modelChanged();
    // A send still running finishes into a form nobody shows.
    old->deleteLater();
}

QUrl SupportController::mailLinkFor(const QString& address) {
    // One address of plain characters: nothing that adds headers or recipients.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    if (!plain.match(address).hasMatch()) return {};
    // The pattern admits "%", which strict parsing accepts only before two hex digits; the
    // validity check below catches the rest.
    QUrl link(QStringLiteral("mailto:") + address, QUrl::StrictMode);
    return link.isValid() ? link : QUrl();
}

void SupportController::openMail() {
    const QUrl link = mailLink();
    if (link.isEmpty()) {
        setMailFailed(true);
        return;
    }
    // Clears an earlier failure while the new attempt runs, so failing again is announced again.
    setMailFailed(false);
    // xdg-open answers once a mail program took the link (or that none
    // handles it): its exit status, read off the GUI thread, says which.
    auto opener = mailOpener();
    if (!opener) opener = [](const QUrl& url) { return LinkOpener::open(url.toString().toStdString()); };
    QThreadPool* pool = workerPool() != nullptr ? workerPool() : QThreadPool::globalInstance();
    pool->start([self = QPointer<SupportController>(this), opener = std::move(opener), link] {
        const bool opened = opener(link);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, opened] {
                if (self) self->setMailFailed(!opened);
            },
            Qt::QueuedConnection);
    });
}

// Emits on a real change only; openMail() calls it twice per attempt.
void SupportController::setMailFailed(bool failed) {
    if (mailFailed_ == failed) return;
    mailFailed_ = failed;
    Q_EMIT mailFailedChanged();
}

}  // namespace velmora
