/*
 * Wraps SQLite's default VFS so that each opened file carries the real file right behind it, and
 * every call except Write and the memory-map pair passes straight through. Write first draws its
 * length from a shared byte allowance and answers SQLITE_FULL when that runs short, without
 * touching the file. Register must run before a connection names the VFS. Allow_Bytes and
 * Unlimited can then move the limit between statements.
 */
#include "support/FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace kelvo::testing_support {

namespace {

std::atomic<int64_t> allowance{-1};  // -1: no limit
std::atomic<int> refused{0};

sqlite3_vfs* Real()
{
    // Cached at the first call. Register never makes this VFS the default, so this lookup does not
    // return it.
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// Our file, followed in memory by the real VFS's file.
struct FaultyFile {
    // Must stay first, since SQLite sees only this part. szOsFile reserves room for the real file
    // straight after the struct.
    sqlite3_file base;
    sqlite3_file* Inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Inner(sqlite3_file* f)
{
    return reinterpret_cast<FaultyFile*>(f)->Inner();
}

bool Take(int64_t bytes)
{
    // Example: with 100 left, a 60-byte write leaves 40. The next 60-byte write finds 40 < 60, so
    // it empties the allowance and is refused, and every later nonzero write is refused too. With
    // -1 the loop is skipped and every write passes.
    int64_t left = allowance.load();
    while (left >= 0) {
        if (left < bytes) {
            allowance = 0;
            ++refused;
            return false;
        }
        // On failure compare_exchange_weak reloads `left`, so a draw made concurrently by another
        // thread is retried against the new amount.
        if (allowance.compare_exchange_weak(left, left - bytes))
            return true;
    }
    return true;
}

int Close(sqlite3_file* f)
{
    return Inner(f)->pMethods->xClose(Inner(f));
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
{
    return Inner(f)->pMethods->xRead(Inner(f), b, n, o);
}
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    return Take(n) ? Inner(f)->pMethods->xWrite(Inner(f), b, n, o) : SQLITE_FULL;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags)
{
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return Inner(f)->pMethods->xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int level)
{
    return Inner(f)->pMethods->xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level)
{
    return Inner(f)->pMethods->xUnlock(Inner(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out)
{
    return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg)
{
    return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f)
{
    return Inner(f)->pMethods->xSectorSize(Inner(f));
}
int DeviceCharacteristics(sqlite3_file* f)
{
    return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f)
{
    Inner(f)->pMethods->xShmBarrier(Inner(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out)
{
    // No memory-mapped pages: every write goes through Write.
    *out = nullptr;
    (void)f, (void)o, (void)n;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*)
{
    return SQLITE_OK;
}

const sqlite3_io_methods Methods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* ours = reinterpret_cast<FaultyFile*>(file);
    // Cleared before the real open so that, if the open fails, SQLite finds no methods and never
    // calls xClose on a file that was not opened.
    ours->base.pMethods = nullptr;
    const int rc = Real()->xOpen(Real(), name, ours->Inner(), flags, outFlags);
    if (rc == SQLITE_OK && ours->Inner()->pMethods)
        ours->base.pMethods = &Methods;
    return rc;
}

sqlite3_vfs& Vfs()
{
    static sqlite3_vfs vfs = [] {
        // Every other field and method stays the real VFS's own. Only the list link, the name, the
        // file size and the open differ.
        sqlite3_vfs v = *Real();
        v.pNext = nullptr;
        v.zName = FaultyVfs::Name;
        v.szOsFile = static_cast<int>(sizeof(FaultyFile)) + Real()->szOsFile;
        v.xOpen = Open;
        return v;
    }();
    return vfs;
}

}  // namespace

void FaultyVfs::Register()
{
    // A function-local static, so the registration happens once however often Register is called.
    static const int registered = sqlite3_vfs_register(&Vfs(), 0);
    (void)registered;
}

void FaultyVfs::Allow_Bytes(int64_t bytes)
{
    // Reset first, so Refused counts only the writes refused under the new limit.
    refused = 0;
    allowance = bytes;
}

void FaultyVfs::Unlimited()
{
    allowance = -1;
}

int FaultyVfs::Refused()
{
    return refused;
}

}  // namespace kelvo::testing_support
