#include "data/catalogues/item_picture.hpp"

#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model_picture.hpp"
#include "engine/render/model_stage.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace rotfang {

namespace {

/// Guns lie muzzle to the right, turned a little towards the camera; people face the camera.
constexpr float WeaponPictureYaw = -58;
constexpr float SurvivorPictureYaw = 0;
/// A gun fills its card's window nearly from side to side.
constexpr float WeaponPictureFill = 0.9f;
/// A gun on a card is drawn chunkier than in the hand: as long, but thicker across its barrel, until its
/// height is this share of its length (a long rifle gains the most, a stubby pistol the least), with the
/// muzzle raised a little.
constexpr float CardGunHeightForLength = 0.4f;
constexpr float CardGunLeastThickening = 1.2f;
constexpr float CardGunMostThickening = 1.75f;
constexpr float CardGunRaise = -10;
/// The finer cut of a card's parts: round parts with at least this many sides, and hard boxes bevelled
/// by this share of their smallest side.
constexpr int CardRoundSegments = 18;
constexpr float CardBevel = 0.14f;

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

void DressGunForCard(SceneObject& model) {
    for (MeshRenderer* part : model.GetComponentsInChildren<MeshRenderer>(true)) {
        PrimitiveShape shape = part->Shape();
        switch (shape.primitive) {
            case Primitive::Box:
                shape.primitive = Primitive::RoundedBox;
                shape.rounding = CardBevel * std::min({shape.size.x, shape.size.y, shape.size.z});
                break;
            case Primitive::Cylinder:
            case Primitive::Cone:
            case Primitive::Sphere:
            case Primitive::Capsule:
                shape.segments = std::max(shape.segments * 2, CardRoundSegments);
                break;
            case Primitive::RoundedBox:
            case Primitive::Wedge:
                continue;
        }
        part->SetShape(shape);
    }
    Transform& transform = model.GetTransform();
    if (const std::optional<Bounds> bounds = DrawnBounds(model); bounds && bounds->extents.y > 0) {
        const float thicken = std::clamp(CardGunHeightForLength * bounds->extents.z / bounds->extents.y,
                                         CardGunLeastThickening, CardGunMostThickening);
        transform.SetLocalScale(transform.LocalScale() * Vec3{thicken, thicken, 1});
    }
    transform.SetLocalRotation(Euler(Vec3{CardGunRaise, 0, 0}) * transform.LocalRotation());
}

std::string ItemPicture(const BasePlayerProgressionMetadata& item) {
    const Template* asset = nullptr;
    ModelPictureRequest request{.name = fmt::format("Cards/{}", item.Id().ToString()), .yaw = SurvivorPictureYaw};
    if (const auto* weapon = dynamic_cast<const WeaponMetadata*>(&item)) {
        asset = weapon->Weapon().Get();
        request.yaw = WeaponPictureYaw;
        request.fill = WeaponPictureFill;
        request.dress = DressGunForCard;
    } else if (const auto* survivor = dynamic_cast<const SurvivorMetadata*>(&item)) {
        asset = survivor->SurvivorTemplate().Get();
    }
    const SceneObject* model = ModelPart(asset);
    if (model != nullptr && ModelPictures::Ensure(request, *model, ContentSystem::Current().Types())) {
        return request.name;
    }
    return item.Type() == MetaProgressionItemType::Weapon ? "Interface/Icons/Fire.svg" : "Interface/Icons/Heart.svg";
}

}  // namespace rotfang
