/*
 * Answers reads and writes from a map in memory and reports altered keys to the derived store
 * through Changed, so that its flush can write just those. Getters give the fallback for a missing
 * key or a value of the other kind. Both setters go through Set, where a change is detected.
 */
#include "engine/platform/settings_store.hpp"

namespace rotfang {

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return fallback;
    }
    const int* value = std::get_if<int>(&found->second);
    return value == nullptr ? fallback : *value;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::string{fallback};
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value == nullptr ? std::string{fallback} : *value;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string{value});
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return;
    }
    // The copy outlives the erased entry, whose own key string is destroyed with it.
    const std::string name = found->first;
    _values.erase(found);
    Changed(name);
}

void SettingsStore::Set(std::string_view key, SettingValue value) {
    const auto found = _values.find(key);
    // Equal means same kind and same value: replacing integer 1 with text "1" is a change, writing
    // 1 over 1 is not.
    if (found != _values.end() && found->second == value) {
        return;
    }
    if (found != _values.end()) {
        found->second = std::move(value);
        Changed(found->first);
        return;
    }
    const auto added = _values.emplace(std::string{key}, std::move(value)).first;
    Changed(added->first);
}

}  // namespace rotfang
