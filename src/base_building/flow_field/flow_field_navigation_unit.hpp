#pragma once

#include "combat/units/navigation_unit.hpp"
#include "engine/core/ref.hpp"

namespace rotfang {

class FlowFieldAgent;

/// Walks its unit along the base's flow field: every step it hands the unit the direction its agent has
/// eased toward, at the speed that direction's length gives. The target of `MoveTo` is not used.
class FlowFieldNavigationUnit final : public NavigationUnit {
public:
    static void Describe(Fields<FlowFieldNavigationUnit>& fields) { fields.Inherit<NavigationUnit>(); }

    FlowFieldAgent* Agent() const { return _flowFieldAgent.Get(); }

protected:
    void MoveToInternal(Vec3 /*target*/) override {}
    void StopInternal() override {}
    void HandleMovementInternal() override;
    void AwakeInternal() override;

private:
    Ref<FlowFieldAgent> _flowFieldAgent;
};

}  // namespace rotfang
