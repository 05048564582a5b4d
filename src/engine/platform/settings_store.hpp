#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace rotfang {

/// What one key of the settings store holds.
using SettingValue = std::variant<int, std::string>;

/// The key-value store in which the game keeps everything between runs: integers and texts under text keys.
/// Reads and writes work on values held in memory; `Flush` makes the changes since the last flush last. A key
/// holds one kind at a time, and reading it as the other kind gives the fallback.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    /// Makes every change since the last flush last, all of them or none. Returns false when they could not
    /// be written; the store has then logged why, and keeps them for the next flush.
    virtual bool Flush() = 0;

protected:
    using Values = std::map<std::string, SettingValue, std::less<>>;

    /// Told of each key whose value was set or deleted, so that a store can note what its next flush writes.
    virtual void Changed(const std::string& key) = 0;

    const Values& AllValues() const { return _values; }
    /// Fills the store without counting as a change, for a store that reads what it kept.
    void Load(Values values) { _values = std::move(values); }

private:
    void Set(std::string_view key, SettingValue value);

    Values _values;
};

}  // namespace rotfang
