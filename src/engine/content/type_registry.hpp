#pragma once

#include "engine/content/content_error.hpp"
#include "engine/content/field_list.hpp"
#include "engine/core/ref.hpp"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rotfang {

/// One registered type as seen from one of its bases: how to make it and where its fields are.
struct TypeEntry {
    std::string name;
    const std::type_info* type = nullptr;
    const FieldList* fields = nullptr;
    /// A new default object, as a pointer to the base of the table it is in.
    void* (*create)() = nullptr;
    /// From a pointer to that base to a pointer to the type, which is what the fields work on.
    void* (*toType)(void*) = nullptr;
    const void* (*toTypeConst)(const void*) = nullptr;
};

template <typename T, typename Base>
const FieldList& InheritedDescriptionOf();

/// The authored names of types. A base keeps a table of the types that derive from it, so that a field
/// of `std::unique_ptr<Task>` makes a `Sequence` from its name, and every `Object` type (components,
/// assets) can be made by name as well.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// Files T under `name` in the table of each base (and of `Object`, when T is one). A type that does
    /// not describe fields of its own has those of its first base.
    template <typename T, typename... Bases>
    void Register(const std::string& name);

    const TypeEntry* Find(const std::type_info& base, std::string_view name) const;
    const TypeEntry* FindType(const std::type_info& base, const std::type_info& type) const;
    /// The names filed under a base, sorted.
    std::vector<std::string> Names(const std::type_info& base) const;

    /// A new object of the type filed under `name`; an unknown name is a content error at `mark` that
    /// names the nearest registered one.
    template <typename Base>
    std::unique_ptr<Base> Create(std::string_view name, const Mark& mark) const {
        return std::unique_ptr<Base>(static_cast<Base*>(Entry(typeid(Base), name, mark).create()));
    }

    /// The entry filed under `name`, or a content error as for `Create`.
    const TypeEntry& Entry(const std::type_info& base, std::string_view name, const Mark& mark) const;

private:
    struct Table {
        std::deque<TypeEntry> entries;
        std::unordered_map<std::string, const TypeEntry*> byName;
        std::unordered_map<std::type_index, const TypeEntry*> byType;
    };

    template <typename T, typename Base>
    void AddTo(const std::string& name, const FieldList& fields);
    void Add(const std::type_info& base, TypeEntry entry);

    std::unordered_map<std::type_index, Table> _tables;
    std::unordered_map<std::string, const FieldList*> _fields;
};

template <typename T, typename Base>
void TypeRegistry::AddTo(const std::string& name, const FieldList& fields) {
    static_assert(std::is_base_of_v<Base, T>, "a type is registered under its own bases");
    TypeEntry entry;
    entry.name = name;
    entry.type = &typeid(T);
    entry.fields = &fields;
    entry.create = []() -> void* { return static_cast<Base*>(new T()); };  // NOLINT: owned by the caller at once
    if constexpr (requires(Base* base) { static_cast<T*>(base); }) {
        entry.toType = [](void* base) -> void* { return static_cast<T*>(static_cast<Base*>(base)); };
        entry.toTypeConst = [](const void* base) -> const void* {
            return static_cast<const T*>(static_cast<const Base*>(base));
        };
    } else {
        entry.toType = [](void* base) -> void* { return dynamic_cast<T*>(static_cast<Base*>(base)); };
        entry.toTypeConst = [](const void* base) -> const void* {
            return dynamic_cast<const T*>(static_cast<const Base*>(base));
        };
    }
    Add(typeid(Base), std::move(entry));
}

template <typename T, typename... Bases>
void TypeRegistry::Register(const std::string& name) {
    static_assert(std::is_default_constructible_v<T>, "a registered type is made by name, with no arguments");
    const FieldList* fields = nullptr;
    if constexpr (Described<T> || sizeof...(Bases) == 0) {
        fields = &DescriptionOf<T>();
    } else {
        using First = std::tuple_element_t<0, std::tuple<Bases...>>;
        if constexpr (Described<First>) {
            fields = &InheritedDescriptionOf<T, First>();
        } else {
            fields = &DescriptionOf<T>();
        }
    }
    (AddTo<T, Bases>(name, *fields), ...);
    if constexpr (std::is_base_of_v<Object, T> && (!std::is_same_v<Object, Bases> && ...)) {
        AddTo<T, Object>(name, *fields);
    }
    _fields[name] = fields;
}

}  // namespace rotfang

#include "engine/content/fields.hpp"
