// One problem report being written on the Support page: its fields, whether
// the user has changed it, and where it is (editing, sending, sent with its
// ticket, failed with a sentence). Sending runs through the controller's
// sender, off the main thread, and ends early when its stop is requested.
#pragma once

#include <functional>
#include <stop_token>
#include <string>

#include <QObject>
#include <QString>

#include "Support/SupportReport.hpp"

namespace velmora {

class ReportProblemModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString ticket READ ticket NOTIFY phaseChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY phaseChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY fieldsChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY fieldsChanged)
    Q_PROPERTY(bool touched READ touched NOTIFY fieldsChanged)

public:
    // Sends a report and gives its ticket; throws an error of one sentence
    // (a cancellation once the stop is requested).
    using Sender = std::function<std::string(const SupportReport&, std::stop_token)>;
    // Runs work off the main thread, handing it the stop it must watch.
    using Runner = std::function<void(std::function<void(std::stop_token)> work)>;

    ReportProblemModel(Sender sender, Runner runner, QObject* parent = nullptr);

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
    bool touched() const { return touched_; }

    // Starts from another report's category and address; not a change by the user.
    void takeOver(const QString& category, const QString& email);
    // The report as the service takes it.
    SupportReport report() const;
    Q_INVOKABLE void send();
    // What the sender's result sets (main thread).
    void finishSending(bool ok, const QString& ticketOrError);

Q_SIGNALS:
    void phaseChanged();
    void fieldsChanged();

private:
    void setField(QString& field, const QString& value);

    Sender sender_;
    Runner runner_;
    QString phase_ = QStringLiteral("editing");
    QString ticket_;
    QString failure_;
    QString category_ = QStringLiteral("bug");
    QString email_;
    QString subject_;
    QString message_;
    bool touched_ = false;
};

}  // namespace velmora
