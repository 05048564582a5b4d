#pragma once

#include "engine/scene/component.hpp"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace rotfang {

/// `dynamic_cast<T*>` of a component, remembered for each concrete type. The standard library compares
/// type names as strings at every step of a cast, and looking for a component casts every component of
/// an object: the interface's layout alone did that thousands of times a frame. Where a T lies inside an
/// object depends only on the object's concrete type (and on which of its bases the pointer names), so
/// each such pair is cast once and its offset reused. Each thread keeps its own table.
template <typename T>
T* ComponentCast(Component* component) {
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t top = 0;     ///< Where the component pointer lies in its whole object.
        std::ptrdiff_t offset = 0;  ///< From the component pointer to the T; `None` when it is no T.
    };
    static constexpr std::ptrdiff_t None = PTRDIFF_MIN;
    static constexpr std::size_t FirstSize = 64;
    struct Table {
        std::vector<Entry> slots = std::vector<Entry>(FirstSize);
        std::size_t used = 0;
    };
    static thread_local Table table;

    if (component == nullptr) {
        return nullptr;
    }
    const std::type_info* type = &typeid(*component);
    auto* bytes = reinterpret_cast<char*>(component);
    // NOLINTNEXTLINE(bugprone-casting-through-void): the address of the whole object, as the language gives it
    const std::ptrdiff_t top = reinterpret_cast<char*>(dynamic_cast<void*>(component)) - bytes;
    const auto find = [&](std::vector<Entry>& slots) -> Entry& {
        const std::size_t mask = slots.size() - 1;
        std::size_t index = (reinterpret_cast<std::uintptr_t>(type) >> 4) & mask;
        while (slots[index].type != nullptr && (slots[index].type != type || slots[index].top != top)) {
            index = (index + 1) & mask;
        }
        return slots[index];
    };
    Entry* entry = &find(table.slots);
    if (entry->type == nullptr) {
        if ((table.used + 1) * 2 > table.slots.size()) {
            std::vector<Entry> grown(table.slots.size() * 2);
            std::swap(grown, table.slots);
            for (const Entry& kept : grown) {
                if (kept.type != nullptr) {
                    const std::type_info* keptType = kept.type;
                    const std::size_t mask = table.slots.size() - 1;
                    std::size_t index = (reinterpret_cast<std::uintptr_t>(keptType) >> 4) & mask;
                    while (table.slots[index].type != nullptr) {
                        index = (index + 1) & mask;
                    }
                    table.slots[index] = kept;
                }
            }
            entry = &find(table.slots);
        }
        T* cast = dynamic_cast<T*>(component);
        *entry = {
            .type = type, .top = top, .offset = cast != nullptr ? reinterpret_cast<const char*>(cast) - bytes : None};
        table.used++;
    }
    if (entry->offset == None) {
        return nullptr;
    }
    return reinterpret_cast<T*>(bytes + entry->offset);
}

}  // namespace rotfang
