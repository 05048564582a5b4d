/*
 * Decides when component hooks run and when destroyed objects are freed. `Refresh` works out
 * whether an object is active, awakens its components and brings their notified state into line
 * with their enabled flags; that switch also moves them in and out of the lists which the update
 * passes walk. Destruction, queued or immediate, tells the components first, then marks them
 * destroyed and moves what was owned to a graveyard, which `ProcessDestroyed` empties at its end.
 * The lists hold plain pointers, so a component has to leave them before it is freed.
 */
#include "engine/scene/lifecycle.hpp"

#include "engine/core/event.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

ComponentScheduler& Scheduler() {
    return Application::Current().Components();
}

void Destroy(SceneObject& object) {
    Scheduler().QueueDestroy(object);
}
void Destroy(Component& component) {
    Scheduler().QueueDestroy(component);
}
// Runs the hooks before returning, unlike `Destroy`, which waits for `ProcessDestroyed`. Even so
// the memory is kept in the graveyard until `FreeDestroyed`.
void DestroyImmediate(SceneObject& object) {
    Scheduler().DestroyNow(object);
}
void DestroyImmediate(Component& component) {
    Scheduler().DestroyNow(component);
}

// Clearing in the body destroys these objects while the scheduler's other members still exist.
ComponentScheduler::~ComponentScheduler() {
    _graveyard.clear();
}

// An exception stops at the hook that threw it and is logged, so the remaining components still
// get their turn. Callers set their flags before calling, so a failed `Awake` or `Start` isn't
// tried again.
void ComponentScheduler::Call(Component& component, void (Component::*hook)(), const char* name) {
    try {
        (component.*hook)();
    } catch (...) {
        Log::Error("{} of {} failed: {}", name, component.ToString(), detail::ExceptionText(std::current_exception()));
    }
}

void ComponentScheduler::BeginBuild() {
    _buildDepth++;
}

void ComponentScheduler::EndBuild() {
    // Builds nest: with a depth of 2, the first call leaves 1 and returns, and only the second
    // goes on to run hooks.
    if (--_buildDepth > 0) {
        return;
    }
    // The depth is 0 by now, so a hook may start a build of its own. Taking the list first lets
    // that build fill and empty `_builtRoots` without touching the one walked here.
    std::vector<Ref<SceneObject>> roots = std::move(_builtRoots);
    _builtRoots.clear();

    // Everything built is whole and its references resolved: awaken all, then enable all.
    std::vector<Component*> toEnable;
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* object = root.Get()) {
            RefreshTree(*object, toEnable);
        }
    }
    for (Component* component : toEnable) {
        // The hooks run since the component was gathered may have destroyed it, switched it off or
        // enabled it already, so its state is read again.
        if (IsAlive(component) && !component->_notifiedEnabled) {
            const SceneObject& object = component->GetSceneObject();
            if (object._activeInHierarchy && component->_enabled) {
                SetNotifiedEnabled(*component, true);
            }
        }
    }
}

void ComponentScheduler::Refresh(SceneObject& object) {
    if (_buildDepth > 0) {
        _builtRoots.emplace_back(&object);
        return;
    }
    // One list serves every call, so that switching objects on and off (pooled copies) allocates
    // nothing; a hook that refreshes another object works on the part above this call's own.
    const size_t first = _toEnable.size();
    RefreshTree(object, _toEnable);
    const size_t last = _toEnable.size();
    // If this call holds entries 0 to 2 and the hook of entry 1 refreshes another object, that
    // call works from entry 3 up and cuts the list back to 3, leaving entry 2 in place. Entries
    // are read by index because the nested call may make the vector reallocate.
    for (size_t i = first; i < last; ++i) {
        Component* component = _toEnable[i];
        if (IsAlive(component) && component->GetSceneObject()._activeInHierarchy && component->_enabled &&
            !component->_notifiedEnabled) {
            SetNotifiedEnabled(*component, true);
        }
    }
    _toEnable.resize(first);
}

void ComponentScheduler::Refresh(Component& component) {
    if (_buildDepth > 0) {
        _builtRoots.emplace_back(&component.GetSceneObject());
        return;
    }
    // A component told of its destruction stays off: a sibling's OnDestroy that switches it back on would
    // otherwise enable it on an object about to be freed, and a collider would stay in the world.
    if (component._destroyNotified) {
        return;
    }
    SceneObject& object = component.GetSceneObject();
    object._activeInHierarchy = object._activeSelf && object._scene != nullptr && object.ParentActiveInHierarchy();
    if (!object._activeInHierarchy || component.IsDestroyed()) {
        return;
    }
    Awaken(component);
    // `Awake` may have destroyed the component or changed its enabled flag, so both are read after
    // it. This handles switching on and switching off alike.
    if (IsAlive(&component) && component._enabled != component._notifiedEnabled) {
        SetNotifiedEnabled(component, component._enabled);
    }
}

// Walks from parent to children, since a child's activity is worked out from its parent's.
// Components to switch on are only gathered, so that every `Awake` in the tree comes before the
// first `OnEnable` the caller gives; switching off happens on the spot.
void ComponentScheduler::RefreshTree(SceneObject& object, std::vector<Component*>& toEnable) {
    if (object.IsDestroyed()) {
        return;
    }
    const bool wasActive = object._activeInHierarchy;
    object._activeInHierarchy = object._activeSelf && object._scene != nullptr && object.ParentActiveInHierarchy();

    if (object._activeInHierarchy) {
        // Index loops: a hook may add components or children.
        for (size_t i = 0; i < object._components.size(); ++i) {
            Component& component = *object._components[i];
            if (component.IsDestroyed() || component._destroyNotified) {
                continue;
            }
            Awaken(component);
            if (component._enabled && !component._notifiedEnabled) {
                toEnable.push_back(&component);
            }
        }
    } else {
        // Routines are stopped only when the object goes from active to inactive, not each time an
        // inactive one is refreshed.
        if (wasActive) {
            Application::Current().Routines().StopAllOn(object);
        }
        for (size_t i = 0; i < object._components.size(); ++i) {
            Component& component = *object._components[i];
            if (component._notifiedEnabled) {
                SetNotifiedEnabled(component, false);
            }
        }
    }

    for (size_t i = 0; i < object._children.size(); ++i) {
        RefreshTree(*object._children[i], toEnable);
    }
}

void ComponentScheduler::Awaken(Component& component) {
    if (component._awoken) {
        return;
    }
    // Set before the hook, so that a refresh made from inside `Awake` doesn't run it again. It is
    // set for a component without the hook too, because `NotifyDestroy` gives `OnDestroy` only to
    // awoken components.
    component._awoken = true;
    if (Has(component._hooks, Hook::Awake)) {
        Call(component, &Component::Awake, "Awake");
    }
}

void ComponentScheduler::SetNotifiedEnabled(Component& component, bool enabled) {
    // The flag changes before any hook runs, so a hook that refreshes this same component finds it
    // settled and doesn't come back here.
    component._notifiedEnabled = enabled;
    if (enabled) {
        AddToLists(component);
        // A component switched off and on again before its `Start` is queued twice.
        // `RunPendingStarts` passes over the second entry, as `_started` is set by then.
        if (!component._started && Has(component._hooks, Hook::Start)) {
            _pendingStart.emplace_back(&component);
        }
        if (Has(component._hooks, Hook::OnEnable)) {
            Call(component, &Component::OnEnable, "OnEnable");
        }
    } else {
        RemoveFromLists(component);
        if (Has(component._hooks, Hook::OnDisable)) {
            Call(component, &Component::OnDisable, "OnDisable");
        }
    }
}

void ComponentScheduler::AddToLists(Component& component) {
    // The order must match `ListKind`, which indexes this array as well as the slots, the lists
    // and the names in `RunList`.
    const Hook hooks[ListCount] = {Hook::Update, Hook::FixedUpdate, Hook::LateUpdate};
    for (int kind = 0; kind < ListCount; ++kind) {
        // A negative slot means the component isn't in that list, so it can't be added twice.
        if (Has(component._hooks, hooks[kind]) && component._listSlots[kind] < 0) {
            component._listSlots[kind] = static_cast<int>(_lists[kind].size());
            _lists[kind].push_back(&component);
        }
    }
}

void ComponentScheduler::RemoveFromLists(Component& component) {
    for (int kind = 0; kind < ListCount; ++kind) {
        if (const int slot = component._listSlots[kind]; slot >= 0) {
            // Leaves a hole instead of erasing, because a pass may be walking this list: the other
            // entries keep their places, and `Compact` closes the gap afterwards.
            _lists[kind][static_cast<size_t>(slot)] = nullptr;
            _holes[kind] = true;
            component._listSlots[kind] = -1;
        }
    }
}

// Closes the holes and keeps the order: A, null, B, null, C becomes A, B, C with slots 0, 1, 2.
// The slots must be rewritten along with the entries, or a later removal would blank another
// component's place.
void ComponentScheduler::Compact(ListKind kind) {
    if (!_holes[kind]) {
        return;
    }
    std::vector<Component*>& list = _lists[kind];
    size_t next = 0;
    for (Component* component : list) {
        if (component != nullptr) {
            component->_listSlots[kind] = static_cast<int>(next);
            list[next++] = component;
        }
    }
    list.resize(next);
    _holes[kind] = false;
}

void ComponentScheduler::RunPendingStarts() {
    // Starts may enable further components; their starts run in this same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* component = _pendingStart[i].Get();
        // A component that is switched off stays in the queue without starting; the clean-up below
        // drops only those that are gone or started, so it gets its `Start` once it is on again.
        if (component == nullptr || component->_started || !component->_notifiedEnabled) {
            continue;
        }
        component->_started = true;
        Call(*component, &Component::Start, "Start");
    }
    std::erase_if(_pendingStart, [](const Ref<Component>& ref) {
        const Component* component = ref.Get();
        return component == nullptr || component->_started;
    });
}

void ComponentScheduler::RunList(ListKind kind, void (Component::*hook)()) {
    static constexpr const char* Names[ListCount] = {"Update", "FixedUpdate", "LateUpdate"};
    std::vector<Component*>& list = _lists[kind];
    // The count is fixed before the first call. With 10 entries, a component that a hook enables
    // lands at index 10 and isn't reached until the next pass.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // A component enabled during this pass waits for its Start, and so for the next pass.
        if (component == nullptr || (!component->_started && Has(component->_hooks, Hook::Start))) {
            continue;
        }
        Call(*component, hook, Names[kind]);
    }
    // Done only after the loop, since moving entries during it would make the index skip some of
    // them.
    Compact(kind);
}

void ComponentScheduler::RunFixedUpdate() {
    RunList(FixedUpdateList, &Component::FixedUpdate);
}
void ComponentScheduler::RunUpdate() {
    RunList(UpdateList, &Component::Update);
}
void ComponentScheduler::RunLateUpdate() {
    RunList(LateUpdateList, &Component::LateUpdate);
}

void ComponentScheduler::QueueDestroy(SceneObject& object) {
    if (object.IsDestroyed() || object._destroyQueued) {
        return;
    }
    object._destroyQueued = true;
    _destroyObjects.emplace_back(&object);
}

// Has no queued flag as objects do, so a component may be queued twice; `DestroyNow` returns at
// once for one already destroyed.
void ComponentScheduler::QueueDestroy(Component& component) {
    if (component.IsDestroyed() || component._destroyNotified) {
        return;
    }
    _destroyComponents.emplace_back(&component);
}

// Gives `OnDisable` first, then stops the component's routines, then gives `OnDestroy`. The flag
// is set before all of these, so a hook that destroys the same component again doesn't repeat
// them.
void ComponentScheduler::NotifyDestroy(Component& component) {
    if (component._destroyNotified) {
        return;
    }
    component._destroyNotified = true;
    if (component._notifiedEnabled) {
        SetNotifiedEnabled(component, false);
    }
    Application::Current().Routines().StopAll(component);
    if (component._awoken && Has(component._hooks, Hook::OnDestroy)) {
        Call(component, &Component::OnDestroy, "OnDestroy");
    }
}

void ComponentScheduler::NotifyDestroy(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    const bool wasActive = object._activeInHierarchy;
    // Cleared before the components are told, so their hooks already find the object inactive. Its
    // own components are told before those of its children.
    object._activeInHierarchy = false;
    if (wasActive) {
        Application::Current().Routines().StopAllOn(object);
    }
    for (size_t i = 0; i < object._components.size(); ++i) {
        NotifyDestroy(*object._components[i]);
    }
    for (size_t i = 0; i < object._children.size(); ++i) {
        NotifyDestroy(*object._children[i]);
    }
}

void ComponentScheduler::DestroyNow(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    NotifyDestroy(component);
    component.MarkDestroyed();
    SceneObject& object = component.GetSceneObject();
    // Searched for only after the hooks, which may have changed the list. If `OnDestroy` destroyed
    // this same component, the inner call has already moved it to the graveyard and nothing is
    // found here.
    const auto found = std::ranges::find_if(object._components, [&](const auto& c) { return c.get() == &component; });
    if (found != object._components.end()) {
        // Moved and not freed, because the component may be the one whose hook is running now.
        _graveyard.push_back(std::move(*found));
        object._components.erase(found);
    }
}

void ComponentScheduler::DestroyNow(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    NotifyDestroy(object);

    // Marks the whole tree only after all of it has been told, so that during an `OnDestroy` the
    // rest of the tree isn't marked by this call yet.
    struct Marker {
        static void Mark(SceneObject& o) {
            for (const auto& component : o._components) {
                component->MarkDestroyed();
            }
            for (const auto& child : o._children) {
                Mark(*child);
            }
            o.MarkDestroyed();
        }
    };
    Marker::Mark(object);

    // The object owns its children and components, so the whole tree goes to the graveyard with
    // it. When no owner gives it up, there is nothing to keep here.
    if (std::unique_ptr<SceneObject> owned = object.DetachFromParent()) {
        _graveyard.push_back(std::move(owned));
    }
}

void ComponentScheduler::ProcessDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Each round works on lists taken out of the members, so what a hook queues goes into the
        // next round instead of into the vector being walked. Components go before objects within
        // a round.
        std::vector<Ref<Component>> components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyNow(*component);
            }
        }
        std::vector<Ref<SceneObject>> objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
    // Freed once, after the last round, so that pointers to what an earlier round destroyed don't
    // dangle while later hooks run.
    FreeDestroyed();
}

void ComponentScheduler::FreeDestroyed() {
    // Freeing may run destructors that queue nothing further; swap first all the same.
    std::vector<std::unique_ptr<Object>> graveyard = std::move(_graveyard);
    _graveyard.clear();
    graveyard.clear();
}

}  // namespace rotfang
