// Problem-report forms for the report views: a real SupportController whose
// forms hold a fixed diagnostics text, whose sends wait until the test
// answers them (with a ticket or a failure), and a clock the test moves for
// the confirmation's "Copied". Registered as "ReportWorld".
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

#include <QObject>
#include <QString>

namespace velmora {
class SupportController;
}

namespace velmora::test {

class TestClock;

class ReportWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* controller READ controllerObject CONSTANT)
    Q_PROPERTY(int sends READ sends NOTIFY changed)
    Q_PROPERTY(QString lastMessage READ lastMessage NOTIFY changed)

public:
    explicit ReportWorld(QObject* parent = nullptr);
    ~ReportWorld() override;

    QObject* controllerObject() const;
    // Another controller with the given support address, whose sends never end.
    Q_INVOKABLE QObject* controllerFor(const QString& address);
    int sends() const { return sends_; }
    QString lastMessage() const { return lastMessage_; }

    // The Support page's form (prepared) or a sheet's form of the category.
    Q_INVOKABLE QObject* pageForm();
    Q_INVOKABLE QObject* sheetForm(const QString& category);
    // Ends the oldest waiting send: with a ticket, or with the failure text when the ticket is empty.
    Q_INVOKABLE void answer(const QString& ticket, const QString& failure = QString());
    // Fills a form so that it can be sent.
    Q_INVOKABLE void fill(QObject* form);
    // A form that is sending, failed ("Could not send. …") or sent ("VM-2041"), for pictures.
    Q_INVOKABLE QObject* pageFormIn(const QString& phase);
    // The confirmation's copy runs on the world's clock from now on.
    Q_INVOKABLE void driveClock(QObject* ticketCopy);
    Q_INVOKABLE void advance(int milliseconds);
    // "Email instead" from now on finds a mail program that opens the link,
    // or none; the world's end gives the link back to the desktop.
    Q_INVOKABLE void mailProgram(bool opens);
    Q_INVOKABLE QString clipboardText() const;
    Q_INVOKABLE void setClipboardText(const QString& text);

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<TestClock> clock_;
    SupportController* controller_ = nullptr;
    std::vector<std::function<void(std::stop_token)>> waiting_;
    QString nextTicket_;
    QString nextFailure_;
    int sends_ = 0;
    QString lastMessage_;
};

}  // namespace velmora::test
