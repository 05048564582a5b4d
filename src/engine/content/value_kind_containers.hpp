/*
 * Reads, writes and deep-copies lists, maps and optionals by handing their items on to the value
 * code of the item's own type. Lists and maps treat the two formats differently: a stored record
 * builds on what the object already holds, while an authored file replaces it. Storage for an item
 * is settled before the item is read, because a ref inside it may keep the address of its slot
 * until every object of the file is built. Map keys take a separate route through KeyKind, which
 * turns them into text and back.
 */
#pragma once

#include "engine/content/value_kind_math.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rotfang {

/// Lists are sequences. Items are read in place, so that refs inside them can be filled in later.
template <typename T, typename Allocator>
struct ValueKind<std::vector<T, Allocator>> {
    using List = std::vector<T, Allocator>;

    static void Read(const Node& node, List& value, ReadContext& context) {
        // Null clears the list even in a stored record, whereas an empty sequence there keeps the
        // items already present.
        if (node.IsNull()) {
            value.clear();
            return;
        }
        if (!node.IsSequence()) {
            content_detail::ThrowWrongKind(node, "a sequence");
        }
        // A stored list adds to the items the object was made with.
        if (!context.IsStored()) {
            value.clear();
        }
        // With 2 items already held and 3 in a stored node, start is 2, the list grows to 5 and
        // slots 2 to 4 are filled. In an authored read the list was just cleared, so start is 0.
        const size_t start = value.size();
        // The full size is set once, before any item is read. Growing the list inside the loop
        // could move the items and leave deferred refs writing to old addresses.
        value.resize(start + node.Size());
        for (size_t i = 0; i < node.Size(); ++i) {
            // std::vector<bool> packs its items into bits, so an element can't be bound to a bool&
            // as ReadValue would need; the bool is read by value and assigned.
            if constexpr (std::same_as<T, bool>) {
                value[start + i] = content_detail::ReadBool(node.Items()[i]);
            } else {
                ReadValue(node.Items()[i], value[start + i], context);
            }
        }
    }

    static Node Write(const List& value, WriteContext& context) {
        Node sequence = Node::Sequence();
        sequence.Items().reserve(value.size());
        for (const auto& item : value) {
            sequence.Push(WriteValue<T>(item, context));
        }
        return sequence;
    }

    // The two lists must be different objects, since `to` is emptied before `from` is read.
    // Clearing first also means that items are filled from freshly made ones, not from leftovers.
    static void Copy(const List& from, List& to, CopyContext& context) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) {
            if constexpr (std::same_as<T, bool>) {
                to[i] = from[i];
            } else {
                CopyValue(from[i], to[i], context);
            }
        }
    }
};

/// How the keys of a map are written: texts, enumeration names, ids and whole numbers.
template <typename K>
struct KeyKind;

template <>
struct KeyKind<std::string> {
    static std::string Parse(const Node& key) { return key.Text(); }
    static std::string Text(const std::string& key) { return key; }
};

template <typename E>
    requires std::is_enum_v<E>
struct KeyKind<E> {
    // An unknown name ends in ThrowUnknownName, which must throw: no value is returned after it.
    // The error lists the names that would have been accepted.
    static E Parse(const Node& key) {
        if (const std::optional<E> found = EnumFromName<E>(key.Text())) {
            return *found;
        }
        content_detail::ThrowUnknownName(key, ReadableTypeName(typeid(E)), content_detail::EnumNameList<E>());
    }
    static std::string Text(E key) { return std::string(EnumName(key)); }
};

template <>
struct KeyKind<Guid> {
    static Guid Parse(const Node& key) { return content_detail::ReadGuid(key); }
    static std::string Text(const Guid& key) { return key.ToString(); }
};

// bool counts as integral, so it is shut out by name. KeyKind has no general definition, so a map
// with an unsupported key type fails to compile.
template <std::integral K>
    requires(!std::same_as<K, bool>)
struct KeyKind<K> {
    // The rebuilt node keeps the mark of the key, so a bad number is reported where the key stands
    // in the file.
    static K Parse(const Node& key) {
        // Keys are always text to the reader; read them as the bare number they look like.
        const Node bare = Node::Scalar(key.Text(), Node::ScalarKind::Plain, key.GetMark());
        return content_detail::ReadInteger<K>(bare);
    }
    static std::string Text(K key) { return fmt::format("{}", key); }
};

namespace content_detail {

/// Maps are mappings; written in the order of their keys' texts, so that a written file is stable.
template <typename Map>
struct MapValue {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    static void Read(const Node& node, Map& value, ReadContext& context) {
        // An authored mapping replaces the whole map; a stored one keeps the entries it doesn't
        // mention. Null empties the map in both formats.
        if (node.IsNull() || !context.IsStored()) {
            value.clear();
        }
        if (node.IsNull()) {
            return;
        }
        if (!node.IsMapping()) {
            ThrowWrongKind(node, "a mapping");
        }
        // Both map types keep an entry at its address while others are added, even when an
        // unordered_map rehashes, so a deferred ref may point into a value read earlier in this
        // loop.
        for (const Node::Pair& pair : node.Pairs()) {
            if (context.IsStored()) {
                // A stored entry is set on the map the object was made with.
                ReadValue(pair.value, value[KeyKind<Key>::Parse(pair.key)], context);
                continue;
            }
            // Repeats are judged on the parsed key, so two spellings that parse to the same key
            // are caught here even though their texts differ. In a stored record a repeated key is
            // no error: the later value is read onto the same entry.
            const auto [entry, added] = value.try_emplace(KeyKind<Key>::Parse(pair.key));
            if (!added) {
                throw ContentError(pair.key.GetMark(), fmt::format("the key '{}' is given twice", pair.key.Text()));
            }
            ReadValue(pair.value, entry->second, context);
        }
    }

    static Node Write(const Map& value, WriteContext& context) {
        // The entries point at the values inside the map instead of copying them, so the map must
        // not change until the mapping is built.
        std::vector<std::pair<std::string, const Value*>> entries;
        entries.reserve(value.size());
        for (const auto& [key, item] : value) {
            entries.emplace_back(KeyKind<Key>::Text(key), &item);
        }
        // The order is that of text, not of number: the keys 2 and 10 are written as 10, then 2.
        std::ranges::sort(entries, {}, &std::pair<std::string, const Value*>::first);
        Node mapping = Node::Mapping();
        for (const auto& [key, item] : entries) {
            mapping.Pairs().push_back({Node::String(key), WriteValue<Value>(*item, context)});
        }
        return mapping;
    }

    static void Copy(const Map& from, Map& to, CopyContext& context) {
        to.clear();
        for (const auto& [key, item] : from) {
            CopyValue(item, to[key], context);
        }
    }
};

}  // namespace content_detail

template <typename K, typename V, typename Compare, typename Allocator>
struct ValueKind<std::map<K, V, Compare, Allocator>> : content_detail::MapValue<std::map<K, V, Compare, Allocator>> {};

template <typename K, typename V, typename Hash, typename Equal, typename Allocator>
struct ValueKind<std::unordered_map<K, V, Hash, Equal, Allocator>>
    : content_detail::MapValue<std::unordered_map<K, V, Hash, Equal, Allocator>> {};

/// Optional values are written as `~` when empty.
template <typename T>
struct ValueKind<std::optional<T>> {
    static void Read(const Node& node, std::optional<T>& value, ReadContext& context) {
        if (node.IsNull()) {
            value.reset();
            return;
        }
        // A fresh value is made even when one was held, in stored records too. An optional list
        // therefore starts empty and never adds to its earlier items.
        value.emplace();
        ReadValue(node, *value, context);
    }

    static Node Write(const std::optional<T>& value, WriteContext& context) {
        return value ? WriteValue<T>(*value, context) : Node::Null();
    }

    static void Copy(const std::optional<T>& from, std::optional<T>& to, CopyContext& context) {
        if (!from) {
            to.reset();
            return;
        }
        to.emplace();
        CopyValue(*from, *to, context);
    }
};

}  // namespace rotfang
