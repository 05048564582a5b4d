/*
 * Copies an object tree in two passes. The first makes all the objects and components and notes
 * each original beside its copy; the second copies the fields, when every reference into the
 * original tree already has a counterpart to lead to. The copy is then given to a parent or a
 * scene and placed. All of this happens between the scheduler's `BeginBuild` and `EndBuild`, so
 * hooks wait until the outermost build ends.
 */
#include "engine/scene/instantiate.hpp"

#include "engine/content/contexts.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/frame_events.hpp"
#include "engine/scene/application.hpp"

#include <unordered_map>

namespace rotfang {

namespace {

/// Refs into the original lead to their counterparts in the copy.
class CopyMap final : public CopyContext {
public:
    explicit CopyMap(const TypeRegistry& types) : CopyContext(types) {}

    Object* Remap(Object* original) override {
        const auto found = _copies.find(original);
        // What was never noted comes back unchanged: objects outside the tree, and null.
        return found != _copies.end() ? found->second : original;
    }

    void Note(const Object& original, Object& copy) { _copies[const_cast<Object*>(&original)] = &copy; }

private:
    std::unordered_map<Object*, Object*> _copies;
};

// A component whose fields wait for the second pass. The pointers own nothing, so both trees must
// last until that pass is over.
struct PendingFields {
    const TypeEntry* entry;
    const Component* original;
    Component* copy;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, const TypeRegistry& types, CopyMap& map,
                                      std::vector<PendingFields>& pending) {
    auto copy = std::make_unique<SceneObject>(original.Name());
    map.Note(original, *copy);
    copy->SetLayer(original.Layer());
    copy->SetTag(original.Tag());
    copy->SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());

    for (const auto& component : original.Components()) {
        // A destroyed component gets no copy and no entry in the map.
        if (component->IsDestroyed()) {
            continue;
        }
        const Component& made = *component;
        // The lookup uses the component's concrete type, so that `create` makes the same type and
        // not a base of it.
        const TypeEntry* entry = types.FindType(typeid(Component), typeid(made));
        if (entry == nullptr) {
            throw std::logic_error(fmt::format("{} cannot be copied: its type is not registered", made.ToString()));
        }
        std::unique_ptr<Component> fresh(static_cast<Component*>(entry->create()));
        Component& attached = copy->Attach(std::move(fresh));
        attached.SetEnabled(made.Enabled());
        map.Note(made, attached);
        pending.push_back({entry, &made, &attached});
    }
    for (const auto& child : original.Children()) {
        copy->AdoptChild(CopyTree(*child, types, map, pending));
    }
    return copy;
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, const Placement& placement, const TypeRegistry& types) {
    ComponentScheduler& scheduler = Scheduler();
    scheduler.BeginBuild();
    // The destructor ends the build on every way out, a throw included, so the depth stays
    // balanced. Being declared before the map, the pending list and the copy, the guard is
    // destroyed after them.
    struct EndBuild {
        ComponentScheduler& scheduler;
        ~EndBuild() { scheduler.EndBuild(); }
    } endBuild{scheduler};

    FrameEvents::Note(FrameEvents::Kind::Instantiated, original.Name());
    CopyMap map(types);
    std::vector<PendingFields> pending;
    std::unique_ptr<SceneObject> copy = CopyTree(original, types, map, pending);
    for (const PendingFields& fields : pending) {
        fields.entry->fields->Copy(fields.entry->toTypeConst(fields.original), fields.entry->toType(fields.copy), map);
    }

    SceneObject* adopted = nullptr;
    if (placement.parent != nullptr) {
        adopted = &placement.parent->AdoptChild(std::move(copy));
    } else {
        // A parent takes precedence over a scene; the active scene is used only when neither is
        // given. If there is none, the copy is still owned here and is freed by the throw.
        Scene* scene = placement.scene != nullptr ? placement.scene : Scenes().ActiveScene();
        if (scene == nullptr) {
            throw std::logic_error(fmt::format("No scene to put a copy of {} in", original.Name()));
        }
        adopted = &scene->Adopt(std::move(copy));
    }
    Transform& transform = adopted->GetTransform();
    // Placed after adoption because the position is in the world and depends on the parent: under
    // an unrotated, unscaled parent at x = 10, a wanted x of 12 means a local 2.
    if (placement.position) {
        transform.SetPosition(*placement.position);
    }
    if (placement.rotation) {
        transform.SetRotation(*placement.rotation);
    }
    return *adopted;
}

}  // namespace rotfang
