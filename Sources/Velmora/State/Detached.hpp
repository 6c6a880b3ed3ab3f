// Work that runs off the main thread and hands its result back to it: the
// work runs on the given pool (the application's worker pool, which quitting
// drains), the continuation as a queued call on the main thread, and never
// once the context is gone. The context may go while the work still runs:
// whether it lives is asked on the main thread, where it is destroyed.
#pragma once

#include <type_traits>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace velmora {

template <class Work, class Then>
void runDetached(QThreadPool* pool, QObject* context, Work work, Then then) {
    QPointer<QObject> guard(context);
    auto future = QtConcurrent::run(pool, [work = std::move(work), then = std::move(then), guard]() mutable {
        auto* main = QCoreApplication::instance();
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            QMetaObject::invokeMethod(
                main,
                [then = std::move(then), guard]() mutable {
                    if (guard) then();
                },
                Qt::QueuedConnection);
        } else {
            auto result = work();
            QMetaObject::invokeMethod(
                main,
                [then = std::move(then), guard, result = std::move(result)]() mutable {
                    if (guard) then(std::move(result));
                },
                Qt::QueuedConnection);
        }
    });
    Q_UNUSED(future);
}

}  // namespace velmora
