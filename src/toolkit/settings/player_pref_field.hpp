#pragma once

#include "engine/platform/settings_store.hpp"
#include "toolkit/settings/json_util.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace rotfang {

/// Suffix of the key under which an unreadable stored record is kept before the default replaces it.
inline constexpr std::string_view UnreadableSuffix = ".unreadable";

/// One key of the settings store bound to one typed value: a default made once when first needed, a cached
/// value after the first read, and every write stored and flushed.
template <typename T>
class BasePlayerPrefField {
public:
    using DefaultFactory = std::function<T()>;

    /// A null factory stands for the type's zero value. An empty key throws.
    BasePlayerPrefField(std::string playerPrefKey, DefaultFactory defaultValue)
        : _playerPrefKey(std::move(playerPrefKey)), _defaultFactory(std::move(defaultValue)) {
        if (_playerPrefKey.empty()) {
            throw std::invalid_argument("Player pref key must not be null or empty");
        }
    }
    BasePlayerPrefField(const BasePlayerPrefField&) = delete;
    BasePlayerPrefField& operator=(const BasePlayerPrefField&) = delete;
    virtual ~BasePlayerPrefField() = default;

    const std::string& PlayerPrefKey() const { return _playerPrefKey; }

    const T& Value() {
        if (!_hasValue) {
            _cache = GetPlayerPrefData();
            _hasValue = true;
        }
        return _cache;
    }

    /// Stores and flushes the value. A field that was not read since its cache was emptied reads the store
    /// again next time.
    void SetValue(T value) {
        SetPlayerPrefData(value);
        _cache = std::move(value);
    }

    const T& DefaultValue() {
        if (!_default) {
            _default = _defaultFactory ? _defaultFactory() : T{};
        }
        return *_default;
    }

    bool HasValue() const { return _hasValue; }

    void InvalidateCache() {
        _hasValue = false;
        _cache = T{};
    }

protected:
    virtual T GetPlayerPrefData() = 0;
    virtual void SetPlayerPrefData(const T& value) = 0;

    static SettingsStore& Store() { return PlayerPrefs::Store(); }

    /// The stored text of a record, or none when it could not be written; the stored text then stays.
    static void StoreJson(const std::string& key, const std::optional<std::string>& text) {
        if (!text) {
            return;
        }
        Store().SetString(key, *text);
        Store().Flush();
    }

private:
    std::string _playerPrefKey;
    DefaultFactory _defaultFactory;
    std::optional<T> _default;
    bool _hasValue = false;
    T _cache{};
};

/// Yes or no, stored as the integer 1 or 0; any other integer reads as no.
class BooleanPlayerPrefField final : public BasePlayerPrefField<bool> {
public:
    using BasePlayerPrefField::BasePlayerPrefField;
    explicit BooleanPlayerPrefField(std::string key) : BasePlayerPrefField(std::move(key), nullptr) {}

protected:
    bool GetPlayerPrefData() override;
    void SetPlayerPrefData(const bool& value) override;
};

/// A text stored as it is.
class StringPlayerPrefField final : public BasePlayerPrefField<std::string> {
public:
    using BasePlayerPrefField::BasePlayerPrefField;
    explicit StringPlayerPrefField(std::string key) : BasePlayerPrefField(std::move(key), nullptr) {}

protected:
    std::string GetPlayerPrefData() override;
    void SetPlayerPrefData(const std::string& value) override;
};

/// A number or a small value record, stored as JSON. A missing key writes the default; an unreadable text
/// is logged, read as the zero value and left as it is.
template <typename T>
class StructPlayerPrefField final : public BasePlayerPrefField<T> {
public:
    using Base = BasePlayerPrefField<T>;
    using Base::Base;

    void SaveChanges() { SetPlayerPrefData(this->Value()); }

protected:
    T GetPlayerPrefData() override {
        const std::string text = Base::Store().GetString(this->PlayerPrefKey());
        if (!text.empty()) {
            return JsonUtil::Deserialize<T>(text).value_or(T{});
        }
        SetPlayerPrefData(this->DefaultValue());
        return this->DefaultValue();
    }

    void SetPlayerPrefData(const T& value) override {
        Base::StoreJson(this->PlayerPrefKey(), JsonUtil::Serialize(value));
    }
};

/// A record object (null allowed), stored as JSON. An unreadable stored text is kept under the key plus
/// ".unreadable", marked as corrupted, and replaced by the default record; a replacement text (from the
/// cloud copy) is taken only when it reads back as a record.
template <typename T>
class ClassPlayerPrefField final : public BasePlayerPrefField<std::shared_ptr<T>> {
public:
    using Pointer = std::shared_ptr<T>;
    using Base = BasePlayerPrefField<Pointer>;
    using Base::Base;

    bool IsLastLoadedValueCorrupted() const { return _isLastLoadedValueCorrupted; }

    /// The stored JSON text; none when the key is absent.
    std::optional<std::string> RawData() const {
        SettingsStore& store = Base::Store();
        if (!store.HasKey(this->PlayerPrefKey())) {
            return std::nullopt;
        }
        return store.GetString(this->PlayerPrefKey());
    }

    /// Replaces the stored text without flushing, when it holds a record; the next read parses it.
    void SetRawData(std::string_view text) {
        if (text.empty()) {
            Log::Warning("Attempted to save null or empty save from bytes");
            return;
        }
        if (!JsonUtil::Deserialize<T>(text)) {
            Log::Warning("Attempted to save invalid save from bytes");
            return;
        }
        Base::Store().SetString(this->PlayerPrefKey(), text);
        this->InvalidateCache();
    }

    void SaveChanges() { SetPlayerPrefData(this->Value()); }

protected:
    Pointer GetPlayerPrefData() override {
        _isLastLoadedValueCorrupted = false;
        const std::optional<std::string> raw = RawData();
        if (raw && !raw->empty()) {
            if (std::optional<T> record = JsonUtil::Deserialize<T>(*raw)) {
                return std::make_shared<T>(std::move(*record));
            }
            // Kept before the default overwrites it, so that a record that fails to read is not lost.
            _isLastLoadedValueCorrupted = true;
            Base::Store().SetString(this->PlayerPrefKey() + std::string(UnreadableSuffix), *raw);
        }
        SetPlayerPrefData(this->DefaultValue());
        return this->DefaultValue();
    }

    void SetPlayerPrefData(const Pointer& value) override {
        Base::StoreJson(this->PlayerPrefKey(), JsonUtil::Serialize(value));
    }

private:
    bool _isLastLoadedValueCorrupted = false;
};

/// An authored data asset's fields, stored as JSON; reading makes a new instance and fills it.
template <typename T>
    requires(Described<T> && std::is_base_of_v<Object, T>)
class AssetPlayerPrefField final : public BasePlayerPrefField<std::shared_ptr<T>> {
public:
    using Pointer = std::shared_ptr<T>;
    using Base = BasePlayerPrefField<Pointer>;
    using Base::Base;

    void SaveChanges() { SetPlayerPrefData(this->Value()); }

protected:
    Pointer GetPlayerPrefData() override {
        const std::string text = Base::Store().GetString(this->PlayerPrefKey());
        if (!text.empty()) {
            auto asset = std::make_shared<T>();
            JsonUtil::PopulateObject(text, *asset);
            return asset;
        }
        SetPlayerPrefData(this->DefaultValue());
        return this->DefaultValue();
    }

    void SetPlayerPrefData(const Pointer& value) override {
        if (value == nullptr || value->IsDestroyed()) {
            Base::StoreJson(this->PlayerPrefKey(), "null");
            return;
        }
        Base::StoreJson(this->PlayerPrefKey(), JsonUtil::Serialize(*value));
    }
};

/// Yes-or-no settings outside any field.
class PlayerPrefUtil {
public:
    static constexpr std::string_view SocialSignInKey = "DidSignInToSocial";

    static bool GetBoolean(std::string_view key, bool defaultValue);
    static void SetBoolean(std::string_view key, bool value);
    static bool DidSignInToSocial();
    static void SetDidSignInToSocial(bool value);
};

}  // namespace rotfang
