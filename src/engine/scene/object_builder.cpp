/*
 * Turns authored nodes into trees of scene objects in two stages. The Build methods make each
 * root, record it in _tops and call Fill, which sets the object's own fields, recurses through
 * AddChildren and then attaches components. Component fields are read through the shared _context
 * while a PathResolver for that object is installed. Finish resolves the references at the end, so
 * it must run after the last Build call and while the built objects still exist.
 */
#include "engine/scene/object_builder.hpp"

#include "engine/content/content_error.hpp"
#include "engine/content/nearest_name.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/content/value_kind.hpp"
#include "engine/content/value_kind_math.hpp"
#include "engine/scene/scene.hpp"

#include <array>

namespace rotfang {

namespace {

// Fill checks against this list and reads the same keys one by one, so the two change together: a
// key missing here is rejected, and one only listed here is accepted and ignored.
constexpr std::array<std::string_view, 9> ObjectKeys = {"name",     "active", "layer",      "tag",     "position",
                                                        "rotation", "scale",  "components", "children"};

}  // namespace

/// Names objects by path from the object whose fields are being read.
class ObjectBuilder::PathResolver final : public ReferenceResolver {
public:
    PathResolver(SceneObject& from, const std::vector<SceneObject*>& tops) : _from(&from), _tops(&tops) {}

    // A leading slash starts at a root: '/Canvas/Panel/Title' loses the slash, 'Canvas' (6
    // characters) picks the root, and Find gets the rest from position 7, 'Panel/Title'. Only the
    // first root of that name is tried. A path that leads nowhere gives null, while an object
    // without the wanted component throws.
    Object* Resolve(const ReferenceRequest& request) override {
        SceneObject* target = nullptr;
        std::string_view path = request.path;
        if (path.starts_with('/')) {
            path.remove_prefix(1);
            const std::string_view first = path.substr(0, path.find('/'));
            for (SceneObject* top : *_tops) {
                if (top->Name() == first) {
                    target = first.size() == path.size() ? top : top->Find(path.substr(first.size() + 1));
                    break;
                }
            }
        } else {
            target = _from->Find(path);
        }
        if (target == nullptr) {
            return nullptr;
        }
        // The object itself is preferred; after it, the first component the request accepts, in
        // Components() order.
        if (request.Accepts(*target)) {
            return target;
        }
        for (const auto& component : target->Components()) {
            if (request.Accepts(*component)) {
                return component.get();
            }
        }
        throw ContentError(request.mark, fmt::format("'{}' has no {}", request.path, ReadableTypeName(request.wanted)));
    }

private:
    SceneObject* _from;
    // Points at the builder's own list, so roots added after this resolver was made are still
    // found in Finish.
    const std::vector<SceneObject*>* _tops;
};

ObjectBuilder::ObjectBuilder(const TypeRegistry& types, AssetLibrary* assets)
    : _types(types), _context(types, assets) {}

ObjectBuilder::~ObjectBuilder() = default;

std::unique_ptr<SceneObject> ObjectBuilder::BuildLoose(const Node& description, std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    _tops.push_back(object.get());
    Fill(*object, description);
    return object;
}

void ObjectBuilder::BuildInto(Scene& scene, const Node& objects) {
    if (objects.IsNull()) {
        return;
    }
    if (!objects.IsMapping()) {
        throw ContentError(objects.GetMark(), "objects are a mapping of names to descriptions");
    }
    for (const Node::Pair& pair : objects.Pairs()) {
        // The root joins the scene before its fields are read, and joining asks the scheduler for
        // a refresh. An open build, like the one SceneManager::DoLoad holds around its source,
        // keeps hooks waiting until the object is complete.
        SceneObject& root = scene.CreateObject(pair.key.Text());
        _tops.push_back(&root);
        Fill(root, pair.value);
    }
}

std::vector<std::unique_ptr<SceneObject>> ObjectBuilder::BuildLooseRoots(const Node& objects) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (objects.IsNull()) {
        return roots;
    }
    if (!objects.IsMapping()) {
        throw ContentError(objects.GetMark(), "objects are a mapping of names to descriptions");
    }
    for (const Node::Pair& pair : objects.Pairs()) {
        roots.push_back(BuildLoose(pair.value, pair.key.Text()));
    }
    return roots;
}

void ObjectBuilder::Fill(SceneObject& object, const Node& description) {
    if (description.IsNull()) {
        return;
    }
    if (!description.IsMapping()) {
        throw ContentError(description.GetMark(),
                           fmt::format("an object is described by a mapping, found {}", description.KindName()));
    }
    // All keys are checked before any is applied, so a misspelt 'postion' stops the build instead
    // of being passed over by the lookups below.
    for (const Node::Pair& pair : description.Pairs()) {
        const std::string& key = pair.key.Text();
        if (std::ranges::find(ObjectKeys, key) == ObjectKeys.end()) {
            throw ContentError(
                pair.key.GetMark(),
                fmt::format("unknown key '{}' of an object{}", key,
                            DidYouMean(key, std::vector<std::string>(ObjectKeys.begin(), ObjectKeys.end()))));
        }
    }

    Transform& transform = object.GetTransform();
    // Replaces the name taken from the key. Resolve compares current names, so a root keyed 'A'
    // with the name 'B' is reached as '/B'.
    if (const Node* name = description.Find("name")) {
        object.SetName(name->Text());
    }
    if (const Node* active = description.Find("active")) {
        bool value = true;
        ReadValue(*active, value, _context);
        object.SetActive(value);
    }
    if (const Node* layer = description.Find("layer")) {
        int value = 0;
        ReadValue(*layer, value, _context);
        if (value < 0 || value >= SceneObject::LayerCount) {
            throw ContentError(layer->GetMark(),
                               fmt::format("layer {} is outside 0 to {}", value, SceneObject::LayerCount - 1));
        }
        object.SetLayer(value);
    }
    if (const Node* tag = description.Find("tag")) {
        object.SetTag(tag->Text());
    }
    if (const Node* position = description.Find("position")) {
        Vec3 value{0};
        ReadValue(*position, value, _context);
        transform.SetLocalPosition(value);
    }
    if (const Node* rotation = description.Find("rotation")) {
        Quat value = Identity;
        ReadValue(*rotation, value, _context);
        transform.SetLocalRotation(value);
    }
    if (const Node* scale = description.Find("scale")) {
        Vec3 value{1};
        ReadValue(*scale, value, _context);
        transform.SetLocalScale(value);
    }
    if (const Node* children = description.Find("children")) {
        AddChildren(object, *children);
    }
    if (const Node* components = description.Find("components")) {
        AddComponents(object, *components);
    }
}

void ObjectBuilder::AddChildren(SceneObject& object, const Node& children) {
    if (children.IsNull()) {
        return;
    }
    if (!children.IsMapping()) {
        throw ContentError(children.GetMark(), "children are a mapping of names to descriptions");
    }
    for (const Node::Pair& pair : children.Pairs()) {
        auto child = std::make_unique<SceneObject>(pair.key.Text());
        SceneObject& added = *child;
        // Adopted before it is filled, so the child already has its parent while its own content
        // is added.
        object.AdoptChild(std::move(child));
        Fill(added, pair.value);
    }
}

void ObjectBuilder::AddComponents(SceneObject& object, const Node& components) {
    if (components.IsNull()) {
        return;
    }
    if (!components.IsMapping()) {
        throw ContentError(components.GetMark(), "components are a mapping of type names to their fields");
    }
    // Paths are resolved in Finish, after this call has ended, yet relative to this object. So
    // each object with components gets its own resolver, and _resolvers keeps it alive until the
    // builder goes.
    _resolvers.push_back(std::make_unique<PathResolver>(object, _tops));
    _context.SetResolver(_resolvers.back().get());

    for (const Node::Pair& pair : components.Pairs()) {
        const TypeEntry& entry = _types.Entry(typeid(Component), pair.key.Text(), pair.key.GetMark());
        std::unique_ptr<Component> component(static_cast<Component*>(entry.create()));
        Component& attached = object.Attach(std::move(component));
        // A bare 'Damageable:' with nothing after it attaches the component and leaves its fields
        // as created.
        if (!pair.value.IsNull()) {
            entry.fields->Read(entry.toType(&attached), pair.value, _context);
        }
    }
    _context.SetResolver(nullptr);
}

void ObjectBuilder::Finish() {
    _context.ResolvePending();
}

}  // namespace rotfang
