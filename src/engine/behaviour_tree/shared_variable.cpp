#include "engine/behaviour_tree/shared_variable.hpp"

#include "engine/behaviour_tree/behaviour_tree.hpp"
#include "engine/core/log.hpp"

namespace rotfang {

void VariableTable::ReportTypeClash(const std::string& name, const std::type_info& type) {
    Log::Error("Behaviour tree variable '{}' has another type than {}; it keeps its value", name,
               ReadableTypeName(type));
}

namespace detail {

VariableTable* CurrentVariables() {
    BehaviourTree* tree = BehaviourTree::Current();
    return tree != nullptr ? &tree->Variables() : nullptr;
}

void ReportMissingVariable(const std::string& name, const std::type_info& type) {
    const BehaviourTree* tree = BehaviourTree::Current();
    if (tree == nullptr) {
        Log::Error("Shared variable '{}' was used outside its behaviour tree, before it was linked", name);
        return;
    }
    Log::Error("The behaviour tree of {} has no variable '{}' of type {}", tree->GetSceneObject().Name(), name,
               ReadableTypeName(type));
}

}  // namespace detail

}  // namespace rotfang
