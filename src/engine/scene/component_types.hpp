#pragma once

#include "engine/content/type_registry.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// Files a component type under its authored name, so that scene and template files can add it.
template <typename T, typename... Interfaces>
void RegisterComponent(TypeRegistry& types, const std::string& name) {
    ComponentHooks::Note<T>();
    types.Register<T, Component, Interfaces...>(name);
}

}  // namespace rotfang
