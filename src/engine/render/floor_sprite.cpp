/*
 * Loads a floor sprite's picture and works out where its quad lies in the world. Awake turns the
 * texture path filled in through Describe into a shared picture, and Corners builds the quad from
 * the object's transform on each call, so a moved object needs no update here.
 */
#include "engine/render/floor_sprite.hpp"

#include "engine/core/log.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/transform.hpp"

#include <cmath>

namespace rotfang {

void FloorSprite::Describe(Fields<FloorSprite>& fields) {
    fields.Add("shape", &FloorSprite::_shape);
    fields.Add("color", &FloorSprite::_color);
    fields.Add("size", &FloorSprite::_size);
    fields.Bounded("ringWidth", &FloorSprite::_ringWidth, 0, 1);
    fields.Bounded("fill", &FloorSprite::_fill, 0, 1);
    fields.Add("height", &FloorSprite::_height);
    fields.Add("additive", &FloorSprite::_additive);
    fields.Add("texture", &FloorSprite::_texturePath);
}

void FloorSprite::Awake() {
    // A picture already held is kept, so a second call reads no file.
    if (_texturePath.empty() || _texture) {
        return;
    }
    ContentSystem* content = Application::Current().FindSystem<ContentSystem>();
    if (content == nullptr) {
        Log::Error("The floor sprite on {} has no assets folder to find {} in", GetSceneObject().ToString(),
                   _texturePath);
        return;
    }
    auto picture = std::make_shared<Picture>(Picture::LoadPng(content->Assets().Root() / _texturePath));
    // A picture without pixels counts as a failed read, and _texture stays null.
    if (picture->rgba.empty()) {
        Log::Error("The floor sprite on {} cannot read its picture {}", GetSceneObject().ToString(), _texturePath);
        return;
    }
    _texture = std::move(picture);
}

std::array<Vec3, 4> FloorSprite::Corners() const {
    const Transform& transform = GetTransform();
    // Only the heading turns a mark on the floor: a tilted object still lays it flat.
    Vec3 forward = transform.Forward();
    forward.y = 0;
    // An object facing straight up or down has no heading left to normalise, so the world's
    // forward stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : axis::Forward;
    const Vec3 right{forward.z, 0, -forward.x};
    const Vec3 scale = glm::abs(transform.LossyScale());
    const Vec3 across = right * (_size.x * scale.x * 0.5f);
    const Vec3 along = forward * (_size.y * scale.z * 0.5f);
    const Vec3 center = transform.Position() + Vec3{0, _height, 0};
    // With forward (0, 0, 1), size 4 by 4 and scale 1, the x and z offsets from the centre are
    // (-2, -2), (2, -2), (2, 2), (-2, 2).
    return {center - across - along, center + across - along, center + across + along, center - across + along};
}

}  // namespace rotfang
