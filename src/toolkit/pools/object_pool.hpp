#pragma once

#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/pools/object_pool_behaviour.hpp"
#include "toolkit/pools/pool_routine_host.hpp"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rotfang {

/// Anything that can be handed back to where it came from.
class IPoolableObject {
public:
    virtual ~IPoolableObject() = default;
    virtual void Recycle() = 0;
};

/// The base of pooled components that code can return without knowing their kind.
class BasePoolableBehaviour : public Component, public IPoolableObject {};

template <typename T>
class ObjectPool;

/// The base of every pooled component T (which derives from `PoolableBehaviour<T>`). A copy is made
/// idle, handed out (`OnGet`, then activated), and returned with `Recycle`, which resets it
/// (`ResetObject`) and deactivates it; it may be returned after a delay instead.
///
/// A delayed return belongs to the hand-out it was made for: once the copy has been returned and handed
/// out again, a return still pending from before does nothing.
template <typename T>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): made through the classes between it and T
class PoolableBehaviour : public BasePoolableBehaviour {
public:
    /// The pool that made this copy; null for an object no pool made.
    std::shared_ptr<ObjectPool<T>> OwnerPool() const { return _ownerPool; }
    /// The copy's rigid body, found once when the pool made it; may be null.
    Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
    /// Whether a delayed return is pending.
    bool IsRecycling() const { return _isRecycling; }
    /// How often the copy has been handed out: a holder that remembers it can tell whether the copy is
    /// still the one it was given.
    std::uint64_t HandOutCount() const { return _handOut; }

    /// Returns the copy now: its routines stop, its body halts, it resets and goes inactive. A component
    /// that no pool made is destroyed instead.
    void Recycle() override;
    /// Returns the copy after that many seconds of game time (at once for 0 or less, or when the object
    /// itself is inactive).
    void Recycle(float time);

    /// Called as the copy is handed out, while it is still inactive.
    virtual void OnGet() {}
    /// Puts the copy back as it was made.
    virtual void ResetObject() = 0;

    /// Called by the pool on a copy it has just made.
    void Created(std::shared_ptr<ObjectPool<T>> pool) {
        _ownerPool = std::move(pool);
        _rigidbody = GetComponent<Rigidbody>();
    }

private:
    friend class ObjectPool<T>;

    static Routine WaitForRecycle(Ref<T> copy, float time, std::uint64_t handOut);

    std::shared_ptr<ObjectPool<T>> _ownerPool;
    Ref<Rigidbody> _rigidbody;
    bool _isRecycling = false;
    bool _idle = false;
    /// Counts the copy's hand-outs, so that a late return can tell whether it is still its own.
    std::uint64_t _handOut = 0;
};

/// Keeps idle copies of one template object and hands them out again, so that what the game makes
/// often (bullets, effects, floating numbers) is not made and destroyed each time. There is one pool per
/// template, found through `GetOrCreatePool`. The idle copies lie inactive under a container object in
/// the scene that was active when the pool was made; when that object goes (the scene unloads, say),
/// the pool is cleaned and the next request for the template makes a fresh one.
template <typename T>
class ObjectPool final : public IObjectPool, public std::enable_shared_from_this<ObjectPool<T>> {
    static_assert(std::derived_from<T, PoolableBehaviour<T>>);

public:
    /// The pool of that template, made on first request and filled with `startingCount` idle copies, one
    /// a frame (the first at once). A later request gets the same pool and only adds its owner. Null,
    /// with an error, when `maxCount` is negative or below a starting count; pools grow without limit.
    static std::shared_ptr<ObjectPool> GetOrCreatePool(T& templateComponent, int startingCount = 0, int maxCount = 0,
                                                       bool isUiElement = false, const void* owner = nullptr);
    /// The pool of an authored template, whose object carries a T.
    static std::shared_ptr<ObjectPool> GetOrCreatePool(rotfang::Template& asset, int startingCount = 0,
                                                       int maxCount = 0, bool isUiElement = false,
                                                       const void* owner = nullptr);

    /// An active copy, made when none is idle; null once the pool is cleaned. It stays under the
    /// container until the caller places it.
    T* Get();
    /// Takes a copy back; a copy already idle, or any copy once the pool is cleaned, is ignored.
    void Recycle(T& copy);
    /// Destroys the idle copies and the container and leaves the registry at once; the pool is unusable
    /// from then on. Copies still handed out are left alone.
    void Clean();
    /// Drops an owner; the pool is cleaned when none is left.
    void RemoveOwner(const void* owner);

    Component* Template() const override { return _template.Get(); }
    int InstanceCount() const override { return _instanceCount; }
    int UsedInstanceCount() const override { return _usedInstanceCount; }
    int IdleCount() const { return static_cast<int>(_idle.size()); }
    bool IsCleaned() const { return _cleaned; }
    /// The container's transform; null once cleaned.
    Transform* Container() const { return _container ? &_container->GetTransform() : nullptr; }

    /// Makes one idle copy: under the container, inactive, known to this pool. Null when the template is
    /// gone.
    T* CreateNewInstance(bool isUiElement);
    /// The pre-fill: one copy a frame until `startingCount` are idle.
    static Routine SpawnStartingInstances(std::weak_ptr<ObjectPool> pool, int startingCount, bool isUiElement);

    ObjectPool(T& templateComponent, bool isUiElement) : _template(templateComponent), _isUiElement(isUiElement) {}

private:
    using Registry = std::unordered_map<std::uint64_t, std::shared_ptr<ObjectPool>>;
    struct Pools {
        Registry pools;
    };

    static Registry& Registered() { return RunLong<Pools>().pools; }
    static std::uint64_t KeyOf(const Object& object) {
        return (static_cast<std::uint64_t>(object.Slot()) << 32) | object.Generation();
    }

    void Unregister();

    Ref<T> _template;
    std::uint64_t _key = 0;
    std::vector<Ref<T>> _idle;
    bool _cleaned = false;
    bool _isUiElement = false;
    std::unordered_set<const void*> _owners;
    int _instanceCount = 0;
    int _usedInstanceCount = 0;
    Ref<SceneObject> _container;
    std::string _containerName;
};

/// A pooled object that needs nothing reset.
class SimplePoolableObject : public PoolableBehaviour<SimplePoolableObject> {
public:
    static void Describe(Fields<SimplePoolableObject>&) {}

    void ResetObject() override {}
};

// ---------------------------------------------------------------------------------------------------

template <typename T>
void PoolableBehaviour<T>::Recycle() {
    if (IsDestroyed()) {
        return;
    }
    if (!_ownerPool) {
        Log::Warning("No owner pool found, destroying instead");
        Destroy(GetSceneObject());
        return;
    }
    StopAllRoutines();
    if (Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(Vec3{0});
        body->SetAngularVelocity(Vec3{0});
    }
    ResetObject();
    GetSceneObject().SetActive(false);
    _isRecycling = false;
    _ownerPool->Recycle(static_cast<T&>(*this));
}

template <typename T>
void PoolableBehaviour<T>::Recycle(float time) {
    if (IsDestroyed()) {
        return;
    }
    if (time <= 0 || !GetSceneObject().ActiveSelf()) {
        Recycle();
        return;
    }
    _isRecycling = true;
    PoolRoutineHost::Get().StartRoutine(WaitForRecycle(Ref<T>(static_cast<T&>(*this)), time, _handOut));
}

template <typename T>
Routine PoolableBehaviour<T>::WaitForRecycle(Ref<T> copy, float time, std::uint64_t handOut) {
    co_yield Seconds{time};
    T* late = copy.Get();
    if (late == nullptr) {
        co_return;
    }
    PoolableBehaviour& self = *late;
    if (self._handOut != handOut || self._idle) {
        co_return;  // returned meanwhile, and perhaps handed out to someone else
    }
    self._isRecycling = false;
    self.Recycle();
}

template <typename T>
std::shared_ptr<ObjectPool<T>> ObjectPool<T>::GetOrCreatePool(T& templateComponent, int startingCount, int maxCount,
                                                              bool isUiElement, const void* owner) {
    Registry& registry = Registered();
    const std::uint64_t key = KeyOf(templateComponent);
    if (const auto found = registry.find(key); found != registry.end()) {
        if (owner != nullptr) {
            found->second->_owners.insert(owner);
        }
        return found->second;
    }
    if (maxCount < 0 || (maxCount != 0 && maxCount < startingCount)) {
        Log::Error("Invalid pool parameters.");
        return nullptr;
    }
    Scene* scene = Scenes().ActiveScene();
    if (scene == nullptr) {
        Log::Error("A pool of {} needs an active scene for its container", templateComponent.ToString());
        return nullptr;
    }

    auto pool = std::make_shared<ObjectPool>(templateComponent, isUiElement);
    pool->_key = key;
    if (owner != nullptr) {
        pool->_owners.insert(owner);
    }
    SceneObject& container = scene->CreateObject(templateComponent.GetSceneObject().Name() + " object pool");
    pool->_container = container;
    pool->_containerName = container.Name();
    ObjectPoolBehaviour& behaviour = container.AddComponent<ObjectPoolBehaviour>();
    behaviour.Bind(pool);
    behaviour.Destroyed.Add([weak = std::weak_ptr<ObjectPool>(pool)] {
        if (const std::shared_ptr<ObjectPool> cleaned = weak.lock()) {
            cleaned->Clean();
        }
    });

    registry.emplace(key, pool);
    PoolRoutineHost::Get().StartRoutine(SpawnStartingInstances(pool, startingCount, isUiElement));
    return pool;
}

template <typename T>
std::shared_ptr<ObjectPool<T>> ObjectPool<T>::GetOrCreatePool(rotfang::Template& asset, int startingCount, int maxCount,
                                                              bool isUiElement, const void* owner) {
    const SceneObject& prototype = asset.Prototype(ContentSystem::Current().Assets());
    T* component = prototype.GetComponent<T>();
    if (component == nullptr) {
        Log::Error("Template {} has no {} to pool", asset.Name(), ReadableTypeName(typeid(T)));
        return nullptr;
    }
    return GetOrCreatePool(*component, startingCount, maxCount, isUiElement, owner);
}

template <typename T>
T* ObjectPool<T>::CreateNewInstance(bool isUiElement) {
    T* original = _template.Get();
    SceneObject* container = _container.Get();
    if (original == nullptr || container == nullptr) {
        Log::Error("The pool {} can make no copy: its template or container is gone", _containerName);
        return nullptr;
    }
    const SceneObject& source = original->GetSceneObject();
    const Transform& placement = source.GetTransform();
    SceneObject& made = Instantiate(source, {.position = placement.Position(), .rotation = placement.Rotation()},
                                    ContentSystem::Current().Types());
    made.SetParent(container, !isUiElement);

    T* copy = made.GetComponent<T>();
    copy->Created(this->shared_from_this());
    made.SetActive(false);
    _instanceCount++;
    return copy;
}

template <typename T>
Routine ObjectPool<T>::SpawnStartingInstances(std::weak_ptr<ObjectPool> pool, int startingCount, bool isUiElement) {
    while (true) {
        const std::shared_ptr<ObjectPool> alive = pool.lock();
        if (!alive || alive->_cleaned || static_cast<int>(alive->_idle.size()) >= startingCount) {
            co_return;
        }
        T* copy = alive->CreateNewInstance(isUiElement);
        if (copy == nullptr) {
            co_return;
        }
        copy->_idle = true;
        alive->_idle.emplace_back(copy);
        co_yield NextFrame{};
    }
}

template <typename T>
T* ObjectPool<T>::Get() {
    if (_cleaned) {
        return nullptr;
    }
    T* copy = nullptr;
    if (_idle.empty()) {
        copy = CreateNewInstance(_isUiElement);
        if (copy == nullptr) {
            return nullptr;
        }
    } else {
        copy = _idle.back().Get();
        _idle.pop_back();
        if (copy == nullptr) {
            Log::Error("Tried to Get instace for pooled object, but it doesn't exist, container name: {}",
                       _containerName);
            return nullptr;
        }
    }
    _usedInstanceCount++;
    PoolableBehaviour<T>& poolable = *copy;
    poolable._idle = false;
    poolable._handOut++;
    copy->OnGet();
    copy->GetSceneObject().SetActive(true);
    return copy;
}

template <typename T>
void ObjectPool<T>::Recycle(T& copy) {
    PoolableBehaviour<T>& poolable = copy;
    if (_cleaned || poolable._idle) {
        return;
    }
    if (SceneObject* container = _container.Get()) {
        copy.GetSceneObject().SetParent(container, _isUiElement);
    }
    _usedInstanceCount--;
    poolable._idle = true;
    _idle.emplace_back(&copy);
}

template <typename T>
void ObjectPool<T>::Clean() {
    if (_cleaned) {
        return;
    }
    // Leaving the registry may drop the last holder of this pool.
    const std::shared_ptr<ObjectPool> self = this->shared_from_this();
    _cleaned = true;
    for (const Ref<T>& idle : _idle) {
        if (T* copy = idle.Get()) {
            Destroy(copy->GetSceneObject());
        }
    }
    _idle.clear();
    _idle.shrink_to_fit();
    _template.Reset();
    if (SceneObject* container = _container.Get()) {
        Destroy(*container);
    }
    _container.Reset();
    Unregister();
}

template <typename T>
void ObjectPool<T>::RemoveOwner(const void* owner) {
    _owners.erase(owner);
    if (_owners.empty()) {
        Clean();
    }
}

template <typename T>
void ObjectPool<T>::Unregister() {
    Registry& registry = Registered();
    if (const auto found = registry.find(_key); found != registry.end() && found->second.get() == this) {
        registry.erase(found);
    }
}

}  // namespace rotfang
