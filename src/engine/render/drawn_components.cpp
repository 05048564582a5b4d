/*
 * Fills one list per drawing kind from the scenes, once per outermost Scope. The first Scope on a
 * thread calls Gather, which walks the object trees and sorts components into the lists through
 * Add; scopes opened inside it read the same lists, and the last to end empties them. The kinds
 * found for each concrete type outlive the scopes, so a later walk looks them up instead of
 * testing again.
 */
#include "engine/render/drawn_components.hpp"

#include "engine/render/blob_shadow.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/floor_sprite.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/render/renderer_frame.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <utility>

namespace rotfang {

namespace {

void Walk(const SceneObject& object, const auto& visit) {
    // Nothing under an inactive object is active and enabled.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const std::unique_ptr<Component>& component : object.Components()) {
        if (component->IsActiveAndEnabled() && !component->IsDestroyed()) {
            visit(*component);
        }
    }
    for (const std::unique_ptr<SceneObject>& child : object.Children()) {
        Walk(*child, visit);
    }
}

}  // namespace

// The count is raised as it is tested: the first scope sees 0 and gathers, one opened inside it
// sees 1 and does not.
DrawnComponents::Scope::Scope() : _found(&Current()), _outermost(_found->_depth++ == 0) {
    if (_outermost) {
        _found->Gather();
    }
}

DrawnComponents::Scope::~Scope() {
    if (--_found->_depth == 0) {
        _found->Forget();
    }
}

DrawnComponents& DrawnComponents::Current() {
    // The lists are empty between frames, so one set serves every application the thread runs.
    static thread_local DrawnComponents current;
    return current;
}

void DrawnComponents::Gather() {
    // Without an application there are no scenes to ask for, and the lists stay empty.
    if (!Application::Exists()) {
        return;
    }
    for (Scene* scene : render_frame::DrawnScenes()) {
        for (const std::unique_ptr<SceneObject>& root : scene->Roots()) {
            Walk(*root, [this](Component& component) { Add(component); });
        }
    }
}

void DrawnComponents::Forget() {
    // Cleared, not freed: the next frame finds about as many.
    std::apply([](auto&... lists) { (lists.clear(), ...); }, _lists);
}

void DrawnComponents::Add(Component& component) {
    const std::uint32_t kinds = KindsOf(component);
    if (kinds == 0) {
        return;
    }
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        const auto add = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
            // The bit number is the kind's place in Lists: Camera is at 1, so its bit is 2. A
            // component that is several kinds goes into several lists.
            if ((kinds & (1u << I)) != 0) {
                auto& list = std::get<I>(_lists);
                using Kind = std::remove_pointer_t<typename std::remove_reference_t<decltype(list)>::value_type>;
                list.push_back(ComponentCast<Kind>(&component));
            }
        };
        (add(std::integral_constant<std::size_t, Index>{}), ...);
    }(std::make_index_sequence<std::tuple_size_v<Lists>>{});
}

std::uint32_t DrawnComponents::KindsOf(Component& component) {
    // What a component is depends only on its concrete type, so each type is cast once.
    const auto [found, isNew] = _kindsByType.try_emplace(std::type_index(typeid(component)), 0);
    if (!isNew) {
        return found->second;
    }
    // The casts below also match classes derived from a kind. A type that is none of them stores
    // 0, which lets Add leave early from then on.
    std::uint32_t kinds = 0;
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        const auto test = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
            using Kind = std::remove_pointer_t<typename std::tuple_element_t<I, Lists>::value_type>;
            if (dynamic_cast<Kind*>(&component) != nullptr) {
                kinds |= 1u << I;
            }
        };
        (test(std::integral_constant<std::size_t, Index>{}), ...);
    }(std::make_index_sequence<std::tuple_size_v<Lists>>{});
    found->second = kinds;
    return kinds;
}

}  // namespace rotfang
