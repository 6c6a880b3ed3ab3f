// One problem report being written (on the Support page or in the sheet):
// its identity, its fields, the diagnostics gathered when it was made and
// whether they go with it, whether the user has written anything yet, and
// where it is (editing, sending, sent with its ticket, failed with a
// sentence; a change after a failure is editing again). An invalid report
// and a second send while one runs start nothing. Sending runs through the
// controller's sender, off the main thread, and ends early when its stop is
// requested.
#pragma once

#include <functional>
#include <stop_token>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "Support/SupportReport.hpp"

namespace velmora {

class ReportProblemModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A report form is the support controller's.")
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString ticket READ ticket NOTIFY phaseChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY phaseChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY fieldsChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY fieldsChanged)
    Q_PROPERTY(
        bool includeDiagnostics READ includeDiagnostics WRITE setIncludeDiagnostics NOTIFY fieldsChanged)
    Q_PROPERTY(bool showPreview READ showPreview WRITE setShowPreview NOTIFY fieldsChanged)
    Q_PROPERTY(bool isUntouched READ isUntouched NOTIFY fieldsChanged)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString diagnostics READ diagnostics CONSTANT)
    // What the form draws from the fields (SupportFormRules): the counters
    // ("" for none), the fields flagged red, and the Send button.
    // The categories in form order, each {value, label}, and the current one's placeholders.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(QString subjectPlaceholder READ subjectPlaceholder NOTIFY fieldsChanged)
    Q_PROPERTY(QString messagePlaceholder READ messagePlaceholder NOTIFY fieldsChanged)
    Q_PROPERTY(QString subjectCounter READ subjectCounter NOTIFY formChanged)
    Q_PROPERTY(bool subjectOver READ subjectOver NOTIFY formChanged)
    Q_PROPERTY(QString messageCounter READ messageCounter NOTIFY formChanged)
    Q_PROPERTY(bool messageOver READ messageOver NOTIFY formChanged)
    Q_PROPERTY(bool emailLooksWrong READ emailLooksWrong NOTIFY formChanged)
    Q_PROPERTY(QString emailProblem READ emailProblem NOTIFY formChanged)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY formChanged)
    Q_PROPERTY(QString sendHelp READ sendHelp NOTIFY formChanged)

public:
    // Sends a report and gives its ticket; throws an error of one sentence
    // (a cancellation once the stop is requested).
    using Sender = std::function<std::string(const SupportReport&, std::stop_token)>;
    // Runs work off the main thread, handing it the stop it must watch.
    using Runner = std::function<void(std::function<void(std::stop_token)> work)>;

    // What a form holds from its creation on: the application's facts and the
    // diagnostics text, never gathered again while the form lives.
    struct Gathered {
        SupportAppInfo app;
        std::string diagnostics;
    };

    ReportProblemModel(Sender sender, Runner runner, QObject* parent = nullptr, Gathered gathered = {});

    QString phase() const { return phase_; }
    QString ticket() const { return ticket_; }
    QString failure() const { return failure_; }
    QString category() const { return category_; }
    void setCategory(const QString& value);
    QString email() const { return email_; }
    void setEmail(const QString& value);
    QString subject() const { return subject_; }
    void setSubject(const QString& value);
    QString message() const { return message_; }
    void setMessage(const QString& value);
    bool includeDiagnostics() const { return includeDiagnostics_; }
    void setIncludeDiagnostics(bool value);
    bool showPreview() const { return showPreview_; }
    void setShowPreview(bool value);
    QString id() const { return id_; }
    QString diagnostics() const { return QString::fromStdString(gathered_.diagnostics); }
    const SupportAppInfo& app() const { return gathered_.app; }
    // Editing, and the subject and the message blank once trimmed: the
    // address, the category and the switches do not count.
    bool isUntouched() const;

    static QVariantList categories();
    QString subjectPlaceholder() const;
    QString messagePlaceholder() const;
    QString subjectCounter() const;
    bool subjectOver() const;
    QString messageCounter() const;
    bool messageOver() const;
    bool emailLooksWrong() const;
    QString emailProblem() const;
    bool sendEnabled() const;
    QString sendHelp() const;

    // Starts from another report's category and address; not a change by the user.
    void takeOver(const QString& category, const QString& email);
    // The report as the service takes it: the fields as typed, the app, and
    // the diagnostics only when included.
    SupportReport report() const;
    Q_INVOKABLE void send();
    // What the sender's result sets (main thread).
    void finishSending(bool ok, const QString& ticketOrError);

Q_SIGNALS:
    void phaseChanged();
    void fieldsChanged();
    // The fields or the phase changed.
    void formChanged();

private:
    void setField(QString& field, const QString& value);
    // A changed report after a failed send is being edited again.
    void reportChanged();

    Sender sender_;
    Runner runner_;
    QString phase_ = QStringLiteral("editing");
    QString ticket_;
    QString failure_;
    QString category_ = QStringLiteral("bug");
    QString email_;
    QString subject_;
    QString message_;
    bool includeDiagnostics_ = false;
    bool showPreview_ = false;
    QString id_;
    Gathered gathered_;
};

}  // namespace velmora
