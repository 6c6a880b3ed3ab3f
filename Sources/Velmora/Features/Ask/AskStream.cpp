/*
 * Relays a worker's updates as signals until the stream is cancelled or has ended, and passes
 * cancellation on through the shared stop control.
 */
#include "Features/Ask/AskStream.hpp"

namespace velmora {

AskStream::AskStream(std::stop_token stop, QObject* parent)
    : QObject(parent), control_(std::make_shared<LinkedStop>(std::move(stop))) {}

AskStream::~AskStream() {
    control_->stop();
}

void AskStream::cancel() {
    cancelled_ = true;
    control_->stop();
}

std::stop_token AskStream::stopToken() const {
    return control_->token();
}

void AskStream::deliverTool(AskToolEvent event) {
    if (cancelled_ || finished_) return;
    Q_EMIT tool(event);
}

void AskStream::deliverAnswer(QString text) {
    if (cancelled_ || finished_) return;
    Q_EMIT answer(text);
}

void AskStream::deliverEnd(std::exception_ptr error) {
    if (cancelled_ || finished_) return;
    // Set before the signal, so a slot that delivers again from inside finished emits nothing
    // more.
    finished_ = true;
    Q_EMIT finished(error);
}

}  // namespace velmora
