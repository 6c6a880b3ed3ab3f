// A file layer under SQLite that gathers the writes of a WAL into larger ones.
// SQLite writes a WAL frame as two writes, its 24-byte header and then its
// page, one after the other; a scan's transaction of 1000 records is about 120
// frames, so some 240 system calls where a few would do. The layer keeps the
// writes that append to a WAL in memory (up to 1 MiB) and hands them to the
// file, some 30 frames a write, once the frame that ends a transaction is
// complete (its error, if any, is then the error of that write and so of the
// commit), and before anything else touches the file: a write elsewhere, a read, a
// sync, a truncation, its size, a lock, or its closing. Every other file goes
// straight through. The bytes that reach each file, their offsets and every
// sync are the same as without the layer; only their grouping into calls
// differs, and no commit returns before its frames are in the file.
#pragma once

namespace velmora {

class WALWriteBuffer {
public:
    // Registers the layer over SQLite's default one (once per process) and
    // returns its name for sqlite3_open_v2; nullptr (the default) when it
    // cannot be registered.
    static const char* vfsName();
};

}  // namespace velmora
