// A check that runs on the reading thread before every read transaction of
// every SQLite pool in the process, given the pool that reads; none by
// default. The desktop application sets one in its debug and test builds
// that refuses reads of its index on its GUI thread. Set it once, before any
// pool reads; the check may end the process but must not throw.
#pragma once

namespace velmora {

class SQLitePool;

namespace SQLiteReadCheck {

using Check = void (*)(const SQLitePool& pool);

void set(Check check);
// Runs the check that is set, if any.
void run(const SQLitePool& pool);

}  // namespace SQLiteReadCheck

}  // namespace velmora
