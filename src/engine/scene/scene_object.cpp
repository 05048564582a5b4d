/*
 * Keeps the object tree consistent while objects are moved, adopted, switched on or off, or given
 * components. Ownership sits in a parent's child list or in the scene's root list, and a move
 * carries the unique_ptr from one to the other. These changes end by asking the scheduler for a
 * refresh, provided an application exists.
 */
#include "engine/scene/scene_object.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"

#include <ranges>

namespace rotfang {

SceneObject::SceneObject(std::string name) : _transform(*this) {
    SetName(std::move(name));
}

// By default members die in reverse order of declaration, components before children; the explicit
// clears put the children first.
SceneObject::~SceneObject() {
    // Children and components go first, while their object is still whole.
    _children.clear();
    _components.clear();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == _parent) {
        return;
    }
    // The walk starts at the new parent itself, so an object cannot become its own parent either.
    for (SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            Log::Error("{} cannot become a child of its own descendant {}", ToString(), parent->ToString());
            return;
        }
    }

    // World values depend on the parent chain, so they are read before detaching changes it.
    const Vec3 position = _transform.Position();
    const Quat rotation = _transform.Rotation();
    const Vec3 scale = _transform.LossyScale();
    const std::uint64_t version = _transform.Version();

    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (!self) {
        Log::Error("{} has no owner to move it from", ToString());
        return;
    }

    if (parent != nullptr) {
        _parent = parent;
        SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else if (Scene* scene = _scene) {
        scene->_roots.push_back(std::move(self));
    } else {
        Log::Error("{} left its parent with no scene to join, and was lost", ToString());
        return;
    }

    if (keepWorldPosition) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const Vec3 parentScale = parent != nullptr ? parent->_transform.LossyScale() : Vec3{1};
        // Size and sign are handled apart so that mirrored parents work: world scale 6 under a
        // parent of -2 gives 6 / 2 * -1 = -3, and -2 * -3 is 6 again. A zero parent axis gives
        // local 0.
        _transform.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3{1e-6f}) * glm::sign(parentScale));
    }
    // Version() sums the parent chain, so a new parent with a lower count could bring back a total
    // that readers have already seen. With 2 here and 5 above, the old total is 7, and adding 7 +
    // 1 lifts this count to at least 10.
    _transform._version += version + 1;

    if (Application::Exists()) {
        Scheduler().Refresh(*this);
    }
}

// The caller receives ownership and must place the object, or it dies. _scene stays set, which is
// how SetParent still finds the root list afterwards.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    std::vector<std::unique_ptr<SceneObject>>* owner = nullptr;
    if (_parent != nullptr) {
        owner = &_parent->_children;
    } else if (_scene != nullptr) {
        owner = &_scene->_roots;
    }
    if (owner == nullptr) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(*owner, [this](const auto& child) { return child.get() == this; });
    if (found == owner->end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> self = std::move(*found);
    owner->erase(found);
    _parent = nullptr;
    return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (const auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

// Follows the first child of each name and never tries later namesakes. An empty path gives this
// object, "a//b" equals "a/b", and stepping above a root gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    for (const auto part : std::views::split(path, '/')) {
        const std::string_view name(part.begin(), part.end());
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            current = current->_parent;
        } else {
            const auto found =
                std::ranges::find_if(current->_children, [name](const auto& child) { return child->Name() == name; });
            current = found != current->_children.end() ? found->get() : nullptr;
        }
        if (current == nullptr) {
            return nullptr;
        }
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    return _parent != nullptr ? _parent->Path() + "/" + Name() : Name();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = _parent; object != nullptr; object = object->_parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

bool SceneObject::ParentActiveInHierarchy() const {
    return _parent == nullptr || _parent->_activeInHierarchy;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    if (Application::Exists()) {
        Scheduler().Refresh(*this);
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Error("Layer {} of {} is outside 0 to {}", layer, ToString(), LayerCount - 1);
        return;
    }
    _layer = layer;
}

// The child must not be null. Its local transform is kept, so its place in the world now follows
// this object.
SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject& adopted = *child;
    adopted._parent = this;
    adopted.SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    if (Application::Exists()) {
        Scheduler().Refresh(adopted);
    }
    return adopted;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_object = this;
    // Through a reference, typeid yields the run-time class, so the hooks are those of the actual
    // component type and not of Component.
    const Component& made = *component;
    component->_hooks = ComponentHooks::Of(typeid(made));
    Component& attached = *component;
    _components.push_back(std::move(component));
    if (Application::Exists()) {
        Scheduler().Refresh(attached);
    }
    return attached;
}

std::string SceneObject::ToString() const {
    return Name();
}

}  // namespace rotfang
