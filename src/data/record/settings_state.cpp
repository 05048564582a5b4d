/*
 * Describes how settings are stored and keeps the older settings record in a run-long field. The
 * first GetState() builds that field and hooks its saves, so before that call nothing here writes
 * under the old key.
 */
#include "data/record/settings_state.hpp"

#include "engine/core/run_long.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/settings/player_pref_field.hpp"

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

struct LegacyField {
    LegacyField() : field(std::string(LegacyGameSettings::Key), [] { return std::make_shared<SettingsState>(); }) {
        QvMonoHelperConcrete& host = QvMonoHelper::HelperObject();
        // The handlers hold this object's address, so it must stay in place as long as the host
        // raises these events.
        host.ApplicationPause.Add([this](bool) { field.SaveChanges(); });
        host.ApplicationQuit.Add([this] { field.SaveChanges(); });
    }

    ClassPlayerPrefField<SettingsState> field;
};

}  // namespace

void SettingsState::Describe(Fields<SettingsState>& fields) {
    fields.Add("SoundEnable", &SettingsState::SoundEnable);
    fields.Add("VibrationEnable", &SettingsState::VibrationEnable);
    fields.Add("IsHighQuality", &SettingsState::IsHighQuality);
    fields.Add("_sensitivity", &SettingsState::_sensitivity);
}

void SettingsState::SetSensitivity(float value) {
    // NaN is caught first because it fails both of clamp's comparisons and would pass through
    // unchanged. It becomes 0, while 1.4 becomes 1.
    _sensitivity = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

std::shared_ptr<SettingsState> LegacyGameSettings::GetState() {
    return RunLong<LegacyField>().field.Value();
}

}  // namespace rotfang
