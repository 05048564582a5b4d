/*
 * Keeps a pointer to the mission screens in one RunLong slot, null until SetCurrent fills it; the
 * screens are not owned.
 */
#include "combat/abilities/mission_screens.hpp"

#include "engine/core/run_long.hpp"

namespace rotfang {

namespace {

struct CurrentScreens {
    MissionScreens* screens = nullptr;
};

}  // namespace

MissionScreens* MissionScreens::Current() {
    return RunLong<CurrentScreens>().screens;
}

void MissionScreens::SetCurrent(MissionScreens* screens) {
    RunLong<CurrentScreens>().screens = screens;
}

}  // namespace rotfang
