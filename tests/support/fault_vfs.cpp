// Pass-through SQLite file layer with injected write and sync failures.
#include "tests/support/fault_vfs.hpp"

#include <cstring>

namespace zv::test {

namespace {

// The layer that was the default at construction; every pass-through call forwards to it.
sqlite3_vfs* real = nullptr;
// Kept in static storage because SQLite holds on to the registered structure until it is
// unregistered.
sqlite3_vfs faulty{};
// Countdown of writes still allowed. At 0 every write fails with writeCode, and -1 never counts
// down. For example, failWritesAfter(2) lets two writes through and fails the third and every one
// after it.
int writesLeft = -1;  // -1: never fail
int writeCode = SQLITE_IOERR_WRITE;
int syncsLeft = -1;
// Counts every write attempt, failed ones included, because the increment comes before the check.
int writeCount = 0;

// SQLite allocates szOsFile bytes for each open file, which is this struct plus the real layer's
// size. base must stay first so SQLite's sqlite3_file pointer can be cast to FaultFile.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* inner;  // the real file, allocated right after this struct
};

sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->inner; }

// The inner methods stay null when the real open never set them, and closing is then skipped.
int xClose(sqlite3_file* f) { return inner(f)->pMethods ? inner(f)->pMethods->xClose(inner(f)) : SQLITE_OK; }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    ++writeCount;
    if (writesLeft == 0) return writeCode;
    if (writesLeft > 0) --writesLeft;
    return inner(f)->pMethods->xWrite(inner(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return inner(f)->pMethods->xTruncate(inner(f), s); }
// Uses the same countdown as writes, but always fails with SQLITE_IOERR_FSYNC.
int xSync(sqlite3_file* f, int flags) {
    if (syncsLeft == 0) return SQLITE_IOERR_FSYNC;
    if (syncsLeft > 0) --syncsLeft;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return inner(f)->pMethods->xFileSize(inner(f), s); }
int xLock(sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int xUnlock(sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); }
int xSectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
    return inner(f)->pMethods->xShmMap(inner(f), i, s, e, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return inner(f)->pMethods->xShmLock(inner(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return inner(f)->pMethods->xShmUnmap(inner(f), d); }

// These are version 2 methods, which include the shared-memory calls needed in WAL mode. The two
// version 3 memory-map slots stay null.
const sqlite3_io_methods kMethods = {2,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

// The trailing bytes are zeroed so inner->pMethods is null unless the real open sets it.
// base.pMethods is set only on success, because SQLite calls xClose only when it is set.
int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<FaultFile*>(f);
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->inner, 0, static_cast<size_t>(real->szOsFile));
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* n, int s) { return real->xDelete(real, n, s); }
int xAccess(sqlite3_vfs*, const char* n, int fl, int* r) { return real->xAccess(real, n, fl, r); }
int xFullPathname(sqlite3_vfs*, const char* n, int sz, char* out) { return real->xFullPathname(real, n, sz, out); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); }
// The real layer may leave this entry empty.
int xGetLastError(sqlite3_vfs*, int n, char* s) { return real->xGetLastError ? real->xGetLastError(real, n, s) : 0; }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); }

}  // namespace

// Version 2 means SQLite reads the entries up to xCurrentTimeInt64 and none of the system-call
// ones. The countdowns are cleared and the write count is zeroed, then the layer is registered as
// the default for opens that name no layer.
FaultVfs::FaultVfs() {
    real = sqlite3_vfs_find(nullptr);
    faulty = sqlite3_vfs{};
    faulty.iVersion = 2;
    faulty.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
    faulty.mxPathname = real->mxPathname;
    faulty.zName = "zelvars-fault";
    faulty.xOpen = xOpen;
    faulty.xDelete = xDelete;
    faulty.xAccess = xAccess;
    faulty.xFullPathname = xFullPathname;
    faulty.xDlOpen = real->xDlOpen;
    faulty.xDlError = real->xDlError;
    faulty.xDlSym = real->xDlSym;
    faulty.xDlClose = real->xDlClose;
    faulty.xRandomness = xRandomness;
    faulty.xSleep = xSleep;
    faulty.xCurrentTime = xCurrentTime;
    faulty.xGetLastError = xGetLastError;
    faulty.xCurrentTimeInt64 = xCurrentTimeInt64;
    heal();
    writeCount = 0;
    sqlite3_vfs_register(&faulty, 1);
}

// Registering the real layer again makes it the default once more.
FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&faulty);
    sqlite3_vfs_register(real, 1);
}

// All of this state lives at file level, so any FaultVfs instances share it.
void FaultVfs::failWritesAfter(int okWrites, int code) {
    writesLeft = okWrites;
    writeCode = code;
}
void FaultVfs::failSyncsAfter(int okSyncs) { syncsLeft = okSyncs; }
// Both countdowns go back to -1, so no further write or sync fails; the write count keeps running.
void FaultVfs::heal() {
    writesLeft = -1;
    syncsLeft = -1;
}
int FaultVfs::writes() const { return writeCount; }

}  // namespace zv::test
