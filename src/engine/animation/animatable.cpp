/*
 * Keeps two tables that let authored content reach components by name: one of float properties,
 * one of callable functions. The Expose templates fill them through the two Add methods. Find and
 * TargetOn then lead from a property name to a component, while Call goes from a function name
 * straight to running it.
 */
#include "engine/animation/animatable.hpp"

#include "engine/content/value_kind.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

#include <map>

namespace rotfang {

namespace {

std::map<std::string, AnimatableProperties::Entry, std::less<>>& PropertyTable() {
    // Created on first use, so types can register from static initialisers in any order. The
    // transparent comparison lets Find search by string_view without building a string.
    static std::map<std::string, AnimatableProperties::Entry, std::less<>> table;
    return table;
}

struct FunctionEntry {
    std::type_index type;
    ComponentFunctions::Thunk thunk;
};

// A multimap, because different component types may expose functions of the same name.
std::multimap<std::string, FunctionEntry, std::less<>>& FunctionTable() {
    static std::multimap<std::string, FunctionEntry, std::less<>> table;
    return table;
}

}  // namespace

void AnimatableProperties::Add(Entry entry) {
    // Copied out first, since the entry itself is moved in the same call. A name added again
    // replaces the earlier entry.
    std::string name = entry.name;
    PropertyTable().insert_or_assign(std::move(name), std::move(entry));
}

const AnimatableProperties::Entry* AnimatableProperties::Find(std::string_view name) {
    const auto found = PropertyTable().find(name);
    return found == PropertyTable().end() ? nullptr : &found->second;
}

Component* AnimatableProperties::TargetOn(const SceneObject& object, const Entry& entry) {
    for (const auto& component : object.Components()) {
        const Component& candidate = *component;
        // The match is on the exact runtime type, so a component of a derived class isn't found.
        // The first match wins.
        if (!candidate.IsDestroyed() && std::type_index(typeid(candidate)) == entry.type) {
            return component.get();
        }
    }
    return nullptr;
}

std::vector<std::string> AnimatableProperties::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : PropertyTable()) {
        names.push_back(name);
    }
    return names;
}

// Each pair of name and type is held once: adding it again swaps the thunk, so Call doesn't run it
// twice.
void ComponentFunctions::Add(std::type_index type, std::string name, Thunk thunk) {
    auto [begin, end] = FunctionTable().equal_range(name);
    for (auto it = begin; it != end; ++it) {
        if (it->second.type == type) {
            it->second.thunk = std::move(thunk);
            return;
        }
    }
    FunctionTable().emplace(std::move(name), FunctionEntry{type, std::move(thunk)});
}

int ComponentFunctions::Call(const SceneObject& object, std::string_view name, const Node& argument) {
    auto [begin, end] = FunctionTable().equal_range(name);
    int called = 0;
    // Copied first: a called function may add components to the object.
    std::vector<Ref<Component>> components;
    for (const auto& component : object.Components()) {
        components.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        // An earlier function in this same call may have destroyed or disabled this component, so
        // it is checked just before its turn.
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        const std::type_index type(typeid(static_cast<const Component&>(*component)));
        for (auto it = begin; it != end; ++it) {
            if (it->second.type != type) {
                continue;
            }
            // Counted before it runs, so a function that throws still counts. Two components of
            // one exposing type and one of another give 3.
            called++;
            try {
                it->second.thunk(*component, argument);
            } catch (const std::exception& error) {
                Log::Error("{} failed in {}: {}", name, component->ToString(), error.what());
            }
        }
    }
    return called;
}

template <>
bool ComponentFunctions::Convert<bool>(const Node& argument) {
    return content_detail::ReadBool(argument);
}

template <>
int ComponentFunctions::Convert<int>(const Node& argument) {
    // The reader is given the limits of a 32-bit integer, so the cast loses nothing.
    return static_cast<int>(content_detail::ReadSigned(argument, INT32_MIN, INT32_MAX, "int"));
}

template <>
float ComponentFunctions::Convert<float>(const Node& argument) {
    return static_cast<float>(content_detail::ReadNumber(argument));
}

template <>
double ComponentFunctions::Convert<double>(const Node& argument) {
    return content_detail::ReadNumber(argument);
}

template <>
std::string ComponentFunctions::Convert<std::string>(const Node& argument) {
    // An event authored without an argument gives an empty text here.
    return argument.IsNull() ? std::string() : content_detail::ReadText(argument);
}

}  // namespace rotfang
