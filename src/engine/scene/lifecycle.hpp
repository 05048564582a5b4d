#pragma once

#include "engine/scene/component.hpp"

#include <memory>
#include <vector>

namespace rotfang {

class SceneObject;

/// Calls components' hooks at the right moments: awakening and enabling as objects become active,
/// `Start` before the first update, the per-frame and per-step lists, and destruction at the end of
/// the frame. Only components whose type defines a hook are on that hook's list.
class ComponentScheduler {
public:
    ComponentScheduler() = default;
    ComponentScheduler(const ComponentScheduler&) = delete;
    ComponentScheduler& operator=(const ComponentScheduler&) = delete;
    ~ComponentScheduler();

    /// While a build is open, new objects and components wait; closing the last one awakens and
    /// enables everything that was built and is active, Awake for all before OnEnable for any.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return _buildDepth > 0; }

    /// Brings the components of an object and its descendants in line with whether they are active.
    void Refresh(SceneObject& object);
    void Refresh(Component& component);

    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    /// Destroys what was queued during the frame and frees what was destroyed.
    void ProcessDestroyed();
    /// Frees the memory of destroyed objects; nothing may be running inside them.
    void FreeDestroyed();

private:
    enum ListKind { UpdateList, FixedUpdateList, LateUpdateList, ListCount };

    void RefreshTree(SceneObject& object, std::vector<Component*>& toEnable);
    void Awaken(Component& component);
    void SetNotifiedEnabled(Component& component, bool enabled);
    void AddToLists(Component& component);
    void RemoveFromLists(Component& component);
    void RunList(ListKind kind, void (Component::*hook)());
    void Compact(ListKind kind);
    void NotifyDestroy(SceneObject& object);
    void NotifyDestroy(Component& component);
    void Call(Component& component, void (Component::*hook)(), const char* name);

    std::vector<Component*> _lists[ListCount];
    bool _holes[ListCount] = {};
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<SceneObject>> _builtRoots;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<Component*> _toEnable;
    std::vector<std::unique_ptr<Object>> _graveyard;
    int _buildDepth = 0;
};

/// Everything calls in through the running application's scheduler.
ComponentScheduler& Scheduler();

/// Destroys an object (with its children and components) or a component at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
/// Destroys at once: hooks run and refs turn false now; memory is freed at the end of the frame.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

}  // namespace rotfang
