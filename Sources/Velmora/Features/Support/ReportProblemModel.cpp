// A report's life on the page; the send result comes back on the main thread
// only while the model still lives.
#include "Features/Support/ReportProblemModel.hpp"

#include <exception>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QUuid>
#include <QVariantMap>

#include "Features/Support/SupportFormRules.hpp"
#include "Support/SupportSendError.hpp"

namespace velmora {

// Carries one report from editing through sending to sent or failed, with phase_ deciding which
// steps are open. Changes to what would be sent pass through reportChanged(), which also leaves
// the failed phase. send() hands a copy of the report to the runner, and the outcome comes back
// through the event loop to finishSending(). Counters, flags and the Send state are not stored:
// they are computed from the fields on reading, and formChanged tells the page to read them again.
ReportProblemModel::ReportProblemModel(Sender sender, Runner runner, QObject* parent, Gathered gathered)
    : QObject(parent),
      sender_(std::move(sender)),
      runner_(std::move(runner)),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      gathered_(std::move(gathered)) {
    // Signals chained to a signal: properties that depend on both the fields and the phase need
    // only formChanged. An edit after a failure emits it twice, once for each source.
    connect(this, &ReportProblemModel::fieldsChanged, this, &ReportProblemModel::formChanged);
    connect(this, &ReportProblemModel::phaseChanged, this, &ReportProblemModel::formChanged);
}

// Call it after the new value is stored, since directly connected listeners read the fields during
// the emit. Only "failed" goes back to "editing"; an edit during a send leaves the phase alone, as
// the send works on its own copy.
void ReportProblemModel::reportChanged() {
    if (phase_ == QStringLiteral("failed")) {
        phase_ = QStringLiteral("editing");
        failure_.clear();
        Q_EMIT phaseChanged();
    }
    Q_EMIT fieldsChanged();
}

void ReportProblemModel::setField(QString& field, const QString& value) {
    // Setting an equal value is no edit: it emits nothing, and a failure sentence stays on show.
    if (field == value) return;
    field = value;
    reportChanged();
}

void ReportProblemModel::setIncludeDiagnostics(bool value) {
    if (value == includeDiagnostics_) return;
    includeDiagnostics_ = value;
    reportChanged();
}

// The preview is no part of the report, so this bypasses reportChanged() and a failed send keeps
// its failure.
void ReportProblemModel::setShowPreview(bool value) {
    if (value == showPreview_) return;
    showPreview_ = value;
    Q_EMIT fieldsChanged();
}

bool ReportProblemModel::isUntouched() const {
    return phase_ == QStringLiteral("editing") && SupportReport::trimmed(subject_.toStdString()).empty() &&
           SupportReport::trimmed(message_.toStdString()).empty();
}

QVariantList ReportProblemModel::categories() {
    QVariantList list;
    for (const SupportCategory category : allSupportCategories) {
        list.append(
            QVariantMap{{QStringLiteral("value"), QString::fromStdString(std::string(rawValue(category)))},
                        {QStringLiteral("label"), QString::fromStdString(title(category))}});
    }
    return list;
}

QString ReportProblemModel::subjectPlaceholder() const {
    // The namespace must be spelled out: the member function of the same name hides the free one.
    return QString::fromStdString(
        velmora::subjectPlaceholder(supportCategory(category_.toStdString()).value_or(SupportCategory::bug)));
}

QString ReportProblemModel::messagePlaceholder() const {
    return QString::fromStdString(
        velmora::messagePlaceholder(supportCategory(category_.toStdString()).value_or(SupportCategory::bug)));
}

QString ReportProblemModel::subjectCounter() const {
    const auto counter = SupportFormRules::counter(subject_, SupportReport::Limits::subject);
    return counter ? counter->text : QString();
}

bool ReportProblemModel::subjectOver() const {
    const auto counter = SupportFormRules::counter(subject_, SupportReport::Limits::subject);
    return counter && counter->over;
}

QString ReportProblemModel::messageCounter() const {
    const auto counter = SupportFormRules::counter(message_, SupportReport::Limits::message);
    return counter ? counter->text : QString();
}

bool ReportProblemModel::messageOver() const {
    const auto counter = SupportFormRules::counter(message_, SupportReport::Limits::message);
    return counter && counter->over;
}

bool ReportProblemModel::emailLooksWrong() const {
    return SupportFormRules::emailLooksWrong(email_);
}

QString ReportProblemModel::emailProblem() const {
    return SupportFormRules::emailProblem(email_);
}

bool ReportProblemModel::sendEnabled() const {
    return SupportFormRules::sendEnabled(report(), phase_ == QStringLiteral("sending"));
}

QString ReportProblemModel::sendHelp() const {
    return SupportFormRules::sendHelp(report(), phase_ == QStringLiteral("sending"));
}

void ReportProblemModel::setCategory(const QString& value) {
    // An unknown category is dropped before it can count as an edit, so neither the field nor the
    // phase moves.
    if (!supportCategory(value.toStdString())) return;
    setField(category_, value);
}

void ReportProblemModel::setEmail(const QString& value) {
    setField(email_, value);
}
void ReportProblemModel::setSubject(const QString& value) {
    setField(subject_, value);
}
void ReportProblemModel::setMessage(const QString& value) {
    setField(message_, value);
}

// Writes the fields directly, so the phase stays as it is and one signal covers both. An unknown
// category keeps the current one, while the address is replaced even by an empty one.
void ReportProblemModel::takeOver(const QString& category, const QString& email) {
    if (supportCategory(category.toStdString())) category_ = category;
    email_ = email;
    Q_EMIT fieldsChanged();
}

SupportReport ReportProblemModel::report() const {
    SupportReport report;
    report.category = supportCategory(category_.toStdString()).value_or(SupportCategory::bug);
    report.email = email_.toStdString();
    report.subject = subject_.toStdString();
    report.message = message_.toStdString();
    report.app = gathered_.app;
    if (includeDiagnostics_) report.diagnostics = gathered_.diagnostics;
    return report;
}

void ReportProblemModel::send() {
    // "failed" is let through, which makes a retry possible without an edit first.
    if (phase_ == QStringLiteral("sending") || phase_ == QStringLiteral("sent")) return;
    if (!report().isValid()) return;
    // The phase changes before the work is handed over, so a second call made while the work waits
    // or runs returns at the top.
    phase_ = QStringLiteral("sending");
    failure_.clear();
    Q_EMIT phaseChanged();
    QPointer<ReportProblemModel> self(this);
    // The sender and the report are copied here, on the caller's thread; the worker then reads no
    // member of the model, which may be edited or deleted meanwhile.
    runner_([self, sender = sender_, report = report()](std::stop_token stop) {
        bool ok = false;
        QString result;
        // Nothing may escape the work: an exception leaving a pool thread would end the process.
        // Each path therefore leaves a sentence or a ticket in result.
        try {
            result = QString::fromStdString(sender(report, stop));
            ok = true;
        } catch (const SupportSendError& error) {
            result = QString::fromStdString(error.userMessage());
        } catch (...) {
            // A cancelled send, or anything else the sender throws, reads as a network failure.
            result = QString::fromStdString(SupportSendError::network().userMessage());
        }
        // The application object lives on the main thread; the model is looked at there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, ok, result] {
                // The pointer is null once the form has been deleted, and the result is then
                // dropped.
                if (self) self->finishSending(ok, result);
            },
            Qt::QueuedConnection);
    });
}

// The one string is a ticket or a sentence, depending on ok. It is stored before the emit because
// ticket and failure are announced by phaseChanged too.
void ReportProblemModel::finishSending(bool ok, const QString& ticketOrError) {
    if (ok) {
        phase_ = QStringLiteral("sent");
        ticket_ = ticketOrError;
    } else {
        phase_ = QStringLiteral("failed");
        failure_ = ticketOrError;
    }
    Q_EMIT phaseChanged();
}

}  // namespace velmora
