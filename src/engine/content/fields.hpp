#pragma once

#include "engine/content/field_list.hpp"
#include "engine/content/value_kind.hpp"
#include "engine/content/value_kind_containers.hpp"
#include "engine/content/value_kind_math.hpp"
#include "engine/content/value_kind_polymorphic.hpp"
#include "engine/content/value_kind_ref.hpp"

#include <any>
#include <memory>
#include <string>
#include <type_traits>

namespace rotfang {

namespace content_detail {

/// A data member of T.
template <typename T, typename V>
class MemberField final : public FieldBase {
public:
    MemberField(std::string name, bool required, V T::* member)
        : FieldBase(std::move(name), required), _member(member) {}

    void Read(void* object, const Node& value, ReadContext& context) const override {
        ReadValue(value, static_cast<T*>(object)->*_member, context);
    }
    Node Write(const void* object, WriteContext& context) const override {
        return WriteValue<V>(static_cast<const T*>(object)->*_member, context);
    }
    void Copy(const void* from, void* to, CopyContext& context) const override {
        CopyValue(static_cast<const T*>(from)->*_member, static_cast<T*>(to)->*_member, context);
    }

private:
    V T::* _member;
};

/// A number of T that must lie within bounds.
template <typename T, typename V>
class BoundedField final : public FieldBase {
public:
    BoundedField(std::string name, V T::* member, V min, V max)
        : FieldBase(std::move(name), false), _member(member), _min(min), _max(max) {}

    void Read(void* object, const Node& value, ReadContext& context) const override {
        V number{};
        ReadValue(value, number, context);
        if (number < _min || number > _max) {
            throw ContentError(value.GetMark(), fmt::format("must be from {} to {}, found {}", _min, _max, number));
        }
        static_cast<T*>(object)->*_member = number;
    }
    Node Write(const void* object, WriteContext& context) const override {
        return WriteValue<V>(static_cast<const T*>(object)->*_member, context);
    }
    void Copy(const void* from, void* to, CopyContext&) const override {
        static_cast<T*>(to)->*_member = static_cast<const T*>(from)->*_member;
    }

private:
    V T::* _member;
    V _min;
    V _max;
};

/// A field of a base of T. The pointer is adjusted by the compiler's own cast, since a base need not
/// start where its derived object does.
template <typename T, typename Base>
class InheritedField final : public FieldBase {
public:
    explicit InheritedField(std::unique_ptr<FieldBase> inner)
        : FieldBase(inner->Name(), inner->IsRequired()), _inner(std::move(inner)) {}

    void Read(void* object, const Node& value, ReadContext& context) const override {
        _inner->Read(Up(object), value, context);
    }
    Node Write(const void* object, WriteContext& context) const override { return _inner->Write(Up(object), context); }
    void Copy(const void* from, void* to, CopyContext& context) const override {
        _inner->Copy(Up(from), Up(to), context);
    }

private:
    static Base* Up(void* object) { return static_cast<T*>(object); }
    static const Base* Up(const void* object) { return static_cast<const T*>(object); }

    std::unique_ptr<FieldBase> _inner;
};

/// A method of T without arguments.
template <typename T, typename Owner>
class PlainMethod final : public MethodBase {
public:
    PlainMethod(std::string name, void (Owner::*method)()) : MethodBase(std::move(name)), _method(method) {}

    bool TakesArgument() const override { return false; }
    std::any ReadArgument(const Node& /*value*/, ReadContext& /*context*/) const override { return {}; }
    void Invoke(void* object, const std::any& /*argument*/) const override { (static_cast<T*>(object)->*_method)(); }

private:
    void (Owner::*_method)();
};

/// A method of T with one argument of a kind that can be authored.
template <typename T, typename Owner, typename Parameter>
class ArgumentMethod final : public MethodBase {
public:
    using Value = std::remove_cvref_t<Parameter>;

    ArgumentMethod(std::string name, void (Owner::*method)(Parameter)) : MethodBase(std::move(name)), _method(method) {}

    bool TakesArgument() const override { return true; }
    std::any ReadArgument(const Node& value, ReadContext& context) const override {
        Value argument{};
        ReadValue(value, argument, context);
        return argument;
    }
    void Invoke(void* object, const std::any& argument) const override {
        (static_cast<T*>(object)->*_method)(std::any_cast<const Value&>(argument));
    }

private:
    void (Owner::*_method)(Parameter);
};

/// A method of a base of T.
template <typename T, typename Base>
class InheritedMethod final : public MethodBase {
public:
    explicit InheritedMethod(std::unique_ptr<MethodBase> inner) : MethodBase(inner->Name()), _inner(std::move(inner)) {}

    bool TakesArgument() const override { return _inner->TakesArgument(); }
    std::any ReadArgument(const Node& value, ReadContext& context) const override {
        return _inner->ReadArgument(value, context);
    }
    void Invoke(void* object, const std::any& argument) const override {
        _inner->Invoke(static_cast<Base*>(static_cast<T*>(object)), argument);
    }

private:
    std::unique_ptr<MethodBase> _inner;
};

}  // namespace content_detail

/// What a type's `Describe` fills: each authored field once, by name and member. That one list reads,
/// writes, copies and checks the type.
///
///     void SteamTrap::Describe(Fields<SteamTrap>& fields) {
///         fields.Required("steamFx", &SteamTrap::_steamFx);
///         fields.Add("activeTime", &SteamTrap::_activeTime);
///     }
template <typename T>
class Fields {
public:
    explicit Fields(FieldList& list) : _list(list) {}

    /// A field that keeps its value when the file leaves it out.
    template <typename V, typename Owner>
        requires std::is_base_of_v<Owner, T>
    Fields& Add(std::string name, V Owner::* member) {
        return Append<V>(std::move(name), false, member);
    }

    /// A field that every file must give, and not as nothing.
    template <typename V, typename Owner>
        requires std::is_base_of_v<Owner, T>
    Fields& Required(std::string name, V Owner::* member) {
        return Append<V>(std::move(name), true, member);
    }

    /// A field that may also be written as the type's whole value, without its name: a composite's children
    /// in `Sequence: [...]`.
    template <typename V, typename Owner>
        requires std::is_base_of_v<Owner, T>
    Fields& Shorthand(const std::string& name, V Owner::* member) {
        Append<V>(name, false, member);
        _list.SetShorthand(name);
        return *this;
    }

    /// A number that keeps its value when the file leaves it out, and must lie from `min` to `max`.
    template <typename V, typename Owner>
        requires(std::is_base_of_v<Owner, T> && std::is_arithmetic_v<V>)
    Fields& Bounded(std::string name, V Owner::* member, std::type_identity_t<V> min, std::type_identity_t<V> max) {
        _list.Append(std::make_unique<content_detail::BoundedField<T, V>>(std::move(name), static_cast<V T::*>(member),
                                                                          min, max));
        return *this;
    }

    /// A method that authored calls may name: `fields.Method("Close", &Panel::Close)`. It takes no argument,
    /// or one of a kind that a field could hold (read once, when the file is loaded).
    template <typename Owner>
        requires std::is_base_of_v<Owner, T>
    Fields& Method(std::string name, void (Owner::*method)()) {
        _list.AppendMethod(std::make_unique<content_detail::PlainMethod<T, Owner>>(std::move(name), method));
        return *this;
    }
    template <typename Owner, typename Parameter>
        requires(std::is_base_of_v<Owner, T> && FieldValue<std::remove_cvref_t<Parameter>> &&
                 std::is_copy_constructible_v<std::remove_cvref_t<Parameter>>)
    Fields& Method(std::string name, void (Owner::*method)(Parameter)) {
        _list.AppendMethod(
            std::make_unique<content_detail::ArgumentMethod<T, Owner, Parameter>>(std::move(name), method));
        return *this;
    }

    /// A field that reads, writes and copies itself, for a member that plain member fields can't reach.
    Fields& Custom(std::unique_ptr<FieldBase> field, bool shorthand = false) {
        const std::string name = field->Name();
        _list.Append(std::move(field));
        if (shorthand) {
            _list.SetShorthand(name);
        }
        return *this;
    }

    /// Brings in every field that Base describes, at this place in the list.
    template <typename Base>
        requires(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T> && Described<Base>)
    Fields& Inherit() {
        FieldList baseList(ReadableTypeName(typeid(Base)));
        Fields<Base> baseFields(baseList);
        Base::Describe(baseFields);
        const FieldBase* shorthand = baseList.Shorthand();
        for (std::unique_ptr<FieldBase>& field : baseList.TakeAll()) {
            const bool isShorthand = field.get() == shorthand;
            const std::string name = field->Name();
            _list.Append(std::make_unique<content_detail::InheritedField<T, Base>>(std::move(field)));
            if (isShorthand) {
                _list.SetShorthand(name);
            }
        }
        for (std::unique_ptr<MethodBase>& method : baseList.TakeAllMethods()) {
            _list.AppendMethod(std::make_unique<content_detail::InheritedMethod<T, Base>>(std::move(method)));
        }
        return *this;
    }

private:
    template <typename V, typename Owner>
    Fields& Append(std::string name, bool required, V Owner::* member) {
        static_assert(FieldValue<V>, "this type of member has no ValueKind, so it can't be authored");
        _list.Append(std::make_unique<content_detail::MemberField<T, V>>(std::move(name), required,
                                                                         static_cast<V T::*>(member)));
        return *this;
    }

    FieldList& _list;
};

template <typename T>
const FieldList& DescriptionOf() {
    static const FieldList list = [] {
        FieldList fields(ReadableTypeName(typeid(T)));
        if constexpr (Described<T>) {
            Fields<T> described(fields);
            T::Describe(described);
        }
        return fields;
    }();
    return list;
}

/// The fields of Base, for a type T that describes none of its own.
template <typename T, typename Base>
const FieldList& InheritedDescriptionOf() {
    static const FieldList list = [] {
        FieldList fields(ReadableTypeName(typeid(T)));
        Fields<T>(fields).template Inherit<Base>();
        return fields;
    }();
    return list;
}

/// A struct that describes its fields is a mapping of them.
template <Described T>
struct ValueKind<T> {
    static void Read(const Node& node, T& value, ReadContext& context) {
        DescriptionOf<T>().Read(&value, node, context);
        // A stored record may repair itself once it has been filled.
        if constexpr (requires { value.OnDeserialized(); }) {
            if (context.IsStored() && !node.IsNull()) {
                value.OnDeserialized();
            }
        }
    }
    static Node Write(const T& value, WriteContext& context) { return DescriptionOf<T>().Write(&value, context); }
    static void Copy(const T& from, T& to, CopyContext& context) { DescriptionOf<T>().Copy(&from, &to, context); }
};

}  // namespace rotfang
