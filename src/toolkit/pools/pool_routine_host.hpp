#pragma once

#include "engine/scene/component.hpp"

namespace rotfang {

/// Runs the routines of the pools that must outlive any one scene: pre-filling and delayed returns. It
/// sits on a hidden object kept across scene loads, made on first use.
class PoolRoutineHost : public Component {
public:
    static constexpr const char* ObjectName = "Object pool routines";

    /// The host, made first when there is none (or it was destroyed).
    static PoolRoutineHost& Get();
};

}  // namespace rotfang
