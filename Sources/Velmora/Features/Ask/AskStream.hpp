// The stream of one question to the on-device model, read on the GUI thread:
// `tool` for each tool call as soon as it has run, `answer` with the whole
// answer text so far (each replacing the one before), then `finished` once,
// with no error for a normal end, or the model's error or the cancellation.
// The generation runs on a worker; its updates arrive as queued calls, in the
// order they happened, without bound. `cancel()` (or destroying the stream)
// stops the generation and nothing is emitted after it.
#pragma once

#include <exception>
#include <memory>
#include <stop_token>

#include <QObject>
#include <QString>

#include "Features/Ask/AskToolEvent.hpp"
#include "State/LinkedStop.hpp"

namespace velmora {

class AskStream : public QObject {
    Q_OBJECT

public:
    explicit AskStream(std::stop_token stop, QObject* parent = nullptr);
    ~AskStream() override;

    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

    // For the worker. The generation's stop, shared with its worker: it ends on `cancel()`,
    // when the stream goes, or on the caller's own stop token.
    const std::shared_ptr<LinkedStop>& control() const { return control_; }
    std::stop_token stopToken() const;
    void deliverTool(AskToolEvent event);
    void deliverAnswer(QString text);
    void deliverEnd(std::exception_ptr error);

Q_SIGNALS:
    void tool(const velmora::AskToolEvent& event);
    void answer(const QString& text);
    void finished(std::exception_ptr error);

private:
    std::shared_ptr<LinkedStop> control_;
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace velmora
