/*
 * Ties the names used in authored data to the classes that are built for them, so that a tree can
 * be written as data.
 */
#include "engine/behaviour_tree/behaviour_tree_types.hpp"

#include "engine/behaviour_tree/actions.hpp"
#include "engine/behaviour_tree/behaviour_tree.hpp"
#include "engine/behaviour_tree/composites.hpp"
#include "engine/behaviour_tree/decorators.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

// The strings are separate from the class names: renaming a class leaves authored trees readable,
// while changing a string does not. Tasks are filed under the base Task, the type in which a tree
// holds its root.
void RegisterBehaviourTreeTypes(TypeRegistry& types) {
    RegisterComponent<BehaviourTree>(types, "BehaviourTree");

    types.Register<Sequence, Task>("Sequence");
    types.Register<Selector, Task>("Selector");
    types.Register<RandomSequence, Task>("RandomSequence");
    types.Register<RandomSelector, Task>("RandomSelector");
    types.Register<Parallel, Task>("Parallel");
    types.Register<ParallelSelector, Task>("ParallelSelector");

    types.Register<Inverter, Task>("Inverter");
    types.Register<Repeater, Task>("Repeater");
    types.Register<UntilSuccess, Task>("UntilSuccess");
    types.Register<UntilFailure, Task>("UntilFailure");
    types.Register<ReturnSuccess, Task>("ReturnSuccess");
    types.Register<ReturnFailure, Task>("ReturnFailure");

    types.Register<Wait, Task>("Wait");
    types.Register<Idle, Task>("Idle");
}

}  // namespace rotfang
