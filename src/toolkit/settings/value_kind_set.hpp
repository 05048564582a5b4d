/*
 * Reads a set from a sequence node, one element at a time through the element type's own reading,
 * and writes it back in the set's iteration order.
 */
#pragma once

#include "engine/content/value_kind.hpp"

#include <set>

namespace rotfang {

/// Sets are sequences, in their order; stored records read theirs into what the object holds.
template <typename T, typename Compare, typename Allocator>
struct ValueKind<std::set<T, Compare, Allocator>> : AssignedValue<std::set<T, Compare, Allocator>> {
    using Set = std::set<T, Compare, Allocator>;

    static void Read(const Node& node, Set& value, ReadContext& context) {
        // Stored records merge: a set holding {1, 2} that reads a stored [2, 3] ends as {1, 2, 3},
        // while other content replaces it. Null empties the set either way.
        if (node.IsNull() || !context.IsStored()) {
            value.clear();
        }
        if (node.IsNull()) {
            return;
        }
        if (!node.IsSequence()) {
            content_detail::ThrowWrongKind(node, "a sequence");
        }
        for (const Node& item : node.Items()) {
            T read{};
            ReadValue(item, read, context);
            value.insert(std::move(read));
        }
    }

    static Node Write(const Set& value, WriteContext& context) {
        Node sequence = Node::Sequence();
        for (const T& item : value) {
            sequence.Push(WriteValue<T>(item, context));
        }
        return sequence;
    }
};

}  // namespace rotfang
