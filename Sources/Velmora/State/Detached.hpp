// Work that runs off the main thread and hands its result back to it: the
// work runs on the given pool (the application's worker pool, which quitting
// drains), the continuation as a queued call on the main thread, and never
// once the context is gone. The context may go while the work still runs:
// whether it lives is asked on the main thread, where it is destroyed.
//
// The continuation always runs while the context lives, also when the work
// throws: it gets a DetachedResult that holds the work's value or, instead,
// the failure's sentence, which the caller shows or logs. A caller's own
// completion callback is therefore always reached.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtConcurrent/qtconcurrenttask.h>

namespace velmora {

namespace DetachedFailure {

// The sentence of the exception being handled.
inline std::string describeCurrent() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An unexpected error occurred.";
    }
}

}  // namespace DetachedFailure

// What detached work gave: its value, or why it has none.
template <class T>
class DetachedResult {
public:
    static DetachedResult success(T value) {
        DetachedResult result;
        result.value_.emplace(std::move(value));
        return result;
    }
    static DetachedResult failure(std::string error) {
        DetachedResult result;
        result.error_ = std::move(error);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value_; }
    T* operator->() { return &*value_; }
    // The value, or the fallback when the work failed.
    T valueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }
    // Empty when the work succeeded.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class DetachedResult<void> {
public:
    static DetachedResult success() { return {}; }
    static DetachedResult failure(std::string error) {
        DetachedResult result;
        result.failed_ = true;
        result.error_ = std::move(error);
        return result;
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

template <class Work>
using DetachedResultOf = DetachedResult<std::invoke_result_t<Work&>>;

// Runs the work now, catching whatever it throws.
template <class Work>
DetachedResultOf<Work> runCatching(Work& work) {
    using Result = DetachedResultOf<Work>;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            return Result::success();
        } else {
            return Result::success(work());
        }
    } catch (...) {
        return Result::failure(DetachedFailure::describeCurrent());
    }
}

// `priority` orders the work among the pool's waiting work (higher first).
template <class Work, class Then>
void runDetached(QThreadPool* pool, QObject* context, Work work, Then then, int priority = 0) {
    static_assert(std::is_invocable_v<Then&, DetachedResultOf<Work>>,
                  "the continuation takes the work's DetachedResult");
    QPointer<QObject> guard(context);
    auto job = [work = std::move(work), then = std::move(then), guard]() mutable {
        auto result = runCatching(work);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [then = std::move(then), guard, result = std::move(result)]() mutable {
                if (guard) then(std::move(result));
            },
            Qt::QueuedConnection);
    };
    auto future = QtConcurrent::task(std::move(job))
                      .onThreadPool(pool ? *pool : *QThreadPool::globalInstance())
                      .withPriority(priority)
                      .spawn();
    Q_UNUSED(future);
}

}  // namespace velmora
