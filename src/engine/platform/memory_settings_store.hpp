#pragma once

#include "engine/platform/settings_store.hpp"

namespace rotfang {

/// A settings store that keeps nothing on disk, for tests. It remembers what was last flushed, so that a
/// test can kill the game in its mind (`LoseUnflushedChanges`) and see what a real store would still hold.
class MemorySettingsStore final : public SettingsStore {
public:
    bool Flush() override;

    int FlushCount() const { return _flushCount; }

    /// Goes back to the values of the last flush, as a store on disk would after the process was killed.
    void LoseUnflushedChanges();

protected:
    void Changed(const std::string& key) override;

private:
    Values _flushed;
    int _flushCount = 0;
};

}  // namespace rotfang
