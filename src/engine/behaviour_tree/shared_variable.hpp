#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace rotfang {

class SceneObject;

/// One named value of a tree's variable table.
class VariableSlot {
public:
    virtual ~VariableSlot() = default;
    virtual std::type_index Type() const = 0;
};

template <typename T>
class TypedSlot final : public VariableSlot {
public:
    explicit TypedSlot(T initial) : value(std::move(initial)) {}
    std::type_index Type() const override { return typeid(T); }

    T value;
};

/// The named, typed values of one behaviour tree, which its tasks share by name.
class VariableTable {
public:
    /// Declares the variable, or assigns it when it exists with this type. Another type is an error.
    template <typename T>
    void Set(const std::string& name, T value) {
        if (const auto found = _slots.find(name); found != _slots.end()) {
            if (auto* typed = dynamic_cast<TypedSlot<T>*>(found->second.get())) {
                typed->value = std::move(value);
            } else {
                ReportTypeClash(name, typeid(T));
            }
            return;
        }
        _slots.emplace(name, std::make_shared<TypedSlot<T>>(std::move(value)));
    }

    /// The variable's value, or null when there is none of that name and type.
    template <typename T>
    T* Find(std::string_view name) const {
        const auto found = _slots.find(name);
        if (found == _slots.end()) {
            return nullptr;
        }
        auto* typed = dynamic_cast<TypedSlot<T>*>(found->second.get());
        return typed != nullptr ? &typed->value : nullptr;
    }

    /// The slot itself, for a shared variable to link to; null when missing or of another type.
    template <typename T>
    std::shared_ptr<TypedSlot<T>> Link(std::string_view name) const {
        const auto found = _slots.find(name);
        return found == _slots.end() ? nullptr : std::dynamic_pointer_cast<TypedSlot<T>>(found->second);
    }

    bool Has(std::string_view name) const { return _slots.find(name) != _slots.end(); }
    size_t Count() const { return _slots.size(); }
    void Clear() { _slots.clear(); }

    /// Every variable by name, for writing and copying a table.
    const std::map<std::string, std::shared_ptr<VariableSlot>, std::less<>>& Slots() const { return _slots; }

private:
    static void ReportTypeClash(const std::string& name, const std::type_info& type);

    std::map<std::string, std::shared_ptr<VariableSlot>, std::less<>> _slots;
};

namespace detail {
/// The variables of the tree whose task the runtime is calling now, or null outside such a call.
VariableTable* CurrentVariables();
/// Logs that a task names a variable its tree lacks (or has with another type).
void ReportMissingVariable(const std::string& name, const std::type_info& type);
}  // namespace detail

/// Names a tree variable, to make a shared variable that links to it.
struct VariableName {
    std::string name;
};

/// A task's typed value that is either its own (made directly from a value) or, once it has a name,
/// the tree variable of that name: every task of a tree that names the same variable reads and writes
/// one value. The link is made on first use inside one of the task's hooks. Copies keep the name and
/// value but not the link, so that a copied tree links to its own variables.
template <typename T>
class SharedVariable {
public:
    SharedVariable() = default;
    SharedVariable(T value) : _value(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    explicit SharedVariable(VariableName name) : _name(std::move(name.name)) {}

    SharedVariable(const SharedVariable& other) : _name(other._name), _value(other.Peek()) {}
    SharedVariable& operator=(const SharedVariable& other) {
        if (this != &other) {
            _name = other._name;
            _value = other.Peek();
            _slot.reset();
            _reported = false;
        }
        return *this;
    }

    SharedVariable& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        _slot.reset();
        _reported = false;
    }
    /// Whether the value is a tree variable rather than the task's own.
    bool IsShared() const { return !_name.empty(); }

    const T& Value() const { return Resolve(); }
    void SetValue(T value) { Resolve() = std::move(value); }
    T* operator->() { return &Resolve(); }
    const T* operator->() const { return &Resolve(); }

private:
    template <typename>
    friend struct ValueKind;

    /// The value as it stands, without linking.
    const T& Peek() const { return _slot != nullptr ? _slot->value : _value; }

    T& Resolve() const {
        if (_name.empty()) {
            return _value;
        }
        if (_slot != nullptr) {
            return _slot->value;
        }
        if (VariableTable* table = detail::CurrentVariables()) {
            _slot = table->Link<T>(_name);
        }
        if (_slot == nullptr) {
            if (!_reported) {
                detail::ReportMissingVariable(_name, typeid(T));
                _reported = true;
            }
            return _value;
        }
        return _slot->value;
    }

    std::string _name;
    mutable T _value{};
    mutable std::shared_ptr<TypedSlot<T>> _slot;
    mutable bool _reported = false;
};

/// A shared variable is written as its own value (`waitTime: 0.5`), or as the tree variable it names
/// (`waitTime: {var: pause}`).
template <typename T>
struct ValueKind<SharedVariable<T>> {
    static void Read(const Node& node, SharedVariable<T>& value, ReadContext& context) {
        if (const Node* name = VariableNameIn(node)) {
            value.SetName(content_detail::ReadText(*name));
            if (value._name.empty()) {
                throw ContentError(name->GetMark(), "a shared variable names a tree variable, not nothing");
            }
            return;
        }
        value.SetName({});
        ReadValue(node, value._value, context);
    }

    static Node Write(const SharedVariable<T>& value, WriteContext& context) {
        if (value.IsShared()) {
            Node mapping = Node::Mapping();
            mapping.Set(VariableKey, Node::String(value._name));
            return mapping;
        }
        return WriteValue<T>(value._value, context);
    }

    static void Copy(const SharedVariable<T>& from, SharedVariable<T>& to, CopyContext& context) {
        to.SetName(from._name);
        CopyValue(from.Peek(), to._value, context);
    }

private:
    static constexpr const char* VariableKey = "var";

    static const Node* VariableNameIn(const Node& node) {
        return node.IsMapping() && node.Size() == 1 ? node.Find(VariableKey) : nullptr;
    }
};

/// A tree's variables are a mapping of names to typed values: `{range: {Float: 4}, target: Transform}`; a
/// bare type name declares the variable with the type's default value.
template <>
struct ValueKind<VariableTable> {
    static void Read(const Node& node, VariableTable& value, ReadContext& context);
    static Node Write(const VariableTable& value, WriteContext& context);
    /// The copy has variables of its own, so that copied trees never share a value.
    static void Copy(const VariableTable& from, VariableTable& to, CopyContext& context);
};

using SharedFloat = SharedVariable<float>;
using SharedInt = SharedVariable<int>;
using SharedBool = SharedVariable<bool>;
using SharedVector2 = SharedVariable<Vec2>;
using SharedVector3 = SharedVariable<Vec3>;
/// 32 layer bits.
using SharedLayerMask = SharedVariable<std::uint32_t>;
using SharedString = SharedVariable<std::string>;
/// A scene object, reached for its transform; empty once the object is destroyed.
using SharedTransform = SharedVariable<Ref<SceneObject>>;

}  // namespace rotfang
