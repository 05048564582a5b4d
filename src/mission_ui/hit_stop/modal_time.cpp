/*
 * Keeps a list of the objects that hold game time at 0 and sets it back to 1 when a release
 * empties that list. Hold, Release and IsHeld share one Holders object, whose entries do not keep
 * their objects alive; Prune drops those that are gone.
 */
#include "mission_ui/hit_stop/modal_time.hpp"

#include "engine/core/run_long.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/application.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"

#include <algorithm>
#include <vector>

namespace rotfang {

namespace {

struct Holders {
    std::vector<Ref<Object>> live;

    void Prune() {
        std::erase_if(live, [](const Ref<Object>& holder) { return holder.Get() == nullptr; });
    }
};

Holders& Current() {
    return RunLong<Holders>();
}

bool Holds(const Holders& holders, const Object& holder) {
    return std::ranges::any_of(holders.live, [&](const Ref<Object>& held) { return held.Get() == &holder; });
}

}  // namespace

void ModalTime::Hold(const Object& holder) {
    if (FreezeFrameFxController* freeze = FreezeFrameFxController::UnsafeInstance()) {
        // Cancelling leaves the time scale wherever the freeze had it, so the 0 is written below,
        // after this call.
        freeze->CancelAllFreezeFrames();
    }
    Holders& holders = Current();
    holders.Prune();
    if (!Holds(holders, holder)) {
        holders.live.emplace_back(const_cast<Object&>(holder));
    }
    GameTime().SetTimeScale(0);
}

void ModalTime::Release(const Object& holder) {
    Holders& holders = Current();
    // Without this return, a stranger's release on an empty list would set the scale to 1 in the
    // middle of a hit-stop.
    if (!Holds(holders, holder)) {
        return;
    }
    std::erase_if(holders.live, [&](const Ref<Object>& held) { return held.Get() == &holder; });
    holders.Prune();
    if (holders.live.empty()) {
        GameTime().SetTimeScale(1);
    }
}

bool ModalTime::IsHeld() {
    Holders& holders = Current();
    holders.Prune();
    return !holders.live.empty();
}

}  // namespace rotfang
