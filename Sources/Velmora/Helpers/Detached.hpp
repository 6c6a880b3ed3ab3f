// Work that runs off the main thread and hands its result back to it: the
// work runs on the given pool (the application's worker pool, which quitting
// drains), the continuation as a queued call on the context object's thread,
// and never once the context is gone.
#pragma once

#include <type_traits>
#include <utility>

#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace velmora {

template <class Work, class Then>
void runDetached(QThreadPool* pool, QObject* context, Work work, Then then) {
    auto future = QtConcurrent::run(pool, std::move(work));
    future.then(context, std::move(then));
}

}  // namespace velmora
