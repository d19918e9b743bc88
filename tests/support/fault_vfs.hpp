// A file layer for SQLite that passes everything through to the real one but
// can be told to fail writes or syncs: the disk filling up, a dying device.
#pragma once

#include <sqlite3.h>

namespace zv::test {

class FaultVfs {
public:
    FaultVfs();   // registers itself as the default layer
    ~FaultVfs();  // puts the real one back

    // From now on, every write fails with `code` (e.g. SQLITE_FULL) after
    // `okWrites` more writes have gone through; likewise syncs.
    void failWritesAfter(int okWrites, int code = SQLITE_IOERR_WRITE);
    void failSyncsAfter(int okSyncs);
    void heal();

    int writes() const;
};

}  // namespace zv::test
