/*
 * Stores and looks up type entries in one table per base class. Add fills a table, Find and
 * FindType search it by name or by C++ type, and Entry wraps Find for callers that need a content
 * error instead of null. The base must match exactly: a type filed under one base is not found by
 * asking for another.
 */
#include "engine/content/type_registry.hpp"

#include "engine/content/nearest_name.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace rotfang {

void TypeRegistry::Add(const std::type_info& base, TypeEntry entry) {
    Table& table = _tables[std::type_index(base)];
    // Registering the same type again under its name changes nothing, but a second type under that
    // name is a programming error and throws.
    if (const auto found = table.byName.find(entry.name); found != table.byName.end()) {
        if (*found->second->type == *entry.type) {
            return;
        }
        throw std::logic_error(
            fmt::format("two types are registered as '{}' under {}", entry.name, ReadableTypeName(base)));
    }
    // A deque doesn't move its elements when it grows at the end, so both maps can point into it.
    // The name is taken from the stored entry because the argument has been moved from.
    const TypeEntry& stored = table.entries.emplace_back(std::move(entry));
    table.byName.emplace(stored.name, &stored);
    // A type filed under two names keeps its first entry here, so FindType gives the first name.
    table.byType.emplace(std::type_index(*stored.type), &stored);
}

const TypeEntry* TypeRegistry::Find(const std::type_info& base, std::string_view name) const {
    const auto table = _tables.find(std::type_index(base));
    if (table == _tables.end()) {
        return nullptr;
    }
    const auto found = table->second.byName.find(std::string(name));
    return found == table->second.byName.end() ? nullptr : found->second;
}

const TypeEntry* TypeRegistry::FindType(const std::type_info& base, const std::type_info& type) const {
    const auto table = _tables.find(std::type_index(base));
    if (table == _tables.end()) {
        return nullptr;
    }
    const auto found = table->second.byType.find(std::type_index(type));
    return found == table->second.byType.end() ? nullptr : found->second;
}

std::vector<std::string> TypeRegistry::Names(const std::type_info& base) const {
    std::vector<std::string> names;
    if (const auto table = _tables.find(std::type_index(base)); table != _tables.end()) {
        for (const TypeEntry& entry : table->second.entries) {
            names.push_back(entry.name);
        }
    }
    // Entries stand in registration order; sorting makes the list, and the winner of a tie in
    // DidYouMean, independent of it.
    std::ranges::sort(names);
    return names;
}

const TypeEntry& TypeRegistry::Entry(const std::type_info& base, std::string_view name, const Mark& mark) const {
    if (const TypeEntry* entry = Find(base, name)) {
        return *entry;
    }
    throw ContentError(
        mark, fmt::format("unknown type '{}' for {}{}", name, ReadableTypeName(base), DidYouMean(name, Names(base))),
        true);
}

}  // namespace rotfang
