#pragma once

namespace rotfang {

/// Makes every SQLite database opened while it lives write through a file layer that can be told to fail, as
/// a full disk or a file system gone read-only would. Writes succeed until `Fail` is called.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    /// From now on each write answers the SQLite result `code`.
    void Fail(int code);
    void Heal();
};

}  // namespace rotfang
