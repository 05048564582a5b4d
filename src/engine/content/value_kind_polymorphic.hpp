#pragma once

#include "engine/content/type_registry.hpp"
#include "engine/content/value_kind.hpp"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace rotfang {

namespace content_detail {

/// The type name and the fields of a polymorphic value: `Name`, or `{Name: {fields...}}`.
struct TypedNode {
    const Node* name;
    const Node* fields;
};
TypedNode SplitTypedNode(const Node& node, std::string_view baseName);

/// In stored records a polymorphic value is a mapping that opens with "$type": "Name, Module".
inline constexpr std::string_view StoredTypeKey = "$type";
inline constexpr std::string_view StoredTypeModule = "Rotfang";
/// The type name of a stored polymorphic value, as a node that points at it.
Node StoredTypeName(const Node& node, std::string_view baseName);

}  // namespace content_detail

/// Reads a value of a registered type derived from Base, chosen by the name it is written under.
template <typename Base>
std::unique_ptr<Base> ReadPolymorphic(const Node& node, ReadContext& context) {
    static const Node none;
    if (context.IsStored()) {
        const Node name = content_detail::StoredTypeName(node, ReadableTypeName(typeid(Base)));
        const TypeEntry& entry = context.Types().Entry(typeid(Base), name.Text(), name.GetMark());
        std::unique_ptr<Base> value(static_cast<Base*>(entry.create()));
        entry.fields->Read(entry.toType(value.get()), node, context);
        return value;
    }
    const content_detail::TypedNode typed = content_detail::SplitTypedNode(node, ReadableTypeName(typeid(Base)));
    const TypeEntry& entry = context.Types().Entry(typeid(Base), typed.name->Text(), typed.name->GetMark());
    std::unique_ptr<Base> value(static_cast<Base*>(entry.create()));
    entry.fields->Read(entry.toType(value.get()), typed.fields != nullptr ? *typed.fields : none, context);
    return value;
}

template <typename Base>
const TypeEntry& RegisteredEntryOf(const Base& value, const TypeRegistry& types) {
    const TypeEntry* entry = types.FindType(typeid(Base), typeid(value));
    if (entry == nullptr) {
        throw std::logic_error(fmt::format("{} is not registered as a {}", ReadableTypeName(typeid(value)),
                                           ReadableTypeName(typeid(Base))));
    }
    return *entry;
}

/// `Name` for a type without fields, otherwise `{Name: {fields...}}`.
template <typename Base>
Node WritePolymorphic(const Base& value, WriteContext& context) {
    const TypeEntry& entry = RegisteredEntryOf(value, context.Types());
    Node fields = entry.fields->Write(entry.toTypeConst(&value), context);
    if (context.IsStored()) {
        Node tagged = Node::Mapping();
        tagged.Set(content_detail::StoredTypeKey,
                   Node::String(fmt::format("{}, {}", entry.name, content_detail::StoredTypeModule)));
        for (Node::Pair& pair : fields.Pairs()) {
            tagged.Pairs().push_back(std::move(pair));
        }
        return tagged;
    }
    if (fields.Size() == 0) {
        return Node::String(entry.name);
    }
    Node mapping = Node::Mapping();
    mapping.Set(entry.name, std::move(fields));
    return mapping;
}

/// A new object of the same type as `value`, with every field copied.
template <typename Base>
std::unique_ptr<Base> CopyPolymorphic(const Base& value, CopyContext& context) {
    const TypeEntry& entry = RegisteredEntryOf(value, context.Types());
    std::unique_ptr<Base> copy(static_cast<Base*>(entry.create()));
    entry.fields->Copy(entry.toTypeConst(&value), entry.toType(copy.get()), context);
    return copy;
}

/// An owned member: of a polymorphic base it is chosen by its type name, otherwise it is a nested struct.
template <typename T>
struct ValueKind<std::unique_ptr<T>> {
    static void Read(const Node& node, std::unique_ptr<T>& value, ReadContext& context) {
        if (node.IsNull()) {
            value.reset();
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            value = ReadPolymorphic<T>(node, context);
        } else {
            // A stored record fills the object it already holds.
            if (!value || !context.IsStored()) {
                value = std::make_unique<T>();
            }
            ReadValue(node, *value, context);
        }
    }

    static Node Write(const std::unique_ptr<T>& value, WriteContext& context) {
        if (!value) {
            return Node::Null();
        }
        if constexpr (std::is_polymorphic_v<T>) {
            return WritePolymorphic<T>(*value, context);
        } else {
            return WriteValue<T>(*value, context);
        }
    }

    static void Copy(const std::unique_ptr<T>& from, std::unique_ptr<T>& to, CopyContext& context) {
        if (!from) {
            to.reset();
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            to = CopyPolymorphic<T>(*from, context);
        } else {
            to = std::make_unique<T>();
            CopyValue(*from, *to, context);
        }
    }
};

}  // namespace rotfang
