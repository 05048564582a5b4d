/*
 * Turns an asset's document into a prototype object once, keeps it for later calls, and passes it
 * to the free Instantiate function to make each copy.
 */
#include "engine/scene/template.hpp"

#include "engine/content/asset_library.hpp"
#include "engine/scene/object_builder.hpp"

namespace rotfang {

void Template::Describe(Fields<Template>& fields) {
    fields.Add("name", &Template::_name);
    fields.Add("active", &Template::_active);
    fields.Add("layer", &Template::_layer);
    fields.Add("tag", &Template::_tag);
    fields.Add("position", &Template::_position);
    fields.Add("rotation", &Template::_rotation);
    fields.Add("scale", &Template::_scale);
    fields.Add("components", &Template::_components);
    fields.Add("children", &Template::_children);
}

const SceneObject& Template::Prototype(AssetLibrary& assets) {
    if (!_prototype) {
        Node document = assets.Document(Name());
        document.Remove("type");
        const std::string path = Name();
        // "Units/Knight" gives "Knight". Without a slash, rfind returns npos, and npos + 1 wraps
        // to 0, so the whole name is used.
        const std::string leaf = path.substr(path.rfind('/') + 1);
        ObjectBuilder builder(assets.Types(), &assets);
        std::unique_ptr<SceneObject> prototype = builder.BuildLoose(document, leaf);
        builder.Finish();
        // Stored only after Finish has returned: if building throws, _prototype stays empty and
        // the next call builds again.
        _prototype = std::move(prototype);
    }
    return *_prototype;
}

SceneObject& Template::Instantiate(AssetLibrary& assets, const Placement& placement) {
    return rotfang::Instantiate(Prototype(assets), placement, assets.Types());
}

}  // namespace rotfang
