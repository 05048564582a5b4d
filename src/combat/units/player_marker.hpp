#pragma once

#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

/// Keeps the ground marker under the player.
class PlayerMarker : public MonoSingleton<PlayerMarker> {
public:
    static constexpr float Height = 0.02f;

    static void Describe(Fields<PlayerMarker>& fields);

    void LateUpdate() override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

}  // namespace rotfang
