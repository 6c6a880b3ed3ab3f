// The write transaction of a reclaim patch or its undo: an IndexStoreError
// raised inside passes unchanged, any other failure becomes writeFailed
// carrying it; either way the transaction rolls back.
#pragma once

#include <exception>

#include "IndexStore/IndexStore.hpp"

namespace velmora {

template <class F>
auto reclaimIndexTransaction(IndexStore& store, F&& body) -> std::invoke_result_t<F&, SQLiteDatabase&> {
    try {
        return store.pool().write(body);
    } catch (const IndexStoreError&) {
        throw;
    } catch (...) {
        throw IndexStoreError::writeFailed(std::current_exception());
    }
}

}  // namespace velmora
