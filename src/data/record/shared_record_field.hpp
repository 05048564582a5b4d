/*
 * Stores, reads and copies a member held by shared_ptr as a nested record or null. Reading or
 * copying a non-null value puts a new object into the member, so sharing with another owner is not
 * carried over and has to be set up again afterwards.
 */
#pragma once

#include "engine/content/fields.hpp"

#include <memory>

namespace rotfang {

/// A stored member held as a shared record (or null), for a record object that another owner holds too.
template <typename Owner, typename T>
class SharedRecordField final : public FieldBase {
public:
    SharedRecordField(std::string name, std::shared_ptr<T> Owner::* member)
        : FieldBase(std::move(name), false), _member(member) {}

    void Read(void* object, const Node& value, ReadContext& context) const override {
        std::shared_ptr<T>& held = static_cast<Owner*>(object)->*_member;
        if (value.IsNull()) {
            held.reset();
            return;
        }
        // Filled before it replaces the held object, so a throwing read leaves the member as it
        // was, and other holders of the old object see no change.
        auto read = std::make_shared<T>();
        ReadValue(value, *read, context);
        held = std::move(read);
    }

    Node Write(const void* object, WriteContext& context) const override {
        const std::shared_ptr<T>& held = static_cast<const Owner*>(object)->*_member;
        return held ? WriteValue<T>(*held, context) : Node::Null();
    }

    void Copy(const void* from, void* to, CopyContext& context) const override {
        const std::shared_ptr<T>& source = static_cast<const Owner*>(from)->*_member;
        std::shared_ptr<T>& target = static_cast<Owner*>(to)->*_member;
        if (!source) {
            target.reset();
            return;
        }
        // Assigning the source pointer instead would tie both records to one object, and a change
        // through either would show in both.
        target = std::make_shared<T>();
        CopyValue(*source, *target, context);
    }

private:
    std::shared_ptr<T> Owner::* _member;
};

}  // namespace rotfang
