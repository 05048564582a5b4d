/*
 * Subscribes to the PreUpdateManager on the same object and re-raises its event.
 */
#include "toolkit/core/update_manager.hpp"

#include "toolkit/core/mono_helper.hpp"

#include <stdexcept>

namespace rotfang {

void UpdateManager::InternalInit() {
    PreUpdateManager* early = GetComponent<PreUpdateManager>();
    if (early == nullptr) {
        // Thrown before Init marks the singleton initialised, so a later Init tries again.
        throw std::logic_error(fmt::format("{} needs a PreUpdateManager on its object", ToString()));
    }
    early->OnPreUpdate.Add(this, [this] { OnPreUpdate.Raise(); });
}

}  // namespace rotfang
