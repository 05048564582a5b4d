#pragma once

#include "engine/content/fields.hpp"

#include <memory>
#include <string_view>

namespace rotfang {

/// The player's settings: sound, vibration, rendering quality and control sensitivity.
class SettingsState {
public:
    static void Describe(Fields<SettingsState>& fields);

    float Sensitivity() const { return _sensitivity; }
    /// Held to 0..1. A stored value is read as it stands.
    void SetSensitivity(float value);

    bool SoundEnable = true;
    bool VibrationEnable = true;
    bool IsHighQuality = true;

private:
    float _sensitivity = 0.5f;
};

/// The settings as older saves kept them, under a key of their own. The player record takes them over
/// when it has none; from then on the same object is written under both keys.
class LegacyGameSettings {
public:
    static constexpr std::string_view Key = "Settings";

    /// The record under the key, read on first use; written back on every pause, resume and quit.
    static std::shared_ptr<SettingsState> GetState();
};

}  // namespace rotfang
