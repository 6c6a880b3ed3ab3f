// "Copy id" on the confirmation after a send: puts the ticket alone on the
// clipboard as plain text and says "Copied" for 1.6 s (on the schedule the
// tests may replace), after which the button reads "Copy id" again.
#pragma once

#include <chrono>
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "State/DelayedCall.hpp"

namespace velmora {

class SupportTicketCopy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)

public:
    static constexpr std::chrono::milliseconds shownFor{1600};

    explicit SupportTicketCopy(QObject* parent = nullptr);
    ~SupportTicketCopy() override;

    bool copied() const { return copied_; }
    Q_INVOKABLE void copy(const QString& ticket);
    // Where the "Copied" time runs: a timer of this object unless set.
    void setSchedule(DelayedCall::Schedule schedule) { schedule_ = std::move(schedule); }

Q_SIGNALS:
    void copiedChanged();

private:
    void setCopied(bool copied);

    bool copied_ = false;
    DelayedCall::Schedule schedule_;
    std::unique_ptr<DelayedCall> reset_;
};

}  // namespace velmora
