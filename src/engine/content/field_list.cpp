/*
 * Keeps the described fields and methods of one type and drives reading, writing and copying
 * through them. The list is filled first, by appending, and mistakes in a description throw
 * std::logic_error there; faults in content throw ContentError during a read. Read decides between
 * the shorthand and a mapping of names, then passes each value through ReadField, which adds the
 * type and field to errors that lack them. Objects travel as untyped pointers, so the caller must
 * pass one of the described type.
 */
#include "engine/content/field_list.hpp"

#include "engine/content/base_merge.hpp"
#include "engine/content/content_error.hpp"
#include "engine/content/nearest_name.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace rotfang {

const FieldBase* FieldList::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(
        _fields, [name](const std::unique_ptr<FieldBase>& field) { return field->Name() == name; });
    return found == _fields.end() ? nullptr : found->get();
}

std::vector<std::string> FieldList::Names() const {
    std::vector<std::string> names;
    names.reserve(_fields.size());
    for (const std::unique_ptr<FieldBase>& field : _fields) {
        names.push_back(field->Name());
    }
    return names;
}

// Inherited fields come through here too, so a type can't describe again a name that its base
// already has.
void FieldList::Append(std::unique_ptr<FieldBase> field) {
    if (field->Name() == BaseKey) {
        throw std::logic_error(fmt::format("{} can't have a field named '{}': it names templates", _typeName, BaseKey));
    }
    if (Find(field->Name()) != nullptr) {
        throw std::logic_error(fmt::format("{} describes the field '{}' twice", _typeName, field->Name()));
    }
    _fields.push_back(std::move(field));
}

// The shorthand points at a field that now belongs to the caller, so it is cleared; whoever needs
// it must ask for it before this call.
std::vector<std::unique_ptr<FieldBase>> FieldList::TakeAll() {
    _shorthand = nullptr;
    return std::move(_fields);
}

void FieldList::SetShorthand(std::string_view name) {
    // The field must have been appended already. The pointer stays good as the list grows or is
    // moved, because each field has its own allocation.
    _shorthand = Find(name);
    if (_shorthand == nullptr) {
        throw std::logic_error(fmt::format("{} has no field '{}' to take its shorthand", _typeName, name));
    }
}

// Takes a list or scalar as the shorthand's value, but null and an empty mapping as the type
// itself. With fields `children` (the shorthand) and `delay`, {foo: 1} goes whole to `children`,
// while {delay: 2, foo: 1} is read by name and `foo` counts as unknown.
bool FieldList::UsesShorthand(const Node& node) const {
    if (_shorthand == nullptr || node.IsNull()) {
        return false;
    }
    if (!node.IsMapping()) {
        return true;
    }
    // A mapping is the shorthand's own value when none of its keys names a field.
    return node.Size() > 0 &&
           std::ranges::none_of(node.Pairs(), [this](const Node::Pair& pair) { return Find(pair.key.Text()); });
}

void FieldList::ReadField(const FieldBase& field, void* object, const Node& value, ReadContext& context) const {
    if (field.IsRequired() && value.IsNull()) {
        throw ContentError(value.GetMark(), fmt::format("'{}' in {} is required", field.Name(), _typeName), true);
    }
    try {
        field.Read(object, value, context);
    } catch (const ContentError& error) {
        // The innermost field names the place. If `speed` of Inner fails inside a field of Outer,
        // the message begins "Inner.speed: " and passes through Outer's field unchanged.
        if (error.IsPlaced()) {
            throw;
        }
        throw error.PlacedIn(fmt::format("{}.{}", _typeName, field.Name()));
    }
}

void FieldList::Read(void* object, const Node& node, ReadContext& context) const {
    // Runs parallel to `_fields`: reading the third described field sets seen[2]. The check at the
    // end uses it to find required fields that were left out.
    std::vector<bool> seen(_fields.size(), false);
    if (UsesShorthand(node)) {
        ReadField(*_shorthand, object, node, context);
        seen[static_cast<size_t>(
            std::ranges::find_if(_fields, [this](const auto& f) { return f.get() == _shorthand; }) - _fields.begin())] =
            true;
    } else if (node.IsMapping()) {
        // Values are read in the order of the file, not of the description, and a fault part way
        // leaves the earlier ones already set in the object.
        for (const Node::Pair& pair : node.Pairs()) {
            const auto found = std::ranges::find_if(
                _fields, [&pair](const std::unique_ptr<FieldBase>& field) { return field->Name() == pair.key.Text(); });
            if (found == _fields.end()) {
                if (context.IsStored()) {
                    continue;  // a stored record passes over what it no longer has
                }
                if (_fields.empty()) {
                    throw ContentError(pair.key.GetMark(),
                                       fmt::format("unknown key '{}': {} has no fields", pair.key.Text(), _typeName),
                                       true);
                }
                throw ContentError(pair.key.GetMark(),
                                   fmt::format("unknown key '{}' in {}{}", pair.key.Text(), _typeName,
                                               DidYouMean(pair.key.Text(), Names())),
                                   true);
            }
            seen[static_cast<size_t>(found - _fields.begin())] = true;
            ReadField(**found, object, pair.value, context);
        }
    } else if (!node.IsNull()) {
        throw ContentError(node.GetMark(),
                           fmt::format("{} expects a mapping of its fields, found {}", _typeName, node.KindName()),
                           true);
    }

    // A null node reaches this point without reading anything, so it leaves the object alone but
    // still fails if the type has a required field. The first one missing in described order is
    // reported.
    for (size_t i = 0; i < _fields.size(); ++i) {
        if (_fields[i]->IsRequired() && !seen[i]) {
            throw ContentError(node.GetMark(), fmt::format("{} needs '{}'", _typeName, _fields[i]->Name()), true);
        }
    }
}

Node FieldList::Write(const void* object, WriteContext& context) const {
    Node mapping = Node::Mapping();
    mapping.Pairs().reserve(_fields.size());
    for (const std::unique_ptr<FieldBase>& field : _fields) {
        mapping.Pairs().push_back({Node::String(field->Name()), field->Write(object, context)});
    }
    return mapping;
}

// A member that no field covers keeps what `to` already held.
void FieldList::Copy(const void* from, void* to, CopyContext& context) const {
    for (const std::unique_ptr<FieldBase>& field : _fields) {
        field->Copy(from, to, context);
    }
}

// Method names are checked only against other methods, so a field and a method may share a name.
void FieldList::AppendMethod(std::unique_ptr<MethodBase> method) {
    if (FindMethod(method->Name()) != nullptr) {
        throw std::logic_error(fmt::format("{} describes the method '{}' twice", _typeName, method->Name()));
    }
    _methods.push_back(std::move(method));
}

const MethodBase* FieldList::FindMethod(std::string_view name) const {
    const auto found =
        std::ranges::find_if(_methods, [name](const std::unique_ptr<MethodBase>& m) { return m->Name() == name; });
    return found == _methods.end() ? nullptr : found->get();
}

std::vector<std::string> FieldList::MethodNames() const {
    std::vector<std::string> names;
    names.reserve(_methods.size());
    for (const std::unique_ptr<MethodBase>& method : _methods) {
        names.push_back(method->Name());
    }
    return names;
}

std::vector<std::unique_ptr<MethodBase>> FieldList::TakeAllMethods() {
    return std::exchange(_methods, {});
}

}  // namespace rotfang
