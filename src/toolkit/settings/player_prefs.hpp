#pragma once

#include "engine/platform/settings_store.hpp"

namespace rotfang {

/// The settings store of the run, in which every stored-setting field keeps its key. The program sets it
/// once at start-up (a test sets a store in memory); it must outlive the run's use of it.
class PlayerPrefs {
public:
    static void Use(SettingsStore& store);
    static bool HasStore();
    /// The store in use; throws when the program set none.
    static SettingsStore& Store();
};

}  // namespace rotfang
