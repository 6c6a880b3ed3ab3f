// A streaming index read off the main thread: `run` starts the read on the
// given pool at once; its reports land in one slot that keeps only the
// newest (a newer report replaces one not yet delivered), and one queued
// call at a time hands the slot to the consumer on the main thread. The
// read's end comes last, with whether it failed (a failed read keeps the
// reports it delivered). Destroying the stream (its consumer going)
// requests the read's stop and delivers nothing more. A consumer that
// attaches late gets the newest report made meanwhile. Main thread only,
// but for the read itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include "Query/StreamProgress.hpp"

namespace velmora {

template <class Value>
class IndexStream {
public:
    using Report = std::function<void(const StreamProgress<Value>&)>;
    // The read: reports through the callback, stops when the token asks, throws on failure.
    using Body = std::function<void(const Report& report, std::stop_token stop)>;
    using OnElement = std::function<void(StreamProgress<Value>)>;
    using OnEnd = std::function<void(bool failed)>;

    static std::unique_ptr<IndexStream> run(QThreadPool* pool, Body body) {
        std::unique_ptr<IndexStream> stream(new IndexStream());
        auto core = stream->core_;
        pool->start([core, body = std::move(body)] {
            bool failed = false;
            try {
                body([core](const StreamProgress<Value>& progress) { core->put(progress); },
                     core->stop.get_token());
            } catch (...) {
                failed = true;
            }
            core->end(failed);
        });
        return stream;
    }

    // `run` over a read driven by StreamOptions: the expected count, the
    // report and the stop token handed in.
    static std::unique_ptr<IndexStream> read(QThreadPool* pool, std::optional<std::int64_t> expected,
                                             std::function<void(const StreamOptions<Value>&)> read) {
        return run(pool, [expected, read = std::move(read)](const Report& report, std::stop_token stop) {
            StreamOptions<Value> options;
            options.expected = expected;
            options.onUpdate = report;
            options.stop = std::move(stop);
            read(options);
        });
    }

    ~IndexStream() {
        core_->stop.request_stop();
        std::lock_guard lock(core_->mutex);
        core_->attached = false;
        core_->context = nullptr;
        core_->onElement = {};
        core_->onEnd = {};
    }
    IndexStream(const IndexStream&) = delete;
    IndexStream& operator=(const IndexStream&) = delete;

    // The consumer: each element and then the end, on the main thread, while `context` lives.
    void consume(QObject* context, OnElement onElement, OnEnd onEnd) {
        std::lock_guard lock(core_->mutex);
        core_->attached = true;
        core_->context = context;
        core_->onElement = std::move(onElement);
        core_->onEnd = std::move(onEnd);
        core_->schedule();
    }

private:
    struct Core : std::enable_shared_from_this<Core> {
        std::mutex mutex;
        std::stop_source stop;
        std::optional<StreamProgress<Value>> slot;
        bool ended = false;
        bool failed = false;
        bool endDelivered = false;
        bool pending = false;
        // Whether a consumer waits; `context` is read on the main thread only.
        bool attached = false;
        QPointer<QObject> context;
        OnElement onElement;
        OnEnd onEnd;

        void put(const StreamProgress<Value>& progress) {
            std::lock_guard lock(mutex);
            slot = progress;
            schedule();
        }
        void end(bool didFail) {
            std::lock_guard lock(mutex);
            ended = true;
            failed = didFail;
            schedule();
        }
        // Under the lock: one queued delivery at a time, once there is a consumer.
        void schedule() {
            if (pending || !attached || (!slot && !(ended && !endDelivered))) return;
            pending = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [self = this->shared_from_this()] { self->deliver(); },
                Qt::QueuedConnection);
        }
        void deliver() {
            std::optional<StreamProgress<Value>> element;
            OnElement elementCall;
            OnEnd endCall;
            bool finish = false;
            bool endFailed = false;
            {
                std::lock_guard lock(mutex);
                pending = false;
                if (!attached || !context) return;
                element = std::exchange(slot, std::nullopt);
                elementCall = onElement;
                if (ended && !endDelivered && !element) {
                    endDelivered = true;
                    finish = true;
                    endFailed = failed;
                    endCall = onEnd;
                }
            }
            if (element && elementCall) elementCall(std::move(*element));
            if (finish && endCall) endCall(endFailed);
            std::lock_guard lock(mutex);
            schedule();
        }
    };

    IndexStream() : core_(std::make_shared<Core>()) {}

    std::shared_ptr<Core> core_;
};

}  // namespace velmora
