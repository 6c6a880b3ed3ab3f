#include "Platform/WALWriteBuffer.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

constexpr const char* kName = "velmora-wal-buffer";
// More than a scan's transaction of 1000 records writes.
constexpr sqlite3_int64 kCapacity = 1 << 20;
// At most what SQLite's own file layer writes in one call (it takes the
// length of a longer write modulo 128 KiB): some 30 frames.
constexpr sqlite3_int64 kLongestWrite = 128 * 1024 - 8;
// A WAL frame's header; its bytes 4 to 7 are non-zero only in the frame
// that ends a transaction.
constexpr int kFrameHeader = 24;

sqlite3_vfs* base = nullptr;
sqlite3_vfs layer{};

struct File {
    sqlite3_file file;  // first: SQLite sees a File as its sqlite3_file
    sqlite3_file* real;
    bool isWAL;
    char* buffer;
    sqlite3_int64 start;  // where the buffered bytes go in the file
    sqlite3_int64 length;
    sqlite3_int64 end;   // the end of what this file wrote, kept or not
    bool commitPending;  // the last write was the header of a commit frame
};

File* of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

int flush(File* f) {
    sqlite3_int64 done = 0;
    int rc = SQLITE_OK;
    while (done < f->length && rc == SQLITE_OK) {
        const sqlite3_int64 piece = std::min(kLongestWrite, f->length - done);
        rc = f->real->pMethods->xWrite(f->real, f->buffer + done, static_cast<int>(piece), f->start + done);
        done += piece;
    }
    f->length = 0;
    return rc;
}

int xClose(sqlite3_file* file) {
    File* f = of(file);
    const int flushed = flush(f);
    const int rc = f->real->pMethods->xClose(f->real);
    sqlite3_free(f->buffer);
    return flushed != SQLITE_OK ? flushed : rc;
}

int xRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    File* f = of(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xRead(f->real, data, amount, offset);
}

bool isCommitHeader(const void* data, int amount) {
    if (amount != kFrameHeader) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

// Only writes that append to what this file wrote are kept: the frames of a
// transaction, the last one its commit frame. A write at an earlier offset
// (a page written again before its commit, a frame header given a new
// checksum) goes straight to the file, after what was kept, so that the
// bytes reach the file in the order SQLite wrote them.
int xWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File* f = of(file);
    if (!f->isWAL) return f->real->pMethods->xWrite(f->real, data, amount, offset);
    // The page after a commit frame's header completes the transaction.
    const bool completesCommit = f->commitPending;
    f->commitPending = isCommitHeader(data, amount);
    if (offset == 0) f->end = 0;  // the WAL starts again from its header
    const sqlite3_int64 after = offset + amount;
    const bool follows = offset == f->start + f->length && f->length + amount <= kCapacity;
    if (f->length > 0 && !follows) {
        if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    }
    // The buffer is made at the first write: readers of the WAL never need one.
    if (f->buffer == nullptr) f->buffer = static_cast<char*>(sqlite3_malloc64(kCapacity));
    if (offset < f->end || amount > kLongestWrite || f->buffer == nullptr) {
        const int rc = f->real->pMethods->xWrite(f->real, data, amount, offset);
        if (rc == SQLITE_OK) f->end = std::max(f->end, after);
        return rc;
    }
    if (f->length == 0) f->start = offset;
    std::memcpy(f->buffer + f->length, data, static_cast<std::size_t>(amount));
    f->length += amount;
    f->end = after;
    return completesCommit ? flush(f) : SQLITE_OK;
}

int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
    File* f = of(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xTruncate(f->real, size);
}

int xSync(sqlite3_file* file, int flags) {
    File* f = of(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xSync(f->real, flags);
}

int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
    File* f = of(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xFileSize(f->real, size);
}

int xLock(sqlite3_file* file, int level) {
    File* f = of(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xLock(f->real, level);
}

int xUnlock(sqlite3_file* file, int level) {
    File* f = of(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xUnlock(f->real, level);
}

int xCheckReservedLock(sqlite3_file* file, int* out) {
    return of(file)->real->pMethods->xCheckReservedLock(of(file)->real, out);
}

int xFileControl(sqlite3_file* file, int op, void* arg) {
    File* f = of(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

int xSectorSize(sqlite3_file* file) {
    return of(file)->real->pMethods->xSectorSize(of(file)->real);
}

int xDeviceCharacteristics(sqlite3_file* file) {
    return of(file)->real->pMethods->xDeviceCharacteristics(of(file)->real);
}

int xShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    File* f = of(file);
    return f->real->pMethods->xShmMap(f->real, region, size, extend, memory);
}

int xShmLock(sqlite3_file* file, int offset, int n, int flags) {
    File* f = of(file);
    return f->real->pMethods->xShmLock(f->real, offset, n, flags);
}

// SQLite calls the shared-memory methods on the database file, never on its
// WAL, so they have nothing to hand over.
void xShmBarrier(sqlite3_file* file) {
    of(file)->real->pMethods->xShmBarrier(of(file)->real);
}

int xShmUnmap(sqlite3_file* file, int deleteFlag) {
    File* f = of(file);
    return f->real->pMethods->xShmUnmap(f->real, deleteFlag);
}

int xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    File* f = of(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return f->real->pMethods->xFetch(f->real, offset, amount, out);
}

int xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return of(file)->real->pMethods->xUnfetch(of(file)->real, offset, page);
}

sqlite3_io_methods methodsOfVersion(int version) {
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = xClose;
    m.xRead = xRead;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    m.xFileSize = xFileSize;
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl;
    m.xSectorSize = xSectorSize;
    m.xDeviceCharacteristics = xDeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = xShmMap;
        m.xShmLock = xShmLock;
        m.xShmBarrier = xShmBarrier;
        m.xShmUnmap = xShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = xFetch;
        m.xUnfetch = xUnfetch;
    }
    return m;
}

// One table per version the real files may have, so that SQLite asks this
// layer only for what the real file offers.
const sqlite3_io_methods methods[3] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = of(file);
    f->file.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->isWAL = (flags & SQLITE_OPEN_WAL) != 0;
    f->buffer = nullptr;
    f->start = 0;
    f->length = 0;
    f->end = 0;
    f->commitPending = false;
    const int rc = base->xOpen(base, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || f->real->pMethods == nullptr) {
        // SQLite closes a file whose open failed only when it has methods.
        if (f->real->pMethods != nullptr) f->file.pMethods = &methods[0];
        return rc;
    }
    const int version = f->real->pMethods->iVersion;
    f->file.pMethods = &methods[version >= 3 ? 2 : version >= 2 ? 1 : 0];
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return base->xDelete(base, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return base->xAccess(base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return base->xFullPathname(base, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return base->xDlOpen(base, name);
}
void xDlError(sqlite3_vfs*, int size, char* out) {
    base->xDlError(base, size, out);
}
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return base->xDlSym(base, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) {
    base->xDlClose(base, handle);
}
int xRandomness(sqlite3_vfs*, int size, char* out) {
    return base->xRandomness(base, size, out);
}
int xSleep(sqlite3_vfs*, int microseconds) {
    return base->xSleep(base, microseconds);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return base->xCurrentTime(base, out);
}
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    return base->xGetLastError(base, size, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return base->xCurrentTimeInt64(base, out);
}
int xSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return base->xSetSystemCall(base, name, call);
}
sqlite3_syscall_ptr xGetSystemCall(sqlite3_vfs*, const char* name) {
    return base->xGetSystemCall(base, name);
}
const char* xNextSystemCall(sqlite3_vfs*, const char* name) {
    return base->xNextSystemCall(base, name);
}

bool registerLayer() {
    if (sqlite3_initialize() != SQLITE_OK) return false;
    base = sqlite3_vfs_find(nullptr);
    if (base == nullptr || base->iVersion < 3) return false;
    layer.iVersion = 3;
    layer.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    layer.mxPathname = base->mxPathname;
    layer.zName = kName;
    layer.xOpen = xOpen;
    layer.xDelete = xDelete;
    layer.xAccess = xAccess;
    layer.xFullPathname = xFullPathname;
    layer.xDlOpen = xDlOpen;
    layer.xDlError = xDlError;
    layer.xDlSym = xDlSym;
    layer.xDlClose = xDlClose;
    layer.xRandomness = xRandomness;
    layer.xSleep = xSleep;
    layer.xCurrentTime = xCurrentTime;
    layer.xGetLastError = xGetLastError;
    layer.xCurrentTimeInt64 = xCurrentTimeInt64;
    layer.xSetSystemCall = xSetSystemCall;
    layer.xGetSystemCall = xGetSystemCall;
    layer.xNextSystemCall = xNextSystemCall;
    return sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
}

}  // namespace

const char* WALWriteBuffer::vfsName() {
    static const bool registered = registerLayer();
    return registered ? kName : nullptr;
}

}  // namespace velmora
