/*
 * Ties each type to a literal name in the registry, so a C++ class can be renamed freely while its
 * string must keep matching the authored content; the asset type is registered directly, not
 * through RegisterComponent.
 */
#include "toolkit/rewards/reward_types.hpp"

#include "engine/scene/component_types.hpp"
#include "toolkit/rewards/a_to_b_fx_controller.hpp"
#include "toolkit/rewards/a_to_b_item.hpp"
#include "toolkit/rewards/example.hpp"
#include "toolkit/rewards/motion_data.hpp"

namespace rotfang {

void RegisterRewardTypes(TypeRegistry& types) {
    RegisterComponent<AtoBItem>(types, "AtoBItem");
    RegisterComponent<AtoBFxController>(types, "AtoBFxController");
    RegisterComponent<Example>(types, "Example");
    types.Register<MotionPresetAsset>("MotionPresetAsset");
}

}  // namespace rotfang
