/*
 * Looks up which registered types sit under a base, and gathers the fields of a described type
 * along with those nested inside it. The type questions are lookups in the registry passed in. The
 * field search is the recursion in Collect, which GetAllFields starts with an empty result and an
 * empty set of searched types.
 */
#include "toolkit/extensions/reflection_utils.hpp"

#include <unordered_set>

namespace rotfang {

std::vector<const TypeEntry*> ReflectionUtils::FindDerivedTypes(const TypeRegistry& types, const std::type_info& base) {
    std::vector<const TypeEntry*> found;
    for (const std::string& name : types.Names(base)) {
        if (const TypeEntry* entry = types.Find(base, name)) {
            found.push_back(entry);
        }
    }
    return found;
}

bool ReflectionUtils::IsDeriving(const TypeRegistry& types, const std::type_info& child, const std::type_info& parent) {
    return child == parent || types.FindType(parent, child) != nullptr;
}

namespace {

void Collect(const FieldList& type, const FieldList* typeToStop, const TypeExtensions::NestedFields& nested,
             const TypeExtensions::FieldCondition& condition, std::unordered_set<const FieldList*>& searched,
             std::vector<const FieldBase*>& found) {
    // The insert fails for a type already searched, which is what ends cycles. With A {x, b, y}
    // and B {z, a}, where b holds a B and a holds an A, a search from A gives x, b, y, z, a.
    if (&type == typeToStop || !searched.insert(&type).second) {
        return;
    }
    std::vector<const FieldBase*> passing;
    for (const std::unique_ptr<FieldBase>& field : type.All()) {
        if (!condition || condition(*field)) {
            passing.push_back(field.get());
        }
    }
    found.insert(found.end(), passing.begin(), passing.end());
    if (!nested) {
        return;
    }
    // Only passing fields are followed, so a field the condition rejects also hides what lies
    // below it.
    for (const FieldBase* field : passing) {
        if (const FieldList* inner = nested(*field)) {
            Collect(*inner, typeToStop, nested, condition, searched, found);
        }
    }
}

}  // namespace

std::vector<const FieldBase*> TypeExtensions::GetAllFields(const FieldList* type, const FieldList* typeToStop,
                                                           const NestedFields& nested,
                                                           const FieldCondition& condition) {
    std::vector<const FieldBase*> found;
    if (type != nullptr) {
        std::unordered_set<const FieldList*> searched;
        Collect(*type, typeToStop, nested, condition, searched, found);
    }
    return found;
}

}  // namespace rotfang
