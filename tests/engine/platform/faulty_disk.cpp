/*
 * Registers an SQLite file layer (a VFS) that hands calls on to the system's default one but can
 * answer writes with a chosen error. SQLite calls Open, which opens the real file behind a small
 * wrapper; later calls on that file go through the method table to the real file's own methods.
 * The failure code and both layers are globals, so a code set once hits the writes of each open
 * database, and two FaultyDisk objects must not live at the same time.
 */
#include "tests/engine/platform/faulty_disk.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace rotfang {

namespace {

// A file of the faulty layer: its own header, followed by the real file of the system's layer.
struct FaultyFile {
    // Must stay the first member: SQLite knows the file by a pointer to this base, and the casts
    // back to FaultyFile rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* real;
};

int failure = SQLITE_OK;
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs faultyVfs;

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), out, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // Reads, locks, syncs and truncation still reach the real file while writes fail.
    if (failure != SQLITE_OK) {
        return failure;
    }
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// Version 3 tells SQLite that the table also holds the shared-memory calls and the memory-mapping
// calls Fetch and Unfetch.
const sqlite3_io_methods faultyMethods = {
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

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // The real layer's file lives right behind the wrapper, in the one block that SQLite allocates
    // by szOsFile.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    const int result = realVfs->xOpen(realVfs, name, faulty->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set even if opening it failed, so the
    // wrapper sets its table exactly when the real layer did.
    faulty->base.pMethods = faulty->real->pMethods == nullptr ? nullptr : &faultyMethods;
    return result;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    realVfs = sqlite3_vfs_find(nullptr);
    if (realVfs == nullptr || realVfs->iVersion < 3) {
        throw std::runtime_error("no usable SQLite file layer");
    }
    // The copy keeps the system's functions for deleting files, resolving paths and the like; the
    // opening of files is what gets replaced.
    faultyVfs = *realVfs;
    faultyVfs.zName = "rotfang-faulty-disk";
    // Room for the wrapper plus whatever the real layer needs for its own file.
    faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
    faultyVfs.pNext = nullptr;
    faultyVfs.xOpen = Open;
    failure = SQLITE_OK;
    sqlite3_vfs_register(&faultyVfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faultyVfs);
    // This layer is registered already; registering it again with 1 makes it the default once
    // more.
    sqlite3_vfs_register(realVfs, 1);
    failure = SQLITE_OK;
}

void FaultyDisk::Fail(int code) {
    failure = code;
}

void FaultyDisk::Heal() {
    failure = SQLITE_OK;
}

}  // namespace rotfang
