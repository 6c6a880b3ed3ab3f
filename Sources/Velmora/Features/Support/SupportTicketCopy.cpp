// The ticket on the clipboard and the short "Copied".
#include "Features/Support/SupportTicketCopy.hpp"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora {

SupportTicketCopy::SupportTicketCopy(QObject* parent) : QObject(parent) {}

SupportTicketCopy::~SupportTicketCopy() = default;

void SupportTicketCopy::copy(const QString& ticket) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ticket);
    setCopied(true);
    auto clear = [this] { setCopied(false); };
    // A new copy starts the time again; the old handle stops its call.
    reset_ = schedule_ ? schedule_(shownFor, clear) : DelayedCall::timer(this, shownFor, clear);
}

void SupportTicketCopy::setCopied(bool copied) {
    if (copied == copied_) return;
    copied_ = copied;
    Q_EMIT copiedChanged();
}

}  // namespace velmora
