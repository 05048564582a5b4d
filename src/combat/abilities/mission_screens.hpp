#pragma once

#include "engine/core/promise.hpp"

#include <optional>
#include <string>
#include <vector>

namespace rotfang {

class IPickable;

/// The in-mission picker screens that abilities open. The mission interface puts its screens here while
/// it is up; without one, an ability that would open a screen does nothing and says so.
class MissionScreens {
public:
    virtual ~MissionScreens() = default;

    /// Opens the ability picker with these options; the promise is resolved once the player picked. No
    /// promise while an earlier pick is still open.
    virtual std::optional<Promise<>> ShowAbilityPickerScreen(std::vector<IPickable*> options, std::string title) = 0;
    /// Opens the golden roll of the weapon picker.
    virtual void DisplayGoldenRoll() = 0;

    static MissionScreens* Current();
    /// Null when the screens go.
    static void SetCurrent(MissionScreens* screens);
};

}  // namespace rotfang
