#pragma once

#include "engine/core/random.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/application.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <numeric>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace rotfang {

/// Operations over sequences, lists, sets and maps that the standard library nearly has: random and
/// end picks, emptiness and position tests, averages and windows. Every random pick but the shuffle's
/// draws from the game's shared generator unless it is given another.

/// The generator of `RandomShuffle` alone, made on first use and seeded from the engine's clock.
Random& ShuffleRandom();

namespace collection_detail {

template <typename T>
struct Plain {
    using Type = T;
};
/// A map's entries copy out with a key that can be assigned.
template <typename K, typename V>
struct Plain<std::pair<const K, V>> {
    using Type = std::pair<K, V>;
};

template <std::ranges::range R>
using ValueOf = typename Plain<std::ranges::range_value_t<R>>::Type;

/// Present: not a null pointer or an empty handle.
template <typename T>
bool IsPresent(const T& item) {
    if constexpr (std::is_constructible_v<bool, const T&> && !std::is_arithmetic_v<T> && !std::is_enum_v<T>) {
        return static_cast<bool>(item);
    } else {
        return true;
    }
}

}  // namespace collection_detail

/// Calls the action on each element, with its zero-based position when it takes two arguments.
template <std::ranges::input_range R, typename Action>
void ForEach(R&& source, Action&& action) {
    int index = 0;
    for (auto&& item : source) {
        if constexpr (std::is_invocable_v<Action&, int, decltype(item)>) {
            action(index++, item);
        } else {
            action(item);
        }
    }
}

template <typename Container, std::ranges::input_range R>
void AddRange(Container& container, R&& items) {
    container.insert(container.end(), std::ranges::begin(items), std::ranges::end(items));
}

/// True for a missing sequence or one with no first element.
template <std::ranges::range R>
bool IsNullOrEmpty(const R* source) {
    return source == nullptr || std::ranges::begin(*source) == std::ranges::end(*source);
}

/// A new list with the elements in an order of chance: each takes a random start slot and the first
/// free slot from there, wrapping. That is not a uniformly drawn order. The source is left as it was.
template <std::ranges::forward_range R>
std::vector<collection_detail::ValueOf<R>> RandomShuffle(const R& source) {
    const auto count = static_cast<int>(std::ranges::distance(source));
    std::vector<collection_detail::ValueOf<R>> result(static_cast<size_t>(count));
    std::vector<bool> taken(static_cast<size_t>(count), false);
    int placed = 0;
    for (auto it = std::ranges::begin(source); placed < count; ++it, ++placed) {
        auto slot = static_cast<size_t>(ShuffleRandom().Range(0, count));
        while (taken[slot]) {
            slot = (slot + 1) % static_cast<size_t>(count);
        }
        result[slot] = *it;
        taken[slot] = true;
    }
    return result;
}

/// The position of the first element equal to the item, or -1.
template <std::ranges::input_range R, typename T>
int GetIndexOf(const R& source, const T& item) {
    int index = 0;
    for (const auto& element : source) {
        if (element == item) {
            return index;
        }
        ++index;
    }
    return -1;
}

template <std::ranges::input_range R, typename T>
bool Contains(const R& source, const T& item) {
    return GetIndexOf(source, item) >= 0;
}

/// The elements (a map's key/value pairs) copied in order.
template <std::ranges::input_range R>
std::vector<collection_detail::ValueOf<R>> CreateArray(const R& source) {
    return {std::ranges::begin(source), std::ranges::end(source)};
}

template <std::ranges::input_range R>
std::vector<collection_detail::ValueOf<R>> CreateList(const R& source) {
    return CreateArray(source);
}

/// The first element, or a default one.
template <std::ranges::input_range R>
collection_detail::ValueOf<R> GetFirstOrDefault(const R& source) {
    const auto first = std::ranges::begin(source);
    return first == std::ranges::end(source) ? collection_detail::ValueOf<R>{} : *first;
}

/// Throws `std::runtime_error` "No Elements in ..." when empty.
template <std::ranges::input_range R>
int GetMaxValue(const R& source) {
    if (std::ranges::begin(source) == std::ranges::end(source)) {
        throw std::runtime_error(fmt::format("No Elements in {}", ReadableTypeName(typeid(R))));
    }
    return std::ranges::max(source);
}

/// Summed in double precision, divided as a float. Throws `std::runtime_error` "No elements in ..."
/// when empty.
template <std::ranges::input_range R>
float GetAverage(const R& source) {
    double sum = 0;
    std::int64_t count = 0;
    for (const float value : source) {
        sum += value;
        ++count;
    }
    if (count == 0) {
        throw std::runtime_error(fmt::format("No elements in {}", ReadableTypeName(typeid(R))));
    }
    return static_cast<float>(sum) / static_cast<float>(count);
}

/// The element at a zero-based position; `std::out_of_range` past the end or below 0.
template <std::ranges::input_range R>
collection_detail::ValueOf<R> GetElementAt(const R& source, int index) {
    if (index < 0) {
        throw std::out_of_range("index");
    }
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
        if (static_cast<size_t>(index) >= std::ranges::size(source)) {
            throw std::out_of_range("index");
        }
        return std::ranges::begin(source)[index];
    } else {
        int position = 0;
        for (const auto& element : source) {
            if (position++ == index) {
                return element;
            }
        }
        throw std::out_of_range("index");
    }
}

/// The element `count` times, lazily.
template <typename T>
auto CreateSequence(T element, int count) {
    if (count < 0) {
        throw std::out_of_range("count");
    }
    return std::views::iota(0, count) | std::views::transform([element](int) { return element; });
}

/// The value under the key, or a default one.
template <typename Map, typename Key>
typename Map::mapped_type GetValueOrDefault(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

/// The last n elements in their order, fewer when the sequence is shorter.
template <std::ranges::input_range R>
std::vector<collection_detail::ValueOf<R>> TakeLast(const R& source, int n) {
    if (n < 0) {
        throw std::out_of_range("n must be 0 or greater");
    }
    std::deque<collection_detail::ValueOf<R>> window;
    for (const auto& element : source) {
        window.push_back(element);
        if (static_cast<int>(window.size()) > n) {
            window.pop_front();
        }
    }
    return {window.begin(), window.end()};
}

/// An element at a uniform position, or a default one when there is none.
template <typename T>
T GetRandom(std::span<const T> items, Random& random = SharedRandom()) {
    if (items.empty()) {
        return T{};
    }
    return items[static_cast<size_t>(random.Range(0, static_cast<int>(items.size())))];
}
template <typename T>
T GetRandom(const std::vector<T>& items, Random& random = SharedRandom()) {
    return GetRandom(std::span<const T>(items), random);
}
template <typename T, size_t N>
T GetRandom(const std::array<T, N>& items, Random& random = SharedRandom()) {
    return GetRandom(std::span<const T>(items), random);
}

/// Removes and gives the element at that position; a default one, changing nothing, when there is none.
template <typename T>
T PopAt(std::vector<T>& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return T{};
    }
    T item = std::move(items[static_cast<size_t>(index)]);
    items.erase(items.begin() + index);
    return item;
}

template <typename T>
T PopRandom(std::vector<T>& items) {
    if (items.empty()) {
        return T{};
    }
    return PopAt(items, SharedRandom().Range(0, static_cast<int>(items.size())));
}

template <typename T>
T PopFirst(std::vector<T>& items) {
    return PopAt(items, 0);
}

template <typename T>
T PopLast(std::vector<T>& items) {
    return PopAt(items, static_cast<int>(items.size()) - 1);
}

template <typename T>
T GetFirst(const std::vector<T>& items) {
    return items.empty() ? T{} : items.front();
}

template <typename T>
T GetLast(const std::vector<T>& items) {
    return items.empty() ? T{} : items.back();
}

/// Adds a present element (not a null pointer or empty handle) to a list or a set.
template <typename Container, typename T>
void AddIfNotNull(Container& container, const T& item) {
    if (!collection_detail::IsPresent(item)) {
        return;
    }
    if constexpr (requires { container.push_back(item); }) {
        container.push_back(item);
    } else {
        container.insert(item);
    }
}

}  // namespace rotfang
