#pragma once

#include "engine/core/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/component_cast.hpp"
#include "engine/scene/transform.hpp"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace rotfang {

class Scene;

/// A thing in a scene: a name, a transform, a layer, children and components. Scenes own their objects,
/// objects own their children and components, and nothing else owns either.
class SceneObject : public Object {
public:
    static constexpr int LayerCount = 32;

    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    /// The scene the object lies in, or null for a template (an authored prototype in no scene).
    Scene* GetScene() const { return _scene; }
    SceneObject* Parent() const { return _parent; }
    /// Moves the object under another parent (null: to the root of its scene), keeping its place in the
    /// world unless told otherwise.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    std::span<const std::unique_ptr<SceneObject>> Children() const { return _children; }
    SceneObject* Child(size_t index) const { return _children[index].get(); }
    size_t ChildCount() const { return _children.size(); }
    /// Finds a descendant by a path of names ("Model/Head/Mouth"); ".." steps up to the parent.
    SceneObject* Find(std::string_view path) const;
    /// The names from the scene's root down to this object, joined by "/".
    std::string Path() const;
    bool IsChildOf(const SceneObject& ancestor) const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        ComponentHooks::Note<T>();
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /// Takes in a new child made elsewhere; it joins this object's scene.
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);

    /// Adds a component made elsewhere (by the content loader, say).
    Component& Attach(std::unique_ptr<Component> component);

    /// The first component that is a T (a class or an interface), or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->IsDestroyed()) {
                continue;
            }
            if (T* found = ComponentCast<T>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }

    /// Depth first, this object first; inactive objects only when asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    /// The same into a list the caller keeps (emptied first), so that a walk made every frame allocates
    /// nothing once the list has grown.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        CollectInChildren(found, includeInactive);
    }

    /// This object first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    /// An authored prototype: in no scene, never active, only copied.
    bool IsTemplate() const { return _scene == nullptr; }
    std::string ToString() const override;

private:
    friend class Scene;
    friend class SceneManager;
    friend class ComponentScheduler;
    friend class Transform;

    template <typename T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (T* match = ComponentCast<T>(component.get()); match != nullptr && !component->IsDestroyed()) {
                found.push_back(match);
            }
        }
    }

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate()) {
            return;
        }
        AppendComponents(found);
        for (const auto& child : _children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    std::unique_ptr<SceneObject> DetachFromParent();
    void SetSceneRecursive(Scene* scene);
    bool ParentActiveInHierarchy() const;

    Transform _transform;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    int _layer = 0;
    std::string _tag;
};

template <typename T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

}  // namespace rotfang
