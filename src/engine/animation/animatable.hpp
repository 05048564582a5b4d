#pragma once

#include "engine/content/node.hpp"
#include "engine/scene/component.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rotfang {

/// Float properties that clips and tweens may drive by name, such as "CanvasGroup.alpha" or
/// "Image.fill". A component type exposes each one once with a getter and a setter; clips then key it
/// on any joint that carries that component.
class AnimatableProperties {
public:
    struct Entry {
        std::string name;  ///< "Component.property"
        std::type_index type = typeid(void);
        std::function<float(const Component&)> get;
        std::function<void(Component&, float)> set;
    };

    template <typename T>
    static void Expose(const std::string& componentName, const std::string& property, float (T::*getter)() const,
                       void (T::*setter)(float)) {
        Add({componentName + "." + property, typeid(T),
             [getter](const Component& c) { return (static_cast<const T&>(c).*getter)(); },
             [setter](Component& c, float value) { (static_cast<T&>(c).*setter)(value); }});
    }

    /// The property filed under "Component.property", or null.
    static const Entry* Find(std::string_view name);
    /// The component on the object that has the property, or null.
    static Component* TargetOn(const SceneObject& object, const Entry& entry);
    static std::vector<std::string> Names();

private:
    static void Add(Entry entry);
};

/// Member functions of components that authored content calls by name: clip events ("OnMeleeHit"),
/// timeline signals ("FlagTutorialStepDone"). A function takes nothing or one bool, int, float or text,
/// given as the authored argument.
class ComponentFunctions {
public:
    using Thunk = std::function<void(Component&, const Node& argument)>;

    template <typename T>
    static void Expose(std::string name, void (T::*function)()) {
        Add(typeid(T), std::move(name), [function](Component& c, const Node&) { (static_cast<T&>(c).*function)(); });
    }

    template <typename T, typename Arg>
    static void Expose(std::string name, void (T::*function)(Arg)) {
        using Plain = std::remove_cvref_t<Arg>;
        Add(typeid(T), std::move(name), [function](Component& c, const Node& argument) {
            (static_cast<T&>(c).*function)(Convert<Plain>(argument));
        });
    }

    /// Calls the function of that name on every component of the object that exposes it, each guarded
    /// on its own; returns how many were called.
    static int Call(const SceneObject& object, std::string_view name, const Node& argument = {});

private:
    template <typename Arg>
    static Arg Convert(const Node& argument);

    static void Add(std::type_index type, std::string name, Thunk thunk);
};

template <>
bool ComponentFunctions::Convert<bool>(const Node& argument);
template <>
int ComponentFunctions::Convert<int>(const Node& argument);
template <>
float ComponentFunctions::Convert<float>(const Node& argument);
template <>
double ComponentFunctions::Convert<double>(const Node& argument);
template <>
std::string ComponentFunctions::Convert<std::string>(const Node& argument);

}  // namespace rotfang
