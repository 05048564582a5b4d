/*
 * Maps the type names used in files to C++ types, and reads, writes and copies a tree's variable
 * table through that mapping. One static list holds an entry per supported type: its name, its
 * type index and three functions that know the concrete type. Reading picks the entry by name,
 * while writing and copying pick it by the slot's runtime type. The remaining functions serve
 * shared variables at run time: they find the current tree's table and log names that can't be
 * linked.
 */
#include "engine/behaviour_tree/shared_variable.hpp"

#include "engine/behaviour_tree/behaviour_tree.hpp"
#include "engine/content/value_kind_polymorphic.hpp"
#include "engine/core/log.hpp"

#include <array>
#include <ranges>

namespace rotfang {

namespace {

/// One type that a tree variable may have, by the name files give it.
struct VariableKind {
    std::string_view name;
    std::type_index type;
    // The value is null when the file gives a bare type name; the variable then keeps its default.
    void (*read)(VariableTable& table, const std::string& variable, const Node* value, ReadContext& context);
    Node (*write)(const VariableSlot& slot, WriteContext& context);
    void (*copy)(const VariableSlot& slot, VariableTable& to, const std::string& variable, CopyContext& context);
};

// The lambdas capture nothing, so they convert to plain function pointers and entries for
// different types fit in one array.
template <typename T>
VariableKind KindOf(std::string_view name) {
    return {
        name,
        typeid(T),
        [](VariableTable& table, const std::string& variable, const Node* value, ReadContext& context) {
            // Filled in place: a ref is resolved at the end of the read, and the slot does not move.
            table.Set<T>(variable, T{});
            if (value != nullptr) {
                ReadValue(*value, *table.Find<T>(variable), context);
            }
        },
        [](const VariableSlot& slot, WriteContext& context) {
            // The unchecked cast relies on KindOfSlot having picked this entry by the slot's own
            // type.
            return WriteValue<T>(static_cast<const TypedSlot<T>&>(slot).value, context);
        },
        [](const VariableSlot& slot, VariableTable& to, const std::string& variable, CopyContext& context) {
            to.Set<T>(variable, T{});
            CopyValue(static_cast<const TypedSlot<T>&>(slot).value, *to.Find<T>(variable), context);
        },
    };
}

const std::array<VariableKind, 8>& VariableKinds() {
    static const std::array<VariableKind, 8> kinds{
        KindOf<float>("Float"),        KindOf<int>("Int"),
        KindOf<bool>("Bool"),          KindOf<Vec2>("Vector2"),
        KindOf<Vec3>("Vector3"),       KindOf<std::uint32_t>("LayerMask"),
        KindOf<std::string>("String"), KindOf<Ref<SceneObject>>("Transform"),
    };
    return kinds;
}

std::vector<std::string> VariableKindNames() {
    std::vector<std::string> names;
    for (const VariableKind& kind : VariableKinds()) {
        names.emplace_back(kind.name);
    }
    return names;
}

// VariableTable::Set accepts types that have no entry, such as double; a slot of that kind throws
// here, on copying as well as on writing.
const VariableKind& KindOfSlot(const VariableSlot& slot) {
    for (const VariableKind& kind : VariableKinds()) {
        if (kind.type == slot.Type()) {
            return kind;
        }
    }
    throw std::logic_error(fmt::format("a tree variable of type {} can't be written", slot.Type().name()));
}

}  // namespace

void ValueKind<VariableTable>::Read(const Node& node, VariableTable& value, ReadContext& context) {
    // Shared variables that linked earlier hold the old slots through their shared_ptr and don't
    // see the new ones, so the table has to be filled before tasks link to it.
    value.Clear();
    if (node.IsNull()) {
        return;
    }
    if (!node.IsMapping()) {
        content_detail::ThrowWrongKind(node, "a mapping of variable names to typed values");
    }
    for (const Node::Pair& pair : node.Pairs()) {
        const content_detail::TypedNode typed = content_detail::SplitTypedNode(pair.value, "variable");
        const auto kind = std::ranges::find(VariableKinds(), typed.name->Text(), &VariableKind::name);
        // Both calls return the same static array, which is what makes the iterators comparable.
        if (kind == VariableKinds().end()) {
            content_detail::ThrowUnknownName(*typed.name, "variable type", VariableKindNames());
        }
        kind->read(value, pair.key.Text(), typed.fields, context);
    }
}

Node ValueKind<VariableTable>::Write(const VariableTable& value, WriteContext& context) {
    Node mapping = Node::Mapping();
    for (const auto& [name, slot] : value.Slots()) {
        const VariableKind& kind = KindOfSlot(*slot);
        Node typed = Node::Mapping();
        // The type is written out even for a default value: an untouched Int becomes {Int: 0}, not
        // the bare name.
        typed.Set(kind.name, kind.write(*slot, context));
        mapping.Set(name, std::move(typed));
    }
    return mapping;
}

void ValueKind<VariableTable>::Copy(const VariableTable& from, VariableTable& to, CopyContext& context) {
    // The two tables must be different objects, since this would otherwise empty the source before
    // the loop.
    to.Clear();
    for (const auto& [name, slot] : from.Slots()) {
        KindOfSlot(*slot).copy(*slot, to, name, context);
    }
}

void VariableTable::ReportTypeClash(const std::string& name, const std::type_info& type) {
    Log::Error("Behaviour tree variable '{}' has another type than {}; it keeps its value", name,
               ReadableTypeName(type));
}

namespace detail {

VariableTable* CurrentVariables() {
    BehaviourTree* tree = BehaviourTree::Current();
    return tree != nullptr ? &tree->Variables() : nullptr;
}

// Logs and returns, so the caller, SharedVariable::Resolve, goes on with the variable's own value;
// its _reported flag keeps this from repeating on every use.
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
