// An SQLite VFS that behaves like the system's own until told to run out of
// room: then every write to a file (the database or its WAL) fails as on a
// full disk, with SQLITE_FULL. Open a history with
// HistoryOptions{.vfs = FaultyVfs::Name} to use it.
#pragma once

#include <cstdint>

namespace kelvo::testing_support {

class FaultyVfs {
public:
    static constexpr const char* Name = "kelvo-faulty";

    // Registers the VFS once (not as the default).
    static void Register();
    // From now on, `bytes` more bytes may be written; then the disk is full.
    static void Allow_Bytes(int64_t bytes);
    // Writes succeed again.
    static void Unlimited();
    // Writes refused since the last Allow_Bytes.
    static int Refused();
};

}  // namespace kelvo::testing_support
