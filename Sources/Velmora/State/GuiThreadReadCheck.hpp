// The application reads its index on the worker pool only, so that no page
// waits for the database; its debug and test builds hold it with a check on
// every SQLite read of the process. A read of a watched store (the
// application state watches its own while it lives) on the thread that owns
// the application object prints "Index read on the GUI thread" and the
// read's stack on standard error, then calls the refusal: by default it ends
// the process; the tests' runners fail the running test instead. Reads of
// other stores, reads before the application object exists, reads on every
// other thread and reads while an Allowance lives on the reading thread pass.
#pragma once

namespace velmora {

class IndexStore;

namespace GuiThreadReadCheck {

// What happens after a refused read is reported; the read goes ahead when it returns.
using Refusal = void (*)();

// Sets the check on every SQLite pool of the process (before any read) and
// answers the refusal it replaces.
Refusal install(Refusal refusal = nullptr);
// Refuses the store's reads on the GUI thread from now on, until forget().
// Any thread; the store must outlive its watch.
void watch(IndexStore& store);
void forget(IndexStore& store);
// Whether the calling thread owns the application object.
bool onGuiThread();

// The reads of the thread it lives on pass: for a test that reads the index
// itself to see what the application stored.
class Allowance {
public:
    Allowance();
    ~Allowance();
    Allowance(const Allowance&) = delete;
    Allowance& operator=(const Allowance&) = delete;
};

}  // namespace GuiThreadReadCheck

}  // namespace velmora
