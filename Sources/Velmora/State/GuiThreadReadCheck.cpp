/*
 * Hooks check() into the SQLite read path and decides there whether a read is refused: first by
 * the thread's allowance count, then by the thread itself, and last by the set of watched pools,
 * which a mutex guards. watch() and forget() keep that set by pool address, and they have an
 * effect on reads only once install() has set the hook.
 */
#include "State/GuiThreadReadCheck.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include <QCoreApplication>
#include <QThread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#else
#include <execinfo.h>
#include <unistd.h>
#endif

#include "IndexStore/IndexStore.hpp"
#include "Platform/SQLiteReadCheck.hpp"

namespace velmora::GuiThreadReadCheck {

namespace {

std::atomic<Refusal> refusal{nullptr};
// A count rather than a flag, so that nested Allowance objects on one thread work: reads pass
// until the last one is gone.
thread_local int allowances = 0;

// The pools of the watched stores; a store may be watched more than once.
struct Watched {
    std::mutex lock;
    std::multiset<const SQLitePool*> pools;
};

Watched& watched() {
    static Watched shared;
    return shared;
}

void printStack() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
#endif
}

void check(const SQLitePool& pool) {
    if (allowances > 0 || !onGuiThread()) return;
    {
        auto& all = watched();
        const std::lock_guard guard(all.lock);
        if (!all.pools.contains(&pool)) return;
    }
    // The lock is already released here, so a refusal function may itself call watch() or forget()
    // without a deadlock.
    std::fputs("Index read on the GUI thread, from:\n", stderr);
    printStack();
    std::fflush(stderr);
    if (const Refusal refuse = refusal.load(std::memory_order_acquire)) {
        refuse();
        return;
    }
    std::abort();
}

}  // namespace

Refusal install(Refusal onRefusal) {
    const Refusal previous = refusal.exchange(onRefusal, std::memory_order_acq_rel);
    SQLiteReadCheck::set(&check);
    return previous;
}

void watch(IndexStore& store) {
    auto& all = watched();
    const std::lock_guard guard(all.lock);
    all.pools.insert(&store.pool());
}

void forget(IndexStore& store) {
    auto& all = watched();
    const std::lock_guard guard(all.lock);
    // Erasing by iterator removes one entry; erasing by key would drop them all and end the watch
    // of another holder of the same store.
    if (const auto found = all.pools.find(&store.pool()); found != all.pools.end()) all.pools.erase(found);
}

Allowance::Allowance() {
    ++allowances;
}

Allowance::~Allowance() {
    --allowances;
}

bool onGuiThread() {
    const auto* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace velmora::GuiThreadReadCheck
