#pragma once

#include "engine/content/contexts.hpp"
#include "engine/content/node.hpp"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

template <typename T>
class Fields;

/// A type that lists its authored fields in `static void Describe(Fields<T>&)`.
template <typename T>
concept Described = requires(Fields<T>& fields) { T::Describe(fields); };

/// One authored field of a type, working on an object given as an untyped pointer to that type.
class FieldBase {
public:
    FieldBase(std::string name, bool required) : _name(std::move(name)), _required(required) {}
    FieldBase(const FieldBase&) = delete;
    FieldBase& operator=(const FieldBase&) = delete;
    virtual ~FieldBase() = default;

    const std::string& Name() const { return _name; }
    bool IsRequired() const { return _required; }

    virtual void Read(void* object, const Node& value, ReadContext& context) const = 0;
    virtual Node Write(const void* object, WriteContext& context) const = 0;
    virtual void Copy(const void* from, void* to, CopyContext& context) const = 0;

private:
    std::string _name;
    bool _required;
};

/// A method of a type that authored calls name (`onClick: [{target: ../Panel, call: Close}]`): it takes
/// no argument, or one that is read from the call's `argument` when the file is loaded.
class MethodBase {
public:
    explicit MethodBase(std::string name) : _name(std::move(name)) {}
    MethodBase(const MethodBase&) = delete;
    MethodBase& operator=(const MethodBase&) = delete;
    virtual ~MethodBase() = default;

    const std::string& Name() const { return _name; }

    virtual bool TakesArgument() const = 0;
    virtual std::any ReadArgument(const Node& value, ReadContext& context) const = 0;
    /// Calls the method on an object of the type, given as an untyped pointer to it.
    virtual void Invoke(void* object, const std::any& argument) const = 0;

private:
    std::string _name;
};

/// Every field of one type, in the order described: what loads, writes, copies and checks it.
class FieldList {
public:
    explicit FieldList(std::string typeName) : _typeName(std::move(typeName)) {}

    const std::string& TypeName() const { return _typeName; }
    const std::vector<std::unique_ptr<FieldBase>>& All() const { return _fields; }
    const FieldBase* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    /// Adds a field; a second field of the same name is a programming error.
    void Append(std::unique_ptr<FieldBase> field);
    /// Names the field that takes a value written without the mapping of field names (a composite's
    /// children: `Sequence: [...]`).
    void SetShorthand(std::string_view name);
    const FieldBase* Shorthand() const { return _shorthand; }
    /// Hands every field over, leaving the list empty (for a derived type's `Inherit`).
    std::vector<std::unique_ptr<FieldBase>> TakeAll();

    /// Adds a method that authored calls may name; a second of the same name is a programming error.
    void AppendMethod(std::unique_ptr<MethodBase> method);
    const MethodBase* FindMethod(std::string_view name) const;
    std::vector<std::string> MethodNames() const;
    std::vector<std::unique_ptr<MethodBase>> TakeAllMethods();

    /// Reads a mapping of field names onto an object; fields the mapping lacks keep their values.
    void Read(void* object, const Node& node, ReadContext& context) const;
    /// Every field, as a mapping.
    Node Write(const void* object, WriteContext& context) const;
    void Copy(const void* from, void* to, CopyContext& context) const;

private:
    void ReadField(const FieldBase& field, void* object, const Node& value, ReadContext& context) const;
    bool UsesShorthand(const Node& node) const;

    std::string _typeName;
    std::vector<std::unique_ptr<FieldBase>> _fields;
    std::vector<std::unique_ptr<MethodBase>> _methods;
    const FieldBase* _shorthand = nullptr;
};

/// The fields of T, described once on first use.
template <typename T>
const FieldList& DescriptionOf();

}  // namespace rotfang
