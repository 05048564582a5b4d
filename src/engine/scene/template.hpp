#pragma once

#include "engine/content/fields.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/instantiate.hpp"

#include <memory>

namespace rotfang {

class AssetLibrary;

/// An authored object to be copied: a unit, a prop, a room, a screen. Its file describes one object as
/// scene files do, and may name a `base` to change. The prototype is built on first use and never
/// runs; copies of it do.
class Template : public Object {
public:
    static void Describe(Fields<Template>& fields);

    /// The built prototype. A fault in the file is a `ContentError`.
    const SceneObject& Prototype(AssetLibrary& assets);
    bool IsBuilt() const { return _prototype != nullptr; }
    SceneObject& Instantiate(AssetLibrary& assets, const Placement& placement = {});

private:
    // Read only to refuse unknown keys early; the prototype is built from the asset's whole document.
    Node _name;
    Node _active;
    Node _layer;
    Node _tag;
    Node _position;
    Node _rotation;
    Node _scale;
    Node _components;
    Node _children;
    std::unique_ptr<SceneObject> _prototype;
};

}  // namespace rotfang
