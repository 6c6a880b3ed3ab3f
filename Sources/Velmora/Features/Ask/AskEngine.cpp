/*
 * Runs one question on a pool thread and feeds its progress to a stream object owned by the
 * caller. The worker does not touch the stream directly: it posts tool events, answer text and the
 * end through toStream, and takes its stop token from the control it shares with the stream.
 */
#include "Features/Ask/AskEngine.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "Features/Ask/AskTools.hpp"
#include "Messages/AskPrompt.hpp"

namespace velmora {

namespace {

// Hands one update to the stream on the GUI thread, while it lives.
template <class Deliver>
void toStream(const QPointer<AskStream>& stream, Deliver deliver) {
    // The application object is the receiver, so the pointer is tested on the thread that runs the
    // delivery; a stream destroyed in the meantime just drops the update.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [stream, deliver = std::move(deliver)]() mutable {
            if (stream) deliver(*stream);
        },
        Qt::QueuedConnection);
}

}  // namespace

// With no reported size, 4096 - 2600 leaves 1496, cut to 1494; a context of 3000 leaves 400, so
// the minimum of 750 applies.
std::int64_t AskEngine::maxChars(std::optional<std::int64_t> contextSize) {
    const std::int64_t context = contextSize && *contextSize >= 1 ? *contextSize : defaultContextSize;
    const std::int64_t room = context - contextReserve;
    return room >= minimumToolChars ? room / 3 * 3 : minimumToolChars;
}

std::unique_ptr<AskStream> AskEngine::run(std::string question, IndexQuery query, QThreadPool* pool,
                                          std::shared_ptr<const OnDeviceLanguageModel> model,
                                          std::stop_token stop, std::chrono::system_clock::time_point today) {
    auto stream = std::make_unique<AskStream>(std::move(stop));
    const QPointer<AskStream> target(stream.get());
    auto future = QtConcurrent::run(pool, [question = std::move(question), query = std::move(query),
                                           model = std::move(model), control = stream->control(), target,
                                           today]() {
        // Stays null when the answer completes, so deliverEnd is posted on both paths and null
        // means success. Without the catch the exception would end up in the future, which nobody
        // reads.
        std::exception_ptr failure;
        try {
            auto recorder = std::make_shared<AskRecorder>(maxToolCalls, [target](const AskToolEvent& event) {
                toStream(target, [event](AskStream& s) mutable { s.deliverTool(std::move(event)); });
            });
            auto tools = AskTools::make(query, recorder, maxChars(model->contextSize()));
            auto session =
                model->session(AskPrompt::instructions(today, query.homeDirectory()), std::move(tools));
            session->streamResponse(
                question, GenerationOptions{temperature, maxResponseTokens},
                [target](const std::string& text) {
                    toStream(target,
                             [text = QString::fromStdString(text)](AskStream& s) { s.deliverAnswer(text); });
                },
                control->token());
        } catch (...) {
            failure = std::current_exception();
        }
        toStream(target, [failure](AskStream& s) { s.deliverEnd(failure); });
    });
    // Dropping the future neither waits for the task nor cancels it.
    Q_UNUSED(future);
    return stream;
}

}  // namespace velmora
