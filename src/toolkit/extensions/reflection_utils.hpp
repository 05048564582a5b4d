#pragma once

#include "engine/content/field_list.hpp"
#include "engine/content/type_registry.hpp"

#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace rotfang {

/// Questions about types, answered from the types the content layer has registered by name.
class ReflectionUtils {
public:
    /// Every type registered under `base`, and `base` itself when it is registered under its own name.
    static std::vector<const TypeEntry*> FindDerivedTypes(const TypeRegistry& types, const std::type_info& base);
    template <typename Base>
    static std::vector<const TypeEntry*> FindDerivedTypes(const TypeRegistry& types) {
        return FindDerivedTypes(types, typeid(Base));
    }

    /// The same type, or one registered under `parent` as its base.
    static bool IsDeriving(const TypeRegistry& types, const std::type_info& child, const std::type_info& parent);
    /// The compile-time form: the same type or a public base.
    template <typename Child, typename Parent>
    static constexpr bool IsDeriving() {
        return std::is_same_v<Child, Parent> || std::is_base_of_v<Parent, Child>;
    }

    /// A concrete type with a constructor that takes nothing.
    template <typename T>
    static constexpr bool IsDefaultConstructable() {
        return std::is_class_v<T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    }
};

class TypeExtensions {
public:
    /// Integers of 8 to 64 bits, signed or not, and floating-point numbers; an enumeration only when
    /// `includeEnums`. Characters and `bool` are not numbers.
    template <typename T>
    static constexpr bool IsNumericType(bool includeEnums) {
        if constexpr (std::is_enum_v<T>) {
            return includeEnums;
        } else {
            return (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) ||
                   std::is_floating_point_v<T>;
        }
    }

    using FieldCondition = std::function<bool(const FieldBase&)>;
    /// The described type a field holds (or holds a list of), when it has fields of its own.
    using NestedFields = std::function<const FieldList*(const FieldBase&)>;

    /// The fields of a described type that pass `condition` (all without one), then, with `nested`,
    /// those of the described types its passing fields hold, and so on below. A type is searched once
    /// per call, so one that holds itself ends the search. Inherited fields are already in a type's
    /// list, so there is no separate walk up the bases; `typeToStop` gives nothing when it is the type.
    static std::vector<const FieldBase*> GetAllFields(const FieldList* type, const FieldList* typeToStop = nullptr,
                                                      const NestedFields& nested = {},
                                                      const FieldCondition& condition = {});
};

}  // namespace rotfang
