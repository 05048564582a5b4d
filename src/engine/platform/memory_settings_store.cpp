/*
 * Flushing copies all current values aside and counts the call; losing changes loads that copy
 * back.
 */
#include "engine/platform/memory_settings_store.hpp"

namespace rotfang {

bool MemorySettingsStore::Flush() {
    _flushed = AllValues();
    _flushCount++;
    return true;
}

void MemorySettingsStore::LoseUnflushedChanges() {
    Load(_flushed);
}

void MemorySettingsStore::Changed(const std::string&) {}

}  // namespace rotfang
