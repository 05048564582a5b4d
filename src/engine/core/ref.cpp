/*
 * Backs object references with a table holding one generation per slot. A new object takes a slot
 * and copies its generation; destruction raises the table's number, so copies held by the object
 * and its refs stop matching. The slot becomes free only in the destructor, so an object marked
 * earlier keeps it until then.
 */
#include "engine/core/ref.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace rotfang {

namespace {

/// The object table: one generation per slot, and the slots free for reuse.
struct ObjectTable {
    std::vector<std::uint32_t> generations{0};  // slot 0 is never used, so an empty ref never matches
    std::vector<std::uint32_t> freeSlots;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

namespace detail {

bool IsSlotCurrent(std::uint32_t slot, std::uint32_t generation) {
    const ObjectTable& table = Table();
    return slot != 0 && slot < table.generations.size() && table.generations[slot] == generation;
}

void ThrowMissingReference(const char* typeName) {
    throw MissingReference(fmt::format("A reference to a destroyed or missing {} was followed", Demangle(typeName)));
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result must go back through free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template names stay whole, because the last "::" may lie inside the arguments: "a::B"
    // becomes "B", but "a::B<c::D>" is unchanged.
    if (const auto templateStart = name.find('<'); templateStart == std::string::npos) {
        if (const auto colon = name.rfind("::"); colon != std::string::npos) {
            name = name.substr(colon + 2);
        }
    }
    return name;
}

}  // namespace detail

std::string ReadableTypeName(const std::type_info& type) {
    return detail::Demangle(type.name());
}

Object::Object() {
    ObjectTable& table = Table();
    if (!table.freeSlots.empty()) {
        _slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        _slot = static_cast<std::uint32_t>(table.generations.size());
        table.generations.push_back(1);
    }
    // A reused slot keeps its raised generation: freed after generation 1, it is handed out with
    // 2, and old refs stay false.
    _generation = table.generations[_slot];
}

Object::~Object() {
    MarkDestroyed();
    Table().freeSlots.push_back(_slot);
}

bool Object::IsDestroyed() const {
    return !detail::IsSlotCurrent(_slot, _generation);
}

void Object::MarkDestroyed() {
    ObjectTable& table = Table();
    // The destructor calls this again for an object already marked; the check keeps that from
    // raising the number twice.
    if (table.generations[_slot] == _generation) {
        table.generations[_slot]++;
    }
}

std::string Object::TypeName() const {
    return ReadableTypeName(typeid(*this));
}

std::string Object::ToString() const {
    return fmt::format("{} ({})", _name, TypeName());
}

}  // namespace rotfang
