/*
 * Creates the routine host on first demand in the kept scene and remembers it through a handle, so
 * a later call makes another only when that handle is empty.
 */
#include "toolkit/pools/pool_routine_host.hpp"

#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"

namespace rotfang {
namespace {

struct HostSlot {
    Ref<PoolRoutineHost> host;
};

}  // namespace

PoolRoutineHost& PoolRoutineHost::Get() {
    HostSlot& slot = RunLong<HostSlot>();
    if (!slot.host) {
        SceneObject& object = Scenes().KeptScene().CreateObject(ObjectName);
        slot.host = &object.AddComponent<PoolRoutineHost>();
    }
    return *slot.host;
}

}  // namespace rotfang
