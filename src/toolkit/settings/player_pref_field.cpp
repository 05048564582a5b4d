/*
 * Keeps booleans in the settings store as 1 or 0 and texts unchanged, flushing after every write.
 * The field overrides are reached through the base class's Value and SetValue, which handle
 * caching; PlayerPrefUtil asks the store on each call.
 */
#include "toolkit/settings/player_pref_field.hpp"

namespace rotfang {

bool BooleanPlayerPrefField::GetPlayerPrefData() {
    // Only 1 is true, so a stored 2 reads as false whatever the default.
    return Store().GetInt(PlayerPrefKey(), DefaultValue() ? 1 : 0) == 1;
}

void BooleanPlayerPrefField::SetPlayerPrefData(const bool& value) {
    Store().SetInt(PlayerPrefKey(), value ? 1 : 0);
    Store().Flush();
}

std::string StringPlayerPrefField::GetPlayerPrefData() {
    return Store().GetString(PlayerPrefKey(), DefaultValue());
}

void StringPlayerPrefField::SetPlayerPrefData(const std::string& value) {
    Store().SetString(PlayerPrefKey(), value);
    Store().Flush();
}

bool PlayerPrefUtil::GetBoolean(std::string_view key, bool defaultValue) {
    return PlayerPrefs::Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefUtil::SetBoolean(std::string_view key, bool value) {
    PlayerPrefs::Store().SetInt(key, value ? 1 : 0);
    PlayerPrefs::Store().Flush();
}

bool PlayerPrefUtil::DidSignInToSocial() {
    return GetBoolean(SocialSignInKey, false);
}

void PlayerPrefUtil::SetDidSignInToSocial(bool value) {
    SetBoolean(SocialSignInKey, value);
}

}  // namespace rotfang
