/*
 * Holds one process-wide function pointer, which set() replaces and run() calls.
 */
#include "Platform/SQLiteReadCheck.hpp"

#include <atomic>

namespace velmora::SQLiteReadCheck {

namespace {

std::atomic<Check> installed{nullptr};

}  // namespace

void set(Check check) {
    installed.store(check, std::memory_order_release);
}

void run(const SQLitePool& pool) {
    // Loaded once, so the pointer tested is the pointer called.
    if (const Check check = installed.load(std::memory_order_acquire)) check(pool);
}

}  // namespace velmora::SQLiteReadCheck
