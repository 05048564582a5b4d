#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rotfang {

/// A pair of keys that can itself be a key.
template <typename K1, typename K2>
struct DoubleDictionaryKey {
    K1 Key1;
    K2 Key2;

    bool operator==(const DoubleDictionaryKey&) const = default;

    /// (hash of the first x 397) xor (hash of the second), in wrapping 32-bit arithmetic.
    std::uint32_t Hash() const {
        const auto first = static_cast<std::uint32_t>(std::hash<K1>{}(Key1));
        const auto second = static_cast<std::uint32_t>(std::hash<K2>{}(Key2));
        return (first * 397u) ^ second;
    }
};

/// One stored value with its two keys.
template <typename K1, typename K2, typename V>
struct DoubleKeyedValuePair {
    K1 Key1;
    K2 Key2;
    V Value;
};

/// Values under pairs of keys (a mission's loot by type and subtype), kept as one inner map per first
/// key. It walks its values grouped by first key, each group and each key in the order first added. An
/// inner map stays when it empties; only `Clear` drops it.
template <typename K1, typename K2, typename V>
class DoubledKeyedDictionary {
    /// A hash map that remembers the order in which its keys came.
    template <typename K, typename T>
    struct OrderedMap {
        std::vector<std::pair<K, T>> entries;
        std::unordered_map<K, size_t> index;

        T* Find(const K& key) {
            const auto found = index.find(key);
            return found == index.end() ? nullptr : &entries[found->second].second;
        }
        const T* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
        T& FindOrAdd(const K& key) {
            if (T* found = Find(key)) {
                return *found;
            }
            index.emplace(key, entries.size());
            return entries.emplace_back(key, T{}).second;
        }
        bool Erase(const K& key) {
            const auto found = index.find(key);
            if (found == index.end()) {
                return false;
            }
            const size_t position = found->second;
            index.erase(found);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
            for (size_t i = position; i < entries.size(); ++i) {
                index[entries[i].first] = i;
            }
            return true;
        }
    };

    using Inner = OrderedMap<K2, V>;
    using Outer = OrderedMap<K1, Inner>;

public:
    using Pair = DoubleKeyedValuePair<K1, K2, V>;

    class Iterator {
    public:
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const Outer* outer, size_t group) : _outer(outer), _group(group) { SkipEmpty(); }

        Pair operator*() const {
            const auto& [key1, inner] = _outer->entries[_group];
            const auto& [key2, value] = inner.entries[_item];
            return {key1, key2, value};
        }
        Iterator& operator++() {
            ++_item;
            SkipEmpty();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _group == other._group && _item == other._item; }

    private:
        void SkipEmpty() {
            while (_group < _outer->entries.size() && _item >= _outer->entries[_group].second.entries.size()) {
                ++_group;
                _item = 0;
            }
        }

        const Outer* _outer = nullptr;
        size_t _group = 0;
        size_t _item = 0;
    };

    /// The value, or a default one when either key is absent; nothing is added.
    V Get(const K1& key1, const K2& key2) const {
        const Inner* inner = _data.Find(key1);
        const V* value = inner != nullptr ? inner->Find(key2) : nullptr;
        return value != nullptr ? *value : V{};
    }

    /// Stores or overwrites.
    void Set(const K1& key1, const K2& key2, V value) { _data.FindOrAdd(key1).FindOrAdd(key2) = std::move(value); }

    /// Stores a new pair; throws `std::invalid_argument` when the pair of keys is already present.
    void Add(const Pair& item) {
        Inner& inner = _data.FindOrAdd(item.Key1);
        if (inner.Find(item.Key2) != nullptr) {
            throw std::invalid_argument("An item with the same keys has already been added.");
        }
        inner.FindOrAdd(item.Key2) = item.Value;
    }

    /// Whether the pair of keys is present; the value is not compared.
    bool Contains(const Pair& item) const {
        const Inner* inner = _data.Find(item.Key1);
        return inner != nullptr && inner->Find(item.Key2) != nullptr;
    }

    /// Removes the pair of keys; the value is not compared.
    bool Remove(const Pair& item) {
        Inner* inner = _data.Find(item.Key1);
        return inner != nullptr && inner->Erase(item.Key2);
    }

    void Clear() { _data = {}; }

    /// The number of stored pairs.
    int Count() const {
        size_t count = 0;
        for (const auto& [key, inner] : _data.entries) {
            count += inner.entries.size();
        }
        return static_cast<int>(count);
    }

    /// How many first keys have an inner map, empty or not.
    int FirstKeyCount() const { return static_cast<int>(_data.entries.size()); }

    Iterator begin() const { return Iterator(&_data, 0); }
    Iterator end() const { return Iterator(&_data, _data.entries.size()); }

private:
    Outer _data;
};

}  // namespace rotfang

template <typename K1, typename K2>
struct std::hash<rotfang::DoubleDictionaryKey<K1, K2>> {
    size_t operator()(const rotfang::DoubleDictionaryKey<K1, K2>& key) const noexcept { return key.Hash(); }
};
