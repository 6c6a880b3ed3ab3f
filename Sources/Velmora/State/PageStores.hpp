// The per-scan caches the application state owns: the storage-map and
// time-range stores (their own files).
#pragma once

#include "State/StorageMapStore.hpp"
#include "State/TimeRangeStore.hpp"
