#pragma once

#include "combat/units/navigation_unit.hpp"

namespace rotfang {

class FlowFieldAgent;

/// Walks its unit along the base's flow field: each movement step goes the way its object's flow-field
/// agent points, whatever target it was given.
class FlowFieldNavigationUnit : public NavigationUnit {
public:
    static void Describe(Fields<FlowFieldNavigationUnit>& fields);

protected:
    void MoveToInternal(Vec3 /*target*/) override {}
    void StopInternal() override {}
    void HandleMovementInternal() override;
    void AwakeInternal() override;

private:
    Ref<FlowFieldAgent> _agent;
};

}  // namespace rotfang
