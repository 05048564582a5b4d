/*
 * Holds one non-owning pointer to the settings store in run-long state, so `Use` has to come
 * before the first `Store`; code that cannot be sure of that order asks `HasStore` first.
 */
#include "toolkit/settings/player_prefs.hpp"

#include "engine/core/run_long.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

struct StoreInUse {
    SettingsStore* store = nullptr;
};

}  // namespace

void PlayerPrefs::Use(SettingsStore& store) {
    RunLong<StoreInUse>().store = &store;
}

bool PlayerPrefs::HasStore() {
    return RunLong<StoreInUse>().store != nullptr;
}

SettingsStore& PlayerPrefs::Store() {
    SettingsStore* store = RunLong<StoreInUse>().store;
    if (store == nullptr) {
        throw std::logic_error("No settings store is in use: the program sets one with PlayerPrefs::Use");
    }
    return *store;
}

}  // namespace rotfang
