#pragma once

#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

/// Passes on, guarded, the early frame event of the `PreUpdateManager` on its own object.
class UpdateManager final : public MonoSingleton<UpdateManager> {
public:
    static void Describe(Fields<UpdateManager>& fields) { fields.Inherit<MonoSingleton<UpdateManager>>(); }

    Event<> OnPreUpdate;

    /// Drops every listener.
    void Cleanup() { OnPreUpdate.Clear(); }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override { Cleanup(); }
};

}  // namespace rotfang
