/*
 * Registers the toolkit's components by name, then passes the same registry on to
 * RegisterLumenTypes.
 */
#include "toolkit/core/toolkit_core_types.hpp"

#include "engine/scene/component_types.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/core/update_manager.hpp"
#include "toolkit/lumen/localized_object.hpp"
#include "toolkit/scenes/scene_util.hpp"
#include "toolkit/timing/screen_timeout_manager.hpp"

namespace rotfang {

void RegisterToolkitCoreTypes(TypeRegistry& types) {
    // Each name is a string separate from its C++ class, so renaming a class leaves the registered
    // name as it was.
    RegisterComponent<UpdateManager>(types, "UpdateManager");
    RegisterComponent<PreUpdateManager>(types, "PreUpdateManager");
    RegisterComponent<PostUpdateManager>(types, "PostUpdateManager");
    RegisterComponent<LoadSceneAdditiveIfNotLoaded>(types, "LoadSceneAdditiveIfNotLoaded");
    RegisterComponent<ScreenTimeoutManager>(types, "ScreenTimeoutManager");
    RegisterLumenTypes(types);
}

}  // namespace rotfang
