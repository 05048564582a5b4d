#include "data/catalogues/item_picture.hpp"

#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/render/model_picture.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"

#include <fmt/format.h>

namespace rotfang {

namespace {

/// Guns lie side on, muzzle to the right; people face the camera.
constexpr float WeaponPictureYaw = -90;
constexpr float SurvivorPictureYaw = 0;

/// The object that carries a model's look: the template's `Model` child, or the whole template.
const SceneObject* ModelPart(const Template* asset) {
    if (asset == nullptr) {
        return nullptr;
    }
    const SceneObject& prototype = const_cast<Template*>(asset)->Prototype(ContentSystem::Current().Assets());
    const SceneObject* model = prototype.Find("Model");
    return model != nullptr ? model : &prototype;
}

}  // namespace

std::string ItemPicture(const BasePlayerProgressionMetadata& item) {
    const Template* asset = nullptr;
    float yaw = SurvivorPictureYaw;
    if (const auto* weapon = dynamic_cast<const WeaponMetadata*>(&item)) {
        asset = weapon->Weapon().Get();
        yaw = WeaponPictureYaw;
    } else if (const auto* survivor = dynamic_cast<const SurvivorMetadata*>(&item)) {
        asset = survivor->SurvivorTemplate().Get();
    }
    std::string name = fmt::format("Cards/{}", item.Id().ToString());
    const SceneObject* model = ModelPart(asset);
    if (model != nullptr &&
        ModelPictures::Ensure({.name = name, .yaw = yaw}, *model, ContentSystem::Current().Types())) {
        return name;
    }
    return item.Type() == MetaProgressionItemType::Weapon ? "Interface/Icons/Fire.svg" : "Interface/Icons/Heart.svg";
}

}  // namespace rotfang
